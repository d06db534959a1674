/*
 * Turns a pointer position on the palette picture into a pixel, and that pixel into the stored and
 * shown skin colour. Enabling only shows what is stored; presses and drags run through CursorMove,
 * which stores a picked colour before showing it.
 */
#include "garage/colours/SkinColorPalette.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "run/SettingKeys.h"

namespace tv {

void SkinColorPalette::Awake() {
  if (!mainImage) mainImage = GetComponent<Image>();
}

void SkinColorPalette::Show(Color c) {
  if (colorPreview) colorPreview->color = c;
  if (bodyMaterial) bodyMaterial->SetColor("_SkinColor", c);
}

void SkinColorPalette::OnEnable() { Show(StoredSkinColor(prefs())); }

void SkinColorPalette::CursorMove(Vector2 pointer) {
  if (!_activeCursor || !mainImage || !mainImage->sprite) return;
  const RectTransform* rt = mainImage->GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->screenRect();  // canvas units × the canvas's scale factor
  realSize = {r.width, r.height};
  if (realSize.x <= 0 || realSize.y <= 0) return;
  // The picture's top-left corner on screen (y up).
  const Vector2 corner{r.x, r.y + r.height};
  // Scales screen pixels to palette pixels. On a picture 512 px wide and high, a pointer 128 px
  // right of and below the corner gives offset (-64, 64), so column 64 and row 192, as rows count
  // up from the bottom.
  offset = {(corner.x - pointer.x) * kSize / realSize.x, (corner.y - pointer.y) * kSize / realSize.y};
  const int column = static_cast<int>(std::trunc(-offset.x));
  const int row = kSize - static_cast<int>(std::trunc(offset.y));
  _findColor = mainImage->sprite->GetPixel(column, row);  // read clamped to the picture
  if (_findColor.a != 1.0f) return;
  const Color c{_findColor.r, _findColor.g, _findColor.b, 1};
  SettingsStore& store = prefs();
  store.SetFloat(setting::BodyColorR.name, c.r);
  store.SetFloat(setting::BodyColorG.name, c.g);
  store.SetFloat(setting::BodyColorB.name, c.b);
  Show(c);
}

}  // namespace tv
