#pragma once
// A named object in the scene with a transform, a tag, a layer, an active flag and its
// components. Scenes own game objects; a game object owns its transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace salvo {

struct PrefabRef;

class GameObject final : public Object {
 public:
  // Creates an active object in the current scene, under `parent` when given.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  explicit GameObject(std::string name);
  ~GameObject() override;

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  // Layer index 0..31 (see Layers for names).
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Adds a component. Its Awake (and OnEnable) run now if the object is active, unless it
  // is being built by a prefab or scene builder, whose objects wake together at the end.
  // Lifecycle overrides must be public so the scene can tell which ones a class has.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), UpdateMaskOf<T>(), detail::TypeIdOf<T>());
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    const detail::TypeKey key = detail::KeyOf<T>();
    for (const auto& c : components_) {
      if (void* t = detail::CastComponent(c.get(), key); t != nullptr && !c->destroyed_)
        return static_cast<T*>(t);
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    const detail::TypeKey key = detail::KeyOf<T>();
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (void* t = detail::CastComponent(c.get(), key); t != nullptr && !c->destroyed_)
        found.push_back(static_cast<T*>(t));
    }
    return found;
  }
  // Searches this object, then its descendants depth first; inactive objects only when
  // asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    const detail::TypeKey key = detail::KeyOf<T>();
    void* found = nullptr;
    VisitComponents(includeInactive, false, [&found, key](Component* c) {
      found = detail::CastComponent(c, key);
      return found != nullptr;
    });
    return static_cast<T*>(found);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    const detail::TypeKey key = detail::KeyOf<T>();
    std::vector<T*> found;
    VisitComponents(includeInactive, false, [&found, key](Component* c) {
      if (void* t = detail::CastComponent(c, key))
        found.push_back(static_cast<T*>(t));
      return false;
    });
    return found;
  }
  // Searches this object, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    const detail::TypeKey key = detail::KeyOf<T>();
    void* found = nullptr;
    VisitComponents(includeInactive, true, [&found, key](Component* c) {
      found = detail::CastComponent(c, key);
      return found != nullptr;
    });
    return static_cast<T*>(found);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The prefab that built this object (null when it was not the root of a prefab build).
  const PrefabRef* prefab() const { return prefab_.get(); }
  bool isDestroyed() const { return destroyed_; }
  // Changes whenever a component is added to or taken out of the list (systems that cache
  // what an object holds, such as physics' listeners, compare it).
  std::uint32_t componentsVersion() const { return componentsVersion_; }

 private:
  friend class Component;
  friend class Transform;
  friend class Scene;
  friend class Prefabs;

  enum : unsigned char { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
  template <class T>
  static constexpr unsigned char UpdateMaskOf() {
    return (std::is_same_v<decltype(&T::Update), void (Component::*)()> ? 0 : kUpdate) |
           (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()> ? 0 : kFixedUpdate) |
           (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()> ? 0 : kLateUpdate);
  }

  void AttachComponent(std::unique_ptr<Component> component, unsigned char updateMask, int classId);
  // Visits components of this object and its descendants (or ancestors) until `visit`
  // returns true.
  void VisitComponents(bool includeInactive, bool upwards,
                       const std::function<bool(Component*)>& visit) const;
  void RefreshActiveInHierarchy();
  void Awaken();

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool deferAwake_ = false;  // built inside a builder scope that has not ended yet
  bool destroyed_ = false;   // destruction requested
  bool survivesSceneLoad_ = false;
  std::size_t sceneIndex_ = 0;
  std::uint32_t componentsVersion_ = 0;
  std::shared_ptr<const PrefabRef> prefab_;
};

}  // namespace salvo

namespace salvo {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
}  // namespace salvo
