#include "environment/SkyDomeView.h"

#include "environment/RealSky.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace tv {

void SkyDomeView::OnEnable() {
  Camera* camera = GetComponent<Camera>();
  if (RealSky* sky = scene().FindObjectOfType<RealSky>(); sky && camera) sky->SetMainCamera(*camera);
}

void SkyDomeView::OnDisable() {
  Camera* camera = GetComponent<Camera>();
  if (RealSky* sky = scene().FindObjectOfType<RealSky>(); sky && camera) sky->ReleaseMainCamera(*camera);
}

}  // namespace tv
