#pragma once
// Base of a manager that lives for the whole application run (money, settings, audio).
// Every gameplay scene carries a copy; the first one survives scene loads and the copies
// arriving with later loads destroy themselves.
//   class MoneyManager : public SceneIndependentSingleton<MoneyManager> { ... };
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/core/ManagerAccess.h"

namespace salvo {

template <class T>
class SceneIndependentSingleton : public Component, public ManagerAccess<T> {
 public:
  // The surviving manager; when none is stored, the first T in the scene is looked up and
  // stored. Null when there is none; Get() (ManagerAccess) asserts instead.
  static T* Find() {
    if (!*instance)
      instance = Ref<T>(Scene::Current().FindObjectOfType<T>());
    return instance->get();
  }

  // Set on a copy that destroys itself; subclasses test it right after calling Awake and
  // skip their own creation work (a copy must not load stored state again).
  bool willDestroy = false;

  // The first manager becomes the instance and survives scene loads; a later copy destroys
  // its object. A manager found by Find before its Awake stays as it is: it is not
  // marked to survive scene loads.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (!*instance) {
      instance = Ref<T>(self);
      Scene::Current().DontDestroyOnLoad(gameObject());
      return;
    }
    if (instance->get() != self) {
      Object::Destroy(gameObject());
      willDestroy = true;
    }
  }

 protected:
  // Weak, and class-wide so that a fresh application run starts without one.
  static inline ClassWide<Ref<T>> instance;
};

}  // namespace salvo
