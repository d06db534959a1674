/*
 * Picks house ads in rotation and stages the chosen one as a small set inside the running game.
 * Loading only reserves a model index; the model, camera, lamps, sound and interface are made on
 * showing, under one root object, so destroying that root removes them together. ShowRewarded also
 * hands a HouseAdShow on the root what it needs to undo the changes to the game: the hidden
 * canvases, the earlier master volume and the callbacks. From there Update runs the clock and
 * grants the reward, and End restores the game. A show uses up its load, so the next show needs
 * another.
 */
#include "platform/services/HouseAdAdapter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tv {

namespace {

// A bright four-note figure over a soft pad, 2.4 s, looped under the showcase.
std::shared_ptr<AudioClip> MakeJingle() {
  constexpr int rate = 48000;
  constexpr float length = 2.4f;
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  // 48000 samples a second for 2.4 s gives 115200 samples, which is eight notes of 0.3 s, or the
  // four-note figure twice.
  std::vector<float> s(static_cast<size_t>(rate * length));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    // Seconds since the current note began. It restarts the decay at each note, so a pluck has
    // faded to about 7 percent (e^-2.7) when the next one starts. At t = 0.75 the note index is 2
    // and beat is 0.15.
    const float beat = std::fmod(t, 0.3f);
    const float f = notes[static_cast<size_t>(t / 0.3f) % 4];
    const float pluck = std::sin(6.2831853f * f * t) * std::exp(-beat * 9.0f);
    const float pad = 0.35f * std::sin(6.2831853f * 261.63f * t) + 0.25f * std::sin(6.2831853f * 392.0f * t);
    // The weights keep the sum inside the float sample range: at most 0.35 + 0.12 * 0.6 = 0.422.
    s[i] = 0.35f * pluck + 0.12f * pad;
  }
  return AudioClip::FromFloat("house ad jingle", 1, rate, std::move(s));
}

// The anchors are fractions of the parent, and the zero sizeDelta makes the element fill exactly
// the area between them at any screen size.
SceneObject& UiElement(Scene& scene, SceneObject& parent, const std::string& name, Vector2 min, Vector2 max) {
  SceneObject& o = scene.CreateObject(name, &parent.transform());
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors(min, max);
  rt.sizeDelta = {0, 0};
  return o;
}

Text& UiText(Scene& scene, SceneObject& parent, const std::string& name, Vector2 min, Vector2 max,
             const std::string& text, int size, TextAnchor align) {
  Text& t = UiElement(scene, parent, name, min, max).AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.alignment = align;
  t.color = Color::white();
  return t;
}

}  // namespace

bool HouseAdAdapter::Initialize(Engine& engine) {
  // Kept as a plain pointer, so the engine has to outlive the adapter's use of it. ShowRewarded
  // refuses to run while it is null.
  engine_ = &engine;
  return settings_.showcases > 0 && settings_.buildShowcase != nullptr;
}

void HouseAdAdapter::LoadRewarded(const std::string&, const AdRequest&, std::shared_ptr<RewardedCallbacks> callbacks) {
  // House ads are never personalised, so both kinds of request get the same ads.
  if (settings_.showcases <= 0 || !settings_.buildShowcase) {
    callbacks->FailedToLoad("no house ad to show");
    return;
  }
  // The index moves on at load, not at show: with 6 showcases the loads give 0, 1, ... 5, then 0
  // again. Loading twice without a show drops the first pick and passes over that model.
  loaded_ = next_;
  next_ = (next_ + 1) % settings_.showcases;
  callbacks->Loaded();
}

