#include "game/ships/SinkingSection.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/ships/BattleshipArea.h"
#include "game/ships/ShipGroupConnectivity.h"

namespace salvo {

SinkingSection::SinkingSection(BattleshipArea& area, std::vector<Ref<Rigidbody>> fragments)
    : area_(&area), fragments_(std::move(fragments)) {}

Transform* SinkingSection::StandIn() {
  if (!standIn_ && area_) {
    const Transform* area = area_->transform();
    GameObject* standIn = GameObject::Create(area_->gameObject()->name() + " (parked)");
    Transform* t = standIn->transform();
    t->SetParent(area->parent(), false);
    t->SetLocalPositionAndRotation(area->localPosition(), area->localRotation());
    t->SetLocalScale(area->localScale());
    standIn_ = Ref<Transform>(t);
  }
  return standIn_.get();
}

bool SinkingSection::Park(int count) {
  for (; count > 0 && parkedUpTo_ < fragments_.size(); --count) {
    Rigidbody* body = fragments_[parkedUpTo_++].get();
    if (body == nullptr)
      continue;
    Transform* fragment = body->transform();
    for (Transform* child : fragment->children())
      Object::Destroy(child->gameObject());
    // The section's fragments leave the neighbour graph: with no listener listening on
    // them, the physics tracks none of their contacts while the section sinks. The node is
    // silenced, not destroyed: every listener that goes makes the physics work out again
    // who hears each collider it tests, and a section a slice a frame made that every step.
    if (auto* node = fragment->gameObject()->GetComponent<ShipGroupConnectivity>())
      node->SetListening(false);
    if (fragment->parent() == nullptr)
      continue;  // broken off and detached: it keeps its own body
    const bool direct = area_ && fragment->parent() == area_->transform();
    joining_.push_back({Ref<Transform>(fragment), direct});
    if (direct)
      fragment->SetParent(StandIn(), false);
  }
  return parkedUpTo_ == fragments_.size();
}

void SinkingSection::AddBody() {
  if (!area_ || area_->GetComponent<Rigidbody>() != nullptr)
    return;
  auto* section = area_->gameObject()->AddComponent<Rigidbody>();
  section->SetIsKinematic(true);
  section->SetUseGravity(false);
  // Loose fragments fall through the wreck: each one near a section of a thousand colliders
  // cost a pass over all of them every step.
  section->SetCollisionGroup(ShipGroupConnectivity::kLooseFragmentGroup);
}

bool SinkingSection::Join(int count) {
  for (; count > 0 && joinedUpTo_ < joining_.size(); --count) {
    const Joining& joining = joining_[joinedUpTo_++];
    Transform* fragment = joining.fragment.get();
    if (fragment == nullptr)
      continue;
    if (joining.parked && area_)
      fragment->SetParent(area_->transform(), false);
    if (auto* body = fragment->gameObject()->GetComponent<Rigidbody>())
      Object::Destroy(body);
  }
  const bool done = joinedUpTo_ == joining_.size();
  if (done && standIn_)
    Object::Destroy(standIn_->gameObject());
  return done;
}

void SinkingSection::Finish() {
  Park(leftToPark());
  AddBody();
  Join(leftToJoin());
}

void SinkingSection::DestroyParked() {
  if (standIn_ && !standIn_->gameObject()->isDestroyed())
    Object::Destroy(standIn_->gameObject());
  joinedUpTo_ = joining_.size();
}

}  // namespace salvo
