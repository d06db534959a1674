// A complete player car built from its spec: the vehicle package's car (body, rigid
// body, drivetrain, axles, dynamics, sound, arcade assistant) configured from the
// car's settings, the touch and keyboard controllers, and the visual parts — body,
// cabin and glass, lamps with flares, four wheels, the driver's-view camera, the
// dashboard, the hands and seat, and the references the garage and the run read.
#pragma once

#include "platform/render/Material.h"
#include "scene/cars/PlayerCarData.h"

namespace tv {
class Scene;
class SceneObject;
class Transform;
}  // namespace tv

namespace tv::scene {

// Materials every player car shares (the garage tints windows and custom wheels).
struct PlayerCarMaterials {
  MaterialPtr windows;   // "Transparent": every car's glass
  MaterialPtr wheels;    // every custom wheel set's rims
  MaterialPtr tyre;      // rubber
  MaterialPtr rim;       // the cars' own rims
  MaterialPtr interior;  // the cabin's inside and the dashboard
  MaterialPtr trim;      // bumpers, grille, mirrors
  MaterialPtr tail;      // rear lamps ("Emissive", half glow on the stage)
  MaterialPtr skin;      // the driver's-view hands
  MaterialPtr brokenGlass, brokenLamp;  // what broken glass and lamps turn into
  MaterialPtr opening;   // the dark inside a lost door or bonnet leaves
  MaterialPtr plate;     // number plates
  MaterialPtr headliner; // the lining under the roof
};
PlayerCarMaterials MakePlayerCarMaterials();

// The template's own place: standing on the road at the origin, facing +z.
SceneObject& BuildPlayerCar(Scene& scene, Transform* parent, const PlayerCarSpec& spec, const MaterialPtr& paint,
                            const PlayerCarMaterials& materials);

}  // namespace tv::scene
