#pragma once
// Internal to engine/physics: the PhysicsListener components that hear each collider, found
// once instead of at every event. A collider's listeners are the listener components on its
// object and, for a child collider of a body on another object, on the body's object, in
// component order. A collider's set is found again when either object's component list
// changes (`GameObject::componentsVersion`) or the collider is built or taken apart (its body
// may have changed); enabled and listening flags are read at each event, as they change
// freely.
#include <cstdint>
#include <vector>

namespace salvo {
class Collider;
class Component;
class GameObject;
class PhysicsListener;
}  // namespace salvo

namespace salvo::detail {

class ColliderListeners {
 public:
  struct Entry {
    Component* component;
    PhysicsListener* listener;
    std::uint32_t index;  // in its object's component list
  };
  struct Side {
    GameObject* object = nullptr;
    std::uint32_t version = 0;  // the object's componentsVersion when `entries` were found
    std::vector<Entry> entries;
  };
  struct Set {
    Side sides[2];  // the collider's object, then its body's (null when the same or none)
    bool valid = false;
    std::uint64_t hearsEpoch = 0;  // ListenerEpoch when `hears` was worked out (0: not yet)
    unsigned hears = 0;
  };

  // The set of the collider in `slot`, brought up to date.
  Set& Of(int slot, const Collider& collider);
  // The set of `slot` as it is (null when it has none yet).
  const Set* Find(int slot) const {
    return static_cast<std::size_t>(slot) < sets_.size() ? &sets_[static_cast<std::size_t>(slot)]
                                                         : nullptr;
  }
  // The collider in `slot` was built, taken apart or left the world.
  void Invalidate(int slot);
  // Appends the listener components of `object` from component `from` on.
  static void Scan(const GameObject& object, std::uint32_t from, std::vector<Entry>& out);

 private:
  std::vector<Set> sets_;  // by collider slot
};

}  // namespace salvo::detail
