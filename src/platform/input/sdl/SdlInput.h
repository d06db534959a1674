// Feeds SDL's keyboard, mouse, touch, text and gamepad events into the game's
// Input. Positions become drawable pixels with y up from the bottom.
//
//   SdlInput sdlInput;
//   while (SDL_PollEvent(&e)) sdlInput.HandleEvent(e, engine.input(), view);
//   sdlInput.EndEvents(engine.input(), dt);   // tilt from Q/E or the stick
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/sdl/PointerIds.h"
#include "platform/input/sdl/Tilt.h"

union SDL_Event;
struct _SDL_GameController;

namespace tv {

// The window's geometry the conversion needs.
struct SdlView {
  int drawableWidth = 1;   // px
  int drawableHeight = 1;  // px
  float pixelScale = 1;    // drawable px per window unit
};

class SdlInput {
 public:
  SdlInput();  // opens the gamepad subsystem and any pad already plugged in
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void HandleEvent(const SDL_Event& e, Input& input, const SdlView& view);
  // Once per frame after the events: updates the tilt.
  void EndEvents(Input& input, float dt);

  static constexpr float kStickDeadZone = 0.15f;  // of full deflection
  TiltSettings tilt;
  float tiltX() const { return tiltX_; }

 private:
  void OpenPad(int deviceIndex);
  void ClosePad(int32_t instanceId);

  bool gamepadSystem_ = false;
  std::vector<_SDL_GameController*> pads_;
  PointerIds fingers_;
  bool tiltLeft_ = false, tiltRight_ = false;
  float stickX_ = 0;
  float tiltX_ = 0;
};

}  // namespace tv
