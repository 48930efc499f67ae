#pragma once
// The world of game objects of one application run, and the per-frame calls into their
// components. There is one scene at a time; loading a scene (SceneManager) destroys every
// object not marked to survive scene loads and builds the new scene's objects.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace salvo {

class Scene {
 public:
  static Scene& Current();

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Deferred to the end of the frame, or after `delay` game seconds.
  void Destroy(Object* object, float delay = 0.f);
  // Marks the root of `object` to survive scene loads.
  void DontDestroyOnLoad(GameObject* object);

  // First component of type T, in creation order, on an active object (or any object).
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    VisitAll(includeInactive, [&found](Component* c) {
      found = dynamic_cast<T*>(c);
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitAll(includeInactive, [&found](Component* c) {
      if (auto* t = dynamic_cast<T*>(c))
        found.push_back(t);
      return false;
    });
    return found;
  }
  // First active object with this name.
  GameObject* Find(std::string_view name) const;

  const std::vector<Transform*>& rootTransforms() const { return roots_; }
  std::size_t objectCount() const { return liveObjects_; }

  // Objects created between BeginBuild and the matching EndBuild wake together at the
  // end (every Awake of a build before any Start), after the builder set their fields.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  class BuildScope {
   public:
    BuildScope() { Scene::Current().BeginBuild(); }
    ~BuildScope() { Scene::Current().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
  };

  // --- frame stages, called by the frame loop ---
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  // Named invokes and delayed destroys that are due.
  void RunTimers();
  // Destroys what was destroyed during the frame.
  void FlushDestroys();

  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();

  // Destroys every object that does not survive scene loads (now, not deferred).
  void UnloadForSceneLoad();
  // Destroys every object: the end of an application run.
  void Clear();
  // Starts a fresh, empty scene (a new application run).
  static void ResetCurrent();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct Timer {
    Ref<Component> owner;       // named invoke
    Ref<Object> destroyTarget;  // delayed destroy
    std::string name;
    std::function<void()> fn;
    double due = 0.0;
    float period = -1.f;
    bool cancelled = false;
  };

  void RunList(const std::vector<Component*>& list, void (Component::*call)());
  void VisitAll(bool includeInactive, const std::function<bool(Component*)>& visit) const;
  void Register(Component* component);
  void QueueStart(Component* component);
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);
  void AddTimer(Timer timer);
  void CancelTimers(const Component* owner, const std::string* name);
  bool HasTimer(const Component* owner, const std::string* name) const;
  void CompactLists();

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null when gone
  std::size_t liveObjects_ = 0;
  std::vector<Transform*> roots_;
  std::vector<Component*> updates_;
  std::vector<Component*> fixedUpdates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<GameObject>> pendingAwake_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Timer> timers_;
  int buildDepth_ = 0;
  bool listsDirty_ = false;
};

}  // namespace salvo
