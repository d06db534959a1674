/*
 * Builds the coin, shop, bonus and run-score pieces of the interface as object trees and hands
 * their parts to the components that drive them. Objects whose components need references are
 * mostly created inactive, filled, and only then activated, so that order has to be kept. The
 * builders hold no state of their own: results go back as a returned object or struct, or are
 * written into fields of the run. The shop uses the coin display builder, and the game-over panel
 * that BuildLives leaves empty is filled elsewhere.
 */
#include "scene/hud/ShopHud.h"

#include <string>

#include "car/dashboard/FlatOdometer.h"
#include "car/dashboard/OdometerDrums.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/text/Localization.h"
#include "platform/text/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorIcon.h"
#include "scoring/CheckProductAndBuy.h"
#include "scoring/GotBonus.h"
#include "scoring/PlayerCrash.h"
#include "scoring/ProductCheckerReference.h"
#include "scoring/StateAnimator.h"
#include "scoring/selectedgamecar.h"
#include "scene/menus/MenuWidgets.h"

namespace tv::scene {

namespace {
// Pass `active` false when components with references will be added: the caller wires them and
// then calls SetActive(true) itself.
SceneObject& SizedBox(Scene& scene, const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                 bool active = true) {
  SceneObject& o = scene.CreateObject(name, parent, active);
  RectTransform& r = o.AddComponent<RectTransform>();
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return o;
}

// Returns the Text so that a caller can adjust colour or alignment, or reach its object to add
// components or hide it.
Text& Label(Scene& scene, const std::string& name, Transform* parent, Vector2 position, Vector2 size,
            const std::string& text, int fontSize = 24) {
  Text& t = SizedBox(scene, name, parent, position, size).AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.alignment = TextAnchor::MiddleCenter;
  return t;
}
}  // namespace

// Returned active and stretched over its parent; a caller wanting a fixed place must reset the
// anchors, as BuildShopHud does.
SceneObject& BuildCoinDisplay(Scene& scene, Transform* parent, const char* name) {
  SceneObject& o = scene.CreateObject(name, parent, false);
  o.AddComponent<RectTransform>().Stretch();  // the slot it is put in decides where it shows
  Text& t = o.AddComponent<Text>();
  t.fontSize = 28;
  t.alignment = TextAnchor::MiddleCenter;
  FlatOdometer& odometer = o.AddComponent<FlatOdometer>();
  odometer.OdometerText = &t;

  // The drawn face: a coin, then a drum per digit (laid out by the drums themselves,
  // which know how many digits the number needs).
  OdometerDrums& face = o.AddComponent<OdometerDrums>();
  face.odometer = &odometer;
  SceneObject& coin = scene.CreateObject("CoinIcon", &o.transform());
  coin.AddComponent<RectTransform>();
  VectorIcon& coinShape = coin.AddComponent<VectorIcon>();
  coinShape.shape = VectorIcon::Shape::Coin;
  coinShape.color = {0.98f, 0.78f, 0.2f, 1};
  face.coinIcon = &coin;
  // Enough drums for the largest balance plus a run's points.
  for (int i = 0; i < 10; ++i) {
    // Ten windows cover numbers up to 9999999999. They get no position here, since OdometerDrums
    // lays them out.
    SceneObject& window = scene.CreateObject("Drum" + std::to_string(i), &o.transform());
    window.AddComponent<RectTransform>();
    Image& glass = window.AddComponent<Image>();
    glass.color = {0.02f, 0.02f, 0.03f, 0.85f};
    glass.cornerRadius = 0.12f;
    glass.raycastTarget = false;
    // Clips the two digits to the window, so one can roll out while the next rolls in without
    // showing outside the drum.
    window.AddComponent<RectMask>();
    // Gathers the window and its two digit texts, Digit for the current figure and Incoming for
    // the next; it joins the list only once all three pointers are set.
    OdometerDrums::Drum drum;
    drum.window = &window;
    for (const char* part : {"Digit", "Incoming"}) {
      SceneObject& d = scene.CreateObject(part, &window.transform());
      d.AddComponent<RectTransform>().Stretch();
      Text& digit = d.AddComponent<Text>();
      digit.text = "0";
      digit.alignment = TextAnchor::MiddleCenter;
      digit.wrap = false;
      digit.color = menu_colors::kText;
      (std::string(part) == "Digit" ? drum.digit : drum.incoming) = &digit;
    }
    face.drums.push_back(drum);
  }
  o.SetActive(true);
  return o;
}

// The shop stays inactive until its panel references, prices and cards are in place, and is
// returned active; the no-money panel is returned hidden.
ShopHud BuildShopHud(Scene& scene, Transform* canvas, const EconomyData& prices) {
  ShopHud h;
  h.shop = &SizedBox(scene, "ShopMenu", canvas, {0, 0}, {900, 600}, false);
  h.noMoney = &SizedBox(scene, "NoMoneyMenu", canvas, {0, 0}, {600, 300}, false);
  Image& noMoneyFace = h.noMoney->AddComponent<Image>();
  noMoneyFace.color = menu_colors::kPanel;
  RoundPanel(noMoneyFace);
  Label(scene, "text", &h.noMoney->transform(), {0, 40}, {560, 80}, MenuText(scene, "no_money"), menu_type::kHeading);
  Image& shopFace = h.shop->AddComponent<Image>();
  shopFace.color = menu_colors::kPanel;
  // Has to follow the colour assignment, which would overwrite the alpha.
  shopFace.color.a = 0.98f;  // over the menu: the buttons underneath must not show through
  RoundPanel(shopFace);
  ProductCheckerReference& panel = h.shop->AddComponent<ProductCheckerReference>();
  panel.slowmotionPrice = prices.slowmotionPrice;
  panel.nitroPrice = prices.nitroPrice;
  panel.freeridePrice = prices.freeridePrice;
  panel.shopMenu = h.shop;
  panel.noMoneyMenu = h.noMoney;
  h.coins = &BuildCoinDisplay(scene, &h.shop->transform(), "Odometer");
  if (auto* rt = h.coins->GetComponent<RectTransform>()) {  // inside the panel's top edge
    // The display comes stretched, where sizeDelta would be added to the parent's size. With both
    // anchors on one point it is the size itself: 48 high around y 250, so 226 to 274, inside the
    // panel's half height of 300.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->anchoredPosition = {0, 250};
    rt->sizeDelta = {320, 48};
  }
  panel.odometer = h.coins;

  // Object names are the products' own; the captions are the player's language.
  Label(scene, "Title", &h.shop->transform(), {-300, 245}, {240, 60}, MenuText(scene, "menu_shop"), menu_type::kHeading);
  // The four arrays run in parallel, and the index also becomes the product number and the place
  // in `buttons`, so a reorder must change them together. Cards stand at x -280, 0 and 280; being
  // 250 wide, they leave gaps of 30.
  const char* names[3] = {"SlowMotion", "Nitro", "FreeRide"};
  const char* captions[3] = {"shop_slow_motion", "shop_nitro", "shop_free_ride"};
  const char* descriptions[3] = {"shop_slow_motion_text", "shop_nitro_text", "shop_free_ride_text"};
  const VectorIcon::Shape icons[3] = {VectorIcon::Shape::SlowMotion, VectorIcon::Shape::Nitro, VectorIcon::Shape::Car};
  for (int i = 0; i < 3; ++i) {
    // A card: what it is, what it does, and its price (or that it is unlocked).
    SceneObject& b = SizedBox(scene, names[i], &h.shop->transform(), {-280.0f + 280.0f * i, -40}, {250, 340}, false);
    Image& face = b.AddComponent<Image>();
    face.color = menu_colors::kSecondary;
    RoundPanel(face);
    Button& button = b.AddComponent<Button>();
    button.targetGraphic = face;
    button.colors = MenuButtonColors();
    SceneObject& icon = SizedBox(scene, "icon", &b.transform(), {0, 110}, {80, 80});
    icon.AddComponent<VectorIcon>().shape = icons[i];
    Label(scene, "title", &b.transform(), {0, 45}, {230, 40}, MenuText(scene, captions[i]), menu_type::kBody);
    Text& what = Label(scene, "description", &b.transform(), {0, -40}, {220, 110}, MenuText(scene, descriptions[i]),
                       menu_type::kSmall);
    what.color = menu_colors::kTextMuted;
    what.alignment = TextAnchor::UpperCenter;
    // Starts empty and shares its rectangle with the "unlocked" label below, so only one of the
    // two should show at a time; that one starts hidden.
    Label(scene, "price", &b.transform(), {0, -130}, {230, 40}, "", menu_type::kSmall).color = menu_colors::kPrimary;
    Label(scene, "unlocked", &b.transform(), {0, -130}, {230, 40}, MenuText(scene, "shop_unlocked"), menu_type::kSmall)
        .gameObject()
        .SetActive(false);
    CheckProductAndBuy& buy = b.AddComponent<CheckProductAndBuy>();
    // Set while the card is still inactive, so the component knows its product before it is first
    // enabled.
    buy.product = i;
    button.onClick.AddListener([ref = Ref<CheckProductAndBuy>(buy)] {
      if (ref) ref->OnClick();
    });
    b.SetActive(true);
    h.buttons[i] = &b;
  }
  h.shop->SetActive(true);
  return h;
}

// The canvas is active but the returned panel is hidden; the caller activates it when the bonus is
// due.
SceneObject& BuildBonusPanel(Scene& scene) {
  // On a canvas of its own over every screen it can show on (the customise panel too).
  SceneObject& canvas = scene.CreateObject("BonusCanvas");
  canvas.AddComponent<RectTransform>();
  Canvas& layer = canvas.AddComponent<Canvas>();
  layer.sortingOrder = 4;
  layer.referenceResolution = {1280, 720};
  SceneObject& panel = SizedBox(scene, "GetBonusMenu", &canvas.transform(), {0, 0}, {500, 260}, false);
  Image& face = panel.AddComponent<Image>();
  face.color = menu_colors::kPanel;
  RoundPanel(face);
  Label(scene, "Title", &panel.transform(), {-30, 70}, {380, 60}, MenuText(scene, "bonus_title"), menu_type::kHeading);
  SceneObject& b = SizedBox(scene, "GetBonus", &panel.transform(), {0, -60}, {260, 70});
  b.AddComponent<Image>().color = Color(0.9f, 0.7f, 0.1f, 1);
  // Display text only: the press calls GotBonusCoins, which is passed no amount, so a change to
  // the bonus must be made in both places.
  Label(scene, "text", &b.transform(), {0, 0}, {240, 60}, "+20000");
  GotBonus& bonus = b.AddComponent<GotBonus>();
  // Gives the handler the whole panel, not just the button it sits on.
  bonus.getBonusMenu = &panel;
  b.AddComponent<Button>().onClick.AddListener([ref = Ref<GotBonus>(bonus)] {
    if (ref) ref->GotBonusCoins();
  });
  return panel;
}

// Writes the created labels into the run's fields, so `run` must be the one that will drive this
// canvas.
void BuildRunScoreLabels(Scene& scene, Transform* canvas, selectedgamecar& run) {
  // Every number under its caption; the points' caption is the number's child, so it
  // fades with it.
  run.distanceNGUIlable = &Label(scene, "Distance", canvas, {0, 326}, {300, 44}, "0", 32).gameObject();
  // The text starts empty because LocalizedText holds the term for it.
  Label(scene, "DistanceCaption", canvas, {0, 293}, {200, 24}, "", 17).gameObject().AddComponent<LocalizedText>().term =
      "hud_score";
  // Index 0 is left and 1 is right, here and in each choice on `side` below.
  const float x[2] = {-420, 420};
  for (int side = 0; side < 2; ++side) {
    Text& score = Label(scene, side ? "ScoresRight" : "ScoresLeft", canvas, {x[side], 120}, {220, 60}, "", 36);
    CanvasGroup& group = score.gameObject().AddComponent<CanvasGroup>();
    // The group starts fully transparent, so neither the points nor their caption show until the
    // alpha is raised.
    group.alpha = 0;
    Label(scene, "Caption", &score.transform(), {0, -42}, {200, 26}, "", 18).gameObject().AddComponent<LocalizedText>().term =
        "hud_points";
    // Sits just above the score: 40 high around y 170 reaches down to 150, where the 60 high score
    // around 120 ends. It is a sibling, not a child, so the score's fade leaves it alone.
    Text& drift = Label(scene, side ? "DriftRight" : "DriftLeft", canvas, {x[side], 170}, {220, 40}, "DRIFT", 20);
    drift.gameObject().SetActive(false);
    (side ? run.scoresRightLable : run.scoresLeftLable) = &score.gameObject();
    (side ? run.rightScores : run.leftScores) = &group;
    (side ? run.driftRightLable : run.driftLeftLable) = &drift.gameObject();
  }
}

// The starting count goes both to the label and to PlayerCrash, so the figure shown and the one
// counted begin equal.
PlayerCrash& BuildLives(Scene& scene, Transform* canvas, selectedgamecar& run, int lifes) {
  SceneObject& o = SizedBox(scene, "Lives", canvas, {560, 320}, {160, 50}, false);
  Text& label = Label(scene, "LifesLabel", &o.transform(), {30, 0}, {80, 50}, std::to_string(lifes), 30);
  // A car for the lives left, the count beside it.
  SceneObject& icon = SizedBox(scene, "LifesIcon", &o.transform(), {-40, 0}, {56, 56});
  VectorIcon& car = icon.AddComponent<VectorIcon>();
  car.shape = VectorIcon::Shape::Car;
  car.color = menu_colors::kDanger;
  StateAnimator& blink = o.AddComponent<StateAnimator>();
  // The group is on the icon alone, so blinking affects the car and leaves the count steady.
  blink.blinkTarget = &icon.AddComponent<CanvasGroup>();

  // Placed on the canvas, not under Lives, so it can show or hide independently of the counter.
  SceneObject& over = SizedBox(scene, "GameOverPanel", canvas, {0, 0}, {700, 400}, false);
  // The Image must exist already, since BuildGameOverPanel only restyles one it finds.
  over.AddComponent<Image>().color = menu_colors::kPanel;  // filled by the game-over panel's builder

  PlayerCrash& crash = o.AddComponent<PlayerCrash>();
  crash.lifes = lifes;
  crash.lifesLabel = &label.gameObject();
  crash.lifesIcon = &icon;
  crash.selectedGameCar = &run;
  crash.blinkingAnimator = &blink;
  crash.gameOverPanel = &over;
  // Comes last, so PlayerCrash and StateAnimator are enabled with all their references set.
  o.SetActive(true);
  return crash;
}

}  // namespace tv::scene
