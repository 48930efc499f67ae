/*
 * Looks up a builder by name, runs it inside a build scope and records the PrefabRef on the root
 * it returns. The other Instantiate overloads wrap that one and open a scope of their own when
 * they must adjust the root before it wakes. Copying relies on the recorded reference, since it
 * runs the builder again.
 */
#include "engine/core/Prefab.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace salvo {
namespace {
std::map<std::string, PrefabBuilder, std::less<>>& Builders() {
  // Created on first use, so Register also works from static initialisers in other source files.
  static std::map<std::string, PrefabBuilder, std::less<>> builders;
  return builders;
}
const nlohmann::json& NoParams() {
  static const nlohmann::json none;
  return none;
}
}  // namespace

void Prefabs::Register(const std::string& name, PrefabBuilder builder) {
  // Registering a name again replaces its builder.
  Builders()[name] = std::move(builder);
}

bool Prefabs::Has(const std::string& name) {
  return Builders().count(name) != 0;
}

GameObject* Prefabs::Instantiate(const PrefabRef& prefab, Transform* parent) {
  auto found = Builders().find(prefab.name);
  if (found == Builders().end()) {
    LogError("unknown prefab '" + prefab.name + "'");
    return nullptr;
  }
  GameObject* root = nullptr;
  {
    Scene::BuildScope scope;
    root = found->second(prefab.params ? *prefab.params : NoParams());
    SALVO_ASSERT(root != nullptr, "a prefab builder must return its root");
    root->prefab_ = std::make_shared<const PrefabRef>(prefab);
    // Parented before the scope closes, so Awake already sees the final parent.
    if (parent != nullptr)
      root->transform()->SetParent(parent, false);
  }
  return root;
}

GameObject* Prefabs::Instantiate(const std::string& name, Transform* parent) {
  return Instantiate(PrefabRef{name, nullptr}, parent);
}

GameObject* Prefabs::Instantiate(const PrefabRef& prefab, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent) {
  Scene::BuildScope scope;  // wake after the pose is set
  GameObject* root = Instantiate(prefab, parent);
  if (root != nullptr)
    root->transform()->SetPositionAndRotation(position, rotation);
  return root;
}

GameObject* Prefabs::Instantiate(const GameObject* original, Transform* parent) {
  SALVO_ASSERT(original != nullptr && original->prefab_ != nullptr,
               "only an object built by a prefab can be copied");
  // This outer scope holds back waking until the name, tag, pose and active flag are set. A copy
  // of an inactive object is therefore inactive when the scope ends, and its Awake does not run
  // yet.
  Scene::BuildScope scope;
  GameObject* copy = Instantiate(*original->prefab_, parent);
  if (copy == nullptr)
    return nullptr;
  copy->SetName(original->name() + " (Clone)");
  copy->SetTag(original->tag());
  copy->SetLayer(original->layer());
  const Transform* from = original->transform();
  copy->transform()->SetLocalPositionAndRotation(from->localPosition(), from->localRotation());
  copy->transform()->SetLocalScale(from->localScale());
  copy->SetActive(original->activeSelf());
  return copy;
}

}  // namespace salvo
