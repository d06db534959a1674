// A headless engine with the renderer installed and a sky material in place.
#pragma once

#include <memory>

#include "platform/render/RenderWorld.h"
#include "support/EngineFixture.h"

namespace tv::test {

class EnvironmentFixture : public EngineFixture {
 protected:
  EnvironmentFixture() : rw(InstallRenderer(engine())) { rw.settings().skybox = sky; }

  RenderWorld& rw;
  MaterialPtr sky = std::make_shared<Material>("Sky");
};

}  // namespace tv::test
