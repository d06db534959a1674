/*
 * Turns the garage's hidden colour panel into a six-page settings screen on a canvas of its own.
 * The garage screen must be built first, since the panel, the customise button and the
 * wheel-colour box are taken from the garage's fields. A tab press switches the pages and the
 * camera's close-ups, and the sliders carry components that point back at the garage object.
 * Opening follows the customise button, whose earlier listener toggles the panel; Back restores
 * the view, hides the panel and brings the menu and the garage's buttons back.
 */
#include "scene/garage/CustomiseScreen.h"

#include <algorithm>
#include <cctype>

#include <string>
#include <vector>

#include "cameras/CameraPosition.h"
#include "cameras/MouseOrbit.h"
#include "garage/CharacterSelect.h"
#include "garage/carselector.h"
#include "garage/colours/SkinColorPalette.h"
#include "garage/colours/ViewportMoves.h"
#include "garage/colours/rgbcarcolor.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/text/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scene/garage/BuildGarage.h"
#include "scene/garage/SkinPalette.h"
#include "scene/menus/MenuWidgets.h"

namespace tv::scene {

namespace {

const Color kPanel{0.05f, 0.06f, 0.08f, 0.88f};
const Color kTab{0.2f, 0.22f, 0.27f, 1};
const Color kTabOn{0.95f, 0.55f, 0.1f, 1};
const Color kTrack{0.16f, 0.17f, 0.2f, 1};

// An element covering the fractions (left, bottom, right, top) of its parent.
SceneObject& Area(Scene& s, SceneObject& parent, std::string name, float l, float b, float r, float t, bool active = true) {
  SceneObject& o = s.CreateObject(std::move(name), &parent.transform(), active);
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors({l, b}, {r, t});
  // With no size of its own the rectangle is exactly the anchored fractions: 0.04 to 0.96 of a
  // parent 500 wide is 20 to 480.
  rt.sizeDelta = {0, 0};
  return o;
}

// The screen's words are terms "customise_" + the element's name in lower case ("Red": "customise_red").
std::string Term(const std::string& name) {
  std::string term = "customise_";
  // The cast is required, as std::tolower is undefined for a negative char. The underscore passes
  // through, so "Wheel_hint" gives "customise_wheel_hint".
  for (char c : name) term += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return term;
}

// The caption of `name`'s term; a name without letters ("<", "1/2") is shown as it is.
Text& Caption(Scene& s, SceneObject& on, const std::string& name, int size, TextAnchor align = TextAnchor::MiddleCenter) {
  SceneObject& o = s.CreateObject(on.name() + "Text", &on.transform());
  o.AddComponent<RectTransform>().Stretch();
  auto& t = o.AddComponent<Text>();
  t.text = name;
  // One letter is enough to make the name a term. Captions without letters get no LocalizedText,
  // so there is no term to replace them.
  if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::isalpha(c); })) {
    t.text = MenuText(s, Term(name));
    o.AddComponent<LocalizedText>().term = Term(name);
  }
  t.fontSize = size;
  t.alignment = align;
  t.wrap = false;
  return t;
}

Button& MakeButton(Scene& s, SceneObject& parent, std::string name, const std::string& caption, float l, float b,
                   float r, float t, Color colour) {
  SceneObject& o = Area(s, parent, std::move(name), l, b, r, t);
  auto& img = o.AddComponent<Image>();
  img.color = colour;
  auto& button = o.AddComponent<Button>();
  button.targetGraphic = img;
  Caption(s, o, caption, 20);
  return button;
}

// A labelled slider on row `row` of a page (rows count down from the top).
Slider& SliderRow(Scene& s, SceneObject& page, const std::string& label, int row, Color fill) {
  // A row is 0.12 high with a gap of 0.04: row 0 spans 0.83 to 0.95, row 3 spans 0.35 to 0.47. Row
  // 5 still fits; row 6 would start below the page.
  const float top = 0.95f - static_cast<float>(row) * 0.16f;
  SceneObject& line = Area(s, page, label + "Row", 0.04f, top - 0.12f, 0.96f, top);
  Caption(s, Area(s, line, label + "Label", 0, 0, 0.3f, 1), label, 20, TextAnchor::MiddleLeft);
  SceneObject& bar = Area(s, line, label + "Slider", 0.32f, 0.25f, 1, 0.75f);
  bar.AddComponent<Image>().color = kTrack;
  SceneObject& fillArea = Area(s, bar, "FillArea", 0, 0, 1, 1);
  SceneObject& fillObject = Area(s, fillArea, "Fill", 0, 0, 1, 1);
  fillObject.AddComponent<Image>().color = fill;
  SceneObject& handleArea = Area(s, bar, "HandleArea", 0, 0, 1, 1);
  // Left and right anchors coincide, so the width comes from sizeDelta alone, while -0.3 to 1.3
  // makes the handle stand out above and below the bar.
  SceneObject& handle = Area(s, handleArea, "Handle", 0, -0.3f, 0, 1.3f);
  handle.GetComponent<RectTransform>()->sizeDelta = {14, 0};
  handle.AddComponent<Image>().color = Color::white();
  auto& slider = bar.AddComponent<Slider>();
  slider.fillRect = fillObject.GetComponent<RectTransform>();
  slider.handleRect = handle.GetComponent<RectTransform>();
  slider.targetGraphic = bar.GetComponent<Image>();
  return slider;
}

