#pragma once
// A fresh run with the animation stage installed, and shorthands for small clips.
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "tests/support/EngineFixture.h"

namespace salvo::testing {

class AnimFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    AnimationSystem::Install();
  }
};

// A straight-line curve of `property` at `path` from `from` to `to` over `seconds`.
inline ClipCurve Ramp(std::string path, ClipProperty property, float from, float to,
                      float seconds) {
  return {std::move(path), property, AnimationCurve::Linear(0.f, from, seconds, to)};
}

inline std::shared_ptr<AnimationClip> MakeClip(std::string name, float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  return clip;
}

}  // namespace salvo::testing
