#pragma once
#include <cstdint>
// Position, rotation and scale of a game object, and its place in the hierarchy.
// World poses are cached: a change marks the transform and its descendants dirty, and a
// read recomputes only what is dirty, so reading a world pose is a flag test when nothing
// moved.
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Matrix.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace salvo {

class GameObject;

enum class Space { kWorld, kSelf };

class Transform final : public Object {
 public:
  explicit Transform(GameObject* owner);
  ~Transform() override;

  GameObject* gameObject() const { return gameObject_; }

  // --- hierarchy ---
  Transform* parent() const { return parent_; }
  // Re-parents (null: to the scene root). With `worldPositionStays` the world pose is kept,
  // otherwise the local pose is. Moving under an inactive parent deactivates the object
  // in the hierarchy, with the same notifications as SetActive.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root();
  bool IsChildOf(const Transform* other) const;  // true for itself too
  // Direct child by name, or a path "a/b/c" of names.
  Transform* Find(std::string_view path) const;
  const std::vector<Transform*>& children() const { return children_; }

  // --- local pose ---
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

  // --- world pose ---
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
  Vector3 lossyScale() const;
  // Changes whenever this transform's world pose may have changed (its own or an
  // ancestor's change): a cheap test for systems that mirror poses, such as physics.
  std::uint32_t version() const { return version_; }
  // Changes whenever this transform's own local pose or its parent changes (not when only
  // an ancestor moves): lets physics skip children that ride a moving body unchanged.
  std::uint32_t localVersion() const { return localVersion_; }
  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  // --- change watch, for one system that mirrors poses (physics) ---
  // A watched transform goes on a list of changed transforms when its world pose may have
  // changed (kWorld: its own change, its parent's, an ancestor's) or, for kLocal, only when its
  // own local pose or parent changes. The system takes the list each step, so what did not
  // change costs it nothing. `tag` is the system's own index for the transform.
  enum class Watch : std::uint8_t { kNone, kLocal, kWorld };
  void SetWatch(Watch watch, int tag);
  Watch watch() const { return watch_; }
  int watchTag() const { return watchTag_; }
  // Moves the changed transforms into `out` (cleared first), each once.
  static void TakeChanged(std::vector<Transform*>& out);

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  // Turns the transform so that its forward points along `direction`.
  void SetForward(const Vector3& direction);

  // --- conversions ---
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 TransformDirection(const Vector3& local) const;  // rotation only
  Vector3 TransformVector(const Vector3& local) const;     // rotation and scale
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;
  Vector3 InverseTransformVector(const Vector3& world) const;

  // --- motion ---
  void Translate(const Vector3& delta, Space relativeTo = Space::kSelf);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::kSelf);
  void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::kSelf);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0));

 private:
  friend class GameObject;
  friend class Scene;
  void MarkDirty();
  // The local pose or the parent changed.
  void LocalChanged();
  void QueueChanged();
  void UpdateWorld() const;
  void DetachFromParent();

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.f};
  Quaternion localRotation_;
  Vector3 localScale_{1.f};

  mutable bool dirty_ = true;
  std::uint32_t version_ = 0;          // grows whenever the world pose may have changed
  std::uint32_t localVersion_ = 0;     // grows whenever the local pose or the parent changes
  mutable bool rotationDirty_ = true;  // worldRotation_ is stale (the matrix is not)
  mutable Matrix4x4 localToWorld_{1.f};
  mutable Quaternion worldRotation_;
  mutable Vector3 lossyScale_{1.f};
  Watch watch_ = Watch::kNone;
  bool queued_ = false;  // on the changed list, at queueIndex_
  int watchTag_ = -1;
  std::uint32_t queueIndex_ = 0;
};

}  // namespace salvo
