// Writes each piece of the game's music to a WAV file (16-bit stereo, 48 kHz) to
// listen to or measure: the second pass of its loop, which holds the tails of the
// first, so the file loops as the game plays it.
//
//   build/release/music_render /tmp/music     -> menu.wav run.wav race.wav
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/music/MusicPieces.h"
#include "platform/music/MusicSynth.h"

namespace {

void Put(FILE* f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), f);
}

bool WriteWav(const std::string& path, const std::vector<float>& stereo, int rate) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t data = static_cast<uint32_t>(stereo.size() * 2);
  std::fputs("RIFF", f);
  Put(f, 36 + data, 4);
  std::fputs("WAVEfmt ", f);
  Put(f, 16, 4), Put(f, 1, 2), Put(f, 2, 2), Put(f, static_cast<uint32_t>(rate), 4);
  Put(f, static_cast<uint32_t>(rate * 4), 4), Put(f, 4, 2), Put(f, 16, 2);
  std::fputs("data", f);
  Put(f, data, 4);
  for (float s : stereo) Put(f, static_cast<uint32_t>(static_cast<int16_t>(s * 32767.0f)), 2);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  constexpr int kRate = 48000;
  for (const auto& piece : {tv::music::MenuMusic(), tv::music::RunMusic(), tv::music::RaceMusic()}) {
    tv::music::MusicSynth synth(piece, kRate);
    std::vector<float> loop(static_cast<size_t>(synth.loopFrames()) * 2);
    synth.Render(loop);  // the first pass only fills the tails
    synth.Render(loop);
    const std::string path = dir + "/" + piece->name + ".wav";
    if (!WriteWav(path, loop, kRate)) {
      std::fprintf(stderr, "music_render: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s: %.2f s\n", path.c_str(), static_cast<double>(synth.loopFrames()) / kRate);
  }
  return 0;
}
