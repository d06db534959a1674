/*
 * Plays one looping piece at a time through an AudioSource and crossfades when another is
 * requested. Play sets up the current and previous synths and a fade counted in frames; Fill, the
 * source's stream callback, renders and mixes them and advances the fade. The component's enable,
 * update and destroy hooks connect that stream, keep its volume current and detach it.
 */
#include "platform/music/MusicPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tv {

void MusicPlayer::Play(std::shared_ptr<const music::MusicPiece> piece) {
  if (!piece || (current_ && current_->shared() == piece)) return;
  const double seconds = std::clamp(std::isfinite(crossfadeSeconds) ? crossfadeSeconds : 2.5f, 0.05f, 20.0f);
  // At least one frame, because Fill and the resume below divide by this length.
  const int64_t frames = std::max<int64_t>(1, static_cast<int64_t>(seconds * rate_));
  if (previous_ && previous_->shared() == piece) {
    // Coming back mid-fade: the old piece rises from where it has fallen to.
    std::swap(current_, previous_);
    // The fade position is mirrored so both gains carry on unbroken: a quarter of the way in, the
    // returning piece is at cos(22.5°) = 0.92, and restarting at three quarters gives sin(67.5°),
    // the same value.
    const double done = static_cast<double>(std::min(fadeAt_, fadeFrames_)) / static_cast<double>(fadeFrames_);
    fadeFrames_ = frames;
    fadeAt_ = static_cast<int64_t>((1 - done) * static_cast<double>(frames));
    return;
  }
  previous_ = std::move(current_);
  current_ = std::make_unique<music::MusicSynth>(std::move(piece), rate_);
  fadeFrames_ = frames;
  fadeAt_ = 0;
}

void MusicPlayer::Stop() {
  current_.reset();
  previous_.reset();
}

void MusicPlayer::Fill(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (!current_) return;
  current_->Render(out);
  if (fadeAt_ >= fadeFrames_) return;
  if (previous_) {
    scratch_.resize(out.size());
    previous_->Render(scratch_);
  }
  constexpr float kQuarter = std::numbers::pi_v<float> / 2;
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    const float x = std::min(1.0f, static_cast<float>(fadeAt_) / static_cast<float>(fadeFrames_));
    // Sine and cosine keep the summed power constant; half way, both gains are about 0.71.
    const float in = std::sin(kQuarter * x), away = std::cos(kQuarter * x);
    out[i] *= in;
    out[i + 1] *= in;
    if (previous_) {
      out[i] += away * scratch_[i];
      out[i + 1] += away * scratch_[i + 1];
    }
    // Counts frames, not samples: one step per left and right pair.
    ++fadeAt_;
  }
  if (fadeAt_ >= fadeFrames_) previous_.reset();
}

void MusicPlayer::OnEnable() {
  AudioSource* s = GetComponent<AudioSource>();
  if (!s) {
    s = &gameObject().AddComponent<AudioSource>();
    s->playOnAwake = false;
  }
  source_ = s;
  if (const Audio* audio = engine().service<Audio>(); audio && audio->sampleRate() != rate_) {
    rate_ = audio->sampleRate();
    // Pieces restart at the new rate (this happens before any has been heard).
    if (current_) current_ = std::make_unique<music::MusicSynth>(current_->shared(), rate_);
    previous_.reset();
  }
  s->spatial = false;
  s->ignoreListenerVolume = true;
  s->SetStream([this](std::span<float> out) { Fill(out); }, 2);
  // Sets volume and priority before playback starts rather than at the next update.
  LateUpdate();
  if (s->isActiveAndEnabled()) s->Play();
}

void MusicPlayer::LateUpdate() {
  if (AudioSource* s = source_.get()) {
    s->volume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    s->priority = priority;
  }
}

void MusicPlayer::OnDisable() {
  if (AudioSource* s = source_.get()) s->Stop();
}

void MusicPlayer::OnDestroy() {
  // The stream's lambda holds this, so it must not outlive the component.
  if (AudioSource* s = source_.get()) s->ClearStream();
}

}  // namespace tv
