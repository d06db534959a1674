// The game's music: one piece per kind of screen, each a loop of a few bars.
#pragma once

#include <memory>

#include "platform/music/MusicPiece.h"

namespace tv::music {

std::shared_ptr<const MusicPiece> MenuMusic();  // A minor, 92 bpm: soft pads, a plucked arpeggio, light drums
std::shared_ptr<const MusicPiece> RunMusic();   // E minor, 122 bpm: octave bass, four to the floor, a hook
std::shared_ptr<const MusicPiece> RaceMusic();  // D minor, 140 bpm: rolling bass, busy drums, a driving lead

}  // namespace tv::music
