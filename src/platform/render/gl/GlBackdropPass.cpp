/*
 * Switches the shared mesh draws and frame state to the back camera, draws its opaque meshes, then
 * switches both to the front camera again.
 */
#include "platform/render/gl/GlBackdropPass.h"

#include "platform/core/SceneObject.h"

namespace tv {

void GlBackdropPass::Draw(RenderWorld& world, const Camera& back, const Camera& front, const Matrix4x4& frontViewProj,
                          Vector3 frontPos, int tw, int th) {
  meshes_.SetAside();
  const Vector3 backPos = back.transform().position();
  frame_.Upload(world, back, back.projectionMatrix(back.aspect(tw, th)) * back.worldToCameraMatrix(), backPos, tw, th,
                stats_.counts);
  meshes_.Collect(world, back, tw, th, backPos);
  // At the far plane: only where the depth clear is still untouched.
  DepthRange(1.0f, 1.0f);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  meshes_.DrawOpaque();
  glDepthMask(GL_TRUE);
  meshes_.TakeBack();
  // Upload rewrites the one shared frame block, the lamps and the view's position, so the front
  // camera's later draws need its values back.
  frame_.Upload(world, front, frontViewProj, frontPos, tw, th, stats_.counts);
}

}  // namespace tv
