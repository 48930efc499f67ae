#pragma once
// Base of everything a scene holds (game objects, transforms, components). Each object
// owns a slot in a table of generations, so handles to it (Ref<T>) read as empty once it
// has been destroyed instead of dangling.
#include <cstdint>
#include <string>
#include <vector>

namespace salvo {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Destroys the object at the end of the frame (after `delay` game seconds when > 0).
  // Destroying a game object destroys its components and its children.
  static void Destroy(Object* object, float delay = 0.f);

  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return generation_; }

 private:
  std::string name_;
  std::uint32_t slot_;
  std::uint32_t generation_;
};

// The generation table behind Ref<T>. A slot's generation grows when its object dies.
class ObjectSlots {
 public:
  static constexpr std::uint32_t kNone = 0xffffffffu;

  static Object* Lookup(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= slots_.size())
      return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == generation ? s.object : nullptr;
  }
  // Number of live objects; a fresh application run starts at zero.
  static std::size_t LiveCount() { return live_; }

 private:
  friend class Object;
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  static inline std::vector<Slot> slots_;
  static inline std::vector<std::uint32_t> free_;
  static inline std::size_t live_ = 0;
};

}  // namespace salvo
