/*
 * Keeps one lazily filled set of listeners per collider slot. Of builds or refreshes a set by
 * comparing stored component versions with the objects' current ones, and Scan does the search.
 * Invalidate only marks a set, so the work waits for the next Of.
 */
#include "engine/physics/detail/ColliderListeners.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"

namespace salvo::detail {

ColliderListeners::Set& ColliderListeners::Of(int slot, const Collider& collider) {
  const std::size_t i = static_cast<std::size_t>(slot);
  if (i >= sets_.size())
    sets_.resize(i + 1);
  Set& set = sets_[i];
  if (!set.valid) {
    set.valid = true;
    set.hearsEpoch = 0;
    set.sides[0].object = collider.gameObject();
    set.sides[1].object = nullptr;
    if (const Rigidbody* rb = collider.attachedRigidbody();
        rb != nullptr && rb->gameObject() != set.sides[0].object)
      set.sides[1].object = rb->gameObject();
    // A side without an object keeps no entries (the slot's last collider may have had one).
    for (Side& side : set.sides) {
      side.entries.clear();
      // One behind the current version, so the loop below sees a mismatch and scans the object in
      // this same call.
      side.version = side.object != nullptr ? side.object->componentsVersion() - 1 : 0;
    }
  }
  for (Side& side : set.sides) {
    if (side.object == nullptr || side.version == side.object->componentsVersion())
      continue;
    side.version = side.object->componentsVersion();
    side.entries.clear();
    Scan(*side.object, 0, side.entries);
    // The cached answer was worked out from the old entries, so it goes with them.
    set.hearsEpoch = 0;
  }
  return set;
}

void ColliderListeners::Invalidate(int slot) {
  const std::size_t i = static_cast<std::size_t>(slot);
  if (i < sets_.size()) {
    sets_[i].valid = false;
    sets_[i].hearsEpoch = 0;
  }
}

void ColliderListeners::Scan(const GameObject& object, std::uint32_t from,
                             std::vector<Entry>& out) {
  const auto& components = object.components();
  const detail::TypeKey key = detail::KeyOf<PhysicsListener>();
  for (std::size_t i = from; i < components.size(); ++i) {
    Component* component = components[i].get();
    // A static_cast from void* adjusts no address, so CastComponent has to return the
    // PhysicsListener part itself, not the start of the component.
    if (void* listener = CastComponent(component, key))
      out.push_back(
          {component, static_cast<PhysicsListener*>(listener), static_cast<std::uint32_t>(i)});
  }
}

}  // namespace salvo::detail
