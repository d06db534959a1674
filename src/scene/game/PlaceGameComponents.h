// The components of the game's scene that sit on objects other builders made: the
// pop-ups' close controls and the keyboard's way back, the menu's listener, the
// run's lives and game-over wiring, the loading mute, the graphics-dependent parts,
// the traffic settings on the spawners, the pass sounds, the run's keyboard reset,
// the reset under the drift lots and the timed lights' signal.
#pragma once

namespace tv {
class Scene;
}

namespace tv::scene {

struct Garage;
struct TrackWorlds;
struct Menus;

void PlaceGameComponents(Scene& scene, const Garage& garage, const TrackWorlds& worlds, const Menus& menus);

}  // namespace tv::scene
