#pragma once
// The prefab builders of the content: a mission ("content/mission"), a track
// ("content/track"), a warship target ("content/target") and a camp ("content/camp"), each
// built from the validated entry of its data file, and the placeholder copies of the pools
// ("fx/explosion", "fx/gold").
#include <string>

namespace salvo {

class ContentPrefabs {
 public:
  static void RegisterAll();
  // Whether RegisterAll registers a builder of this name (the data files are checked
  // against it before anything is registered).
  static bool Builds(const std::string& name);
};

}  // namespace salvo
