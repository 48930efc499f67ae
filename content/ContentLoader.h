#pragma once
// Reads and validates the content data folder: missions.json, pools.json and
// tracks/<LevelType>.json. A bad file is reported once, naming the file, the entry and the
// field ("missions.json: missions[2]: kind: unknown mission kind 'Plane'"); nothing throws.
#include <filesystem>
#include <optional>
#include <string>

#include "content/ContentCatalog.h"

namespace salvo {

class ContentLoader {
 public:
  // Fills `out` and returns nothing, or returns the first problem found.
  static std::optional<std::string> Load(const std::filesystem::path& dataDir, ContentCatalog& out);
};

}  // namespace salvo
