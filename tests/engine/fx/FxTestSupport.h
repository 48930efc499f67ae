#pragma once
// A fresh run with the effects hook installed, and a camera to collect draws with.
#include "engine/core/GameObject.h"
#include "engine/fx/Fx.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "tests/support/EngineFixture.h"

namespace salvo::testing {

class FxFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Fx::Install();
    camera_ = GameObject::Create("camera")->AddComponent<Camera>();
  }
  DrawList Draw(RenderSource& source) const {
    DrawList list;
    source.CollectDraws(list, *camera_);
    return list;
  }

 private:
  Camera* camera_ = nullptr;
};

}  // namespace salvo::testing
