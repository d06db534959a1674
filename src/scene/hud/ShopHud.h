// Builders of the scoring and coin pieces of the interface, for the game's scene:
// the shop panel with its three feature buttons and the no-money panel, a coin
// display, the bonus panel, and the run's score labels, lives and game-over panel.
#pragma once

#include "scene/hud/EconomyData.h"

namespace tv {
class Scene;
class SceneObject;
class Transform;
class selectedgamecar;
class PlayerCrash;
}  // namespace tv

namespace tv::scene {

struct ShopHud {
  SceneObject* shop = nullptr;      // the panel (ProductCheckerReference)
  SceneObject* noMoney = nullptr;   // shown instead when the coins are short (starts hidden)
  SceneObject* buttons[3] = {};     // slow motion, nitro, free ride (CheckProductAndBuy)
  SceneObject* coins = nullptr;     // the panel's coin display (FlatOdometer)
};
ShopHud BuildShopHud(Scene& scene, Transform* canvas, const EconomyData& prices);

// A coin display filling `parent` (the slot it shows in): a coin and rolling digit drums
// grouped in threes, over the display's plain seven spaced digits.
SceneObject& BuildCoinDisplay(Scene& scene, Transform* parent, const char* name = "Coins");

// The first launch's bonus: a titled panel with its button (GotBonus), on a canvas of
// its own above the menus and the customise screen.
SceneObject& BuildBonusPanel(Scene& scene);

// The run's labels on `run`: distance, the two side scores with their fading groups,
// the two drift labels (hidden until a drift run); and the lives counter with its
// blink and the game-over panel.
void BuildRunScoreLabels(Scene& scene, Transform* canvas, selectedgamecar& run);
PlayerCrash& BuildLives(Scene& scene, Transform* canvas, selectedgamecar& run, int lifes);

}  // namespace tv::scene
