/*
 * Keeps a list of the listeners built to receive stay events and an epoch number that changes on
 * construction, destruction and each real listening switch. ContactTracker caches what each
 * collider's listeners hear and recomputes an entry whose epoch differs.
 */
#include "engine/physics/PhysicsListener.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/detail/ContactTracker.h"

namespace salvo {
namespace {
std::vector<PhysicsListener*>& StayListeners() {
  static std::vector<PhysicsListener*> listeners;
  return listeners;
}
// Changes whenever a listener comes or goes.
std::uint64_t listenerEpoch = 1;
}  // namespace

namespace detail {
const std::vector<PhysicsListener*>& TriggerStayListeners() {
  return StayListeners();
}
std::uint64_t ListenerEpoch() {
  return listenerEpoch;
}
}  // namespace detail

PhysicsListener::PhysicsListener(bool receivesTriggerStay, bool receivesCollisions)
    : receivesTriggerStay_(receivesTriggerStay), receivesCollisions_(receivesCollisions) {
  if (receivesTriggerStay_)
    StayListeners().push_back(this);
  ++listenerEpoch;
}

void PhysicsListener::SetListening(bool listening) {
  // Setting the same state again leaves the epoch alone, so cached hearing results stay valid.
  if (listening == listening_)
    return;
  listening_ = listening;
  ++listenerEpoch;
}

PhysicsListener::~PhysicsListener() {
  if (receivesTriggerStay_)
    std::erase(StayListeners(), this);
  ++listenerEpoch;
}

}  // namespace salvo
