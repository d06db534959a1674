/*
 * Draw calls between BeginPass and Flush become items that already hold their screen corners,
 * colour and depth, so later changes to the matrix or depth leave them alone. BeginPass also turns
 * the input's pointers into one event and a press record, and Button compares both with its
 * rectangle to decide on hover, press and click. Flush sorts the items, passes them on and empties
 * the list.
 */
#include "platform/gui/Gui.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace tv {

namespace {

constexpr Color kBoxColor{0.1f, 0.1f, 0.1f, 0.7f};
constexpr Color kButtonColor{0.25f, 0.25f, 0.25f, 0.85f};
constexpr Color kButtonHover{0.35f, 0.35f, 0.35f, 0.9f};
constexpr Color kButtonPressed{0.15f, 0.15f, 0.15f, 0.9f};

}  // namespace

Gui& Gui::Install(Engine& engine) {
  if (Gui* existing = engine.service<Gui>()) return *existing;
  // The renderer and the fonts are installed first, since drawing text and handing over the items
  // depend on them.
  InstallRenderer(engine);
  UiSystem::Install(engine);  // fonts
  return engine.AddOwnedSystem(std::make_unique<Gui>(engine), kOrder);
}

float Gui::screenHeight() const { return static_cast<float>(engine_.input().screenHeight()); }
// The flip is its own inverse, so both directions share one formula: on a 720 px high screen, y 10
// becomes 710 and 710 becomes 10.
Vector2 Gui::ToScreen(Vector2 p) const { return {p.x, screenHeight() - p.y}; }
Vector2 Gui::FromScreen(Vector2 p) const { return {p.x, screenHeight() - p.y}; }

void Gui::RotateAroundPivot(float degrees, Vector2 pivot) {
  // The rotation is applied after the current matrix, so the pivot is a point in final gui pixels,
  // not in the coordinates the matrix has already moved. After a translation by (100, 0), a pivot
  // of (50, 50) still means the point (50, 50) on the screen.
  matrix = GuiMatrix::Translation(pivot) * GuiMatrix::Rotation(degrees) * GuiMatrix::Translation(-pivot) * matrix;
}

void Gui::PushMatrix() { stack_.push_back(matrix); }

void Gui::PopMatrix() {
  if (stack_.empty()) {
    Log::Warning("gui: PopMatrix without PushMatrix; the matrix is reset");
    matrix = {};
    return;
  }
  matrix = stack_.back();
  stack_.pop_back();
}

void Gui::BeginPass() {
  const uint64_t frame = engine_.time().frameCount;
  if (!stack_.empty()) Log::Warning("gui: a pass ended with PushMatrix calls left open; the matrix is reset");
  stack_.clear();
  color = Color::white();
  depth = 0;
  matrix = {};
  fontSize = 14;
  items_.clear();  // a repeated pass replaces the earlier one
  // Only the first pass of a frame reads the pointer. A repeated pass keeps the event, the press
  // record and the click list; reading again would forget which buttons had already reported their
  // click.
  if (frame == passFrame_) return;
  passFrame_ = frame;
  clickedThisFrame_.clear();

  // The frame's pointer: the one that pressed, else the mouse, else the first finger.
  const Input& in = engine_.input();
  const std::vector<Touch>& ps = in.pointers();
  const Touch* t = nullptr;
  for (const Touch& p : ps)
    if (pressed_ && p.fingerId == pressedPointer_) t = &p;
  for (const Touch& p : ps)
    if (!t && p.fingerId == kMousePointerId) t = &p;
  if (!t && !ps.empty()) t = &ps.front();

  event_ = GuiEvent{};
  if (!t) {
    // With no pointer left there is nothing to release, so an open press is dropped without a
    // click.
    pressed_ = false;
    const Vector2 m = FromScreen(in.mousePosition());
    event_.delta = m - event_.mousePosition;
    event_.type = m == lastMouse_ ? GuiEvent::Type::Repaint : GuiEvent::Type::MouseMove;
    event_.mousePosition = m;
    event_.delta = m - lastMouse_;
    lastMouse_ = m;
    return;
  }
  event_.pointerId = t->fingerId;
  event_.mousePosition = FromScreen(t->position);
  // A delta is a difference, so only its sign flips; the screen height cancels out.
  event_.delta = {t->deltaPosition.x, -t->deltaPosition.y};
  lastMouse_ = event_.mousePosition;
  switch (t->phase) {
    case TouchPhase::Began:
      event_.type = GuiEvent::Type::MouseDown;
      pressed_ = true;
      pressedPointer_ = t->fingerId;
      pressPosition_ = event_.mousePosition;
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // This happens when a second finger was held while the first was followed: once the first is
      // gone, the second arrives as moved or stationary, never as began.
      if (!pressed_) {  // went down unseen: take it as pressed here
        pressed_ = true;
        pressedPointer_ = t->fingerId;
        pressPosition_ = event_.mousePosition;
      }
      event_.type = t->phase == TouchPhase::Moved ? GuiEvent::Type::MouseDrag : GuiEvent::Type::Repaint;
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // Input reports such a tap as ended only, so the release point stands in for the press point
      // and the tap can still click a button.
      if (!pressed_) pressPosition_ = event_.mousePosition;  // down and up within one frame
      event_.type = t->phase == TouchPhase::Ended ? GuiEvent::Type::MouseUp : GuiEvent::Type::Repaint;
      pressed_ = false;
      // Kept apart from pressPosition_ because pressed_ is already false when Button looks at the
      // release.
      releasedFrom_ = pressPosition_;
      break;
  }
}

