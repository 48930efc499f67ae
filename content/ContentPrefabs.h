#pragma once
// The prefab builders of the content: a mission ("content/mission"), a track
// ("content/track") and a strike target ("content/target"), each built from the validated
// entry of its data file.
namespace salvo {

class ContentPrefabs {
 public:
  static void RegisterAll();
};

}  // namespace salvo
