#pragma once
// The game's designer content: reads and validates the data folder, then registers the
// prefab builders, the asset providers ("mission/<i>", "track/<LevelType>/<i>") and the
// scenes ("FirstScene", which loads "GameScene"). Bad content is reported once, naming
// file, entry and field, and the game refuses to start on it.
#include <filesystem>
#include <memory>

#include "content/ContentCatalog.h"

namespace salvo {

class Content {
 public:
  // The first scene of the game.
  static constexpr const char* kFirstScene = "FirstScene";

  // The data folder in the source tree (content/data).
  static std::filesystem::path DefaultDataDir();

  // Loads the content of dataDir and registers it. Returns false, with the problem written
  // to the error log, when a file is bad; nothing is registered then.
  static bool Install(const std::filesystem::path& dataDir = DefaultDataDir());

  // The content installed last; null before a successful Install.
  static std::shared_ptr<const ContentCatalog> catalog();
};

}  // namespace salvo
