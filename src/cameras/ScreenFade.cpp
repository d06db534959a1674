#include "cameras/ScreenFade.h"

#include "platform/core/Engine.h"
#include "platform/gui/Gui.h"

namespace tv::cameras {

void DrawScreenFade(const Component& owner, const TexturePtr& fade, Color from, float length, float& currentTime) {
  if (!(currentTime < length)) return;
  // Real time: a fade that started just before a pause or a game over still finishes.
  currentTime += owner.time().unscaledDeltaTime;
  Gui& gui = Gui::Of(owner);
  const Color saved = gui.color;
  gui.color = Color::Lerp(from, Color(from.r, from.g, from.b, 0), currentTime / length);
  const Input& in = owner.input();
  gui.DrawTexture(Rect(0, 0, static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())), fade);
  gui.color = saved;
}

}  // namespace tv::cameras
