/*
 * Keeps a local pose under a parent and derives the world pose from it on demand. Setters write
 * only local values, then call LocalChanged and MarkDirty; world setters first convert their
 * argument into the parent's frame and go through the local ones. Reads climb to the nearest clean
 * ancestor and recompute downwards from there. Since a clean transform therefore has only clean
 * ancestors, MarkDirty may stop at the first dirty one. Watched transforms also queue themselves
 * on one shared list, which TakeChanged empties.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace salvo {

namespace {
// Watched transforms that changed since the watcher last took the list (null: destroyed).
std::vector<Transform*>& ChangedList() {
  static std::vector<Transform*> list;
  return list;
}
}  // namespace

Transform::Transform(GameObject* owner) : gameObject_(owner) {}

// The slot is nulled, not erased, because the other queued transforms hold their own index into
// the list and erasing would shift them.
Transform::~Transform() {
  if (queued_)
    ChangedList()[queueIndex_] = nullptr;
}

// The tag is stored before the early return, so a call with the same watch mode can renumber a
// transform without queueing it.
void Transform::SetWatch(Watch watch, int tag) {
  watchTag_ = tag;
  if (watch == watch_)
    return;
  watch_ = watch;
  // Seen once at the next take, which also brings a world-watched matrix up to date.
  if (watch != Watch::kNone)
    QueueChanged();
}

// The flag keeps a transform on the list once however often it changes, and the stored index lets
// the destructor find its slot without a search.
void Transform::QueueChanged() {
  if (queued_)
    return;
  queued_ = true;
  queueIndex_ = static_cast<std::uint32_t>(ChangedList().size());
  ChangedList().push_back(this);
}

void Transform::TakeChanged(std::vector<Transform*>& out) {
  out.clear();
  for (Transform* t : ChangedList()) {
    if (t == nullptr)
      continue;
    t->queued_ = false;
    // Switching the watch off leaves the entry queued, so it is dropped here.
    if (t->watch_ == Watch::kNone)
      continue;
    // A change of an ancestor reaches a world-watched transform only through MarkDirty, which
    // stops at transforms that are dirty already: brought up to date here, the next one does.
    if (t->watch_ == Watch::kWorld)
      t->localToWorldMatrix();
    out.push_back(t);
  }
  // From here on the destructor no longer nulls these entries, so pointers in `out` are good only
  // while their transforms live.
  ChangedList().clear();
}

// Separate from MarkDirty, which returns early on a dirty transform. Two SetLocalPosition calls
// with no world read between them raise localVersion_ by 2 but version_ by at most 1.
void Transform::LocalChanged() {
  ++localVersion_;
  if (watch_ != Watch::kNone)
    QueueChanged();
}

// --- hierarchy ---

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_)
    return;
  // A cycle would make the parent walks in root() and IsChildOf endless. Passing the transform
  // itself is caught too, as IsChildOf is true for itself.
  SALVO_ASSERT(parent == nullptr || !parent->IsChildOf(this),
               "a transform cannot become a child of its own descendant");
  // Read before detaching, while the old parent still defines the world pose. The reads also leave
  // this transform clean, so the MarkDirty below is sure to reach its children.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  DetachFromParent();
  parent_ = parent;
  Scene& scene = Scene::Current();
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
  } else {
    scene.roots_.push_back(this);
  }

  if (worldPositionStays) {
    if (parent_ != nullptr) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = Quaternion::Inverse(parent_->rotation()) * worldRot;
      const Vector3 ps = parent_->lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis gives 0 instead
      // of dividing by zero.
      auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
      localScale_ =
          Vector3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z));
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  LocalChanged();
  MarkDirty();
  // Comes last so that the hierarchy and pose are already the new ones when the active state is
  // worked out.
  gameObject_->RefreshActiveInHierarchy();
}

void Transform::DetachFromParent() {
  std::vector<Transform*>& list = parent_ != nullptr ? parent_->children_ : Scene::Current().roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end())
    list.erase(it);
  parent_ = nullptr;
}

Transform* Transform::GetChild(int index) const {
  SALVO_ASSERT(index >= 0 && index < childCount(), "child index out of range");
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>& list =
      parent_ != nullptr ? parent_->children_ : Scene::Current().roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>& list = parent_ != nullptr ? parent_->children_ : Scene::Current().roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end())
    return;
  list.erase(it);
  // Clamped after the removal, so the index counts positions among the other siblings: in A, B, C,
  // moving A to 2 gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // Any index past the end works, since SetSiblingIndex clamps it.
  SetSiblingIndex(1 << 30);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr)
    t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == other)
      return true;
  }
  return false;
}

// Takes the first child that matches each name and never backtracks: with two children "a", "a/b"
// looks only under the first. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->children_) {
      if (child->gameObject_->name() == name) {
        next = child;
        break;
      }
    }
    if (next == nullptr)
      return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// --- caching ---

void Transform::MarkDirty() {
  // A dirty transform's descendants are all dirty already, so the walk stops there.
  if (dirty_)
    return;
  dirty_ = true;
  ++version_;
  if (watch_ == Watch::kWorld)
    QueueChanged();
  for (Transform* child : children_)
    child->MarkDirty();
}

void Transform::UpdateWorld() const {
  const Matrix4x4 local = Matrix::TRS(localPosition_, localRotation_, localScale_);
  if (parent_ != nullptr) {
    // Must run before the parent's lossyScale_ is read directly below, because this call is what
    // refreshes it.
    localToWorld_ = parent_->localToWorldMatrix() * local;
    const Vector3& ps = parent_->lossyScale_;
    lossyScale_ = Vector3(ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z);
  } else {
    localToWorld_ = local;
    lossyScale_ = localScale_;
  }
  dirty_ = false;
  // The world rotation waits until it is asked for: drawing needs only the matrix.
  rotationDirty_ = true;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_)
    UpdateWorld();
  return localToWorld_;
}
// Inverted anew on each call, so keep the result when converting many points.
Matrix4x4 Transform::worldToLocalMatrix() const {
  return Matrix::Inverse(localToWorldMatrix());
}

// --- local pose ---

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  LocalChanged();
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.normalized();
  LocalChanged();
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  LocalChanged();
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = p;
  localRotation_ = q.normalized();
  LocalChanged();
  MarkDirty();
}

// --- world pose ---

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  return Vector3(m[3]);
}
void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(p) : p);
}
Quaternion Transform::rotation() const {
  // Checked first because UpdateWorld is what marks the cached rotation stale.
  if (dirty_)
    UpdateWorld();
  if (rotationDirty_) {
    worldRotation_ =
        parent_ != nullptr ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}
void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  if (parent_ != nullptr) {
    SetLocalPositionAndRotation(parent_->InverseTransformPoint(p),
                                Quaternion::Inverse(parent_->rotation()) * q);
  } else {
    SetLocalPositionAndRotation(p, q);
  }
}
Vector3 Transform::lossyScale() const {
  if (dirty_)
    UpdateWorld();
  return lossyScale_;
}

void Transform::SetForward(const Vector3& direction) {
  SetRotation(Quaternion::LookRotation(direction, Vector3(0, 1, 0)));
}

// --- conversions ---

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Matrix::MultiplyPoint3x4(localToWorldMatrix(), local);
}
// Ignores scale, unlike TransformVector: under a scale of 2, a unit direction keeps length 1 here
// but becomes 2 there.
Vector3 Transform::TransformDirection(const Vector3& local) const {
  return rotation() * local;
}
Vector3 Transform::TransformVector(const Vector3& local) const {
  return Matrix::MultiplyVector(localToWorldMatrix(), local);
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Matrix::MultiplyPoint3x4(worldToLocalMatrix(), world);
}
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return Quaternion::Inverse(rotation()) * world;
}
Vector3 Transform::InverseTransformVector(const Vector3& world) const {
  return Matrix::MultiplyVector(worldToLocalMatrix(), world);
}

// --- motion ---

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  // The delta is turned but not scaled, so a self-space move of 1 covers one world unit at any
  // scale.
  SetPosition(position() + (relativeTo == Space::kSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion q = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::kSelf) {
    // Multiplying on the right turns about the transform's own axes; the world branch multiplies
    // on the left to turn about the world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
  const Quaternion q = Quaternion::AngleAxis(degrees, axis);
  if (relativeTo == Space::kSelf) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion q = Quaternion::AngleAxis(degrees, axis);
  // Both arguments are computed from the old pose before either is set. Half a turn about y around
  // the origin takes (1, 0, 0) to (-1, 0, 0).
  SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  const Vector3 direction = worldPoint - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
  // was.
  if (Vec3::SqrMagnitude(direction) < 1e-12f)
    return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}
void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
  LookAt(target.position(), worldUp);
}

}  // namespace salvo
