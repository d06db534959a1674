// The driver's skin colour palette: touching an opaque pixel of the palette picture
// picks that colour, stores it ("BodyColorR/G/B"), shows it in the swatch and gives it
// to the driver's skin material. The picture's transparent surroundings change nothing.
#pragma once

#include "car/driver/SkinColor.h"
#include "platform/base/math/Color.h"
#include "platform/base/math/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/ui/PointerEvent.h"

namespace tv {

class Canvas;
class Image;

class SkinColorPalette : public Component,
                         public IPointerEnterHandler,
                         public IPointerExitHandler,
                         public IPointerDownHandler,
                         public IDragHandler {
 public:
  static constexpr int kSize = 256;  // the palette picture is kSize × kSize pixels

  MaterialPtr bodyMaterial;  // the driver's body; "_SkinColor" takes the colour
  Ref<Image> mainImage;      // the palette picture (the Image on this object when empty)
  Ref<Image> colorPreview;   // the swatch
  bool _activeCursor = false;
  Vector2 offset;            // last pointer offset, palette pixels
  Ref<tv::Canvas> Canvas;    // the picture's canvas (its scale factor turns sizes into pixels)
  Color _findColor;          // the last colour read under the pointer
  Vector2 realSize;          // the picture's size on screen, px

  void Awake() override;
  void OnEnable() override;
  void Enter() { _activeCursor = true; }
  void Exit() { _activeCursor = false; }
  // Reads the colour under the pointer at screen position `pointer` (px, y up).
  void CursorMove(Vector2 pointer);

  void OnPointerEnter(PointerEvent&) override { Enter(); }
  void OnPointerExit(PointerEvent&) override { Exit(); }
  // A touch enters as it presses, so a press counts as entering.
  void OnPointerDown(PointerEvent& e) override {
    Enter();
    CursorMove(e.position);
  }
  void OnDrag(PointerEvent& e) override { CursorMove(e.position); }

 private:
  void Show(Color c);
};

}  // namespace tv
