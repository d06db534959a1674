/*
 * Measures the interface of a loaded scene and returns each fault as a line of text, so an empty
 * list means none was found. LayoutFaults gathers the controls a pointer can reach and the blocks
 * the texts cover, holds them against the screen and then compares them pair by pair.
 * UnlabelledNumbers searches one subtree for figures with no caption or icon near them. Both work
 * in screen pixels and pass over what is inactive or faded out. The one setting changed on the way
 * is the texts' raycastTarget, which is restored before LayoutFaults returns.
 */
#include "LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VectorIcon.h"

namespace tv::test {

namespace {

// On a screen 1280 wide a control ending at 1280.6 passes and one ending at 1281.5 does not.
// Checks on text height and on texts meeting allow twice this.
constexpr float kSlack = 1.0f;  // px: rounding of a layout made in fractions

// Climbs from the object to the root and puts each name in front, giving "root/panel/label"; a
// name alone may occur more than once in a scene.
std::string PathOf(const SceneObject& o) {
  std::string path = o.name();
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// Lowest x and y, then the size, as in "[10,20 300x40]". The numbers are rounded, so a fault of
// little more than a pixel can look smaller in the message than it is.
std::string Describe(const Rect& r) {
  std::ostringstream s;
  s << "[" << std::lround(r.xMin()) << "," << std::lround(r.yMin()) << " " << std::lround(r.width) << "x"
    << std::lround(r.height) << "]";
  return s.str();
}

// An object counts as within itself. The hit test below needs that, since the ray may strike a
// button's own graphic as well as its label.
bool IsWithin(const SceneObject& o, const SceneObject& ancestor) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

// Faded out (a canvas group at zero alpha above it): drawn as nothing.
bool Invisible(const SceneObject& o) {
  // A single enabled group on the object or any ancestor is enough to hide it; a disabled group
  // has no say.
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (const auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && g->alpha <= 0.01f) return true;
  return false;
}

}  // namespace

std::vector<std::string> LayoutFaults(Engine& engine) {
  std::vector<std::string> faults;
  UiSystem& ui = *engine.service<UiSystem>();
  const float w = static_cast<float>(engine.input().screenWidth()), h = static_cast<float>(engine.input().screenHeight());

  struct Reachable {
    const Selectable* s;
    Rect r;
  };
  std::vector<Reachable> reachable;
  for (const Selectable* s : ui.selectables()) {
    const SceneObject& o = s->gameObject();
    if (!s->enabled() || !o.activeInHierarchy() || !s->IsInteractable() || Invisible(o)) continue;
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) continue;
    const Rect r = rt->screenRect();
    if (r.width <= 0 || r.height <= 0) continue;
    // Only the centre is probed: a control counts as reachable when the topmost hit there is
    // itself or one of its children. Controls behind an open pop-up drop out here, and so are not
    // reported as overlapping it.
    const UiRaycastHit hit = ui.Raycast(r.center());
    if (!hit || !IsWithin(*hit.object, o)) continue;  // covered by something above it
    reachable.push_back({s, r});
    if (r.xMin() < -kSlack || r.yMin() < -kSlack || r.xMax() > w + kSlack || r.yMax() > h + kSlack)
      faults.push_back("off screen: " + PathOf(o) + " " + Describe(r));
  }
  for (size_t i = 0; i < reachable.size(); ++i)
    for (size_t j = i + 1; j < reachable.size(); ++j) {
      const Rect& a = reachable[i].r;
      const Rect& b = reachable[j].r;
      // The width the two share, negative when there is a gap: spans 0..100 and 90..200 give 100 -
      // 90 = 10. Both axes must exceed the slack, so buttons that merely touch pass, as do
      // controls nested in one another.
      const float ox = std::fmin(a.xMax(), b.xMax()) - std::fmax(a.xMin(), b.xMin());
      const float oy = std::fmin(a.yMax(), b.yMax()) - std::fmax(a.yMin(), b.yMin());
      const SceneObject& oa = reachable[i].s->gameObject();
      const SceneObject& ob = reachable[j].s->gameObject();
      if (ox > kSlack && oy > kSlack && !IsWithin(oa, ob) && !IsWithin(ob, oa))
        faults.push_back("overlap: " + PathOf(oa) + " " + Describe(a) + " and " + PathOf(ob) + " " + Describe(b));
    }

