// A random paint for a traffic car variant: the body parts and the crashed version
// always get the same paint. Repaints on the frame after `action` is set.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"

namespace tv {

class ColorRandom : public Component {
 public:
  std::vector<MaterialPtr> paints;                  // the paints to choose from
  std::vector<Ref<SceneObject>> car;                // body parts whose renderer gets the paint
  std::vector<Ref<MeshRenderer>> damageLodRenderers;  // renderers of the crashed version; may be empty
  bool action = false;                              // repaint on the next frame
  int materialId = 1;                               // material slot of the paint; default 1
  MaterialPtr materialToChange;  // when set, the crashed version's slots are matched by its name

  void Start() override { action = true; }
  void Update() override;
};

}  // namespace tv
