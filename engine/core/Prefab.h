#pragma once
// Prefabs: named builders that create a fresh object tree from their parameters (the
// content's data). An asset reference names a prefab; every object tree a builder made
// remembers its prefab, so it can be copied by building it again.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace salvo {

class GameObject;
class Transform;

struct PrefabRef {
  std::string name;
  // The builder's parameters; null means none (the builder sees a null json value).
  std::shared_ptr<const nlohmann::json> params;
};

// Creates the root of the tree (with GameObject::Create) and everything under it, and
// returns the root. It runs inside a build scope: the objects wake when it returns.
using PrefabBuilder = std::function<GameObject*(const nlohmann::json& params)>;

class Prefabs {
 public:
  // Registrations are code, not run state: they outlive application runs.
  static void Register(const std::string& name, PrefabBuilder builder);
  static bool Has(const std::string& name);

  // Builds a fresh tree under `parent` (its local pose is the builder's).
  static GameObject* Instantiate(const PrefabRef& prefab, Transform* parent = nullptr);
  static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
  static GameObject* Instantiate(const PrefabRef& prefab, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent = nullptr);
  // Copies an object a prefab built by building the prefab again: the copy has the
  // original's name with " (Clone)", its tag, layer, active flag and local pose. Changes
  // made to the original after it was built are not copied.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
};

}  // namespace salvo
