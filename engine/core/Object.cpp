/*
 * Gives each object a slot in the shared table, reusing freed slots first, and routes destruction
 * requests to the current scene.
 */
#include "engine/core/Object.h"

#include "engine/core/Scene.h"

namespace salvo {

Object::Object() {
  if (!ObjectSlots::free_.empty()) {
    slot_ = ObjectSlots::free_.back();
    ObjectSlots::free_.pop_back();
  } else {
    slot_ = static_cast<std::uint32_t>(ObjectSlots::slots_.size());
    ObjectSlots::slots_.emplace_back();
  }
  ObjectSlots::Slot& s = ObjectSlots::slots_[slot_];
  s.object = this;
  generation_ = s.generation;
  ++ObjectSlots::live_;
}

Object::~Object() {
  ObjectSlots::Slot& s = ObjectSlots::slots_[slot_];
  s.object = nullptr;
  // A handle holding slot 5, generation 0 stops matching once this makes it 1, even after a new
  // object takes slot 5.
  ++s.generation;
  ObjectSlots::free_.push_back(slot_);
  --ObjectSlots::live_;
}

void Object::Destroy(Object* object, float delay) {
  if (object != nullptr)
    Scene::Current().Destroy(object, delay);
}

}  // namespace salvo
