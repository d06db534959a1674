/*
 * Fills an existing panel with a run's results and wires its two buttons. RunResults receives the
 * run and the text objects it is to fill, GameOver receives the coin display, and the buttons call
 * Restart and GoToMainMenu. It adds components and children each time it is called, so it is meant
 * to run once per panel.
 */
#include "scene/hud/GameOverPanel.h"

#include <string>

#include "flow/MenuFlow.h"
#include "flow/PauseFlow.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/hud/ShopHud.h"
#include "scene/menus/MenuWidgets.h"
#include "scoring/RunResults.h"
#include "scoring/selectedgamecar.h"

namespace tv::scene {

void BuildGameOverPanel(Scene& scene, SceneObject& panel, selectedgamecar& run, Restart& restart,
                        const Ref<SceneObject>& loading) {
  using namespace menu_colors;
  // Replaces the 700 by 400 that BuildLives gave the panel; the rectangles below are fractions of
  // this size.
  if (auto* rt = panel.GetComponent<RectTransform>()) rt->sizeDelta = {760, 480};
  if (auto* face = panel.GetComponent<Image>()) {
    face->color = kPanel;
    face->color.a = 0.96f;  // the figures stay readable over a bright road
    RoundPanel(*face);
  }
  MenuLabel(scene, panel, "Title", {0.05f, 0.85f, 0.95f, 0.97f}, "game_over", menu_type::kTitle).color = kDanger;

  // Four rows of a caption on the left and its figure on the right; the middle
  // band below the balance is left for the repair offer.
  auto& results = panel.AddComponent<RunResults>();
  results.run = run;
  const char* captions[4] = {"game_over_distance", "game_over_passes", "game_over_coins", "game_over_best"};
  // Addresses of the component's own fields, in the captions' order, so the loop can store each
  // figure it creates; reordering one array alone would pair a figure with the wrong caption.
  Ref<Text>* figures[4] = {&results.distanceText, &results.passesText, &results.coinsText, &results.bestText};
  for (int i = 0; i < 4; ++i) {
    // Rows step down by 0.085 of the height: the first spans 0.745 to 0.83, the last 0.49 to
    // 0.575.
    const float top = 0.83f - 0.085f * float(i), bottom = top - 0.085f;
    Text& caption = MenuLabel(scene, panel, captions[i], {0.08f, bottom, 0.48f, top}, captions[i], menu_type::kBody);
    caption.alignment = TextAnchor::MiddleLeft;
    caption.color = kTextMuted;
    Text& figure = MenuTextLabel(scene, panel, std::string(captions[i]) + "_value", {0.5f, bottom, 0.7f, top}, "0",
                                 menu_type::kBody);
    figure.alignment = TextAnchor::MiddleRight;
    *figures[i] = figure;
  }
  // Shares the last row's band, to the right of the best figure, which ends at 0.7.
  Text& newBest = MenuLabel(scene, panel, "NewBest", {0.72f, 0.49f, 0.95f, 0.575f}, "game_over_new_best", menu_type::kSmall);
  newBest.color = kPrimary;
  newBest.gameObject().SetActive(false);
  results.newBest = newBest.gameObject();

  // The balance, which the panel shows as it opens.
  SceneObject& coins = BuildCoinDisplay(scene, &panel.transform(), "GameOverCoins");
  if (auto* rt = coins.GetComponent<RectTransform>()) {
    rt->SetAnchors({0.25f, 0.4f}, {0.75f, 0.48f});
  }
  panel.AddComponent<GameOver>().odometer = {coins};

  Button& retry = MenuButton(scene, panel, "Retry", {0.06f, 0.04f, 0.47f, 0.2f}, "menu_retry", kPrimary);
  // The Ref is tested at the press, not here, because the listener outlives this call.
  retry.onClick.AddListener([r = Ref<Restart>(restart)] {
    if (r) r->RestartGame();
  });
  auto& back = panel.AddComponent<GoToMainMenu>();
  back.loadingPanel = loading;
  Button& toMenu = MenuButton(scene, panel, "BackToMenu", {0.53f, 0.04f, 0.94f, 0.2f}, "menu_main_menu");
  toMenu.onClick.AddListener([b = Ref<GoToMainMenu>(back)] {
    if (b) b->GoToMain();
  });
}

}  // namespace tv::scene
