// The run's views and the garage's camera controls: the chase and cinematic
// cameras, the touch area that drags them, the view and rear-view buttons on the
// run's top bar, the object that applies the chosen view when the run starts, the
// developer's free cameras, and the garage's refit button and drag block.
#pragma once

namespace tv {
class Scene;
class selectedgamecar;
class GameStart;
}  // namespace tv

namespace tv::scene {

struct Garage;
struct RunInterface;

void BuildCameras(Scene& scene, const Garage& garage, const RunInterface& hud, selectedgamecar& run,
                  GameStart& gameStart);

}  // namespace tv::scene
