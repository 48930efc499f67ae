#pragma once
// Ref<T>: a generation-checked handle to a scene object. It reads as empty (null) once
// the object is destroyed, so a component can keep it across frames safely.
#include <cstddef>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace salvo {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object != nullptr) {
      slot_ = object->slot();
      generation_ = object->generation();
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The object, or null when empty or destroyed.
  T* get() const { return static_cast<T*>(ObjectSlots::Lookup(slot_, generation_)); }
  T* operator->() const {
    T* object = get();
    SALVO_ASSERT(object != nullptr, "use of an empty or destroyed Ref");
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  void Reset() { *this = Ref(); }

  // Two handles are equal when they name the same object, even after it died.
  bool operator==(const Ref& other) const {
    return slot_ == other.slot_ && generation_ == other.generation_;
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  std::uint32_t slot_ = ObjectSlots::kNone;
  std::uint32_t generation_ = 0;
};

}  // namespace salvo
