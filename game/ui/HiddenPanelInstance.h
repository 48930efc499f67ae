#pragma once
// The scene's one panel of type T, found even while it is hidden: a panel that starts hidden
// never wakes, so it cannot register itself. The canvas builder may also set it directly.
//   class MapPanel : public Component, public HiddenPanelInstance<MapPanel> { ... };
#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/core/ManagerAccess.h"

namespace salvo {

template <class T>
class HiddenPanelInstance : public ManagerAccess<T> {
 public:
  // Null when the scene has no such panel; Get() (ManagerAccess) asserts instead.
  static T* Find() {
    if (!*instance)
      instance = Ref<T>(Scene::Current().FindObjectOfType<T>(true));
    return instance->get();
  }
  static void SetInstance(T* panel) { instance = Ref<T>(panel); }

 private:
  // Class-wide, so a fresh application run starts without one.
  static inline ClassWide<Ref<T>> instance;
};

}  // namespace salvo