// Adds one slider per listed channel, downwards in list order, each with an rgbcarcolor that names
// the channel, the part to paint and the garage object.
void ColourSliders(Scene& s, SceneObject& page, carselector& g, rgbcarcolor::ColorType type,
                   const std::vector<std::pair<rgbcarcolor::RGB, const char*>>& channels, int firstRow = 0) {
  int row = firstRow;
  for (auto [channel, label] : channels) {
    // A channel other than r, g or b falls through to grey; that is the fourth slider, Shine for
    // the wheels and Opacity for the windows.
    const Color fill = channel == rgbcarcolor::RGB::r   ? Color(0.85f, 0.2f, 0.2f, 1)
                       : channel == rgbcarcolor::RGB::g ? Color(0.2f, 0.75f, 0.3f, 1)
                       : channel == rgbcarcolor::RGB::b ? Color(0.25f, 0.4f, 0.9f, 1)
                                                        : Color(0.75f, 0.75f, 0.78f, 1);
    Slider& slider = SliderRow(s, page, label, row++, fill);
    auto& c = slider.gameObject().AddComponent<rgbcarcolor>();
    c.colorSelect = g.gameObject();
    c.rgb = channel;
    c.colorType = type;
  }
}

}  // namespace

CustomiseScreen BuildCustomiseScreen(Scene& s, const Garage& garage, const Ref<SceneObject>& menu) {
  CustomiseScreen out;
  carselector* g = garage.selector.get();
  // Without a garage, its panel or its button the result has empty handles, and no object has been
  // created yet.
  if (!g || !g->colorPanel || !g->customizeButton) return out;
  using RGB = rgbcarcolor::RGB;
  using Type = rgbcarcolor::ColorType;

  SceneObject& root = s.CreateObject("CustomiseScreen");
  root.AddComponent<RectTransform>();
  // Order 3 lies over the garage screen's canvas (1) and under the purchase question's (4).
  root.AddComponent<Canvas>().sortingOrder = 3;
  out.root = root;
  // The garage's colour panel becomes the screen's left side.
  SceneObject& panel = *g->colorPanel;
  // The panel arrives with point anchors and a size of 360 by 420. Once the anchors are stretched,
  // sizeDelta is added to the anchored area, so it and the offset must be zeroed for the panel to
  // fill just the left 42 percent.
  panel.transform().SetParent(&root.transform(), false);
  auto* prt = panel.GetComponent<RectTransform>();
  prt->SetAnchors({0, 0}, {0.42f, 1});
  prt->sizeDelta = {0, 0};
  prt->anchoredPosition = {0, 0};
  if (auto* img = panel.GetComponent<Image>()) img->color = kPanel;
  out.panel = panel;
  Caption(s, Area(s, panel, "Title", 0.04f, 0.9f, 0.96f, 0.98f), "Customise", 30);

  // The pages, one shown at a time by the tab row.
  SceneObject& pages = Area(s, panel, "Pages", 0.02f, 0.14f, 0.98f, 0.78f);
  const char* names[] = {"Paint", "Wheels", "Windows", "Lights", "Driver", "Ride"};
  std::vector<Ref<SceneObject>> page;
  std::vector<Ref<Image>> tabFaces;
  // The position in `names` identifies a page from here on: the tab listeners test 1 for the
  // wheels and 4 for the driver, and the fields of `out` are filled by the same index. Reordering
  // the names means changing those too.
  for (int i = 0; i < 6; ++i) page.emplace_back(Area(s, pages, std::string(names[i]) + "Page", 0, 0, 1, 1, i == 0));
  std::vector<Button*> tabs;
  for (int i = 0; i < 6; ++i) {
    // Two rows of three, wide enough for the longest caption at every window size.
    const float l = 0.02f + static_cast<float>(i % 3) * 0.32f, b = i < 3 ? 0.845f : 0.785f;
    // Driver, i = 4, lands in the lower row's middle: 0.34 to 0.65 across, 0.785 to 0.835 up. Both
    // rows lie between the pages' top at 0.78 and the title's bottom at 0.9.
    Button& tab = MakeButton(s, panel, std::string(names[i]) + "Tab", names[i], l, b, l + 0.31f, b + 0.05f, i == 0 ? kTabOn : kTab);
    tabFaces.emplace_back(tab.gameObject().GetComponent<Image>());
    tabs.push_back(&tab);
  }
  // The garage camera closes in on a wheel on the wheels page and on the driver on its page.
  Ref<MouseOrbit> orbit = garage.stage.camera ? garage.stage.camera->GetComponent<MouseOrbit>() : nullptr;
  // Attached in a second pass because each listener copies the list of tab faces; in the loop
  // above the first tab would have captured a list of one.
  for (int i = 0; i < 6; ++i)
    tabs[static_cast<size_t>(i)]->onClick.AddListener([page, tabFaces, orbit, i] {
      for (size_t k = 0; k < page.size(); ++k) {
        SetActiveIfAlive(page[k], static_cast<int>(k) == i);
        if (tabFaces[k]) tabFaces[k]->color = static_cast<int>(k) == i ? kTabOn : kTab;
      }
      // Both close-ups are set on each press, so going from Wheels to Driver ends one and starts
      // the other, and the remaining tabs end both. The handle is empty when the stage has no
      // camera.
      if (orbit) {
        orbit->ShowWheel(i == 1);
        orbit->ShowCharacter(i == 4);
      }
    });
  out.paint = page[0];
  out.wheels = page[1];
  out.windows = page[2];
  out.lights = page[3];
  out.driver = page[4];
  out.ride = page[5];

  ColourSliders(s, *page[0], *g, Type::car, {{RGB::r, "Red"}, {RGB::g, "Green"}, {RGB::b, "Blue"}});
  // The wheel colour shows only while a custom set is fitted (the garage switches it).
  Caption(s, Area(s, *page[1], "WheelHint", 0.04f, 0.02f, 0.96f, 0.12f), "Wheel_hint", 16);
  if (g->wheelColor) {
    SceneObject& wheelColor = *g->wheelColor;
    wheelColor.transform().SetParent(&page[1]->transform(), false);
    // Clearing must come before the sliders are added, since they become children of the same box.
    for (Transform* c : wheelColor.transform().children()) s.Destroy(c->gameObject());  // its placeholder label
    auto* wrt = wheelColor.GetComponent<RectTransform>();
    // The bottom 15 percent stays free for the hint, which belongs to the page and so shows even
    // while this box is hidden.
    wrt->SetAnchors({0, 0.15f}, {1, 1});
    wrt->sizeDelta = {0, 0};
    wrt->anchoredPosition = {0, 0};
    ColourSliders(s, wheelColor, *g, Type::wheel, {{RGB::r, "Red"}, {RGB::g, "Green"}, {RGB::b, "Blue"}, {RGB::a, "Shine"}});
  }
  ColourSliders(s, *page[2], *g, Type::windows, {{RGB::r, "Red"}, {RGB::g, "Green"}, {RGB::b, "Blue"}, {RGB::a, "Opacity"}});
  ColourSliders(s, *page[3], *g, Type::light, {{RGB::r, "Red"}, {RGB::g, "Green"}, {RGB::b, "Blue"}});

  // The driver: the figure's arrows and name, the skin palette and its swatch.
  SceneObject& drv = *page[4];
  auto& select = drv.AddComponent<CharacterSelect>();
  SceneObject& nameBox = Area(s, drv, "CharacterName", 0.35f, 0.82f, 0.65f, 0.98f);
  select.characterName = Caption(s, nameBox, "1/2", 28);
  Button& prev = MakeButton(s, drv, "PrevCharacter", "<", 0.12f, 0.82f, 0.32f, 0.98f, kTab);
  Button& next = MakeButton(s, drv, "NextCharacter", ">", 0.68f, 0.82f, 0.88f, 0.98f, kTab);
  select.prevButton = prev;
  select.nextButton = next;
  // The listeners hold a handle, as a plain reference would dangle if the page were destroyed
  // before a click.
  Ref<CharacterSelect> sel = select;
  prev.onClick.AddListener([sel] {
    if (sel) sel->PrevCharacter();
  });
  next.onClick.AddListener([sel] {
    if (sel) sel->NextCharacter();
  });
  SceneObject& palette = Area(s, drv, "SkinPalette", 0.08f, 0.04f, 0.08f, 0.04f);
  // Equal anchors make a single point at (0.08, 0.04). With the pivot in the lower left corner the
  // 200-unit square grows up and to the right from it, and keeps that size when the panel changes
  // shape.
  auto* paletteRt = palette.GetComponent<RectTransform>();
  paletteRt->pivot = {0, 0};
  paletteRt->sizeDelta = {200, 200};
  auto& paletteImage = palette.AddComponent<Image>();
  paletteImage.sprite = MakeSkinPalette();
  SceneObject& swatch = Area(s, drv, "SkinSwatch", 0.7f, 0.2f, 0.9f, 0.5f);
  auto& swatchImage = swatch.AddComponent<Image>();
  auto& skin = palette.AddComponent<SkinColorPalette>();
  skin.bodyMaterial = garage.driverSkin;
  skin.mainImage = paletteImage;
  skin.colorPreview = swatchImage;
  skin.Canvas = root.GetComponent<Canvas>();

  // The ride height: front and rear suspension travel.
  for (int axis = 0; axis < 2; ++axis) {
    Slider& slider = SliderRow(s, *page[5], axis == 0 ? "Front" : "Rear", axis, {0.95f, 0.55f, 0.1f, 1});
    auto& suspension = slider.gameObject().AddComponent<SuspensionSlider>();
    suspension.carselector = g->gameObject();
    suspension.axis = axis;
  }

  // Opening and closing: the viewport moves aside and back, the menu makes room.
  Camera* cam = garage.stage.camera ? garage.stage.camera->GetComponent<Camera>() : nullptr;
  auto& open = root.AddComponent<gotocolor>();
  open.garageCamera = cam;
  open.ViewportRectXiPhone5 = 0.2f;
  open.ViewportRectXiPhone3 = 0.2f;
  open.ViewportRectXiPad = 0.18f;
  open.showSide = true;  // the paint from the side while the panel is open
  auto& close = root.AddComponent<fromcolor>();
  close.garageCamera = cam;
  // Back to where the garage's own fitter keeps the view beside its menu; the refit
  // it is then asked for also ends the side view.
  auto& refit = root.AddComponent<NeedUpdateCamera>();
  if (const CameraPosition* fit = garage.stage.fitter.get()) {
    // Copied once while building, so later changes to the fitter's rectangles do not reach the
    // closing step. Without a fitter these fields keep their defaults.
    close.ViewportRectXiPhone5 = fit->ViewportRectXiPhone5;
    close.ViewportRectXiPhone3 = fit->ViewportRectXiPhone3;
    close.ViewportRectXiPad = fit->ViewportRectXiPad;
    close.ViewportRectY = fit->ViewportRectY;
    open.uICamera = fit->uICamera;  // the screen's shape, whatever the garage view's rectangle
    refit.cameraPosition = garage.stage.fitter;
  }
  Button& back = MakeButton(s, panel, "Back", "Back", 0.3f, 0.02f, 0.7f, 0.11f, kTabOn);
  out.back = back;
  Ref<gotocolor> opener = open;
  Ref<fromcolor> closer = close;
  Ref<SceneObject> panelRef = panel, screen = garage.screen.root;
  // Relies on the garage screen's toggle having been added first and on listeners running in that
  // order: the toggle turns the panel on, then this one finds it active and moves the view. The
  // other way round, the opening press would return early.
  g->customizeButton->GetComponent<Button>()->onClick.AddListener([opener, panelRef, menu, screen] {
    if (!panelRef || !panelRef->activeSelf()) return;  // the garage's own listener just shut it
    if (opener) opener->OnClick();
    SetActiveIfAlive(menu, false);
    SetActiveIfAlive(screen, false);
  });
  Ref<NeedUpdateCamera> refitter = refit;
  // The viewport is put back before the refit is asked for. Both close-ups are ended because Back
  // can be pressed on the Wheels or the Driver page. The pages are left alone, so the panel
  // reopens on the last tab.
  back.onClick.AddListener([closer, refitter, orbit, panelRef, menu, screen] {
    if (closer) closer->OnClick();
    if (refitter) refitter->OnClick();
    if (orbit) {
      orbit->ShowWheel(false);
      orbit->ShowCharacter(false);
    }
    // The panel must end up inactive: the next customise press toggles it, so a panel left on
    // would be switched off instead of opened.
    SetActiveIfAlive(panelRef, false);
    SetActiveIfAlive(menu, true);
    SetActiveIfAlive(screen, true);
  });
  return out;
}

}  // namespace tv::scene
