#pragma once
// Internal to engine/physics: what the user index of a Bullet object or shape names.
//
// A collider's own object (static or trigger) and every collider's shape carry the
// collider's slot (0 and up). A body's btRigidBody carries -2 - the body's slot (-2 and
// down), so -1, Bullet's "unset", names nothing and body slot 0 is not mistaken for it.
namespace salvo::detail::UserIndex {

constexpr int kUnset = -1;

// The user index of the btRigidBody of body `bodySlot`.
constexpr int OfBody(int bodySlot) {
  return -2 - bodySlot;
}
// Whether the index is a collider's slot (otherwise a body's or unset).
constexpr bool IsCollider(int index) {
  return index >= 0;
}
// The body slot behind a body's user index (negative for a collider's or unset).
constexpr int BodySlot(int index) {
  return -2 - index;
}

}  // namespace salvo::detail::UserIndex
