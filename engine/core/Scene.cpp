/*
 * Owns the game objects and drives their components through waking, starting, updating, timers and
 * destruction. New objects are appended to objects_, and a component is called in an update pass
 * only after RunStarts has started it. Work requested during a frame is mostly queued as Refs, so
 * a target that dies first simply reads as null. Destruction runs callbacks first, then removes
 * raw pointers from the update lists, and only then frees memory; that order must be kept.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {
std::unique_ptr<Scene>& CurrentScene() {
  static std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  return scene;
}

// Pre-order list of an object and its descendants.
void Collect(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (Transform* child : object->transform()->children())
    Collect(child->gameObject(), out);
}
}  // namespace

Scene& Scene::Current() {
  return *CurrentScene();
}

void Scene::ResetCurrent() {
  // Clearing runs while the old scene is still the current one, so OnDisable and OnDestroy
  // callbacks that ask for Scene::Current() reach the scene they belong to.
  if (CurrentScene())
    CurrentScene()->Clear();
  CurrentScene() = std::make_unique<Scene>();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* object = owned.get();
  // The size before the push is the slot the object is about to take. DestroyNow empties that slot
  // by this index, so it must always match the position in objects_.
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  ++liveObjects_;
  roots_.push_back(object->transform());
  if (buildDepth_ > 0) {
    object->deferAwake_ = true;
    pendingAwake_.push_back(object);
  }
  if (parent != nullptr)
    object->transform()->SetParent(parent, false);
  return object;
}

void Scene::EndBuild() {
  SALVO_ASSERT(buildDepth_ > 0, "EndBuild without BeginBuild");
  // Builds nest, and only the outermost one wakes anything: with two open, the first EndBuild goes
  // from 2 to 1 and returns, the second reaches 0 and continues.
  if (--buildDepth_ > 0)
    return;
  std::vector<Ref<GameObject>> pending;
  // Taking the list away first lets an Awake run a build of its own, which fills and empties
  // pendingAwake_ without disturbing this loop.
  pending.swap(pendingAwake_);
  // Deferral is lifted for the whole batch before the first Awaken, so no object still counts as
  // deferred while another one's Awake runs.
  for (const Ref<GameObject>& ref : pending) {
    if (GameObject* object = ref.get())
      object->deferAwake_ = false;
  }
  for (const Ref<GameObject>& ref : pending) {
    // Resolved again for each object, because an earlier Awake may have deactivated or destroyed
    // it.
    GameObject* object = ref.get();
    if (object != nullptr && object->activeInHierarchy_ && !object->destroyed_)
      object->Awaken();
  }
}

void Scene::Destroy(Object* object, float delay) {
  if (object == nullptr)
    return;
  SALVO_ASSERT(dynamic_cast<Transform*>(object) == nullptr,
               "destroy the game object, not its transform");
  if (delay > 0.f) {
    Timer timer;
    timer.destroyTarget = object;
    timer.due = Time::time() + static_cast<double>(delay);
    timers_.push_back(std::move(timer));
    return;
  }
  destroyQueue_.push_back(object);
}

void Scene::DontDestroyOnLoad(GameObject* object) {
  // The flag goes on the root because UnloadForSceneLoad looks only at roots; a flag on a child
  // would have no effect there.
  if (object != nullptr)
    object->transform()->root()->gameObject()->survivesSceneLoad_ = true;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object && object->activeInHierarchy_ && !object->destroyed_ && object->name() == name) {
      return object.get();
    }
  }
  return nullptr;
}

void Scene::VisitAll(bool includeInactive, const std::function<bool(Component*)>& visit) const {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const GameObject* object = objects_[i].get();
    if (object == nullptr || object->destroyed_)
      continue;
    if (!includeInactive && !object->activeInHierarchy_)
      continue;
    for (const auto& c : object->components_) {
      if (!c->destroyed_ && visit(c.get()))
        return;
    }
  }
}

void Scene::Register(Component* component) {
  // A component joins one list per bit in its mask: Update and LateUpdate give 1 + 4 = 5, so it
  // enters updates_ and lateUpdates_. The lists hold raw pointers, so CompactLists must run before
  // a component is freed.
  component->registered_ = true;
  if (component->updateMask_ & GameObject::kUpdate)
    updates_.push_back(component);
  if (component->updateMask_ & GameObject::kFixedUpdate)
    fixedUpdates_.push_back(component);
  if (component->updateMask_ & GameObject::kLateUpdate)
    lateUpdates_.push_back(component);
}

void Scene::QueueStart(Component* component) {
  component->startQueued_ = true;
  pendingStarts_.push_back(component);
}

// --- frame stages ---

void Scene::RunStarts() {
  // The size is read again on each step, so a component queued by another's Start is started in
  // this same pass.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].get();
    if (c == nullptr)
      continue;
    c->startQueued_ = false;
    // A component that is not live now loses its place in the queue and must be queued again to
    // get its Start.
    if (c->live_ && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
  pendingStarts_.clear();
}

void Scene::RunList(const std::vector<Component*>& list, void (Component::*call)()) {
  // Components registered during the pass wait for the next frame (they need Start).
  const std::size_t count = list.size();
  // Indexing survives a list that grows during a call. The list must not shrink during the pass,
  // which holds for Destroy because it only queues.
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c->live_ && c->started_)
      (c->*call)();
  }
}

void Scene::RunFixedUpdates() {
  RunList(fixedUpdates_, &Component::FixedUpdate);
}
void Scene::RunUpdates() {
  RunList(updates_, &Component::Update);
}
void Scene::RunLateUpdates() {
  RunList(lateUpdates_, &Component::LateUpdate);
}

// --- timers ---

void Scene::AddTimer(Timer timer) {
  timers_.push_back(std::move(timer));
}

void Scene::CancelTimers(const Component* owner, const std::string* name) {
  for (Timer& t : timers_) {
    // Timers are only marked here, since the call may come from a callback inside RunTimers, which
    // is still indexing the vector. A null name matches every timer of the owner.
    if (t.owner.get() == owner && (name == nullptr || t.name == *name))
      t.cancelled = true;
  }
}

bool Scene::HasTimer(const Component* owner, const std::string* name) const {
  for (const Timer& t : timers_) {
    if (!t.cancelled && t.owner.get() == owner && (name == nullptr || t.name == *name))
      return true;
  }
  return false;
}

void Scene::RunTimers() {
  const double now = Time::time();
  // Timers added by callbacks lie beyond this count and wait for the next call, even when already
  // due.
  const std::size_t count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (timers_[i].cancelled || timers_[i].due > now)
      continue;
    // A timer without a function is a delayed destroy. It moves to the destroy queue, and if its
    // target has already died, Destroy ignores the null.
    if (timers_[i].destroyTarget.get() != nullptr || timers_[i].fn == nullptr) {
      timers_[i].cancelled = true;
      Destroy(timers_[i].destroyTarget.get());
      continue;
    }
    if (timers_[i].owner.get() == nullptr) {
      timers_[i].cancelled = true;
      continue;
    }
    if (timers_[i].period >= 0.f) {
      // At least one frame between repeats, whatever the period.
      timers_[i].due = std::max(timers_[i].due + timers_[i].period, now + 1e-9);
    } else {
      timers_[i].cancelled = true;
    }
    std::function<void()> fn = timers_[i].fn;  // the call may add timers
    fn();
  }
  // Also removes timers that are not due yet but whose owner or target has died.
  std::erase_if(timers_, [](const Timer& t) {
    return t.cancelled || (t.fn != nullptr && t.owner.get() == nullptr) ||
           (t.fn == nullptr && t.destroyTarget.get() == nullptr);
  });
}

// --- destruction ---

void Scene::FlushDestroys() {
  // Loops because OnDisable and OnDestroy may queue more objects, which then go in the same flush.
  // An object queued twice, or already freed with its parent, resolves to null.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(destroyQueue_);
    for (const Ref<Object>& ref : batch) {
      Object* object = ref.get();
      if (object == nullptr)
        continue;
      if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyNow(go);
      } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyNow(c);
      }
    }
  }
  CompactLists();
}

void Scene::DestroyNow(GameObject* object) {
  std::vector<GameObject*> doomed;
  Collect(object, doomed);
  // The whole tree is marked before any callback runs, so Find, VisitAll and the update passes'
  // compaction treat all of it as gone.
  for (GameObject* go : doomed)
    go->destroyed_ = true;
  // Disable everything first, then tell every component it is destroyed.
  for (GameObject* go : doomed) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      c->destroyed_ = true;
      if (c->live_) {
        // Cleared before the call so that OnDisable cannot run a second time for this component.
        c->live_ = false;
        c->OnDisable();
      }
      Scheduler::StopAllOwnedBy(c);
    }
  }
  for (GameObject* go : doomed) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->awoken_) {
        c->awoken_ = false;  // OnDestroy runs once
        c->OnDestroy();
      }
      // Stopped a second time because OnDestroy may have started new scheduled work for this
      // component.
      Scheduler::StopAllOwnedBy(c);
    }
  }
  object->transform()->DetachFromParent();
  listsDirty_ = true;
  // Must come before the objects are freed, since the compaction reads destroyed_ through the raw
  // pointers. It may also renumber sceneIndex_, which the loop below reads afterwards.
  CompactLists();
  // Pre-order reversed frees descendants before their ancestors.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    objects_[(*it)->sceneIndex_].reset();
    --liveObjects_;
  }
}

void Scene::DestroyNow(Component* component) {
  component->destroyed_ = true;
  if (component->live_) {
    component->live_ = false;
    component->OnDisable();
  }
  Scheduler::StopAllOwnedBy(component);
  if (component->awoken_) {
    component->awoken_ = false;
    component->OnDestroy();
  }
  Scheduler::StopAllOwnedBy(component);
  listsDirty_ = true;
  CompactLists();
  GameObject* owner = component->gameObject_;
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(),
                         [component](const auto& c) { return c.get() == component; });
  if (it != list.end()) {
    list.erase(it);
    // Tells code that caches this object's components that the list has changed.
    ++owner->componentsVersion_;
  }
}

void Scene::CompactLists() {
  if (!listsDirty_)
    return;
  listsDirty_ = false;
  auto gone = [](Component* c) { return c->destroyed_; };
  std::erase_if(updates_, gone);
  std::erase_if(fixedUpdates_, gone);
  std::erase_if(lateUpdates_, gone);
  // Object slots left empty are squeezed out, keeping creation order.
  if (objects_.size() > 64 && liveObjects_ < objects_.size() / 2) {
    std::erase_if(objects_, [](const auto& o) { return o == nullptr; });
    for (std::size_t i = 0; i < objects_.size(); ++i)
      objects_[i]->sceneIndex_ = i;
  }
}

// --- application events ---

void Scene::BroadcastApplicationPause(bool paused) {
  VisitAll(false, [paused](Component* c) {
    if (c->live_)
      c->OnApplicationPause(paused);
    return false;
  });
}

void Scene::BroadcastApplicationQuit() {
  VisitAll(false, [](Component* c) {
    if (c->live_)
      c->OnApplicationQuit();
    return false;
  });
}

// --- unloading ---

void Scene::UnloadForSceneLoad() {
  // A copy, because destroying roots runs callbacks, and any object they create is appended to
  // roots_.
  const std::vector<Transform*> roots = roots_;
  for (Transform* root : roots) {
    GameObject* go = root->gameObject();
    if (!go->survivesSceneLoad_)
      DestroyNow(go);
  }
  // Whatever was queued for destruction in the old scene is gone already or survives.
  CompactLists();
}

void Scene::Clear() {
  const std::vector<Transform*> roots = roots_;
  for (Transform* root : roots)
    DestroyNow(root->gameObject());
  // Emptied after the destruction, so requests made by the last callbacks are dropped too.
  destroyQueue_.clear();
  timers_.clear();
  pendingStarts_.clear();
  pendingAwake_.clear();
}

}  // namespace salvo