  struct Drawn {
    Text* t;
    Rect box;  // what its lines cover, px
  };
  std::vector<Drawn> texts;
  for (Text* t : engine.scene().FindObjectsOfType<Text>()) {
    const SceneObject& o = t->gameObject();
    if (!t->enabled() || t->text.empty() || !o.activeInHierarchy() || Invisible(o)) continue;
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) continue;
    const Rect r = rt->screenRect();
    Font& f = t->font(r);
    const std::vector<TextLine> lines = t->Lines(r);
    float widest = 0;
    for (const TextLine& l : lines) widest = std::fmax(widest, l.width);
    // From the first baseline to the last there is one step fewer than there are lines; the ascent
    // above and the descent below complete it. Three lines at a step of 20, with ascent 15 and
    // descent 5, need 2 * 20 + 20 = 60.
    const float height = static_cast<float>(lines.size() - 1) * f.lineHeight() * t->lineSpacing + f.ascent() + f.descent();
    // Too many lines are no fault in a text set to truncate, but too wide a line is a fault in any
    // text.
    if (widest > r.width + kSlack || (!t->truncate && height > r.height + 2 * kSlack))
      faults.push_back("text overflows: " + PathOf(o) + " \"" + t->text.substr(0, 40) + "\" needs " +
                       std::to_string(std::lround(widest)) + "x" + std::to_string(std::lround(height)) + " in " +
                       Describe(r));
    // The block as drawn: aligned inside its rect the way the text draws it.
    const int a = static_cast<int>(t->alignment), column = a % 3, row = a / 3;
    // Alignment counts along rows of three: 5 gives column 5 % 3 = 2 and row 5 / 3 = 1, which is
    // right and middle.
    const float x = column == 0 ? r.xMin() : column == 1 ? r.center().x - widest * 0.5f : r.xMax() - widest;
    // y grows upwards, so row 0 hangs from yMax and the rectangle starts at top - height.
    const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + height * 0.5f : r.yMin() + height;
    const Rect drawn(x, top - height, widest, height);
    // The lines' block is tested and not the text's rect, which may reach past the edge as long as
    // nothing is written there.
    if (drawn.xMin() < -kSlack || drawn.yMin() < -kSlack || drawn.xMax() > w + kSlack || drawn.yMax() > h + kSlack)
      faults.push_back("text off screen: " + PathOf(o) + " \"" + t->text.substr(0, 40) + "\" " + Describe(drawn));
    texts.push_back({t, drawn});
  }

  // Two texts drawn over each other with nothing between them where they meet: texts
  // are hit-tested for the look only, then put back as they were.
  std::vector<bool> targets;
  for (const Drawn& d : texts) {
    // Kept in the order of texts, so the same index restores each flag at the end.
    targets.push_back(d.t->raycastTarget);
    d.t->raycastTarget = true;
  }
  std::vector<Graphic*> hits;
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const Rect& a = texts[i].box;
      const Rect& b = texts[j].box;
      const float x0 = std::fmax(a.xMin(), b.xMin()), x1 = std::fmin(a.xMax(), b.xMax());
      const float y0 = std::fmax(a.yMin(), b.yMin()), y1 = std::fmin(a.yMax(), b.yMax());
      if (x1 - x0 <= 2 * kSlack || y1 - y0 <= 2 * kSlack) continue;
      hits.clear();
      // Probes the middle of the shared area and gathers everything hit there, not just the
      // topmost, so that what lies between the two texts can be examined.
      for (const Canvas* c : ui.RootCanvases()) c->CollectHits({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, [&](Graphic& g) { hits.push_back(&g); });
      const auto ia = std::find(hits.begin(), hits.end(), texts[i].t), ib = std::find(hits.begin(), hits.end(), texts[j].t);
      if (ia == hits.end() || ib == hits.end()) continue;  // one of them is clipped away there
      // Something is drawn between them (see-through areas such as drag surfaces do not count).
      const auto [lo, hi] = std::minmax(ia, ib);
      // The range leaves out both texts themselves. A visible graphic between them, such as a
      // pop-up's panel, covers the lower text, so the pair is no fault.
      if (std::any_of(lo + 1, hi, [](const Graphic* g) { return g->color.a > 0.01f; })) continue;
      faults.push_back("texts overlap: " + PathOf(texts[i].t->gameObject()) + " \"" + texts[i].t->text.substr(0, 30) +
                       "\" and " + PathOf(texts[j].t->gameObject()) + " \"" + texts[j].t->text.substr(0, 30) + "\"");
    }
  // Must run before returning: texts left as targets would catch the rays of the next call's
  // reachability test and of real clicks.
  for (size_t i = 0; i < texts.size(); ++i) texts[i].t->raycastTarget = targets[i];
  return faults;
}

