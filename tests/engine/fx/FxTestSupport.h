#pragma once
// A fresh run with the effects hook installed, and a camera to collect draws with.
#include "engine/core/GameObject.h"
#include "engine/fx/Fx.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"
#include "tests/support/EngineFixture.h"

namespace salvo::testing {

class FxFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Fx::Install();
    // Twenty metres back, looking along +z at the origin, where the tests' effects are.
    camera_ = GameObject::Create("camera")->AddComponent<Camera>();
    camera_->transform()->SetPosition(Vector3(0.f, 0.f, -20.f));
  }
  Camera& camera() const { return *camera_; }
  // What `source` adds for the camera, as the renderer would ask for it.
  DrawList Draw(RenderSource& source) const {
    DrawList list;
    list.view = RenderView::FromCamera(*camera_);
    source.CollectDraws(list, *camera_);
    return list;
  }

 private:
  Camera* camera_ = nullptr;
};

}  // namespace salvo::testing
