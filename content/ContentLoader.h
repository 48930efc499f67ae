#pragma once
// Reads and validates the content data folder: missions.json, pools.json and
// tracks/<LevelType>.json. A bad file is reported once, naming the file, the entry and the
// field ("missions.json: missions[2]: kind: unknown mission kind 'Plane'"); nothing throws.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentCatalog.h"
#include "content/GatePair.h"

namespace salvo {

class ContentLoader {
 public:
  // Fills `out` and returns nothing, or returns the first problem found.
  static std::optional<std::string> Load(const std::filesystem::path& dataDir, ContentCatalog& out);

  // The gate pairs of a track entry that Load accepted (its "gates", in order; none when it
  // has none). An entry Load would refuse gives none, with the problem in the error log.
  static std::vector<GatePair> TrackGates(const nlohmann::json& track);

  // Where gate pairs may stand along a path, metres: the first at kFirstGateAt or later,
  // each kGateSpacing or more after the one before, the last kGateEndClearance or more
  // before the end (the formation needs the room to line up, and the strike to open).
  static constexpr double kFirstGateAt = 30.0;
  static constexpr double kGateSpacing = 25.0;
  static constexpr double kGateEndClearance = 40.0;
};

}  // namespace salvo
