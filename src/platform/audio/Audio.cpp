/*
 * Shares a fixed set of backend voices among audio sources. Play and PlayOneShot claim a slot
 * through Acquire, and slot i stands for backend voice i. Render runs the per-frame work: it
 * advances the backend, starts queued wakes, frees voices that ended or lost their source,
 * refreshes the parameters of the rest and feeds the streams. A source's voice_ names the slot of
 * its main sound, while one-shots are known only by the slot's owner. InstallAudio picks the
 * backend and registers the system with the engine.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioFilters.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace tv {

namespace {

constexpr int kLoopbackSliceFrames = 256;  // well under one stream buffer, so queues never run dry
constexpr int kAudioSystemOrder = 500;     // after physics, before presenting the frame

// Needed in front of std::clamp and std::max, which do not reliably filter out a NaN.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// The slot count comes from backend_, so backend_ must be declared ahead of slots_ in the class:
// members are initialised in declaration order.
Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)), slots_(static_cast<size_t>(backend_->voiceCount())) {}

Audio::~Audio() {
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
    if (slots_[i].busy) backend_->Stop(i);
}

// The master volume scales each voice rather than the mixer's listener, so that a
// source may stand apart from it; it reaches the voices playing at once.
void Audio::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(Finite(volume, 0), 0.0f, 1.0f);
  const AudioListener* listener = activeListener();
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
    if (const AudioSource* owner = slots_[i].busy ? slots_[i].owner.get() : nullptr)
      backend_->Apply(i, ParamsFor(*owner, slots_[i], listener ? &listener->transform() : nullptr));
}

int Audio::voicesInUse() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.busy; }));
}

AudioListener* Audio::activeListener() const {
  // Searches from the back, so the most recently added listener that is active wins, and an
  // earlier one takes over when it is disabled.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (AudioListener* l = it->get(); l && l->isActiveAndEnabled()) return l;
  return nullptr;
}

void Audio::AddListener(AudioListener& listener) {
  // Removing first avoids duplicates and moves a listener that is added again to the end, where
  // activeListener looks first.
  RemoveListener(listener);
  listeners_.emplace_back(listener);
}

void Audio::RemoveListener(AudioListener& listener) {
  std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r.get() == &listener; });
}

void Audio::QueueWake(AudioSource& source) { wakes_.emplace_back(source); }

// Returns a free slot, or takes one from a less important sound, or -1. A larger priority number
// means less important. For a request at 128 with slots at 128, 200 and 200, the older of the two
// at 200 is stopped; if all were at 128 the request would fail, as equals are not displaced.
int Audio::Acquire(int priority) {
  ReclaimFinished();
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
    if (!slots_[i].busy) return i;
  int victim = -1;
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
    const Slot& s = slots_[i];
    if (s.priority <= priority) continue;
    if (victim < 0 || s.priority > slots_[victim].priority ||
        (s.priority == slots_[victim].priority && s.started < slots_[victim].started))
      victim = i;
  }
  if (victim >= 0) Release(victim);
  return victim;
}

void Audio::Release(int index) {
  Slot& s = slots_[index];
  if (!s.busy) return;
  backend_->Stop(index);
  // One-shots are owned by the source without being its voice_. If the main sound is on voice 3
  // and a one-shot on 5 ends, voice_ must stay 3.
  if (AudioSource* owner = s.owner.get(); owner && owner->voice_ == index) owner->voice_ = -1;
  s = Slot{};
}

void Audio::ReclaimFinished() {
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
    Slot& s = slots_[i];
    if (!s.busy) continue;
    // A stream is not judged by IsPlaying, so a pause in its data does not cost it its voice. It
    // is freed here only once its owner is gone.
    if (!s.owner || (!s.stream && !backend_->IsPlaying(i))) Release(i);
  }
}

VoiceParams Audio::ParamsFor(const AudioSource& source, const Slot& slot, const Transform* listener) const {
  VoiceParams p;
  p.gain = std::clamp(Finite(source.volume, 0), 0.0f, 1.0f);
  // The one-shot scale is clamped before the master volume applies: volume 0.8 with scale 2
  // becomes 1, and a master volume of 0.5 then gives 0.5, not 0.8.
  if (slot.oneShot) p.gain = std::clamp(p.gain * std::max(0.0f, Finite(slot.volumeScale, 0)), 0.0f, 1.0f);
  if (!source.ignoreListenerVolume) p.gain *= masterVolume_;
  p.pitch = std::clamp(Finite(source.pitch, 1), 0.01f, 8.0f);
  p.loop = !slot.oneShot && source.loop;
  p.spatial = source.spatial;
  p.pan = std::clamp(Finite(source.panStereo, 0), -1.0f, 1.0f);
  p.minDistance = std::max(0.01f, Finite(source.minDistance, 1));
  // Never below minDistance, so the range cannot be inverted.
  p.maxDistance = std::max(p.minDistance, Finite(source.maxDistance, 500));
  if (p.spatial) {
    const Vector3 world = source.transform().position();
    // Rotation only: a scaled listener object must not shrink distances.
    p.position = listener ? listener->InverseTransformDirection(world - listener->position()) : world;
  }
  if (const auto* low = source.GetComponent<LowPassFilter>(); low && low->enabled())
    p.lowPass = {true, Finite(low->cutoffFrequency, 5000), Finite(low->lowpassResonanceQ, 1)};
  if (const auto* high = source.GetComponent<HighPassFilter>(); high && high->enabled())
    p.highPass = {true, Finite(high->cutoffFrequency, 5000), Finite(high->highpassResonanceQ, 1)};
  return p;
}

void Audio::Play(AudioSource& source) {
  if (!source.isActiveAndEnabled()) {
    Log::Warning("audio: cannot play a disabled audio source", source.name());
    return;
  }
  const bool stream = source.hasStream();
  if (!stream && !source.clip) {
    Log::Warning("audio: Play on a source without a clip", source.name());
    return;
  }
  // A source that already holds a voice restarts on it, so it has at most one main sound and
  // repeated Play calls take no further slots.
  int index = source.voice_;
  if (index < 0) {
    index = Acquire(source.priority);
    if (index < 0) return;  // every voice is busy with something at least as important
  }
  Slot& s = slots_[index];
  s = Slot{true, Ref<AudioSource>(source), false, 1, source.priority, stream, ++playCounter_};
  source.voice_ = index;
  const AudioListener* listener = activeListener();
  // Parameters are set before playback starts, so the first samples already have the right gain
  // and position.
  backend_->Apply(index, ParamsFor(source, s, listener ? &listener->transform() : nullptr));
  if (stream) {
    backend_->PlayStream(index, source.streamChannels_);
    backend_->Feed(index, source.stream_);
  } else {
    backend_->PlayClip(index, source.clip);
  }
}

void Audio::PlayOneShot(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!clip) {
    Log::Warning("audio: PlayOneShot without a clip", source.name());
    return;
  }
  if (!source.isActiveAndEnabled()) {
    Log::Warning("audio: cannot play a disabled audio source", source.name());
    return;
  }
  // Takes a fresh slot and leaves voice_ alone, so one-shots can overlap each other and the main
  // sound.
  const int index = Acquire(source.priority);
  if (index < 0) return;
  Slot& s = slots_[index];
  s = Slot{true, Ref<AudioSource>(source), true, volumeScale, source.priority, false, ++playCounter_};
  const AudioListener* listener = activeListener();
  backend_->Apply(index, ParamsFor(source, s, listener ? &listener->transform() : nullptr));
  backend_->PlayClip(index, clip);
}

void Audio::Stop(AudioSource& source) {
  // Goes through all slots, not just voice_, so that the source's one-shots stop as well.
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
    if (slots_[i].busy && slots_[i].owner.get() == &source) Release(i);
  source.voice_ = -1;
}

bool Audio::IsPlaying(const AudioSource& source) const {
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
    const Slot& s = slots_[i];
    if (s.busy && s.owner.get() == &source && (s.stream || backend_->IsPlaying(i))) return true;
  }
  return false;
}

void Audio::FeedStreams() {
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
    const Slot& s = slots_[i];
    if (!s.busy || !s.stream) continue;
    // A stream the owner has dropped is skipped; Render releases its slot.
    if (AudioSource* owner = s.owner.get(); owner && owner->stream_) backend_->Feed(i, owner->stream_);
  }
}

void Audio::Render() {
  backend_->Advance(engine_.time().unscaledDeltaTime);
  std::vector<Ref<AudioSource>> wakes;
  // Emptied by swapping first, so a wake queued while these are being started waits for the next
  // frame and does not disturb the loop.
  wakes.swap(wakes_);
  for (const Ref<AudioSource>& w : wakes) {
    AudioSource* s = w.get();
    // voice_ < 0 keeps a source that was already started by hand from being restarted by its wake.
    if (s && s->playOnAwake && s->isActiveAndEnabled() && (s->clip || s->hasStream()) && s->voice_ < 0) Play(*s);
  }
  const AudioListener* listener = activeListener();
  const Transform* ears = listener ? &listener->transform() : nullptr;
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
    Slot& s = slots_[i];
    if (!s.busy) continue;
    AudioSource* owner = s.owner.get();
    // Disabling a source ends its one-shots too, since they share the owner. This check comes
    // before Apply, which needs a live owner.
    if (!owner || !owner->isActiveAndEnabled() || (s.stream && !owner->stream_) || (!s.stream && !backend_->IsPlaying(i))) {
      Release(i);
      continue;
    }
    backend_->Apply(i, ParamsFor(*owner, s, ears));
  }
  FeedStreams();
}

bool Audio::RenderLoopback(std::span<float> out) {
  if (backend_->kind() != AudioBackendKind::Loopback) return false;
  const size_t slice = 2 * static_cast<size_t>(kLoopbackSliceFrames);
  for (size_t at = 0; at < out.size(); at += slice) {
    FeedStreams();
    // A frame is two floats, so the size is rounded down to an even number. A buffer of 1200
    // floats is rendered as 512, 512 and 176, with the streams topped up before each part.
    const size_t n = std::min(slice, out.size() - at) & ~size_t{1};
    if (n == 0) break;
    backend_->Render(out.subspan(at, n));
  }
  return true;
}

Audio& InstallAudio(Engine& engine, AudioBackendKind kind, const AudioSettings& settings) {
  if (Audio* existing = engine.service<Audio>()) {
    Log::Warning("audio: already installed; keeping the first audio system");
    return *existing;
  }
  // Out-of-range settings are pulled to the nearest limit: 0 voices becomes 1, and 1000 becomes
  // 255.
  const int voices = std::clamp(settings.maxVoices, 1, 255);
  const int rate = std::clamp(settings.sampleRate, 8000, 192000);
  std::unique_ptr<AudioBackend> backend;
  if (kind != AudioBackendKind::Null) {
    OpenAlOptions o;
    o.loopback = kind == AudioBackendKind::Loopback;
    o.deviceName = settings.deviceName;
    o.voices = voices;
    o.sampleRate = rate;
    o.streamChunkFrames = std::max(64, settings.streamChunkFrames);
    o.streamChunks = std::max(2, settings.streamChunks);
    std::string error;
    backend = OpenOpenAlBackend(o, error);
    if (!backend) Log::Warning("audio: " + error + "; running without sound");
  }
  // Covers both a request for the null backend and a failed open, so the caller gets a working
  // Audio object either way, just a silent one.
  if (!backend) backend = std::make_unique<NullAudioBackend>(voices, rate);
  return engine.AddOwnedSystem(std::make_unique<Audio>(engine, std::move(backend)), kAudioSystemOrder);
}

}  // namespace tv
