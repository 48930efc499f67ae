/*
 * Looks names up through a map into an insertion-ordered list; entries are appended or overwritten
 * but never removed, so each stored position stays valid.
 */
#include "game/services/SubPoolDict.h"

#include <stdexcept>

namespace salvo {

GameObject* SubPoolDict::At(const std::string& name) const {
  const auto found = index_.find(name);
  if (found == index_.end())
    throw std::out_of_range("no pool named '" + name + "'");
  return entries_[found->second].second.get();
}

void SubPoolDict::Set(const std::string& name, GameObject* holder) {
  // The size is read before the append, so a new name gets the slot it is about to fill.
  const auto [found, added] = index_.try_emplace(name, entries_.size());
  if (added)
    entries_.emplace_back(name, Ref<GameObject>(holder));
  else
    entries_[found->second].second = Ref<GameObject>(holder);
}

}  // namespace salvo
