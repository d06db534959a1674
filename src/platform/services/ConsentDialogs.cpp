/*
 * Builds the terms and consent dialogs from UI objects and stores the player's answers in the
 * preferences. Both dialogs start with NewDialog, which closes the one that is up, makes a canvas
 * with a full-screen backdrop and returns the card to fill. `dialog_` holds references to the live
 * controls, and Close destroys the objects and clears it. Consent answers are written only by the
 * Save button, and GetConsentState reads them back under the same keys.
 */
#include "platform/services/ConsentDialogs.h"

#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/StoredRange.h"
#include "platform/services/UrlOpener.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VectorIcon.h"

namespace tv {

namespace {

// Makes a child that covers a part of its parent. `anchors` holds fractions of the parent's size,
// turned from origin and size into two corners: {0.06, 0.82, 0.88, 0.13} spans 0.06 to 0.94 across
// and 0.82 to 0.95 up. With a zero sizeDelta the element is exactly as large as that area and
// scales with the parent.
SceneObject& Element(Scene& s, SceneObject& parent, const std::string& name, Rect anchors) {
  SceneObject& o = s.CreateObject(name, &parent.transform());
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors({anchors.x, anchors.y}, {anchors.x + anchors.width, anchors.y + anchors.height});
  rt.sizeDelta = {0, 0};
  return o;
}

Text& Label(Scene& s, SceneObject& parent, const std::string& name, Rect anchors, const std::string& text, int size,
            Color ink, TextAnchor align = TextAnchor::UpperLeft) {
  Text& t = Element(s, parent, name, anchors).AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = ink;
  t.alignment = align;
  t.wrap = true;
  return t;
}

Button& DialogButton(Scene& s, SceneObject& parent, const std::string& name, Rect anchors, const std::string& text,
                     bool primary, const DialogStyle& style) {
  SceneObject& o = Element(s, parent, name, anchors);
  auto& img = o.AddComponent<Image>();
  img.color = primary ? style.primary : style.secondary;
  img.cornerRadius = style.buttonRounding;
  auto& b = o.AddComponent<Button>();
  b.targetGraphic = img;
  b.colors = style.buttonColors;
  // The label leaves 4% free on each side, so long words do not touch the button's edge.
  Label(s, o, "Label", {0.04f, 0, 0.92f, 1}, text, 24, primary ? style.primaryInk : style.secondaryInk,
        TextAnchor::MiddleCenter);
  return b;
}

// The dialog's card and its title, centred at the top.
SceneObject& Card(Scene& s, SceneObject& card, const std::string& title, const DialogStyle& style) {
  Image& face = card.AddComponent<Image>();
  face.color = style.card;
  face.cornerRadius = style.cardRounding;
  Label(s, card, "Title", {0.06f, 0.82f, 0.88f, 0.13f}, title, style.titleSize, style.ink, TextAnchor::MiddleCenter);
  return card;
}

// Keys and a gamepad answer a dialog too: its main button starts selected (Return or
// A presses it) and Tab walks its controls in order.
void ReachedByKeys(const std::vector<Selectable*>& controls, Selectable& first) {
  // The modulo closes the ring: with three controls the order is 0, 1, 2, then 0 again. A single
  // control points to itself.
  for (size_t i = 0; i < controls.size(); ++i) controls[i]->selectOnDown = *controls[(i + 1) % controls.size()];
  // Without an event system the dialog still opens, with nothing selected.
  if (EventSystem* es = EventSystem::Current(first)) es->SetSelectedGameObject(&first.gameObject());
}

}  // namespace

ConsentDialogs& ConsentDialogs::Of(Engine& engine) {
  if (ConsentDialogs* d = engine.service<ConsentDialogs>()) return *d;
  return engine.AddOwnedSystem(std::make_unique<ConsentDialogs>(engine), 0);
}

// A dialog that exists but is inactive, itself or through a parent, does not count as visible.
bool ConsentDialogs::IsDialogVisible() const { return dialog_.root && dialog_.root->activeInHierarchy(); }

void ConsentDialogs::SceneUnloaded() {
  // A dialog survives loads; one whose objects went anyway is no longer up.
  if (!dialog_.root) dialog_ = {};
}

// Returns the card, not the root. It resets `dialog_`, so callers must store their buttons and
// toggles after this call, or they would be lost.
SceneObject& ConsentDialogs::NewDialog(const std::string& name) {
  Close();
  Scene& s = engine_.scene();
  SceneObject& root = s.CreateObject(name);
  root.DontDestroyOnLoad();
  root.AddComponent<RectTransform>();
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = 100;  // above every screen of the game
  canvas.referenceResolution = {1280, 720};
  SceneObject& shade = Element(s, root, "Backdrop", {0, 0, 1, 1});
  shade.AddComponent<Image>().color = style.shade;  // takes the pointer: nothing below is pressed
  dialog_ = {};
  dialog_.root = root;
  // The card takes the middle 60% of the width and 76% of the height.
  return Element(s, shade, "Card", {0.2f, 0.12f, 0.6f, 0.76f});
}

void ConsentDialogs::Close() {
  if (dialog_.root) engine_.scene().Destroy(*dialog_.root);
  // Drops every reference along with the root, so none is left pointing at a control of the closed
  // dialog.
  dialog_ = {};
}

void ConsentDialogs::ShowTermsOfService(const std::string& termsUrl, const std::string& privacyUrl,
                                        std::function<void()> closed) {
  Scene& s = engine_.scene();
  Localization& text = Localization::Of(engine_);
  SceneObject& card = Card(s, NewDialog("TermsOfServiceDialog"), text.Get("terms_title"), style);
  Label(s, card, "Body", {0.06f, 0.42f, 0.88f, 0.38f}, text.Get("terms_text"), 24, style.ink, TextAnchor::UpperCenter);
  Engine* engine = &engine_;
  dialog_.termsLink = DialogButton(s, card, "TermsLink", {0.06f, 0.26f, 0.42f, 0.12f}, text.Get("terms_link"), false, style);
  // The address is captured by copy, because the click comes long after this call and its
  // reference parameters have ended.
  dialog_.termsLink->onClick.AddListener([engine, termsUrl] { UrlOpener::Of(*engine).Open(termsUrl); });
  dialog_.privacyLink = DialogButton(s, card, "PrivacyLink", {0.52f, 0.26f, 0.42f, 0.12f}, text.Get("terms_privacy_link"), false, style);
  dialog_.privacyLink->onClick.AddListener([engine, privacyUrl] { UrlOpener::Of(*engine).Open(privacyUrl); });
  dialog_.accept = DialogButton(s, card, "Accept", {0.3f, 0.06f, 0.4f, 0.14f}, text.Get("terms_accept"), true, style);
  dialog_.accept->onClick.AddListener([this, closed = std::move(closed)] {
    // Closing comes first, so that `closed` may open the next dialog. In the other order, Close
    // would take that new dialog away.
    Close();
    if (closed) closed();
  });
  ReachedByKeys({dialog_.termsLink.get(), dialog_.privacyLink.get(), dialog_.accept.get()}, *dialog_.accept);
}

void ConsentDialogs::ShowConsent(const std::vector<ConsentSection>& sections) {
  Scene& s = engine_.scene();
  // Copied because the Save handler needs the ids after this call has returned.
  sections_ = sections;
  Localization& text = Localization::Of(engine_);
  SceneObject& card = Card(s, NewDialog("ConsentDialog"), text.Get("privacy_title"), style);
  // The rows share 0.62 of the card's height, below the title and above the Save button. Two
  // sections get 0.31 each and start at 0.49 and 0.18, just over the button's top at 0.17. The
  // minimum of 1 avoids dividing by zero when there are no sections.
  const float top = 0.8f, height = 0.62f / static_cast<float>(std::max<size_t>(sections.size(), 1));
  for (size_t i = 0; i < sections.size(); ++i) {
    const ConsentSection& sec = sections[i];
    const float y = top - height * static_cast<float>(i + 1);
    SceneObject& row = Element(s, card, "Section_" + sec.id, {0.06f, y, 0.88f, height});
    Label(s, row, "Title", {0, 0.68f, 0.75f, 0.3f}, text.Get(sec.title), 28, style.ink, TextAnchor::MiddleLeft);
    Label(s, row, "Description", {0, 0, 0.78f, 0.68f}, text.Get(sec.description), 21, style.mutedInk);
    SceneObject& box = Element(s, row, "Toggle", {0.84f, 0.7f, 0.14f, 0.26f});
    auto& img = box.AddComponent<Image>();
    img.color = style.toggleFace;
    img.cornerRadius = 0.5f * style.buttonRounding;
    auto& t = box.AddComponent<Toggle>();
    t.targetGraphic = img;
    // A tick in the box and the word under it, so the answer does not rest on colour.
    auto& mark = Element(s, box, "Checkmark", {0.1f, 0.1f, 0.8f, 0.8f}).AddComponent<VectorIcon>();
    mark.shape = VectorIcon::Shape::Tick;
    mark.color = style.mark;
    t.graphic = mark;
    t.onState = Label(s, row, "On", {0.8f, 0.4f, 0.2f, 0.28f}, text.Get("settings_on"), 20, style.mutedInk, TextAnchor::MiddleCenter)
                    .gameObject();
    t.offState = Label(s, row, "Off", {0.8f, 0.4f, 0.2f, 0.28f}, text.Get("settings_off"), 20, style.mutedInk, TextAnchor::MiddleCenter)
                     .gameObject();
    const ConsentState stored = GetConsentState(sec.id);
    // The default counts only while nothing is stored: a stored No leaves the toggle off even when
    // `defaultOn` is true. Setting it without notice keeps this initial state from looking like a
    // change made by the player.
    t.SetIsOnWithoutNotify(stored == ConsentState::NotAnswered ? sec.defaultOn : stored == ConsentState::Yes);
    // Added in section order, since saving pairs toggles and sections by index.
    dialog_.toggles.emplace_back(t);
  }
  dialog_.accept = DialogButton(s, card, "Save", {0.3f, 0.05f, 0.4f, 0.12f}, text.Get("privacy_save"), true, style);
  dialog_.accept->onClick.AddListener([this] {
    // The toggles are read before Close, which empties the list. A toggle whose object is gone is
    // skipped, and its stored answer stays as it was.
    for (size_t i = 0; i < sections_.size() && i < dialog_.toggles.size(); ++i)
      if (dialog_.toggles[i]) engine_.prefs().SetInt(StateKey(sections_[i].id), dialog_.toggles[i]->isOn() ? 1 : 0);
    Close();
  });
  // Keys walk the toggles in section order, then Save, then go back to the first toggle. Save
  // starts selected, so pressing it at once stores the states as shown.
  std::vector<Selectable*> controls;
  for (const Ref<Toggle>& t : dialog_.toggles) controls.push_back(t.get());
  controls.push_back(dialog_.accept.get());
  ReachedByKeys(controls, *dialog_.accept);
}

ConsentState ConsentDialogs::GetConsentState(const std::string& sectionId) const {
  const std::string key = StateKey(sectionId);
  // Checked first, because a missing key and a stored 0 mean different things: not answered, and
  // No.
  if (!engine_.prefs().HasKey(key)) return ConsentState::NotAnswered;
  return GetIntInRange(engine_.prefs(), key, 0, 0, 1) == 1 ? ConsentState::Yes : ConsentState::No;
}

}  // namespace tv
