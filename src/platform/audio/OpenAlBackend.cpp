/*
 * Mixes voices through OpenAL, one source per voice, with a filter object where the mixer supports
 * them. The function at the end opens the device and context, makes the context current and hands
 * both to the backend, which closes them when destroyed. Clips are uploaded once and their buffers
 * shared between voices; a stream instead cycles a few buffers of its own between the source's
 * queue and a free list. Starting a stream only prepares the voice: sound begins with the first
 * Feed, which must then be called often enough to keep the queue filled.
 */
#include "platform/audio/OpenAlBackend.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
// The browser's OpenAL (over Web Audio) has neither filters nor a loopback device.
#ifdef __EMSCRIPTEN__
// The float sample formats it does take (the AL_EXT_float32 extension's numbers).
constexpr ALenum AL_FORMAT_MONO_FLOAT32 = 0x10010;
constexpr ALenum AL_FORMAT_STEREO_FLOAT32 = 0x10011;
#else
#include <AL/alext.h>
#include <AL/efx.h>
#endif

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/FilterResponse.h"
#include "platform/base/Log.h"

namespace tv {

namespace {

struct Voice {
  ALuint source = 0;
  ALuint filter = 0;
  std::shared_ptr<const AudioClip> clip;  // keeps its buffer alive while attached
  bool stream = false;
  int streamChannels = 1;
  std::vector<ALuint> streamBuffers;  // allocated on first stream
  std::vector<ALuint> freeBuffers;    // not queued right now
  // The filters last given to the mixer; they mean nothing until filterSet is true.
  VoiceFilter lastLow, lastHigh;
  bool filterSet = false;
};

class OpenAlBackend final : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context, const OpenAlOptions& o)
      : device_(device), context_(context), options_(o) {
    efx_ = alcIsExtensionPresent(device_, "ALC_EXT_EFX") == ALC_TRUE;
    if (!efx_) Log::Warning("audio: the mixer has no filter support; high- and low-pass filters are ignored");
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    ALCint monoSources = 0;
    alcGetIntegerv(device_, ALC_MONO_SOURCES, 1, &monoSources);
    // The device may grant fewer sources than requested: 32 asked and 16 reported gives 16 voices.
    // A report of 0 is taken as no answer, and the request stands.
    const int count = std::max(1, std::min(o.voices, monoSources > 0 ? monoSources : o.voices));
    for (int i = 0; i < count; ++i) {
      Voice v;
      alGenSources(1, &v.source);
      // Stops at the first source refused and keeps those already made, so voiceCount() can be
      // lower than requested.
      if (alGetError() != AL_NO_ERROR) break;
      // Positions arrive already relative to the listener, so the mixer must not apply its own
      // listener transform.
      alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
#ifndef __EMSCRIPTEN__
      if (efx_) alGenFilters(1, &v.filter);
#endif
      voices_.push_back(std::move(v));
    }
    // OpenAL holds an error until it is read; this drops one left by the set-up so that a later
    // check does not meet it.
    alGetError();
  }

