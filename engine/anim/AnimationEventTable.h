#pragma once
// Named operations that animation events and timeline signals call. A component exposes
// an operation under the event's name (the name the clip or timeline uses, e.g.
// "OnAnimationShoot"):
//
//   animator->events().AddListener("OnAnimationShoot", this,
//   &SoldierAnimatorCompanion::OnAnimationShoot);
//
// Several listeners may share a name; they run in order of addition. An event nobody
// listens to is reported once per name and table (a content error, as a misspelt event).
#include <map>
#include <string>

#include "engine/core/Event.h"

namespace salvo {

class AnimationEventTable {
 public:
  template <class C>
  void AddListener(const std::string& name, C* object, void (C::*method)()) {
    table_[name].AddListener(object, method);
  }
  template <class C>
  void RemoveListener(const std::string& name, C* object, void (C::*method)()) {
    if (auto it = table_.find(name); it != table_.end())
      it->second.RemoveListener(object, method);
  }
  // A callable under `key` (any address naming the listener, such as its owner).
  void AddListener(const std::string& name, std::function<void()> callback,
                   const void* key = nullptr);
  void RemoveListener(const std::string& name, const void* key);

  // Calls the listeners of `name`. `owner` names the object raising it in the report of
  // an event without listeners.
  void Raise(const std::string& name, const std::string& owner);

 private:
  std::map<std::string, Event<>> table_;
};

}  // namespace salvo
