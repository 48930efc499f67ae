// Dust puffs: grey-brown billboards that swell, drift up and fade, and leave nothing
// behind once over.
#include "engine/fx/DustEmitter.h"

#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "tests/engine/fx/FxTestSupport.h"

namespace salvo {
namespace {

class DustEmitterTest : public testing::FxFixture {};

TEST_F(DustEmitterTest, APuffSwellsFadesAndCleansUp) {
  GameObject* fragment = GameObject::Create("fragment");
  fragment->transform()->SetPosition(Vector3(0.f, 2.f, 0.f));
  auto* dust = fragment->AddComponent<DustEmitter>();
  dust->settings.count = 8;
  dust->settings.lifetime = 2.f;
  dust->settings.size = 1.f;
  dust->settings.growth = 3.f;
  dust->Emit();
  // Twelve frames are 0.2 s, a tenth of the two-second lifetime. The alpha must by then be above
  // half of the tint's.
  Frames(12);  // faded in
  ParticleSystem* puff = dust->burst();
  ASSERT_NE(puff, nullptr);
  const DrawList early = Draw(*puff);
  ASSERT_EQ(early.billboards.size(), 8u);
  const Color tint = dust->settings.color;
  for (const BillboardDraw& b : early.billboards) {
    EXPECT_NEAR(b.color.r, tint.r, 1e-4f);
    EXPECT_NEAR(b.color.b, tint.b, 1e-4f);
    EXPECT_GT(b.color.a, 0.5f * tint.a);
  }

  // 12 + 78 = 90 frames, or 1.5 s of 2 s.
  Frames(78);  // three quarters of its life
  const DrawList late = Draw(*puff);
  ASSERT_EQ(late.billboards.size(), 8u);
  for (const BillboardDraw& b : late.billboards) {
    // A growth of 3 takes the size from 1 to 3 over the lifetime, so at three quarters it is 1 + 2
    // * 0.75 = 2.5.
    EXPECT_NEAR(b.size, 1.f + 2.f * 0.75f, 0.05f) << "swollen";
    EXPECT_LT(b.color.a, 0.35f * tint.a) << "fading";
  }

  // 130 frames in total are about 2.17 s, just past the lifetime, so the burst must already be
  // gone.
  Frames(40);
  EXPECT_EQ(dust->burst(), nullptr) << "gone with its last puff";
}

}  // namespace
}  // namespace salvo
