/*
 * Holds the game's three music pieces as data: chords, sixteenth-note patterns, a melody and mix
 * settings. Each function builds its piece on the first call and hands out the same shared,
 * read-only object from then on. That stable pointer matters to MusicPlayer, which compares
 * pointers to tell whether a requested piece is already playing.
 */
#include "platform/music/MusicPieces.h"

namespace tv::music {

std::shared_ptr<const MusicPiece> MenuMusic() {
  // A function-local static is initialised once, even when several threads make the first call
  // together.
  static const auto piece = [] {
    auto p = std::make_shared<MusicPiece>();
    p->name = "menu";
    // Eight bars of four beats at 92 bpm last 32 * 60 / 92, about 20.9 seconds, before the loop
    // repeats.
    p->bpm = 92;
    p->bars = 8;
    // Am7 Fmaj7 Cmaj7 G6 | Am7 Fmaj7 Dm7 E7
    p->chords = {{45, {57, 60, 64, 67}}, {41, {53, 57, 60, 64}}, {48, {55, 59, 60, 64}}, {43, {55, 59, 62, 64}},
                 {45, {57, 60, 64, 67}}, {41, {53, 57, 60, 64}}, {38, {57, 60, 62, 65}}, {40, {56, 59, 62, 64}}};
    // Hits fall on steps 0 and 10 of the bar's 16; the snare's steps 4 and 12 are beats two and
    // four.
    p->kick = "x.........x.....";
    p->snare = "....x.......x...";
    p->hat = "..x...x...x...xx";
    // In the first bar the root is MIDI note 45, held for six steps, and the 'o' near the end
    // plays 57.
    p->bass = "x-----x-x-----o-";
    // Climbs the chord and comes back down on every other sixteenth; over the first chord, '4' is
    // the lowest tone an octave up, 57 + 12 = 69.
    p->arp = "0.1.2.3.4.3.2.1.";
    // The melody needs 16 tokens per bar, here 8 * 16 = 128 besides the bar marks. A token too
    // many or too few would shift what follows against the chords.
    p->melody =
        "e5 _ _ _ _ _ d5 _ c5 _ _ _ a4 _ _ _ | c5 _ _ _ a4 _ _ _ c5 _ e5 _ _ _ _ _ | "
        "g5 _ _ _ _ _ e5 _ d5 _ _ _ c5 _ _ _ | d5 _ _ _ _ _ _ _ b4 _ _ _ . . . . | "
        "e5 _ _ _ _ _ g5 _ a5 _ _ _ g5 _ e5 _ | f5 _ _ _ e5 _ _ _ c5 _ _ _ a4 _ _ _ | "
        "d5 _ _ _ f5 _ _ _ a5 _ _ _ g5 _ f5 _ | e5 _ _ _ _ _ _ _ d5 _ _ _ b4 _ _ _";
    // A sixteenth at 92 bpm lasts about 163 ms, so every second one comes about 20 ms late.
    p->swing = 0.12f;
    p->padLevel = 0.34f;
    p->padAttack = 0.6f;
    p->padCutoff = 1300;
    p->bassLevel = 0.38f;
    p->bassCutoff = 220;
    p->bassPluck = 700;
    p->arpLevel = 0.2f;
    p->arpWave = Wave::Triangle;
    p->leadLevel = 0.2f;
    p->leadWave = Wave::Triangle;
    p->leadCutoff = 2600;
    p->kickLevel = 0.45f;
    p->snareLevel = 0.12f;
    p->hatLevel = 0.08f;
    p->echo = 0.4f;
    p->echoSend = 0.45f;
    return p;
  }();
  return piece;
}

std::shared_ptr<const MusicPiece> RunMusic() {
  static const auto piece = [] {
    auto p = std::make_shared<MusicPiece>();
    p->name = "run";
    p->bpm = 122;
    p->bars = 16;
    // The chords are voiced close together: from the first to the second, three tones stay and the
    // top one moves from 62 to 60, while the bass takes its root separately.
    const Chord em{40, {52, 55, 59, 62}}, c{36, {52, 55, 59, 60}}, g{43, {55, 59, 62, 66}}, d{38, {54, 57, 62, 64}},
        am{45, {57, 60, 64, 67}};
    // One entry per bar, 16 in all, so the list does not cycle within the loop.
    p->chords = {em, c, g, d, em, c, g, d, am, c, em, d, am, c, d, d};
    p->kick = "x...x...x...x...";
    p->snare = "....x.......x...";
    p->hat = "x.xxx.xxx.xxx.xa";
    p->openHat = "..x...x...x...x.";
    p->bass = "x.o.x.o.x.o.x.o.";
    // A four-step figure played four times a bar; over the first chord it gives 52, 59, 64, 55.
    p->arp = "0241024102410241";
    p->melody =
        "b4 _ _ _ _ _ e5 _ _ _ g5 _ _ _ f#5 _ | e5 _ _ _ _ _ _ _ . . . . g5 _ e5 _ | "
        "d5 _ _ _ _ _ b4 _ _ _ d5 _ _ _ g5 _ | f#5 _ _ _ _ _ _ _ a5 _ _ _ f#5 _ _ _ | "
        "b4 _ _ _ _ _ e5 _ _ _ g5 _ _ _ a5 _ | b5 _ _ _ _ _ a5 _ g5 _ _ _ e5 _ _ _ | "
        "d5 _ _ _ _ _ g5 _ _ _ f#5 _ _ _ d5 _ | e5 _ _ _ _ _ _ _ _ _ _ _ . . . . | "
        "a5 _ _ _ g5 _ _ _ e5 _ _ _ c5 _ _ _ | e5 _ _ _ g5 _ _ _ c6 _ _ _ b5 _ _ _ | "
        "b5 _ _ _ _ _ g5 _ e5 _ _ _ g5 _ _ _ | a5 _ _ _ _ _ f#5 _ d5 _ _ _ . . . . | "
        "a5 _ _ _ g5 _ _ _ e5 _ _ _ a5 _ _ _ | g5 _ _ _ e5 _ _ _ c5 _ _ _ e5 _ _ _ | "
        "d6 _ _ _ a5 _ _ _ f#5 _ _ _ a5 _ _ _ | b5 _ _ _ _ _ _ _ _ _ _ _ . . . .";
    // Lowers the whole mix: the kick's 0.62 comes to about 0.43, close to the menu's 0.45 at the
    // default level of 1.
    p->level = 0.7f;
    p->padLevel = 0.22f;
    p->padAttack = 0.15f;
    p->padCutoff = 1800;
    p->bassLevel = 0.42f;
    p->bassCutoff = 240;
    p->bassPluck = 1600;
    p->arpLevel = 0.13f;
    p->arpWave = Wave::Saw;
    p->leadLevel = 0.2f;
    p->leadWave = Wave::Pulse;
    p->leadCutoff = 3400;
    p->kickLevel = 0.62f;
    p->snareLevel = 0.3f;
    p->hatLevel = 0.13f;
    p->echo = 0.32f;
    p->echoSend = 0.3f;
    return p;
  }();
  return piece;
}

std::shared_ptr<const MusicPiece> RaceMusic() {
  static const auto piece = [] {
    auto p = std::make_shared<MusicPiece>();
    p->name = "race";
    p->bpm = 140;
    p->bars = 16;
    const Chord dm{38, {57, 60, 62, 65}}, bb{34, {58, 62, 65, 69}}, c{36, {55, 60, 64, 67}}, a{33, {57, 61, 64, 67}},
        gm{31, {55, 58, 62, 65}};
    // The last chord contains 61, a semitone below the 62 in the first, which pulls the ear back
    // to the start of the loop.
    p->chords = {dm, bb, c, a, dm, bb, c, a, gm, dm, bb, a, gm, bb, c, a};
    p->kick = "x...x...x...x.x.";
    // Two bars long, unlike the other patterns here: the accented hits on its last two steps make
    // a short fill at the end of every second bar.
    p->snare = "....x.......x.......x.......x.aa";
    p->hat = "xxxxxxxxxxxxxxxx";
    p->openHat = "..x...x...x...x.";
    p->bass = "x.xxo.xxx.xxo.xo";
    p->arp = "0120312031203120";
    p->melody =
        "d5 _ _ d5 _ _ f5 _ a5 _ _ _ g5 _ f5 _ | f5 _ _ _ d5 _ _ _ bb4 _ _ _ d5 _ f5 _ | "
        "e5 _ _ e5 _ _ g5 _ c6 _ _ _ bb5 _ g5 _ | a5 _ _ _ _ _ _ _ c#5 _ _ _ e5 _ g5 _ | "
        "d5 _ _ d5 _ _ f5 _ a5 _ _ _ d6 _ c6 _ | bb5 _ _ _ a5 _ _ _ f5 _ _ _ d5 _ _ _ | "
        "g5 _ _ _ e5 _ _ _ c5 _ _ _ e5 _ g5 _ | a5 _ _ _ _ _ _ _ _ _ _ _ . . . . | "
        "g5 _ _ _ bb5 _ _ _ d6 _ _ _ bb5 _ g5 _ | a5 _ _ _ f5 _ _ _ d5 _ _ _ f5 _ a5 _ | "
        "bb5 _ _ _ a5 _ _ _ f5 _ _ _ d5 _ f5 _ | e5 _ _ _ c#5 _ _ _ e5 _ _ _ a5 _ _ _ | "
        "g5 _ _ g5 _ _ bb5 _ d6 _ _ _ c6 _ bb5 _ | a5 _ _ _ f5 _ _ _ d5 _ _ _ f5 _ _ _ | "
        "g5 _ _ _ c6 _ _ _ e6 _ _ _ d6 _ c6 _ | c#6 _ _ _ _ _ _ _ e5 _ _ _ a5 _ _ _";
    p->level = 0.6f;
    p->padLevel = 0.2f;
    p->padAttack = 0.08f;
    p->padCutoff = 2200;
    p->bassLevel = 0.4f;
    p->bassCutoff = 200;
    // Each pluck opens the bass filter from 200 Hz up to about 2400 Hz, against 920 Hz in the menu
    // piece.
    p->bassPluck = 2200;
    p->arpLevel = 0.1f;
    p->arpWave = Wave::Saw;
    p->leadLevel = 0.19f;
    p->leadWave = Wave::Saw;
    p->leadCutoff = 4200;
    p->kickLevel = 0.66f;
    p->snareLevel = 0.34f;
    p->hatLevel = 0.11f;
    p->echo = 0.28f;
    p->echoSend = 0.25f;
    return p;
  }();
  return piece;
}

}  // namespace tv::music
