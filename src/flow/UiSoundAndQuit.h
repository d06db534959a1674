// The click sound of the menus' buttons and the quit button.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace tv {

class PlaySoundUI : public Component {
 public:
  void Start() override;
  // Bound to the element's pointer click.
  void OnPointerClick();

  std::shared_ptr<const AudioClip> _audioClip;
  // One source shared by every click sound; rebuilt after a scene load took it away.
  static inline Ref<AudioSource> _audioSource;
};

class Quit : public Component {
 public:
  void QuitGame() { engine().Quit(); }
};

}  // namespace tv
