// What the menu's picture of each track world shows: a stretch of the traffic
// track's own dressed road modules seen from just behind and above a car on it,
// or the drift lot from one corner. The pictures' keys change with the world's data.
#pragma once

#include <string>

#include "scene/tracks/TrackData.h"
#include "scene/tracks/TrackWorld.h"

namespace tv::scene {

// `dataText`: the world's data file as read, so a changed file gives a new picture.
TrackPreviewShot TrafficTrackPreview(const TrackWorld& world, const std::string& dataText);
// The leapfrog track's pieces as they stand at the start, built again for the picture.
TrackPreviewShot LeapfrogTrackPreview(const TrafficTrackData& data, const std::string& dataText);
TrackPreviewShot DriftLotPreview(const DriftLotData& data, const std::string& dataText);

// The text of `<dataDir>/tracks/<file>.toml`, empty when it cannot be read.
std::string TrackDataText(const std::string& dataDir, const std::string& file);

}  // namespace tv::scene
