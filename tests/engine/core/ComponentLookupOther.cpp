// A component class of the same name as one in ComponentLookupTest.cpp, in a namespace of
// this file only: a lookup must tell the two apart.
#include "engine/core/GameObject.h"

namespace salvo::testing {
namespace {
class Probe : public Component {};
}  // namespace

void AddOtherProbe(GameObject* object) {
  object->AddComponent<Probe>();
}
bool HasOtherProbe(const GameObject* object) {
  return object->GetComponent<Probe>() != nullptr;
}
}  // namespace salvo::testing
