/*
 * Carries activity down the object tree and wakes components as their objects become active.
 * SetActive changes only the object's own flag; RefreshActiveInHierarchy combines it with the
 * parent's state, updates the components, then recurses into the children. VisitComponents is the
 * shared walk for lookups, up or down the tree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/time/Scheduler.h"

namespace salvo {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Scene::Current().CreateGameObject(std::move(name), parent);
}

GameObject::GameObject(std::string name) : transform_(this) {
  SetName(std::move(name));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  SALVO_ASSERT(layer >= 0 && layer < 32, "layers are 0..31");
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active)
    return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

// The owner, mask and class id are set and the component is stored before Awake, so Awake can
// already use its object and be found on it. On an inactive or deferred object, Awake is left to a
// later Awaken.
void GameObject::AttachComponent(std::unique_ptr<Component> component, unsigned char updateMask,
                                 int classId) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->updateMask_ = updateMask;
  c->classId_ = classId;
  components_.push_back(std::move(component));
  ++componentsVersion_;
  if (activeInHierarchy_ && !deferAwake_ && !destroyed_) {
    c->awoken_ = true;
    c->Awake();
    c->RefreshLive();
  }
}

// Stops where the combined state is unchanged: a child switched off itself stays inactive under a
// newly active parent, and its subtree is not touched. The new value is stored before recursing
// because children read it.
void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (parent == nullptr || parent->gameObject()->activeInHierarchy_);
  if (now == activeInHierarchy_)
    return;
  activeInHierarchy_ = now;
  if (now) {
    if (!deferAwake_)
      Awaken();
  } else {
    // Index loops: a callback may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      c->RefreshLive();
      // Needed apart from RefreshLive, which returns early for a disabled component that may still
      // own routines.
      Scheduler::StopAllOwnedBy(c);
    }
  }
  for (std::size_t i = 0; i < transform_.children_.size(); ++i) {
    transform_.children_[i]->gameObject_->RefreshActiveInHierarchy();
  }
}

void GameObject::Awaken() {
  // Activity is tested again each round because a callback may deactivate the object; components
  // not reached wait for the next activation.
  for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_)
      continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    c->RefreshLive();
  }
}

// A visit that returns true ends the walk. Going down, an inactive object is skipped with its
// whole subtree unless includeInactive is set.
void GameObject::VisitComponents(bool includeInactive, bool upwards,
                                 const std::function<bool(Component*)>& visit) const {
  if (upwards) {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
      const GameObject* go = t->gameObject();
      if (!includeInactive && !go->activeInHierarchy_)
        continue;
      for (const auto& c : go->components_) {
        if (!c->destroyed_ && visit(c.get()))
          return;
      }
    }
    return;
  }
  // Depth first, this object before its children.
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    if (!includeInactive && !go->activeInHierarchy_)
      continue;
    for (const auto& c : go->components_) {
      if (!c->destroyed_ && visit(c.get()))
        return;
    }
    const auto& children = go->transform_.children_;
    // Pushed in reverse so the first child is popped first: for A and B, all of A's subtree comes
    // before B.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      stack.push_back((*it)->gameObject_);
  }
}

}  // namespace salvo
