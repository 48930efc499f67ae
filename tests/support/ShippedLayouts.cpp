/*
 * Loads the content's catalog and turns its warship and camp entries into named test parameters,
 * registering the prefabs before the load.
 */
#include "tests/support/ShippedLayouts.h"

#include <nlohmann/json.hpp>

#include <cctype>

#include "content/Content.h"
#include "content/ContentCatalog.h"
#include "content/ContentLoader.h"
#include "content/ContentPrefabs.h"

namespace salvo::testing {

void PrintTo(const ShippedLayout& layout, std::ostream* out) {
  *out << layout.name;
}

std::vector<ShippedLayout> ShippedLayouts(bool camps) {
  ContentPrefabs::RegisterAll();
  ContentCatalog catalog;
  // Load returns a value when it fails.
  if (ContentLoader::Load(Content::DefaultDataDir(), catalog).has_value())
    return {};
  std::vector<ShippedLayout> layouts;
  for (const auto* list : {&catalog.battleshipObjects, &catalog.campObjects}) {
    // Warships come first in the list, so stopping here leaves only them.
    if (list == &catalog.campObjects && !camps)
      break;
    for (const PrefabRef& prefab : *list)
      layouts.push_back({(*prefab.params)["name"].get<std::string>(), prefab});
  }
  return layouts;
}

std::string ShippedLayoutName(const ::testing::TestParamInfo<ShippedLayout>& info) {
  std::string name = info.param.name;
  // "Group 2-A" becomes "Group_2_A". The cast matters because isalnum is undefined for negative
  // values.
  for (char& c : name)
    if (std::isalnum(static_cast<unsigned char>(c)) == 0)
      c = '_';
  return name;
}

}  // namespace salvo::testing