  ~OpenAlBackend() override {
    // Sources go first, because OpenAL refuses to delete a buffer still attached to one. All
    // objects must be gone before the context is destroyed, and the context before its device is
    // closed.
    for (Voice& v : voices_) {
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
      alDeleteSources(1, &v.source);
      if (!v.streamBuffers.empty()) alDeleteBuffers(static_cast<ALsizei>(v.streamBuffers.size()), v.streamBuffers.data());
#ifndef __EMSCRIPTEN__
      if (v.filter) alDeleteFilters(1, &v.filter);
#endif
    }
    for (auto& [id, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  AudioBackendKind kind() const override { return options_.loopback ? AudioBackendKind::Loopback : AudioBackendKind::Device; }
  int voiceCount() const override { return static_cast<int>(voices_.size()); }
  int sampleRate() const override { return options_.sampleRate; }

  void Apply(int index, const VoiceParams& p) override {
    if (!Valid(index)) return;
    Voice& v = voices_[index];
    const ALuint s = v.source;
    alSourcef(s, AL_GAIN, std::clamp(p.gain, 0.0f, 1.0f));
    alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.01f, 8.0f));
    // A looping source never reports its queued buffers as processed, which would starve Feed, so
    // streams leave this flag off.
    if (!v.stream) alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    if (p.spatial) {
      // Our frame looks down +z; the mixer's listener looks down -z.
      alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
      // With roll-off 1 the gain is minDistance / distance between the two limits: a minimum of 1
      // m heard from 4 m gives 0.25. The floor keeps the reference distance above zero.
      alSourcef(s, AL_REFERENCE_DISTANCE, std::max(0.01f, p.minDistance));
      alSourcef(s, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
      alSourcef(s, AL_ROLLOFF_FACTOR, 1);
    } else {
      // A point on the unit circle in front: its angle gives the pan, with no distance loss.
      const float pan = std::clamp(p.pan, -1.0f, 1.0f);
      // Pan 0.6 gives z = -0.8, a point exactly 1 away. The clamp above keeps the square root's
      // argument from going negative.
      alSource3f(s, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
      alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    }
    ApplyFilter(v, p.lowPass, p.highPass);
  }

  void PlayClip(int index, const std::shared_ptr<const AudioClip>& clip) override {
    if (!Valid(index) || !clip) return;
    Voice& v = voices_[index];
    // Detaching comes first, so a clip the mixer refuses leaves the voice silent instead of
    // playing its former sound.
    Detach(v);
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    v.clip = clip;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(v.source);
  }

  void PlayStream(int index, int channels) override {
    if (!Valid(index)) return;
    Voice& v = voices_[index];
    Detach(v);
    // The buffers are made once and kept for later streams on this voice. At least two are needed,
    // so one can play while another is refilled.
    if (v.streamBuffers.empty()) {
      v.streamBuffers.resize(static_cast<size_t>(std::max(2, options_.streamChunks)));
      alGenBuffers(static_cast<ALsizei>(v.streamBuffers.size()), v.streamBuffers.data());
    }
    // Detach has emptied the queue, so every buffer is free and the first Feed fills them all.
    v.freeBuffers = v.streamBuffers;
    v.stream = true;
    v.streamChannels = channels == 2 ? 2 : 1;
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
  }

  void Feed(int index, const StreamFill& fill) override {
    if (!Valid(index)) return;
    Voice& v = voices_[index];
    if (!v.stream) return;
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    // Takes back the buffers that have played out; they are refilled below in this same call.
    while (processed-- > 0) {
      ALuint b = 0;
      alSourceUnqueueBuffers(v.source, 1, &b);
      v.freeBuffers.push_back(b);
    }
    const size_t frames = static_cast<size_t>(std::max(64, options_.streamChunkFrames));
    // Sized on each call because voices share the scratch: 1024 frames take 1024 floats in mono
    // and 2048 in stereo.
    scratch_.resize(frames * static_cast<size_t>(v.streamChannels));
    while (!v.freeBuffers.empty()) {
      const ALuint b = v.freeBuffers.back();
      v.freeBuffers.pop_back();
      // Samples that the callback leaves unwritten are heard as silence, not as the previous
      // chunk.
      std::fill(scratch_.begin(), scratch_.end(), 0.0f);
      fill(scratch_);
      alBufferData(b, v.streamChannels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, scratch_.data(),
                   static_cast<ALsizei>(scratch_.size() * sizeof(float)), options_.sampleRate);
      alSourceQueueBuffers(v.source, 1, &b);
    }
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(v.source);  // first start, or an underrun
  }

  void Stop(int index) override {
    if (Valid(index)) Detach(voices_[index]);
  }

  bool IsPlaying(int index) const override {
    if (!Valid(index)) return false;
    const Voice& v = voices_[index];
    if (v.stream) return true;  // runs until stopped, even through an underrun
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

  void Advance(float) override { PruneBuffers(); }

  bool Render(std::span<float> out) override {
    if (!options_.loopback) return false;
#ifdef __EMSCRIPTEN__
    (void)out;
    return false;
#else
    // The mixer counts frames, not floats: a span of 960 floats renders 480 stereo frames.
    alcRenderSamplesSOFT(device_, out.data(), static_cast<ALCsizei>(out.size() / 2));
    return true;
#endif
  }

 private:
  bool Valid(int index) const { return index >= 0 && index < static_cast<int>(voices_.size()); }

  // Returns a voice to its idle state, whatever it played. The source is stopped first because
  // OpenAL rejects a buffer change on a playing one.
  void Detach(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);  // also empties a stream's queue
    v.clip.reset();
    if (v.stream) v.freeBuffers = v.streamBuffers;
    v.stream = false;
  }

  // Finds or uploads the clip's buffer, 0 on failure. The key is the clip's id and not its
  // address, since an address can be reused after a clip is freed.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip->id());
    if (it != buffers_.end()) return it->second.buffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto samples = clip->samples();
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(float)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
      Log::Error("audio: the mixer refused the clip's samples", clip->name());
      alDeleteBuffers(1, &buffer);
      // A failure is not cached, so the next play tries the upload again.
      return 0;
    }
    buffers_.emplace(clip->id(), CachedBuffer{clip, buffer});
    return buffer;
  }

  // Buffers of clips nobody holds any more. A voice holds its clip, so none is attached.
  void PruneBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      // The cache holds only weak references, so it does not keep clips alive itself.
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void ApplyFilter(Voice& v, const VoiceFilter& low, const VoiceFilter& high) {
#ifdef __EMSCRIPTEN__
    (void)v, (void)low, (void)high;
#else
    if (!efx_) return;
    // Apply runs every frame, so unchanged settings are skipped. Without filterSet, a first call
    // with default filters would match the initial values and return early.
    if (v.filterSet && low == v.lastLow && high == v.lastHigh) return;
    v.filterSet = true;
    v.lastLow = low;
    v.lastHigh = high;
    // A source takes a single direct filter, so low- and high-pass together become one band-pass
    // that lowers both ends.
    if (low.enabled && high.enabled) {
      alFilteri(v.filter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
      alFilterf(v.filter, AL_BANDPASS_GAIN, 1);
      alFilterf(v.filter, AL_BANDPASS_GAINHF, LowPassShelfGain(low.cutoff, low.q));
      alFilterf(v.filter, AL_BANDPASS_GAINLF, HighPassShelfGain(high.cutoff, high.q));
    } else if (low.enabled) {
      alFilteri(v.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
      alFilterf(v.filter, AL_LOWPASS_GAIN, 1);
      alFilterf(v.filter, AL_LOWPASS_GAINHF, LowPassShelfGain(low.cutoff, low.q));
    } else if (high.enabled) {
      alFilteri(v.filter, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);
      alFilterf(v.filter, AL_HIGHPASS_GAIN, 1);
      alFilterf(v.filter, AL_HIGHPASS_GAINLF, HighPassShelfGain(high.cutoff, high.q));
    } else {
      alSourcei(v.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
      return;
    }
    // OpenAL copies the filter's values when it is attached, so it must be attached again after
    // each change.
    alSourcei(v.source, AL_DIRECT_FILTER, static_cast<ALint>(v.filter));
#endif
  }

  struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer;
  };

  ALCdevice* device_;
  ALCcontext* context_;
  OpenAlOptions options_;
  bool efx_ = false;
  std::vector<Voice> voices_;
  std::unordered_map<uint64_t, CachedBuffer> buffers_;
  std::vector<float> scratch_;
};

}  // namespace

// Returns null with the reason in error when opening fails, after closing whatever it had opened.
// On success the backend owns the device and context.
std::unique_ptr<AudioBackend> OpenOpenAlBackend(const OpenAlOptions& o, std::string& error) {
  ALCdevice* device = nullptr;
  std::vector<ALCint> attrs;
  if (o.loopback) {
#ifdef __EMSCRIPTEN__
    error = "the browser's mixer offers no loopback device";
    return nullptr;
#else
    device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) {
      error = "the mixer offers no loopback device";
      return nullptr;
    }
    if (!alcIsRenderFormatSupportedSOFT(device, o.sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
      error = "the loopback device cannot mix stereo float at " + std::to_string(o.sampleRate) + " Hz";
      alcCloseDevice(device);
      return nullptr;
    }
    attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, o.sampleRate};
#endif
  } else {
    device = alcOpenDevice(o.deviceName.empty() ? nullptr : o.deviceName.c_str());
    if (!device) {
      error = o.deviceName.empty() ? "no sound device" : "no sound device named '" + o.deviceName + "'";
      return nullptr;
    }
  }
  // Plain stereo panning: head-related filtering would colour every sound.
#ifdef __EMSCRIPTEN__
  attrs.insert(attrs.end(), {ALC_MONO_SOURCES, std::max(1, o.voices), 0});
#else
  // Attributes are key and value pairs ended by a 0, so this must be appended last, after the
  // loopback pairs if there are any.
  attrs.insert(attrs.end(), {ALC_HRTF_SOFT, ALC_FALSE, ALC_MONO_SOURCES, std::max(1, o.voices), 0});
#endif
  ALCcontext* context = alcCreateContext(device, attrs.data());
  if (!context || !alcMakeContextCurrent(context)) {
    error = "the sound device refused a mixing context";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context, o);
}

}  // namespace tv
