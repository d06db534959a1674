// The house-ad adapter: ads for the game itself, with no network. A rewarded "video"
// is a full-screen showcase of one of the game's cars, turning under its own lights
// and drawn by the game's renderer, with a jingle at the application volume. The
// reward is earned when the showcase has run `showSeconds` of real time; then a
// close button appears, and closing ends the ad. The game's own interface is hidden
// while the showcase is up.
//
//   HouseAdSettings s;
//   s.showcases = 6;
//   s.buildShowcase = [](Scene& scene, Transform& parent, int i) -> SceneObject& { ... };
//   ads.AddAdapter(std::make_unique<HouseAdAdapter>(s));
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/Advertising.h"

namespace tv {

class SceneObject;
class Transform;
class Scene;
class Button;
class Text;
class Canvas;
class AudioSource;

struct HouseAdSettings {
  float showSeconds = 10;           // s of real time until the reward and the close button, > 0
  int showcases = 0;                // models `buildShowcase` can build, 0 leaves no ad to fill
  // Builds model `index` (0..showcases-1) standing at the parent's origin, facing +z.
  std::function<SceneObject&(Scene&, Transform& parent, int index)> buildShowcase;
  std::function<std::string(int index)> caption;  // the model's name for the title line
  Vector3 stage{2600, 400, 0};      // m, world place of the showcase, away from every world
  float cameraDistance = 6.5f;      // m from the model
  float turnSpeed = 36;             // degrees per second the camera circles the model
};

class HouseAdAdapter : public AdAdapter {
 public:
  explicit HouseAdAdapter(HouseAdSettings settings) : settings_(std::move(settings)) {}
  std::string name() const override { return "house"; }
  bool Initialize(Engine& engine) override;
  void SetAppVolume(float v) override { appVolume_ = v; }
  void LoadRewarded(const std::string& unitId, const AdRequest& request,
                    std::shared_ptr<RewardedCallbacks> callbacks) override;
  void ShowRewarded(const std::shared_ptr<RewardedCallbacks>& callbacks) override;

 private:
  HouseAdSettings settings_;
  Engine* engine_ = nullptr;
  float appVolume_ = 1;
  int next_ = 0;  // the model the loaded ad shows
  int loaded_ = -1;
};

// The showcase on screen: it turns the camera, counts the time, shows the close
// button and ends the ad.
class HouseAdShow : public Component {
 public:
  float showSeconds = 10;
  float cameraDistance = 6.5f, turnSpeed = 36;
  Ref<SceneObject> cameraRig;
  Ref<Button> close;
  Ref<Text> countdown;
  std::shared_ptr<RewardedCallbacks> callbacks;
  std::vector<Ref<Canvas>> hidden;  // the game's canvases, switched back on at the end
  float restoreVolume = 1;          // the master volume before the ad, 0..1

  float elapsed() const { return elapsed_; }
  void Update() override;
  void Close();
  void OnDestroy() override;

 private:
  void End(bool destroy);
  float elapsed_ = 0;  // s of real time
  bool rewarded_ = false, closed_ = false;
};

}  // namespace tv
