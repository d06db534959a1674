// A piece of music as data: tempo, chords, drum and bass patterns, an arpeggio and
// a melody, all on a grid of sixteenth notes. MusicSynth plays it; the game's pieces
// are in MusicPieces.h. Patterns are strings, one character per sixteenth, cycled
// over the loop (a pattern may hold one bar or several):
//   drums   'x' hit, 'a' accented hit, anything else rest
//   bass    'x' the chord's root, 'o' an octave up, 'f' the fifth, '-' hold, '.' rest
//   arp     '0'..'3' a tone of the chord, '4'..'7' the same an octave up, '.' rest
// The melody is space-separated tokens, one per sixteenth, over the whole loop: a
// note ("c5", "f#4", "bb3"), "_" to hold the note before, "." for a rest; "|" marks
// bars for the reader and is skipped.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tv::music {

struct Chord {
  int root = 45;                        // MIDI note the bass plays
  std::array<int, 4> tones{57, 60, 64, 67};  // MIDI notes of the pad and the arpeggio, low to high
};

enum class Wave { Saw, Pulse, Triangle };

struct MusicPiece {
  std::string name = "piece";
  float bpm = 120;                 // beats (quarter notes) per minute, 40..240
  int bars = 8;                    // the loop's length in 4/4 bars, 1..64
  std::vector<Chord> chords;       // one per bar, cycled
  std::string kick, snare, hat, openHat, bass, arp;
  std::string melody;
  float swing = 0;                 // 0..0.4: share of a sixteenth that every second sixteenth comes late

  float level = 1;                 // 0..1: the whole piece's level, under the limiter
  // Levels (0..1) and colours of the parts.
  float padLevel = 0.3f, bassLevel = 0.45f, arpLevel = 0.2f, leadLevel = 0.3f;
  float kickLevel = 0.7f, snareLevel = 0.35f, hatLevel = 0.12f;
  float padAttack = 0.3f;          // s: how softly the chords swell in
  float padCutoff = 1600;          // Hz: brightness of the chords
  float bassCutoff = 260;          // Hz, rising with each note's pluck by bassPluck
  float bassPluck = 1400;          // Hz
  Wave arpWave = Wave::Triangle;
  Wave leadWave = Wave::Pulse;
  float leadCutoff = 3200;         // Hz
  float echo = 0.3f;               // 0..0.7: feedback of the echo on the arpeggio and the melody
  float echoSend = 0.3f;           // 0..1: how much of them goes into the echo
};

}  // namespace tv::music
