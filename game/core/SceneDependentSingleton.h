#pragma once
// Base of a manager that exists once per scene and dies with it. T is the manager itself:
//   class GameManager : public SceneDependentSingleton<GameManager> { ... };
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/core/ManagerAccess.h"

namespace salvo {

template <class T>
class SceneDependentSingleton : public Component, public ManagerAccess<T> {
 public:
  // The scene's manager. When none is stored (or it was destroyed with its scene), the
  // first T in the scene is looked up and stored, so it is found even before its Awake
  // ran. Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static T* Find() {
    if (!*instance)
      instance = Ref<T>(Scene::Current().FindObjectOfType<T>());
    return instance->get();
  }
  static void SetInstance(T* value) { instance = Ref<T>(value); }

  // The first manager of a scene becomes the instance; a later one destroys its whole
  // object. Subclasses with creation work of their own call this first.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (!*instance) {
      instance = Ref<T>(self);
      return;
    }
    if (instance->get() != self && gameObject() != nullptr && !gameObject()->isDestroyed())
      Object::Destroy(gameObject());
  }

 protected:
  // Weak: reads empty once the manager is destroyed. Class-wide so that a fresh
  // application run starts without one.
  static inline ClassWide<Ref<T>> instance;
};

}  // namespace salvo
