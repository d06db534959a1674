/*
 * Finds the graphic's layout component by a fresh lookup on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace tv {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace tv
