/*
 * Builds a mesh whose vertices sample known texels, then follows the colours from the per-vertex
 * count through the shortened palette to the start gradient of a particle system below the piece.
 * Initialize does all of this in one call, so the texture, mesh, material and child must be in
 * place first. With a part missing it logs a message and leaves the palette alone.
 */
#include "game/services/ParticleColorInspector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/Textures.h"
#include "tests/game/services/ServicesFixture.h"

namespace salvo {
namespace {

class ParticleColorInspectorTest : public testing::ServicesFixture {};

TEST_F(ParticleColorInspectorTest, ThePaletteKeepsTheCommonestColoursWithTheirShares) {
  // A red, green, blue strip; 6 vertices sample red, 3 green, 1 blue.
  const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
  auto material = std::make_shared<Material>();
  material->texture = Textures::Create(3, 1, rgba);
  Mesh mesh;
  // The u values 0.167, 0.5 and 0.833 are the centres of the three texels, so no sample falls on a
  // border between two colours.
  for (const auto& [u, count] :
       {std::pair{0.5f / 3, 6}, std::pair{1.5f / 3, 3}, std::pair{2.5f / 3, 1}}) {
    for (int i = 0; i < count; ++i) {
      mesh.positions.emplace_back(0.f);
      mesh.uvs.emplace_back(u, 0.5f);
    }
  }
  GameObject* piece = GameObject::Create("piece");
  auto* renderer = piece->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Add(std::move(mesh));
  renderer->material = material;
  auto* debris = GameObject::Create("debris", piece->transform())->AddComponent<ParticleSystem>();
  auto* inspector = piece->AddComponent<ParticleColorInspector>();
  inspector->_maxColorCount = 2;

  inspector->Initialize();
  ASSERT_EQ(inspector->extractedColors.size(), 2u);
  EXPECT_EQ(inspector->extractedColors[0].count, 6);
  EXPECT_FLOAT_EQ(inspector->extractedColors[0].color.r, 1.f);
  // Shares are taken over the colours that were kept: 6 + 3 = 9, not all 10 vertices. They
  // therefore still add up to 1 after blue is dropped by the limit of 2.
  EXPECT_FLOAT_EQ(inspector->extractedColors[0].percentage, 6.f / 9.f);
  EXPECT_FLOAT_EQ(inspector->extractedColors[1].color.g, 1.f);
  EXPECT_FLOAT_EQ(inspector->extractedColors[1].percentage, 3.f / 9.f);

  const ParticleColor& start = debris->main.startColor;
  EXPECT_EQ(start.mode, ParticleColorMode::kRandomFromGradient);
  EXPECT_EQ(start.gradient.mode, GradientMode::kFixed);
  ASSERT_EQ(start.gradient.colorKeys().size(), 2u);
  // Key times are running sums of the shares, 6/9 = 0.667 and then 0.667 + 0.333 = 1, so the
  // stretch belonging to each colour is as wide as its share.
  EXPECT_NEAR(start.gradient.colorKeys()[0].time, 0.667f, 1e-3f);
  EXPECT_NEAR(start.gradient.colorKeys()[1].time, 1.f, 1e-6f);
}

TEST_F(ParticleColorInspectorTest, MissingPartsAreReportedAndThePaletteKept) {
  auto* bare = GameObject::Create("bare")->AddComponent<ParticleColorInspector>();
  // A palette filled beforehand shows that a failed Initialize does not clear it.
  bare->extractedColors = {{1, Color(1.f, 1.f, 1.f), 1.f}};
  bare->Initialize();
  EXPECT_TRUE(Log::CapturedContains("no mesh renderer"));
  EXPECT_EQ(bare->extractedColors.size(), 1u);
  bare->Test();
  EXPECT_TRUE(Log::CapturedContains("particle system null"));

  GameObject* piece = GameObject::Create("piece");
  // With a renderer present the first check passes, and the absent mesh is what gets reported.
  piece->AddComponent<MeshRenderer>();
  piece->AddComponent<ParticleColorInspector>()->Initialize();
  EXPECT_TRUE(Log::CapturedContains("no mesh filter"));
}

}  // namespace
}  // namespace salvo
