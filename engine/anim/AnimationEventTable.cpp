/*
 * Maps event names to listener lists: adding creates the entry, removing ignores an unknown name,
 * and raising calls the entry's listeners or logs a warning when the name has no entry.
 */
#include "engine/anim/AnimationEventTable.h"

#include "engine/core/Log.h"

namespace salvo {

void AnimationEventTable::AddListener(const std::string& name, std::function<void()> callback,
                                      const void* key) {
  table_[name].AddListener(std::move(callback), key);
}

void AnimationEventTable::RemoveListener(const std::string& name, const void* key) {
  if (auto it = table_.find(name); it != table_.end())
    it->second.RemoveListener(key);
}

void AnimationEventTable::Raise(const std::string& name, const std::string& owner) {
  auto it = table_.find(name);
  if (it == table_.end()) {
    // An empty entry marks the name as reported.
    table_.emplace(name, Event<>());
    LogWarning("animation event '" + name + "' on '" + owner + "' has no listener");
    return;
  }
  // An entry without listeners also comes here, so it logs no further warning.
  it->second.Invoke();
}

}  // namespace salvo
