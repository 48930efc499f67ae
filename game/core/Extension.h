#pragma once
// Small helpers shared across the game.
#include <functional>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace salvo {

class BoxCollider;
class GameObject;
class SpriteRenderer;
class Transform;

class Extension {
 public:
  // Where the projection of value falls along a -> b: 0 at a, 1 at b, not clamped (below
  // 0 before a, above 1 beyond b). 0 when a and b coincide, where there is no direction.
  static float InverseLerp(Vector3 a, Vector3 b, Vector3 value);

  // Readies a fill sprite: the sprite draws with its own material copy already, so this
  // only empties its fill.
  static void InitializeForFill(SpriteRenderer* sprite);
  // Sets the sprite's "_FillPercentage" (material.fill) to fill clamped to 0..1.
  static void SetFillAmount(SpriteRenderer* sprite, float fill);

  // A uniformly random point inside the box (centre and size in the collider's local
  // space), in world space.
  static Vector3 GetRandomPointInsideCollider(const BoxCollider* box);

  // Replace only the y of the world (or local) position.
  static void SetWorldPosY(Transform* transform, float y);
  static void SetLocPosY(Transform* transform, float y);

  // Shows or hides an optional object: nothing when the reference is empty or its object gone.
  static void SetActive(const Ref<GameObject>& object, bool active);

  // A copy of the first element with the smallest key; `comparer` is a less-than on keys,
  // and a later element wins only when its key is strictly smaller. The selector runs once
  // per element. Throws std::invalid_argument "Sequence contains no elements" for an empty
  // sequence. (A sequence or selector cannot be missing here, so there is no check for
  // that.)
  template <class Sequence, class Selector, class Comparer = std::less<>>
  static auto MinBy(const Sequence& source, Selector selector, Comparer comparer = {}) {
    auto it = std::begin(source);
    const auto end = std::end(source);
    if (it == end)
      throw std::invalid_argument("Sequence contains no elements");
    std::decay_t<decltype(*it)> min = *it;
    auto minKey = selector(*it);
    for (++it; it != end; ++it) {
      auto key = selector(*it);
      if (comparer(key, minKey)) {
        min = *it;
        minKey = std::move(key);
      }
    }
    return min;
  }

  // Moves the value stored under fromKey to toKey, replacing what toKey held. Throws
  // std::out_of_range, changing nothing, when fromKey is absent. The keys are copies, so
  // passing a key stored in the dictionary itself is safe.
  template <class Dictionary>
  static void UpdateKey(Dictionary& dictionary, typename Dictionary::key_type fromKey,
                        typename Dictionary::key_type toKey) {
    auto value = std::move(dictionary.at(fromKey));
    dictionary.erase(fromKey);
    dictionary.insert_or_assign(toKey, std::move(value));
  }
};

}  // namespace salvo
