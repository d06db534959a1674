/*
 * Translates SDL events into calls on the game's Input, converting positions to drawable pixels,
 * finger ids to small pointer ids and stick readings to -1..1. HandleEvent runs once per event and
 * also records which lean keys or shoulders are held and how far the left stick is pushed
 * sideways. EndEvents then turns that record into an acceleration, so it has to follow the frame's
 * events. Open gamepads are kept in one list, filled at startup and by plug-in events.
 */
#include "platform/input/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/input/sdl/BrowserMotion.h"
#include "platform/input/sdl/SdlKeys.h"

namespace tv {

namespace {

// Mouse positions come in window units from the top left, so they are scaled before the flip: with
// a drawable height of 1440 and a scale of 2, y = 100 becomes 1440 - 200 = 1240.
Vector2 MousePixels(int x, int y, const SdlView& v) {
  return {static_cast<float>(x) * v.pixelScale,
          static_cast<float>(v.drawableHeight) - static_cast<float>(y) * v.pixelScale};
}

// Touch positions arrive as 0..1 of the window, y down.
Vector2 FingerPixels(float x, float y, const SdlView& v) {
  // With a drawable height of 800, a touch at y = 0.25 lands at 0.75 * 800 = 600 from the bottom.
  return {x * static_cast<float>(v.drawableWidth), (1.0f - y) * static_cast<float>(v.drawableHeight)};
}

// Maps a raw axis reading to -1..1 with a dead zone: 16384 is about 0.5 of full deflection and
// gives (0.5 - 0.15) / 0.85, about 0.41.
float StickValue(int16_t raw) {
  // The clamp is for -32768, which divided by 32767 falls just below -1.
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  if (std::fabs(v) < SdlInput::kStickDeadZone) return 0;
  // Rescale past the dead zone so small pushes start at 0, not at the threshold.
  return std::copysign((std::fabs(v) - SdlInput::kStickDeadZone) / (1 - SdlInput::kStickDeadZone), v);
}

}  // namespace

SdlInput::SdlInput() {
  gamepadSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!gamepadSystem_) {
    Log::Info(std::string("input: no gamepad support: ") + SDL_GetError());
    return;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

SdlInput::~SdlInput() {
  // Pads are closed while the subsystem that owns them is still running.
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  // SDL counts subsystem starts, so a start that failed must not be matched by a quit.
  if (gamepadSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // SDL also sends an added event for a pad that was present at startup; comparing instance ids
  // keeps such a pad from being opened and listed twice.
  for (SDL_GameController* pad : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
    pads_.push_back(pad);
    Log::Info(std::string("input: gamepad ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
  }
}

void SdlInput::ClosePad(int32_t instanceId) {
  // The pad is closed inside the predicate, which runs once per element; the closed pointer is
  // then dropped from the list without being used again.
  std::erase_if(pads_, [&](SDL_GameController* pad) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != instanceId) return false;
    SDL_GameControllerClose(pad);
    return true;
  });
}

void SdlInput::HandleEvent(const SDL_Event& e, Input& input, const SdlView& view) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return;  // held state already covers auto-repeat
      const bool down = e.type == SDL_KEYDOWN;
      const KeyCode key = KeyFromScancode(e.key.keysym.scancode);
      // The lean flags hold state between events, because a held key sends nothing new that
      // EndEvents could read.
      if (key == KeyCode::Q) tiltLeft_ = down;
      if (key == KeyCode::E) tiltRight_ = down;
      if (key != KeyCode::None) input.QueueKey(key, down);
      return;
    }
    case SDL_TEXTINPUT:
      input.QueueText(e.text.text);
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // a finger, handled as a touch
      // A move with the left button held is a drag of the mouse's pointer; otherwise it is plain
      // hovering.
      if (e.motion.state & SDL_BUTTON_LMASK)
        input.QueuePointerMove(kMousePointerId, MousePixels(e.motion.x, e.motion.y, view));
      else
        input.QueueMouseMove(MousePixels(e.motion.x, e.motion.y, view));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      if (e.button.button == SDL_BUTTON_RIGHT) input.SetSecondaryMouseButton(e.type == SDL_MOUSEBUTTONDOWN);
      if (e.button.button != SDL_BUTTON_LEFT) return;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input.QueuePointerDown(kMousePointerId, MousePixels(e.button.x, e.button.y, view));
      else
        input.QueuePointerUp(kMousePointerId, MousePixels(e.button.x, e.button.y, view));
      return;
    case SDL_FINGERDOWN:
      // SDL can present the mouse as a touch device. Those events are skipped here, just as mouse
      // events made from touches are skipped above, so one press is not queued twice.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      input.QueuePointerDown(fingers_.Acquire(e.tfinger.fingerId), FingerPixels(e.tfinger.x, e.tfinger.y, view));
      return;
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // A finger whose press was not recorded has no id, and its moves are dropped.
      if (const int id = fingers_.Find(e.tfinger.fingerId); id >= 0)
        input.QueuePointerMove(id, FingerPixels(e.tfinger.x, e.tfinger.y, view));
      return;
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      if (const int id = fingers_.Release(e.tfinger.fingerId); id >= 0)
        input.QueuePointerUp(id, FingerPixels(e.tfinger.x, e.tfinger.y, view));
      return;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added pad, which is a device index; for a removed one it is an instance id, hence
      // the different parameters of OpenPad and ClosePad.
      OpenPad(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(e.cdevice.which);
      input.QueuePadRemoved();
      return;
    case SDL_CONTROLLERAXISMOTION: {
      // Triggers go through the same dead zone as the sticks, so a light touch below 0.15 reads as
      // 0.
      const float v = StickValue(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          input.SetAxis("Horizontal", v);
          stickX_ = v;
          break;
        case SDL_CONTROLLER_AXIS_LEFTY: input.SetAxis("Vertical", -v); break;  // up is positive
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: input.SetAxis("Throttle", std::max(0.0f, v)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: input.SetAxis("Brake", std::max(0.0f, v)); break;
        default: break;
      }
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const PadButton button = PadButtonFromSdl(e.cbutton.button); button != PadButton::None) {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        if (button == PadButton::LeftShoulder) tiltLeft_ = down;  // the shoulders lean like Q and E
        if (button == PadButton::RightShoulder) tiltRight_ = down;
        input.QueuePadButton(button, down);
      }
      return;
    default:
      return;
  }
}

void SdlInput::EndEvents(Input& input, float dt) {
#ifdef __EMSCRIPTEN__
  // A phone's own tilt once its sensor reports; Q / E and the stick stay for desktops.
  if (const std::optional<Vector3> gravity = BrowserMotion()) {
    // The sensor bypasses the simulated lean, so tiltX_ keeps its last value on this path.
    input.SetAcceleration(*gravity);
    return;
  }
#endif
  tiltX_ = StepTilt(tiltX_, tiltLeft_, tiltRight_, stickX_, dt, tilt);
  input.SetAcceleration(TiltAcceleration(tiltX_));
}

}  // namespace tv
