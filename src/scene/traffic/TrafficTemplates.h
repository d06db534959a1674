// Templates of the traffic track world, built from its data: the car variants, the
// slot that drives them, the road module variants and the two transition triggers.
#pragma once

#include <vector>

#include "platform/render/Material.h"
#include "roads/ObjectTemplate.h"
#include "scene/traffic/TrafficData.h"

namespace tv::scene {

// One template per car variant, in the order of the data.
std::vector<TemplatePtr> MakeCarVariants(const CarCatalogData& data);
// A slot that shows one of `variants`.
TemplatePtr MakeTrafficSlot(std::vector<TemplatePtr> variants);

struct RoadTemplates {
  std::vector<TemplatePtr> modules;
  TemplatePtr forwardTrigger;
  TemplatePtr backwardTrigger;
  MaterialPtr barrierLeft, barrierRight;  // shared by every module's barriers
};
RoadTemplates MakeRoadTemplates(const RoadData& data);

}  // namespace tv::scene
