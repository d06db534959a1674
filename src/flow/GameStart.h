// The run starter. Woken when a run starts (its object is switched on by the start
// button or by the restart path): it makes sure the garage has created the player's
// car, moves the audio listener onto it, applies the graphics level and opens the
// driving interface.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "run/RunLinks.h"

namespace tv {

class SceneObject;
class selectedgamecar;
class getdevicevideoname;

class GameStart : public RunStarter {
 public:
  void Awake() override;
  void Update() override;

  // Graphics levels: apply one row of the table, then Load(). A level on the
  // blacklisted device is the middle level.
  void LowGraphics();
  void MiddleGraphics();
  void HighGraphics();
  // Opens the driving interface (and the street-racing hint when it is due).
  void Load();
  // The close button of the street-racing hint.
  void HintForStreetRacingClose();

  Ref<selectedgamecar> selectedGameCar;  // the run controller; its carSelector carries the garage
  Ref<getdevicevideoname> getDevideVideoName;
  std::string blacklistedGpu;            // the one device on which the high level never runs
  Ref<SceneObject> objects, ifRestart, gameHud, topBar, gameIcons, bl, br, panelRotate, loading,
      hintForStreetRacing;
  std::vector<Ref<SceneObject>> activateForTrack, deactivateForTrack;
  Ref<SceneObject> TrackMiniMap;
  Ref<SceneObject> car;       // the player's car of this run
  MaterialPtr handsMaterial;  // the driver's-view hands; coloured with the stored skin colour
  std::string graphicsName;   // the graphics device's name, copied at wake
  bool startGame = false;     // start requested
  bool needStartGame = false; // start pending, taken on the next frame
  bool once = false;          // track-ready step done

  static inline Ref<GameStart> obj;
  static inline int graphics = 0;  // graphics level in force

 private:
  void ApplyLevel(int level);
  // The car is put on the line at the same road-ready step by the car's own component,
  // which may run in this frame or the next: the chase camera's snap is asked for again
  // once the car surely stands there.
  bool snapChaseAgain_ = false;
};

}  // namespace tv
