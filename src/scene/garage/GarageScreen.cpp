/*
 * Lays out the garage's browsing screen on a 1280 by 720 canvas and stores the parts that the
 * garage updates in the garage's own fields. Clicks go the other way, through weak handles to the
 * garage's methods, except that buying first passes through a confirmation on a separate canvas.
 * Several elements share one spot and depend on the garage to show the right one. The colour panel
 * and the wheel-colour box start hidden here and are later moved into the customise screen.
 */
#include "scene/garage/GarageScreen.h"

#include <string>

#include "garage/BuyConfirmation.h"
#include "garage/carselector.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/text/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorIcon.h"
#include "scene/menus/MenuWidgets.h"

namespace tv::scene {

namespace {

const Color kPanel{0.05f, 0.06f, 0.08f, 0.75f};
const Color kButton = menu_colors::kPrimary;
const Color kArrow = menu_colors::kSecondary;

SceneObject& Element(Scene& s, SceneObject& parent, std::string name, Vector2 anchor, Vector2 pos, Vector2 size,
                     bool active = true) {
  SceneObject& o = s.CreateObject(std::move(name), &parent.transform(), active);
  auto& rt = o.AddComponent<RectTransform>();
  // Both anchors are one point, so `pos` and `size` are canvas units measured from it. PrevCar,
  // centred 70 from the left edge and 90 wide, spans 25 to 115.
  rt.SetAnchors(anchor, anchor);
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return o;
}

Text& Label(Scene& s, SceneObject& parent, const std::string& text, int fontSize) {
  SceneObject& o = s.CreateObject(parent.name() + "Label", &parent.transform());
  o.AddComponent<RectTransform>().Stretch();
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.alignment = TextAnchor::MiddleCenter;
  return t;
}

// `caption`: a localisation term, empty for none.
template <class F>
SceneObject& MakeButton(Scene& s, SceneObject& parent, std::string name, const std::string& caption, Vector2 anchor,
                        Vector2 pos, Vector2 size, Color colour, F onClick) {
  SceneObject& o = Element(s, parent, std::move(name), anchor, pos, size);
  auto& img = o.AddComponent<Image>();
  img.color = colour;
  RoundButton(img);
  auto& b = o.AddComponent<Button>();
  b.targetGraphic = img;
  b.colors = MenuButtonColors();
  b.onClick.AddListener(std::move(onClick));
  // The text is looked up now for the first display, and the term is kept beside it in
  // LocalizedText. The arrows pass an empty caption and get no label.
  if (!caption.empty()) Label(s, o, MenuText(s, caption), 22).gameObject().AddComponent<LocalizedText>().term = caption;
  return o;
}

// An arrow button: the drawn arrow in place of a caption.
template <class F>
SceneObject& ArrowButton(Scene& s, SceneObject& parent, std::string name, VectorIcon::Shape shape, Vector2 anchor,
                         Vector2 pos, Vector2 size, F onClick) {
  SceneObject& o = MakeButton(s, parent, std::move(name), "", anchor, pos, size, kArrow, std::move(onClick));
  MenuIcon(s, o, "Icon", {0.15f, 0.25f, 0.85f, 0.75f}, shape);
  return o;
}

}  // namespace

GarageScreen BuildGarageScreen(Scene& s, carselector& g) {
  GarageScreen out;
  SceneObject& root = s.CreateObject("GarageScreen");
  root.AddComponent<RectTransform>();
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = 1;
  canvas.referenceResolution = {1280, 720};
  out.root = root;
  Ref<carselector> garage = g;
  // Buttons call through a weak handle: a screen that outlives its garage does nothing.
  auto call = [garage](void (carselector::*op)()) {
    // The member pointer is kept together with the handle, so the garage is looked up at the click
    // and not while building.
    return [garage, op] {
      if (carselector* c = garage.get()) (c->*op)();
    };
  };

  const Vector2 top{0.5f, 1}, bottom{0.5f, 0}, left{0, 0.5f}, right{1, 0.5f};
  SceneObject& name = Element(s, root, "CarName", top, {0, -50}, {120, 60});
  auto& nameText = name.AddComponent<Text>();
  nameText.fontSize = 34;
  nameText.alignment = TextAnchor::MiddleCenter;
  // `carName` takes the object, while `carTitle` and `carDetails` below take the Text components.
  g.carName = name;
  // The car's name and figures, top left of the garage's part, under the settings button.
  SceneObject& about = Element(s, root, "CarAbout", {0, 1}, {170, -175}, {300, 120});
  Text& title = MenuTextLabel(s, about, "CarTitle", {0, 0.66f, 1, 1}, "", menu_type::kHeading);
  title.alignment = TextAnchor::MiddleLeft;
  g.carTitle = title;
  Text& details = MenuTextLabel(s, about, "CarDetails", {0, 0, 1, 0.66f}, "", menu_type::kSmall);
  details.alignment = TextAnchor::UpperLeft;
  g.carDetails = details;
  // The car that Start drives is marked where a car not owned shows its price (never both).
  SceneObject& mark = Element(s, root, "SelectedMark", bottom, {0, 190}, {220, 44});
  Image& markFace = mark.AddComponent<Image>();
  markFace.color = menu_colors::kSelected;
  RoundButton(markFace);
  MenuLabel(s, mark, "Text", {}, "garage_selected", menu_type::kSmall);
  g.selectedMark = mark;
  out.prevCar = ArrowButton(s, root, "PrevCar", VectorIcon::Shape::ArrowLeft, left, {70, 0}, {90, 140}, call(&carselector::PrevCar));
  out.nextCar = ArrowButton(s, root, "NextCar", VectorIcon::Shape::ArrowRight, right, {-70, 0}, {90, 140}, call(&carselector::NextCar));

  // Shares its centre with the mark: the mark covers 168 to 212 units up and this panel 145 to
  // 235, so showing both would put one over the other.
  SceneObject& price = Element(s, root, "PricePanel", bottom, {0, 190}, {420, 90});
  Image& priceFace = price.AddComponent<Image>();
  priceFace.color = kPanel;
  RoundPanel(priceFace);
  g.priceValue = Label(s, price, "", 24);
  g.priceGO = price;

  // The bottom row: buy, select or customise on the left, the wheel sets on the right,
  // both kept inside the garage's part of the screen.
  const Vector2 bottomLeft{0, 0}, bottomRight{1, 0};
  // Buying asks first, on a canvas of its own over every screen.
  SceneObject& askCanvas = s.CreateObject("BuyConfirmCanvas");
  // This canvas is not a child of the screen's root, so hiding the garage screen does not hide an
  // open question.
  askCanvas.AddComponent<RectTransform>();
  Canvas& askLayer = askCanvas.AddComponent<Canvas>();
  askLayer.sortingOrder = 4;  // over the menus and the customise screen
  askLayer.referenceResolution = {1280, 720};
  SceneObject& ask = MenuPanel(s, askCanvas, "BuyConfirm", {0.3f, 0.32f, 0.7f, 0.68f}, menu_colors::kPanel, false);
  RoundPanel(*ask.GetComponent<Image>());
  // BuyConfirmation sits on the canvas and not on the panel it is given, so hiding the question
  // does not switch the component off.
  auto& confirm = askCanvas.AddComponent<BuyConfirmation>();
  confirm.garage = garage;
  confirm.panel = ask;
  confirm.question = MenuTextLabel(s, ask, "Question", {0.06f, 0.5f, 0.94f, 0.92f}, "", menu_type::kBody);
  confirm.question->wrap = true;
  Button& yes = MenuButton(s, ask, "ConfirmBuy", {0.54f, 0.1f, 0.92f, 0.4f}, "yes", kButton);
  yes.onClick.AddListener([c = Ref<BuyConfirmation>(confirm)] {
    if (c) c->Confirm();
  });
  out.buyConfirm = ask;
  out.cancelBuy = MenuButton(s, ask, "CancelBuy", {0.08f, 0.1f, 0.46f, 0.4f}, "no");
  // Buy, select and customise take the same place, 16 to 276 across and 40 to 120 up, so the
  // garage has to keep two of the three hidden. This one just asks; the Yes button calls Confirm.
  g.buyButton = MakeButton(s, root, "BuyButton", "garage_buy", bottomLeft, {146, 80}, {260, 80}, kButton,
                           [c = Ref<BuyConfirmation>(confirm)] {
                             if (c) c->Ask();
                           });
  g.selectButton = MakeButton(s, root, "SelectButton", "garage_select", bottomLeft, {146, 80}, {260, 80}, kButton,
                              call(&carselector::SelectCar));
  // Customise opens the colour panel (its sliders belong to the colour controls).
  SceneObject& colours = Element(s, root, "ColorPanel", right, {-220, 0}, {360, 420}, false);
  colours.AddComponent<Image>().color = kPanel;
  g.colorPanel = colours;
  Ref<SceneObject> panel = colours;
  // The panel starts inactive, so the first press opens it. The customise screen adds a second
  // listener to this button that reads the state set here, so this toggle has to stay the first
  // one added.
  g.customizeButton = MakeButton(s, root, "CustomizeButton", "garage_customise", bottomLeft, {146, 80}, {260, 80}, kButton,
                                 [panel] {
                                   if (SceneObject* p = panel.get()) p->SetActive(!p->activeSelf());
                                 });

  // 200 wide with an arrow of 70 five units out on each side: 350 in all, 16 from the edge.
  SceneObject& wheels = Element(s, root, "WheelSets", bottomRight, {-191, 80}, {200, 80});
  Image& wheelsFace = wheels.AddComponent<Image>();
  wheelsFace.color = kPanel;
  RoundPanel(wheelsFace);
  g.wheelsName = Label(s, wheels, "0/100", 24);
  // The arrows are children of the wheel box and hang outside it: the left one spans 75 to 5 units
  // before its left edge. Hiding the box hides them too.
  out.prevWheel = ArrowButton(s, wheels, "PrevWheel", VectorIcon::Shape::ArrowLeft, left, {-40, 0}, {70, 80}, call(&carselector::PrevWheel));
  out.nextWheel = ArrowButton(s, wheels, "NextWheel", VectorIcon::Shape::ArrowRight, right, {40, 0}, {70, 80}, call(&carselector::NextWheel));
  // Hidden by its own flag as well as by the panel's, so opening the panel does not reveal it. The
  // customise screen moves it to the wheels page and puts sliders in place of the label.
  SceneObject& wheelColor = Element(s, colours, "WheelColor", top, {0, -60}, {320, 80}, false);
  Label(s, wheelColor, MenuText(s, "customise_wheels"), 20).gameObject().AddComponent<LocalizedText>().term = "customise_wheels";
  g.wheelColor = wheelColor;
  return out;
}

}  // namespace tv::scene
