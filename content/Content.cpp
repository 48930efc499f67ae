/*
 * Turns a validated data folder into the shared catalog and connects it to the asset and scene
 * systems. Install checks everything first and returns early on a problem, before any global state
 * is touched, so a catalog installed earlier stays in use. It then defines the layers, registers
 * the prefab builders and adds the providers, which parse a reference such as "mission/3" and wrap
 * the matching catalog entry in a TemplateAsset.
 */
#include "content/Content.h"

#include "game/core/GameLayers.h"

#include <charconv>
#include <string>

#include "content/ContentLoader.h"
#include "content/ContentPrefabs.h"
#include "content/FirstScene.h"
#include "content/GameScene.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/TemplateAsset.h"

namespace salvo {

namespace {
// Replaced whole by each Install; providers hold their own copy, so a load in flight on
// the loader's thread never sees it change.
std::shared_ptr<const ContentCatalog> installed;

// The entry a reference's trailing number names ("mission/3" -> 3); throws for a number
// outside the list, which fails that load with the reason.
const PrefabRef& Entry(const std::vector<PrefabRef>& list, const std::string& reference,
                       std::size_t numberAt) {
  std::size_t index = 0;
  const char* first = reference.data() + numberAt;
  const char* last = reference.data() + reference.size();
  const auto [end, error] = std::from_chars(first, last, index);
  // The whole rest of the reference must be a number: "mission/3x" stops before the end, an empty
  // suffix yields an error, and index 3 needs a list of at least four entries.
  if (error != std::errc() || end != last || index >= list.size())
    throw std::runtime_error("no content entry for '" + reference + "'");
  return list[index];
}
}  // namespace

std::filesystem::path Content::DefaultDataDir() {
  return SALVO_CONTENT_DIR;
}

std::shared_ptr<const ContentCatalog> Content::catalog() {
  return installed;
}

bool Content::Install(const std::filesystem::path& dataDir) {
  auto loaded = std::make_shared<ContentCatalog>();
  if (auto error = ContentLoader::Load(dataDir, *loaded)) {
    LogError("bad content: " + *error);
    return false;
  }
  installed = loaded;
  GameLayers::Define();
  ContentPrefabs::RegisterAll();

  std::shared_ptr<const ContentCatalog> catalog = loaded;
  AssetLoader::RegisterProvider(
      "mission/", [catalog](const std::string& reference, const std::function<void(float)>&) {
        return std::make_shared<TemplateAsset>(
            Entry(catalog->missions, reference, std::string("mission/").size()));
      });
  for (int t = 0; t < ContentCatalog::kLevelTypeCount; ++t) {
    const std::string prefix = "track/" + ToString(static_cast<LevelType>(t)) + "/";
    // The callback below holds this list by reference; the catalog pointer captured next to it
    // keeps the list alive after a later Install replaces the installed one.
    const auto& tracks = catalog->tracks[static_cast<std::size_t>(t)];
    AssetLoader::RegisterProvider(
        prefix, [catalog, &tracks, prefix](const std::string& reference,
                                           const std::function<void(float)>&) {
          return std::make_shared<TemplateAsset>(Entry(tracks, reference, prefix.size()));
        });
  }
  SceneManager::Register(GameScene::kName, GameScene::Build);
  SceneManager::Register(kFirstScene, FirstScene::Build);
  return true;
}

}  // namespace salvo
