// The run's two view buttons. The camera button cycles the stored view ("camera":
// 0 driver's view, 1 chase, 2 cinematic) and switches the view's cameras, the rear
// button, the driver's hands and figure and the shadows' reach; enabling it applies
// the stored view once the player's car (run/PlayerCarSlot.h) is there. The rear-view button's instance
// (rearCameraButton) turns the chase and driver's views backwards and back.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

class CameraNguiButton : public Component {
 public:
  void OnEnable() override;
  void Update() override;

  // A click on the button: the camera button cycles and clears the rear view, the
  // rear-view button toggles it.
  void Click();
  // The cycle step without clearing the rear view.
  void OnClick() { SetCamera(); }
  void SetCamera();

  Ref<SceneObject> backCamera;         // scene: the chase camera (carries CarCameraScript)
  Ref<SceneObject> cinematicCamera;    // scene
  Ref<SceneObject> rearCameraButtonGO; // scene: the rear-view button, shown in views 0 and 1
  bool onEnableInited = false;         // the stored view has been applied
  bool rearCameraButton = false;       // scene: true on the rear-view button

  static inline Ref<SceneObject> hands;      // the driver's hands (driver's view), from the garage
  static inline Ref<SceneObject> character;  // the driver figure (outside views), from the garage
  static inline bool interiorCamera = false; // the driver's view is active
  // A view chosen from the command line for the next run start in place of the stored
  // one (which stays as it is); -1 none. The first click cycles on from it.
  static inline int viewOverride = -1;
  static inline int shownView = -1;  // the view last applied; -1 none yet

 private:
  bool TryApplyStored();
  void Apply(int view);

};

}  // namespace tv
