#include "engine/physics/PhysicsListener.h"

#include <algorithm>
#include <vector>

#include "engine/physics/detail/ContactTracker.h"

namespace salvo {
namespace {
std::vector<PhysicsListener*>& StayListeners() {
  static std::vector<PhysicsListener*> listeners;
  return listeners;
}
}  // namespace

namespace detail {
const std::vector<PhysicsListener*>& TriggerStayListeners() {
  return StayListeners();
}
}  // namespace detail

PhysicsListener::PhysicsListener(bool receivesTriggerStay)
    : receivesTriggerStay_(receivesTriggerStay) {
  if (receivesTriggerStay_)
    StayListeners().push_back(this);
}

PhysicsListener::~PhysicsListener() {
  if (receivesTriggerStay_)
    std::erase(StayListeners(), this);
}

}  // namespace salvo
