#pragma once
// Pool names to their holder objects, kept in the order the pools were made (the order
// FillAllPools and the set-up walk them in).
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace salvo {

class SubPoolDict {
 public:
  using Entry = std::pair<std::string, Ref<GameObject>>;

  bool ContainsKey(const std::string& name) const { return index_.contains(name); }
  // The holder of `name`; throws std::out_of_range naming the pool when there is none.
  GameObject* At(const std::string& name) const;
  // Adds a pool, or replaces the holder of one that exists (keeping its place).
  void Set(const std::string& name, GameObject* holder);
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace salvo