// The colour is stored as given: callers multiply in the gui's own `color` beforehand. A null
// texture is allowed here and gives the plain fills of Box and Button.
void Gui::AddRect(const Rect& r, const Rect& uv, Color c, const TexturePtr& t) {
  // Corners in gui space (y down): top-left, top-right, bottom-right, bottom-left;
  // texture v points up, so the top edge takes uv's yMax.
  const Vector2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  const Vector2 uvs[4] = {{uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}, {uv.xMin(), uv.yMin()}};
  Item item{depth, {}, {}, c, t};
  // Screen space flips y, so walking the corners this way round stays anticlockwise there.
  for (int i = 0; i < 4; ++i) {
    item.points.push_back(ToScreen(matrix.Apply(corners[i])));
    item.uvs.push_back(uvs[i]);
  }
  items_.push_back(std::move(item));
}

void Gui::DrawTexture(const Rect& r, const TexturePtr& texture) { DrawTexture(r, texture, Color::white()); }

void Gui::DrawTexture(const Rect& r, const TexturePtr& texture, Color tint) {
  if (!texture) return;
  AddRect(r, Rect(0, 0, 1, 1), color * tint, texture);
}

void Gui::DrawText(const Rect& r, std::string_view text, Color c, bool centred) {
  if (text.empty()) return;
  Font& f = *UiSystem::Install(engine_).fonts().Get({}, fontSize);
  const std::vector<TextLine> lines = LayoutLines(f, DecodeUtf8(text), r.width);
  std::vector<std::vector<ShapedGlyph>> shaped;  // rasterised before taking the atlas
  for (const TextLine& l : lines) shaped.push_back(f.Shape(l.text));
  // Line steps lie only between lines: three lines with step 16, ascent 12 and descent 4 take 2 *
  // 16 + 16 = 48 px. Centred in a 100 px high rectangle at y 0, the first baseline is at 26 + 12 =
  // 38.
  const float blockHeight = (lines.size() - 1) * f.lineHeight() + f.ascent() + f.descent();
  float baseline = (centred ? r.y + (r.height - blockHeight) * 0.5f : r.y) + f.ascent();
  for (size_t i = 0; i < lines.size(); ++i) {
    float x = centred ? r.x + (r.width - lines[i].width) * 0.5f : r.x;
    for (const ShapedGlyph& s : shaped[i]) {
      const GlyphInfo& g = *s.glyph;
      // A glyph without pixels, such as a space, adds no quad but still advances x. Only the quad
      // is rounded to whole pixels; x keeps its fraction, so rounding errors don't add up along
      // the line.
      if (g.w > 0 && g.h > 0)
        AddRect(Rect(std::round(x + s.offsetX + g.bearingX), std::round(baseline - s.offsetY - g.bearingY),
                     static_cast<float>(g.w), static_cast<float>(g.h)),
                f.Uv(g), c, f.atlas());
      x += s.advance;
    }
    baseline += f.lineHeight();
  }
}

void Gui::Box(const Rect& r, std::string_view text) {
  AddRect(r, Rect(0, 0, 1, 1), color * kBoxColor, nullptr);
  DrawText(r, text, color, true);
}

void Gui::Label(const Rect& r, std::string_view text) { DrawText(r, text, color, false); }

bool Gui::Inside(const Rect& r, Vector2 p) const {
  // Undoing the matrix on the point lets a rotated rectangle be tested as an upright one. The
  // right and bottom edges are excluded, so of two buttons that touch, only one takes a point on
  // the shared edge.
  const Vector2 local = matrix.Inverse().Apply(p);
  return local.x >= r.x && local.x < r.x + r.width && local.y >= r.y && local.y < r.y + r.height;
}

bool Gui::Button(const Rect& r, std::string_view text) {
  const bool over = Inside(r, event_.mousePosition);
  const bool held = pressed_ && Inside(r, pressPosition_);
  // A press that slid off looks idle, and a pointer pressed elsewhere and dragged here only
  // hovers.
  AddRect(r, Rect(0, 0, 1, 1), color * (held && over ? kButtonPressed : over ? kButtonHover : kButtonColor), nullptr);
  DrawText(r, text, color, true);
  // Both ends of the press must lie in the button; leaving it and coming back before the release
  // still clicks.
  if (event_.type != GuiEvent::Type::MouseUp || !over || !Inside(r, releasedFrom_)) return false;
  // One click per button per frame, however many passes run.
  const Rect key(matrix.Apply({r.x, r.y}).x, matrix.Apply({r.x, r.y}).y, r.width, r.height);
  // The key pairs the transformed corner with the plain size, so the same rectangle drawn under
  // another translation counts as a different button.
  if (std::find(clickedThisFrame_.begin(), clickedThisFrame_.end(), key) != clickedThisFrame_.end()) return false;
  clickedThisFrame_.push_back(key);
  return true;
}

void Gui::Flush(UiDrawList& list) {
  // Higher depth first, so lower depth ends on top; equal depths keep their order.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  for (const Item& it : items_) list.AddConvex(it.points, it.uvs, it.color, it.texture);
  items_.clear();
}

void Gui::Render() { BeginPass(); }

void Gui::AfterGUI() {
  // Without a render world the items stay until the next BeginPass clears them.
  if (RenderWorld* rw = engine_.service<RenderWorld>()) Flush(rw->ui());
}

}  // namespace tv
