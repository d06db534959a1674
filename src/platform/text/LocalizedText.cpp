#include "platform/text/LocalizedText.h"

#include "platform/core/SceneObject.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"

namespace tv {

void LocalizedText::Refresh() {
  if (term.empty()) return;  // added to an active object, its term comes just after
  Localization& loc = Localization::Of(*this);
  if (shown_ == loc.generation() && shownTerm_ == term) return;
  shownTerm_ = term;
  shown_ = loc.generation();
  if (Text* text = GetComponent<Text>()) text->text = loc.Get(term);
}

}  // namespace tv
