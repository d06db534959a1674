// The "CharacterDriver" template: two drivers built from simple shapes — head, torso,
// arms and legs with skin and clothes — the first male, the second female. Each
// stands in its rest pose; its `hands` component seats it and poses its arms and legs
// onto the car's targets. The template's root is built switched off, so whoever
// creates it fills the figures' targets before they first show.
#pragma once

#include "platform/render/Material.h"

namespace tv {
class Engine;
}

namespace tv::scene {

// `skin` is the figures' body material (its "_SkinColor" takes the stored skin colour).
void RegisterDriverFigures(Engine& engine, const MaterialPtr& skin);

}  // namespace tv::scene
