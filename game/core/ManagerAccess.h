#pragma once
// The one way to reach a manager. Every manager offers two class-wide accessors:
//   X::Find()  the manager, or null: for callers to whom a scene without X is a valid state
//              (the partial scenes of docs/game.md, "Missing managers").
//   X::Get()   the manager, for callers that cannot work without it. A missing one is a
//              wiring mistake and stops the program naming the manager.
// T supplies Find(); this base adds Get() on top of it:
//   class PlayerShooter : public Component, public ManagerAccess<PlayerShooter> {
//     static PlayerShooter* Find() { return instance->get(); }
//   };
#include "engine/core/Assert.h"

namespace salvo {

template <class T>
class ManagerAccess {
 public:
  static T& Get() {
    T* manager = T::Find();
    // The function's name carries the manager's type, so the message names it.
    SALVO_ASSERT(manager != nullptr, __PRETTY_FUNCTION__);
    return *manager;
  }
};

}  // namespace salvo
