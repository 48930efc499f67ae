#pragma once
// Base of every behaviour attached to a game object.
//
// Lifecycle: Awake once, when the object is first active in the hierarchy (enabled or
// not); OnEnable each time the component becomes enabled and active; Start once, before
// its first Update; OnDisable; OnDestroy once. Update, FixedUpdate and LateUpdate are only
// called for classes that override them. Deactivating the object stops the component's
// routines; disabling the component does not. Named invokes keep running while inactive.
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace salvo {

class GameObject;
class Transform;
class Component;

namespace detail {
// Lookups by type without a dynamic_cast each time. Every type a lookup names, and every
// component class, gets a small id once (the same in every library: types are matched by
// their type_info). Whether a component class is a T, and where the T sits in it, is found
// by one dynamic_cast the first time it is asked, then read from a table.
int RegisterTypeId(const std::type_info& type);
template <class T>
int TypeIdOf() {
  static const int id = RegisterTypeId(typeid(T));
  return id;
}
using CastFn = void* (*)(Component*);
template <class T>
void* DynamicCastTo(Component* component) {
  return dynamic_cast<T*>(component);
}
struct TypeKey {
  int id;
  CastFn cast;
};
template <class T>
TypeKey KeyOf() {
  return TypeKey{TypeIdOf<T>(), &DynamicCastTo<std::remove_cv_t<T>>};
}
// The T in `component` (key: KeyOf<T>()), or null when it is none. Main thread only, like the
// scene.
void* CastComponent(Component* component, TypeKey key);
}  // namespace detail

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  // --- lifecycle hooks ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // Window minimised or focus lost (true) and back (false); a phone going to the
  // background and returning.
  virtual void OnApplicationPause(bool /*paused*/) {}

  // --- routines ---
  // Starts a routine owned by this component; its first step runs now. Starting one on an
  // inactive object is an error (logged) and returns a handle that is not running.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine coroutine);
  void StopAllCoroutines();

  // --- named invokes (game time) ---
  template <class C>
  void Invoke(std::string name, void (C::*method)(), float delay) {
    InvokeImpl(
        std::move(name), [this, method] { (static_cast<C*>(this)->*method)(); }, delay, -1.f);
  }
  template <class C>
  void InvokeRepeating(std::string name, void (C::*method)(), float delay, float period) {
    InvokeImpl(
        std::move(name), [this, method] { (static_cast<C*>(this)->*method)(); }, delay, period);
  }
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Shortcuts to the game object's lookups (see GameObject).
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  bool CompareTag(const std::string& tag) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend void* detail::CastComponent(Component*, detail::TypeKey);

  void InvokeImpl(std::string name, std::function<void()> fn, float delay, float period);
  // Brings OnEnable/OnDisable in line with the enabled flag and the object's state.
  void RefreshLive();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable has run without a matching OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool registered_ = false;  // in the scene's update lists
  unsigned char updateMask_ = 0;
  int classId_ = -1;  // detail::TypeIdOf of the class it was added as
};

}  // namespace salvo

// The template members above are defined with GameObject.
#include "engine/core/GameObject.h"
