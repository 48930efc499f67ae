/*
 * Reduces the state of a run to one 64-bit number by feeding raw bytes into a running hash.
 * OfScene covers the transforms and the game clock; Compute starts with the same walk and adds
 * further clocks, counters and the preferences file. The order of the Mix calls is part of the
 * result, so moving, adding or dropping one changes the values.
 */
#include "app/StateHash.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/LevelManager.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/Playerstats.h"

namespace salvo {

namespace {
class Fnv1a {
 public:
  void Mix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
      h_ = (h_ ^ bytes[i]) * 1099511628211ull;
  }
  // Hashes the bytes as they lie in memory, so T should have no padding and no pointers; 0.0 and
  // -0.0 hash differently.
  template <typename T>
  void Mix(const T& value) {
    Mix(&value, sizeof value);
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 1469598103934665603ull;
};

// Walks depth first with its own stack. Siblings are pushed in reverse, so of A and B, A is popped
// first, followed by its children.
void MixScene(Fnv1a& h) {
  std::vector<const Transform*> stack(Scene::Current().rootTransforms().rbegin(),
                                      Scene::Current().rootTransforms().rend());
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    h.Mix(t->position());
    h.Mix(t->rotation());
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it)
      stack.push_back(*it);
  }
  h.Mix(Time::time());
}
}  // namespace

std::uint64_t StateHash::OfScene() {
  Fnv1a h;
  MixScene(h);
  return h.value();
}

std::uint64_t StateHash::Compute(const std::filesystem::path& dataDir) {
  Fnv1a h;
  MixScene(h);
  h.Mix(Time::unscaledTime());
  h.Mix(Time::frameCount());
  h.Mix(MoneyManager::money());
  if (const Playerstats* stats = Playerstats::Find()) {
    h.Mix(stats->missile);
    h.Mix(stats->rewards);
    h.Mix(stats->kills);
  }
  if (const MissionManager* missions = MissionManager::Find())
    h.Mix(missions->currentMissionIndex);
  if (LevelManager::Find() != nullptr)
    h.Mix(LevelManager::GetLevelID());
  // Has to run before the file is read, or the hash would miss preferences not yet written.
  Prefs::Save();
  std::ifstream file(dataDir / "prefs.json", std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  h.Mix(stored.data(), stored.size());
  return h.value();
}

}  // namespace salvo
