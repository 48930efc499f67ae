#pragma once
// Streaks under and beside the formation that run backwards and start again ahead: the
// water (or the air) rushing past, so the lower screen shows the speed of the run.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace salvo {

class FormationWake : public Component {
 public:
  std::vector<Ref<Transform>> streaks;  // each moves along its parent's z
  float speed = 14.f;                   // metres a second, backwards
  float nearZ = -6.f, farZ = 10.f;      // a streak that passes nearZ starts again at farZ

  void Update() override;

  // Where a streak at `z` goes after `distance` metres backwards, within [nearZ, farZ).
  float Advance(float z, float distance) const;
};

}  // namespace salvo
