// Tells the player, on the main menu, that progress from another device replaced
// theirs, and names the backup that brings it back. The synchroniser outlives scene
// loads, so a download during a run is told when the menu next shows; the notice
// stays due until the player closes it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;
class Text;

class DownloadNotice : public Component {
 public:
  void Update() override;
  // The player closed the notice.
  void Acknowledge();

  // The notice's words for a download and the backup it kept (empty: none kept) from
  // the settings store `store` (absolute; empty: not known).
  std::string Message(const std::string& backup, const std::string& store);

  Ref<SceneObject> panel;  // scene: built hidden
  Ref<Text> text;
};

}  // namespace tv
