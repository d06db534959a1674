// The ambient weather beds of a world: steady rain and a soft outdoor wind, two
// looping sources on one object. Neither starts by itself; the world's weather
// roll plays the one that fits.
#pragma once

#include "platform/core/Ref.h"

namespace tv {

class Scene;
class Transform;
class AudioSource;

struct WeatherSounds {
  Ref<AudioSource> rain, dry;
};

// `volume` is where the sources start; a world that fades them sets it every frame.
// A world where no rain falls (`rain` false) gets the dry bed for bad weather too.
WeatherSounds BuildWeatherSounds(Scene& scene, Transform* parent, float volume, bool rain = true);

}  // namespace tv
