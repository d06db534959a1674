/*
 * Compares the stored mode, read once per frame, with each entry's and recolours the faces that
 * still exist.
 */
#include "flow/SelectedModeLook.h"

#include "platform/ui/Image.h"

namespace tv {

void SelectedModeLook::Update() {
  const GameMode chosen = ReadGameMode(prefs());
  for (Entry& e : modes)
    if (Image* face = e.face.get()) face->color = e.mode == chosen ? selected : e.normal;
}

}  // namespace tv
