// An animated sky dome: its material cross-fades between two texture slots while
// it turns slowly, and it tints a light with the colour of the phase. It runs its
// own endless cycle (sunrise, day, sunset, night) on timers of its own and does not
// read the game clock. Each phase draws its texture at random from a list. With a
// main camera given it draws itself through a sky camera behind that camera, so
// the dome is never clipped by the main camera's far plane. A scene with several
// views hands the sky camera from one to the next (SetMainCamera), and one that
// keeps the dome in step with a clock starts its cycle part-way (StartAt).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Layers.h"
#include "platform/base/math/Color.h"
#include "platform/base/math/Random.h"
#include "platform/render/Texture.h"

namespace tv {

class Camera;
class Material;
class SceneObject;

class RealSky : public Component {
 public:
  std::vector<TexturePtr> sunRise, dayTime, sunSet, nightTime;  // candidates per phase
  int timeOfDay = 1;            // 1: night into sunrise, 0: day into sunset, else as the scene set it
  float fadeDuration = 20;      // s of one cross-fade, > 0
  float dayDuration = 10;       // s the day holds
  float nightDuration = 10;     // s the night holds
  float sunRiseSetDuration = 10;  // s sunrise and sunset hold
  float skySpeed = 0;           // degrees per second about the world's vertical
  Ref<SceneObject> lightSource; // carries the tinted Light; may be empty
  Color sunRiseColour, dayTimeColour, sunSetColour, nightTimeColour;
  Ref<Camera> mainCamera;       // when set, a sky camera is made behind it
  int skyBoxLayer = Layers::SkyDome;  // layer of the dome, the only one the sky camera draws
  Color colour01, colour02;     // light colours of the textures in slots 1 and 2
  int currentCycle = 0;         // 0 sunrise, 1 day, 2 sunset, 3 night
  float counter = 0;            // s of unpaused fading
  bool isPaused = false;        // the fade holds while a phase holds
  Ref<SceneObject> skyCamera;   // the created sky camera

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Seconds a phase holds between fades.
  float HoldFor(int cycle) const;
  // Seconds of one whole cycle, leaving out the frame each phase adds.
  float CycleLength() const;

  // The sky camera follows this camera from now on (made if there is none yet); the
  // camera stops drawing the dome's layer and clears only depth over the sky. The
  // dome's renderer is switched on.
  void SetMainCamera(Camera& camera);
  // That camera is no longer the view: without a main camera the sky camera rests and
  // the dome's renderer is off.
  void ReleaseMainCamera(const Camera& camera);

  // Starts the cycle again as if it had run `seconds` from the start of a fade from
  // night into sunrise (wrapped to one cycle): phase, textures, colours and blend as
  // they would be by then. The textures of the phases passed over are not drawn.
  void StartAt(float seconds);

 private:
  Coroutine CountFade();
  Coroutine Blend();
  void ShowBlend();  // "_Blend" and the light's colour for the counter
  // Fades and holds endlessly; the first fade has `fadeLeft` seconds to run and the
  // first hold `holdLeft` (a negative value: the whole hold of the phase by then).
  Coroutine SwapTextures(float fadeLeft, float holdLeft);
  void StartNightIntoSunrise();
  void LoadNextPhase();
  TexturePtr Pick(const std::vector<TexturePtr>& list);
  Material* DomeMaterial();
  void MakeSkyCamera();
  void FollowMainCamera();
  bool warnedEmpty_ = false;
  // Its own draws: the sky's picks leave the game's random numbers (traffic, tracks)
  // as they were, so a seeded run drives the same with or without a dome.
  Random picks_{7};
  bool startedAt_ = false;  // StartAt has chosen the textures; Start leaves them
  uint64_t swap_ = 0;       // the texture swap's timed sequence
};

}  // namespace tv