namespace {

bool Shown(const SceneObject& o, const SceneObject& root) {
  return o.activeInHierarchy() && IsWithin(o, root) && !Invisible(o);
}

bool HasDigit(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Starts at the object itself, so a text or icon on the control's own object counts as well as one
// further down.
bool InAButton(const SceneObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<Selectable>()) return true;
  return false;
}

// The gap between two rectangles (0 when they touch or overlap), the larger of its two axes.
float Gap(const Rect& a, const Rect& b) {
  // At most one of the two differences is positive: spans 0..10 and 15..20 give -20 and 5, so dx
  // is 5. With a dy of 12 the gap is 12, not the diagonal 13.
  const float dx = std::fmax(0.0f, std::fmax(a.xMin() - b.xMax(), b.xMin() - a.xMax()));
  const float dy = std::fmax(0.0f, std::fmax(a.yMin() - b.yMax(), b.yMin() - a.yMax()));
  return std::fmax(dx, dy);
}

}  // namespace

// A text without digits serves as a caption. One with digits is a figure that needs a caption,
// unless it sits in a control, where it is neither.
std::vector<std::string> UnlabelledNumbers(Engine& engine, const SceneObject& root) {
  std::vector<Rect> labels;
  std::vector<std::pair<const Text*, Rect>> figures;
  for (Text* t : engine.scene().FindObjectsOfType<Text>()) {
    const SceneObject& o = t->gameObject();
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (!t->enabled() || t->text.empty() || !rt || !Shown(o, root)) continue;
    if (!HasDigit(t->text))
      labels.push_back(rt->screenRect());
    else if (!InAButton(o))
      figures.emplace_back(t, rt->screenRect());
  }
  // An icon outside a control explains a figure as well as words do.
  for (VectorIcon* icon : engine.scene().FindObjectsOfType<VectorIcon>())
    if (const RectTransform* rt = icon->gameObject().GetComponent<RectTransform>();
        icon->enabled() && rt && Shown(icon->gameObject(), root) && !InAButton(icon->gameObject()))
      labels.push_back(rt->screenRect());
  std::vector<std::string> faults;
  // A number drawn across several cells (the coin display's drums) reads as one row:
  // its caption may stand beside the row, so the outermost ancestor not much taller
  // than the figure stands in for it.
  auto rowOf = [](const Text& t, const Rect& figure) {
    // Each ancestor is measured against the figure, not against the row found so far, so the limit
    // does not creep up. For a figure 20 high an ancestor of 28 is taken and one of 31 ends the
    // climb.
    Rect r = figure;
    for (const Transform* p = t.gameObject().transform().parent(); p; p = p->parent()) {
      const RectTransform* prt = p->gameObject().GetComponent<RectTransform>();
      if (!prt) break;
      const Rect pr = prt->screenRect();
      if (pr.height > figure.height * 1.5f) break;
      r = pr;
    }
    return r;
  };
  // The caption may be as far off as the row is high, on either axis: a row 30 high accepts one 25
  // away and not one 35 away.
  for (const auto& [t, figure] : figures)
    if (const Rect r = rowOf(*t, figure);
        std::none_of(labels.begin(), labels.end(), [&](const Rect& l) { return Gap(r, l) <= r.height; }))
      faults.push_back("a figure without a caption: " + PathOf(t->gameObject()) + " \"" + t->text + "\" " + Describe(r));
  return faults;
}

}  // namespace tv::test
