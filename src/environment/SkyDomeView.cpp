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
  RealSky* sky = scene().FindObjectOfType<RealSky>();
  if (!sky || !camera) return;
  sky->ReleaseMainCamera(*camera);
  if (sky->mainCamera) return;
  // A view still on (the chase camera under a free camera) gets the sky back: the
  // front-most one.
  Camera* next = nullptr;
  for (SkyDomeView* v : scene().FindObjectsOfType<SkyDomeView>())
    if (Camera* c = v->GetComponent<Camera>(); v != this && c && c->enabled() && (!next || c->depth > next->depth))
      next = c;
  if (next) sky->SetMainCamera(*next);
}

}  // namespace tv
