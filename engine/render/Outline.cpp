#include "engine/render/Outline.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace salvo {
namespace {
// Enabled outlines sorted by their object, so a renderer finds the one over it with a
// search per ancestor however many outlines a scene holds.
struct Entry {
  const GameObject* object;
  const Outline* outline;
};
std::vector<Entry>& Enabled() {
  static std::vector<Entry> enabled;
  return enabled;
}
bool Before(const Entry& e, const GameObject* object) {
  return std::less<const GameObject*>{}(e.object, object);
}
}  // namespace

void Outline::OnEnable() {
  std::vector<Entry>& enabled = Enabled();
  // After the outlines already on this object, so the first enabled one of them wins.
  const auto at = std::upper_bound(enabled.begin(), enabled.end(), gameObject(),
                                   [](const GameObject* object, const Entry& e) {
                                     return std::less<const GameObject*>{}(object, e.object);
                                   });
  enabled.insert(at, {gameObject(), this});
}

void Outline::OnDisable() {
  std::vector<Entry>& enabled = Enabled();
  std::erase_if(enabled, [this](const Entry& e) { return e.outline == this; });
}

const Outline* Outline::Covering(const GameObject& object) {
  const std::vector<Entry>& enabled = Enabled();
  if (enabled.empty())
    return nullptr;
  const unsigned bit = 1u << object.layer();
  for (const Transform* t = object.transform(); t != nullptr; t = t->parent()) {
    const GameObject* owner = t->gameObject();
    for (auto it = std::lower_bound(enabled.begin(), enabled.end(), owner, Before);
         it != enabled.end() && it->object == owner; ++it) {
      if ((it->outline->layerMask & bit) != 0)
        return it->outline;
    }
  }
  return nullptr;
}

std::size_t Outline::enabledCount() {
  return Enabled().size();
}

void Outline::Reset() {
  Enabled().clear();
}

}  // namespace salvo
