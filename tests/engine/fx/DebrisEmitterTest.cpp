// Debris bursts: chips in the given material that fly up, fall and stay behind the emitter,
// copied settings, and bursts that leave nothing behind once over.
#include "engine/fx/DebrisEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Meshes.h"
#include "tests/engine/fx/FxTestSupport.h"

namespace salvo {
namespace {

class DebrisEmitterTest : public testing::FxFixture {
 protected:
  // GetParticles fills a vector given by the caller. The result is a copy, so it stays as it was
  // while later frames move the chips.
  static std::vector<Particle> ParticlesOf(const ParticleSystem& system) {
    std::vector<Particle> out;
    system.GetParticles(out);
    return out;
  }
};

TEST_F(DebrisEmitterTest, ChipsInTheMaterialFlyUpFallAndStayBehind) {
  GameObject* fragment = GameObject::Create("fragment");
  // The layer and material are set before Emit, and the draws below must carry both.
  fragment->SetLayer(9);
  fragment->transform()->SetPosition(Vector3(1.f, 5.f, 0.f));
  auto* debris = fragment->AddComponent<DebrisEmitter>();
  auto paint = std::make_shared<Material>();
  debris->debrisMaterial = paint;
  debris->settings.count = 12;
  EXPECT_EQ(debris->burst(), nullptr) << "nothing before the first Emit";
  debris->Emit();
  // Six frames are a tenth of a second at sixty frames a second, early enough for gravity not to
  // have turned the chips round yet.
  Frames(6);
  ParticleSystem* burst = debris->burst();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->particleCount(), 12);
  for (const Particle& p : ParticlesOf(*burst))
    EXPECT_GT(p.velocity.y, 0.f) << "flying off upwards at first";

  fragment->transform()->SetPosition(Vector3(1.f, -20.f, 0.f));  // the fragment falls away
  // By now 36 frames, or 0.6 s, have passed since Emit: long enough for all the chips to be
  // falling, but too short for one to have died, as the twelve draws show.
  Frames(30);
  const DrawList list = Draw(*burst);
  ASSERT_EQ(list.meshes.size(), 12u);
  for (const MeshDraw& chip : list.meshes) {
    EXPECT_EQ(chip.mesh, Meshes::Primitive(PrimitiveType::kBox));
    EXPECT_EQ(chip.material, paint.get());
    EXPECT_EQ(chip.layer, 9);
    // Column 3 of the model matrix holds the translation. Chips that followed the emitter down to
    // y = -20 would be far below zero.
    EXPECT_GT(chip.model[3].y, 0.f) << "left where they were emitted";
  }
  const std::vector<Particle> later = ParticlesOf(*burst);
  EXPECT_TRUE(std::all_of(later.begin(), later.end(), [](const Particle& p) {
    return p.velocity.y < 0.f;
  })) << "falling by now";

  // Counted while the burst is still registered as a render source, so its removal must lower the
  // number by exactly one.
  const std::size_t sources = RenderSources::All().size();
  Frames(150);  // past the longest lifetime
  EXPECT_EQ(debris->burst(), nullptr);
  EXPECT_EQ(RenderSources::All().size(), sources - 1) << "the burst is gone";
}

TEST_F(DebrisEmitterTest, CopyFromTakesTheSettingsAndMaterial) {
  auto* source = GameObject::Create("ship")->AddComponent<DebrisEmitter>();
  source->settings.count = 5;
  source->settings.spreadAngle = 10.f;
  source->debrisMaterial = std::make_shared<Material>();
  auto* copy = GameObject::Create("fragment")->AddComponent<DebrisEmitter>();
  copy->CopyFrom(*source);
  EXPECT_EQ(copy->settings.count, 5);
  EXPECT_EQ(copy->settings.spreadAngle, 10.f);
  // The pointers are compared: the copy shares the source's material and does not duplicate it.
  EXPECT_EQ(copy->debrisMaterial, source->debrisMaterial);
  copy->Emit();
  Frames(1);
  ASSERT_NE(copy->burst(), nullptr);
  EXPECT_EQ(copy->burst()->particleCount(), 5);
  // Copying takes settings only, so a burst started on the copy must not appear on the source.
  EXPECT_EQ(source->burst(), nullptr) << "the source itself never emitted";
}

}  // namespace
}  // namespace salvo
