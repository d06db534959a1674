// Plays the music: one streamed stereo voice that renders the current piece and,
// for a while after a change, fades it in over the piece before it (equal-power
// curves, so the loudness holds through the change). Put it on an object that
// survives scene loads to keep the music going across them.
//
//   auto& music = object.AddComponent<MusicPlayer>();
//   music.volume = 0.6f;
//   music.Play(music::MenuMusic());  // later Play(RunMusic()) crossfades
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/music/MusicSynth.h"

namespace tv {

class MusicPlayer : public Component {
 public:
  // 0..1, default 0.6: the music's level as heard. The listener's master volume does not
  // scale it (a pause or a loading screen mutes that), so the owner puts the player's
  // master volume into it.
  float volume = 0.6f;
  float crossfadeSeconds = 2.5f;  // s, 0.05..20, default 2.5: how long a change of piece takes
  int priority = 0;               // audio priority of the voice, default 0 (never taken by another sound)

  // Fades to `piece` from its start; the piece already playing (or fading in) goes on as it is.
  // A piece that was fading out comes back from where it is.
  void Play(std::shared_ptr<const music::MusicPiece> piece);
  void Stop();  // silence at once
  // The piece playing or fading in; null when none.
  const music::MusicPiece* current() const { return current_ ? &current_->piece() : nullptr; }
  const music::MusicPiece* fadingOut() const { return previous_ ? &previous_->piece() : nullptr; }
  AudioSource* source() const { return source_.get(); }

  // The next stereo frames of the music (the voice's stream; tools render with it too).
  void Fill(std::span<float> out);

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<music::MusicSynth> current_, previous_;
  int64_t fadeFrames_ = 1, fadeAt_ = 1;  // done when fadeAt_ >= fadeFrames_
  std::vector<float> scratch_;
  Ref<AudioSource> source_;
  int rate_ = 48000;
};

}  // namespace tv