void HouseAdAdapter::ShowRewarded(const std::shared_ptr<RewardedCallbacks>& callbacks) {
  if (!engine_ || loaded_ < 0) {
    callbacks->FailedToShow("no house ad is loaded");
    return;
  }
  const int index = loaded_;
  // The ad is spent before anything is built, so another ShowRewarded without a new load fails.
  loaded_ = -1;
  Scene& scene = engine_->scene();

  SceneObject& root = scene.CreateObject("HouseAd");
  // Keeps the ad alive if the game changes scenes while it is up. The parts below hang from this
  // root and go with it.
  root.DontDestroyOnLoad();
  root.transform().position(settings_.stage);
  settings_.buildShowcase(scene, root.transform(), index);

  // The studio: a dark backdrop, a key light and a fill light, and the camera rig.
  SceneObject& rig = scene.CreateObject("CameraRig", &root.transform());
  // The camera circles because Update turns this rig about its vertical axis. The camera sits 1.8
  // m above the stage and looks at a point on that same axis, so it stays aimed at the model
  // through the whole turn.
  rig.transform().localPosition({0, 0.8f, 0});
  SceneObject& camObj = scene.CreateObject("Camera", &rig.transform());
  camObj.transform().localPosition({0, 1.0f, -settings_.cameraDistance});
  camObj.transform().LookAt(settings_.stage + Vector3{0, 0.7f, 0});
  auto& cam = camObj.AddComponent<Camera>();
  cam.depth = 100;  // over every camera of the game
  cam.clearFlags = CameraClearFlags::SolidColor;
  cam.backgroundColor = {0.05f, 0.06f, 0.09f, 1};
  cam.fieldOfView = 45;
  const std::pair<Vector3, float> lamps[] = {{{3, 4, -4}, 3.0f}, {{-4, 3, 3}, 1.6f}, {{0, 6, 0}, 1.2f}};
  for (const auto& [at, intensity] : lamps) {
    // The lamps hang from the root and not from the rig, so the light stays fixed on the model
    // while the camera moves round it.
    SceneObject& l = scene.CreateObject("Lamp", &root.transform());
    l.transform().localPosition(at);
    auto& light = l.AddComponent<Light>();
    light.range = 16;
    light.intensity = intensity;
  }
  auto& sound = root.AddComponent<AudioSource>();
  sound.clip = MakeJingle();
  sound.loop = true;
  sound.priority = 0;
  // The ad is heard at the application volume whatever the game did to the master
  // volume (a game over silences it); the game's own level comes back at the end.
  sound.volume = 1;

  // Over the game: its interface goes while the ad is up.
  auto& show = root.AddComponent<HouseAdShow>();
  // Only top-level canvases that are enabled now are recorded, so one the game had already
  // switched off is not switched on when the ad ends.
  for (Canvas* c : scene.FindObjectsOfType<Canvas>())
    if (c->enabled() && !c->transform().parent()) {
      c->enabled(false);
      show.hidden.emplace_back(c);
    }
  SceneObject& canvasObj = scene.CreateObject("HouseAdCanvas", &root.transform());
  canvasObj.AddComponent<RectTransform>();
  Canvas& canvas = canvasObj.AddComponent<Canvas>();
  canvas.sortingOrder = 200;
  canvas.referenceResolution = {1280, 720};
  SceneObject& band = UiElement(scene, canvasObj, "TitleBand", {0, 0.86f}, {1, 1});
  band.AddComponent<Image>().color = {0, 0, 0, 0.55f};
  const std::string name = settings_.caption ? settings_.caption(index) : std::string();
  UiText(scene, band, "Title", {0.03f, 0}, {0.8f, 1}, name.empty() ? "Now in the garage" : "Now in the garage: " + name,
         34, TextAnchor::MiddleLeft);
  // Starts empty; HouseAdShow::Update writes the seconds left.
  Text& count = UiText(scene, canvasObj, "Countdown", {0.75f, 0.02f}, {0.98f, 0.12f}, "", 28, TextAnchor::MiddleRight);
  UiText(scene, canvasObj, "Sponsored", {0.02f, 0.02f}, {0.4f, 0.1f}, "Ad", 22, TextAnchor::MiddleLeft);
  SceneObject& closeObj = UiElement(scene, canvasObj, "Close", {0.86f, 0.88f}, {0.98f, 0.98f});
  auto& img = closeObj.AddComponent<Image>();
  img.color = {0.95f, 0.95f, 0.95f, 1};
  auto& close = closeObj.AddComponent<Button>();
  close.targetGraphic = img;
  UiText(scene, closeObj, "Label", {0, 0}, {1, 1}, "Close  X", 26, TextAnchor::MiddleCenter).color = {0.1f, 0.1f, 0.1f, 1};
  // Hidden until Update has granted the reward, so the ad cannot be closed from its own button
  // before then.
  closeObj.SetActive(false);
  // Captures a Ref and tests it on the click, so a click after the show has gone does nothing.
  close.onClick.AddListener([s = Ref<HouseAdShow>(show)] {
    if (s) s->Close();
  });

  // The game's level must be read before the next line overwrites it, since End puts this value
  // back.
  show.restoreVolume = AudioListener::Volume(*engine_);
  AudioListener::SetVolume(*engine_, appVolume_);
  show.showSeconds = settings_.showSeconds;
  show.cameraDistance = settings_.cameraDistance;
  show.turnSpeed = settings_.turnSpeed;
  show.cameraRig = rig;
  show.close = close;
  show.countdown = count;
  show.callbacks = callbacks;
  // Reported last, when the ad is fully wired, so a handler that reacts at once finds the show
  // complete.
  callbacks->Opening();
  callbacks->Impression();
}

void HouseAdShow::Update() {
  const float dt = time().unscaledDeltaTime;  // the game may be paused or slowed under the ad
  elapsed_ += dt;
  // At the default 36 degrees per second, the default 10 s make exactly one full turn.
  if (cameraRig) cameraRig->transform().Rotate({0, turnSpeed * dt, 0});
  const float left = showSeconds - elapsed_;
  // Rounded up so the count never reads 0 while time remains: 9.2 s left shows 10, 0.4 s left
  // shows 1, and from 0 on the text is blank.
  if (countdown) countdown->text = left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s" : "";
  // The flag makes the reward a one-time event, although time left stays at or below zero on every
  // later frame.
  if (left <= 0 && !rewarded_) {
    rewarded_ = true;
    if (callbacks) callbacks->EarnedReward();
    if (close) close->gameObject().SetActive(true);
  }
}

void HouseAdShow::Close() { End(true); }

// Shared by the close button and OnDestroy. `destroy` is false when the object is already being
// taken down.
void HouseAdShow::End(bool destroy) {
  if (closed_) return;
  // Set before anything else, because destroying the object below leads to OnDestroy and back
  // here; the second call must not restore the volume or report Closed again.
  closed_ = true;
  for (const Ref<Canvas>& c : hidden)
    if (c) c->enabled(true);
  hidden.clear();
  AudioListener::SetVolume(engine(), restoreVolume);
  // Called after the interface and the volume are back, so the handler finds the game as it was
  // before the ad.
  if (callbacks) callbacks->Closed();
  callbacks.reset();
  if (destroy) scene().Destroy(gameObject());
}

void HouseAdShow::OnDestroy() {
  // Taken down some other way: the game gets its interface back and the ad closes.
  End(false);
}

}  // namespace tv
