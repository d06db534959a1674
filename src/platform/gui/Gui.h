// The immediate-mode interface, drawn from components' OnGUI:
//
//   void OnGUI() override {
//     Gui& gui = Gui::Of(*this);
//     gui.depth = depth;                            // lower depth draws on top
//     gui.DrawTexture(Rect(10, 10, 128, 128), dial);
//     const GuiMatrix saved = gui.matrix;
//     gui.RotateAroundPivot(angle, {74, 74});
//     gui.DrawTexture(Rect(64, 10, 20, 128), needle);
//     gui.matrix = saved;                           // or PushMatrix / PopMatrix
//     if (gui.Button(Rect(15, 60, 100, 30), "Restart")) Restart();
//   }
//
// Coordinates: pixels with the origin at the TOP-left of the screen and y pointing
// down; a Rect(x, y, w, h) here has its top-left corner at (x, y). Everything is
// converted to the interface list's bottom-left, y-up pixels when drawn (ToScreen /
// FromScreen). The current event's positions use the same top-left convention.
//
// The frame: the Gui begins a pass in its Render hook (before the engine's OnGUI
// pass), resetting colour, depth and matrix and reading the frame's pointer event;
// it collects the draws, and in AfterGUI (before the renderer presents) hands them
// to the interface list, higher depth first, after the canvases. Should OnGUI run
// more than once in a frame, a new pass (BeginPass) replaces the earlier pass's
// drawing and a button reports its click only once per frame.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Engine.h"
#include "platform/gui/GuiMatrix.h"
#include "platform/render/Texture.h"

namespace tv {

class UiDrawList;

struct GuiEvent {
  enum class Type { Repaint, MouseDown, MouseUp, MouseDrag, MouseMove };
  Type type = Type::Repaint;       // Repaint: no pointer news this frame
  Vector2 mousePosition;           // px, origin top-left, y down
  Vector2 delta;                   // px moved since the last frame, y down
  int pointerId = kMousePointerId;
};

class Gui : public EngineSystem {
 public:
  static constexpr int kOrder = 90;  // AfterGUI before the renderer presents (100)
  explicit Gui(Engine& engine) : engine_(engine) {}
  static Gui& Install(Engine& engine);
  static Gui& Of(const Component& c) { return Install(c.engine()); }

  // --- state, reset at every pass ---
  Color color = Color::white();  // multiplies everything drawn
  int depth = 0;                 // lower values draw on top of higher ones
  GuiMatrix matrix;              // applied to everything drawn and to hit tests
  int fontSize = 14;             // px, for labels, boxes and buttons

  void RotateAroundPivot(float degrees, Vector2 pivot);
  void PushMatrix();
  void PopMatrix();

  // --- drawing ---
  void DrawTexture(const Rect& r, const TexturePtr& texture);
  void DrawTexture(const Rect& r, const TexturePtr& texture, Color tint);
  void Box(const Rect& r, std::string_view text = {});
  void Label(const Rect& r, std::string_view text);
  // True in the frame the pointer is released over the button after going down on it.
  bool Button(const Rect& r, std::string_view text);

  const GuiEvent& currentEvent() const { return event_; }

  // Top-left, y-down pixels to the interface list's bottom-left, y-up pixels, and back.
  Vector2 ToScreen(Vector2 guiPoint) const;
  Vector2 FromScreen(Vector2 screenPoint) const;

  // Starts a pass: resets the state and reads the frame's pointer event.
  void BeginPass();
  // Hands the collected drawing to `list` (the renderer's, in the frame).
  void Flush(UiDrawList& list);

  void Render() override;
  void AfterGUI() override;

 private:
  struct Item {
    int depth;
    std::vector<Vector2> points;  // screen px, y up
    std::vector<Vector2> uvs;
    Color color;
    TexturePtr texture;
  };
  void AddRect(const Rect& r, const Rect& uv, Color c, const TexturePtr& t);
  void DrawText(const Rect& r, std::string_view text, Color c, bool centred);
  bool Inside(const Rect& r, Vector2 guiPoint) const;
  float screenHeight() const;

  Engine& engine_;
  GuiEvent event_;
  std::vector<GuiMatrix> stack_;
  std::vector<Item> items_;
  uint64_t frame_ = 0;
  uint64_t passFrame_ = ~uint64_t{0};
  bool pressed_ = false;        // the frame's pointer is down and went down at pressPosition_
  Vector2 pressPosition_;       // gui px
  Vector2 releasedFrom_;        // gui px where this frame's released press went down
  Vector2 lastMouse_;           // gui px, for hover moves
  int pressedPointer_ = kMousePointerId;
  std::vector<Rect> clickedThisFrame_;  // buttons that reported this frame's click
};

}  // namespace tv
