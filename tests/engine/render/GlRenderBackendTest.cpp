// Draws through the OpenGL back end in an offscreen window (skipped where no GL context
// can be made) and reads the pixels back.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/Outline.h"
#include "engine/render/OutlineRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/render/Window.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class QuadSource : public RenderSource {
 public:
  ScreenQuadDraw quad;
  void CollectDraws(DrawList& list, const Camera& /*camera*/) override {
    list.screenQuads.push_back(quad);
  }
};

class GlRenderBackendTest : public testing::EngineFixture {
 protected:
  static constexpr int kSize = 64;
  void SetUp() override {
    EngineFixture::SetUp();
    Renderer::Install();
    WindowDef def;
    def.offscreen = true;
    def.vsync = false;
    def.width = def.height = kSize;
    std::string error;
    window = Window::Open(def, error);
    if (window == nullptr)
      GTEST_SKIP() << "no OpenGL context here: " << error;
    Renderer::SetBackend(GlRenderBackend::Create());
    Screen::SetSize(kSize, kSize);
  }
  void TearDown() override {
    RenderSources::Remove(&source);
    Renderer::SetBackend(nullptr);
    window.reset();
    Screen::Reset();
    EngineFixture::TearDown();
  }
  Color32 Pixel(int x, int y) {  // from the bottom left
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(Renderer::backend().ReadPixels(rgba, w, h));
    const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }

  std::unique_ptr<Window> window;
  QuadSource source;
};

TEST_F(GlRenderBackendTest, DrawsMeshesAndShowsScreenTexturesUpright) {
  Camera* camera = GameObject::Create("camera")->AddComponent<Camera>();
  camera->backgroundColor = Color::black();
  auto green = std::make_shared<Material>();
  green->shading = Shading::kUnlit;
  green->color = Color::green();
  GameObject* box = GameObject::Create("box");
  box->transform()->SetPosition(Vector3(0, 0, 5));
  box->transform()->SetLocalScale(Vector3(2.f));
  auto* renderer = box->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(PrimitiveType::kBox);
  renderer->material = green;

  // Top row red, green; bottom row blue, white.
  const std::vector<std::uint8_t> image = {255, 0, 0,   255, 0,   255, 0,   255,
                                           0,   0, 255, 255, 255, 255, 255, 255};
  source.quad.min = Vector2(0.f);
  source.quad.max = Vector2(16.f, kSize);
  source.quad.texture = Textures::Create(2, 2, image);
  RenderSources::Add(&source);
  Frames(1);

  EXPECT_EQ(Pixel(kSize / 2, kSize / 2), Color32(0, 255, 0));  // the box
  EXPECT_EQ(Pixel(kSize - 2, 2), Color32(0, 0, 0));            // the background
  EXPECT_EQ(Pixel(0, kSize - 1), Color32(255, 0, 0));
  EXPECT_EQ(Pixel(15, kSize - 1), Color32(0, 255, 0));
  EXPECT_EQ(Pixel(0, 0), Color32(0, 0, 255));
  EXPECT_EQ(Pixel(15, 0), Color32(255, 255, 255));
}

TEST_F(GlRenderBackendTest, DrawsTheSkyBehindLitMeshesEveryFrame) {
  Camera* camera = GameObject::Create("camera")->AddComponent<Camera>();
  camera->backgroundColor = Color::black();
  auto sky = std::make_shared<Material>();
  sky->shading = Shading::kSky;
  sky->color = sky->secondaryColor = Color::red();
  RenderSettings::skybox = sky;
  // A lit mesh leaves face culling on at the end of a frame; the next frame's sky must
  // still cover the screen.
  auto grey = std::make_shared<Material>();
  GameObject* box = GameObject::Create("box");
  box->transform()->SetPosition(Vector3(0, 0, 5));
  auto* renderer = box->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(PrimitiveType::kBox);
  renderer->material = grey;
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    Frames(1);
    EXPECT_EQ(Pixel(2, 2), Color32(255, 0, 0));
    EXPECT_EQ(Pixel(kSize - 2, kSize - 2), Color32(255, 0, 0));
  }
}

// Two touching boxes under one outline get one silhouette: no line on the seam between
// them, the outline just outside their joint edge. Then a box in front of another outlined
// box: its outline crosses the box behind only with the per-object strategy.
TEST_F(GlRenderBackendTest, OutlinesRunAroundTheSilhouetteOfTheirGroup) {
  GameObject* cameraObject = GameObject::Create("camera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = Color::black();
  auto* outliner = cameraObject->AddComponent<OutlineRenderer>();
  auto green = std::make_shared<Material>();
  green->shading = Shading::kUnlit;
  green->color = Color::green();
  auto box = [&green](Transform* parent, Vector3 position, float size) {
    GameObject* go = GameObject::Create("box", parent);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(Vector3(size));
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = Meshes::Primitive(PrimitiveType::kBox);
    r->material = green;
  };
  // At 5 m a 1 m box is about 12 pixels across the 64-pixel view.
  GameObject* ship = GameObject::Create("ship");
  auto* outline = ship->AddComponent<Outline>();
  outline->outlineColor = Color::red();
  box(ship->transform(), Vector3(-0.5f, 0, 5), 1.f);
  box(ship->transform(), Vector3(0.5f, 0, 5), 1.f);
  Frames(1);
  EXPECT_EQ(Pixel(31, 32), Color32(0, 255, 0)) << "left of the seam";
  EXPECT_EQ(Pixel(32, 32), Color32(0, 255, 0)) << "right of the seam";
  EXPECT_EQ(Pixel(45, 32), Color32(255, 0, 0)) << "beyond the right edge";
  EXPECT_EQ(Pixel(32, 39), Color32(255, 0, 0)) << "above the seam";
  EXPECT_EQ(Pixel(52, 32), Color32(0, 0, 0)) << "background";
  Object::Destroy(ship);

  // A 1 m box at 4 m (its right edge near pixel 40) before a 2 m box at 6 m reaching
  // from pixel 30 to 52.
  GameObject* front = GameObject::Create("front");
  front->AddComponent<Outline>()->outlineColor = Color::red();
  box(front->transform(), Vector3(0, 0, 4), 1.f);
  GameObject* back = GameObject::Create("back");
  back->AddComponent<Outline>()->outlineColor = Color::blue();
  box(back->transform(), Vector3(0.8f, 0, 6), 2.f);
  for (OutlineRenderingStrategy strategy :
       {OutlineRenderingStrategy::kDefault, OutlineRenderingStrategy::kPerObject}) {
    const bool perObject = strategy == OutlineRenderingStrategy::kPerObject;
    SCOPED_TRACE(perObject ? "per object" : "default");
    outliner->renderingStrategy = strategy;
    Frames(1);
    EXPECT_EQ(Pixel(41, 32), perObject ? Color32(255, 0, 0) : Color32(0, 255, 0));
    EXPECT_EQ(Pixel(54, 32), Color32(0, 0, 255)) << "the back box's own outline";
  }
}

// A box turned 30 degrees, green on black: without anti-aliasing every pixel is one or the
// other; with it the slanted edges blend the two, the inside stays green and the picture
// read back is the resolved one, upright. Sample counts are clamped to what GL offers.
TEST_F(GlRenderBackendTest, MultisamplingBlendsSlantedEdgesWhenAskedFor) {
  Camera* camera = GameObject::Create("camera")->AddComponent<Camera>();
  camera->backgroundColor = Color::black();
  auto green = std::make_shared<Material>();
  green->shading = Shading::kUnlit;
  green->color = Color::green();
  GameObject* box = GameObject::Create("box");
  box->transform()->SetPosition(Vector3(0, 0, 5));
  box->transform()->SetLocalScale(Vector3(2.f));
  box->transform()->SetRotation(Quaternion::Euler(0.f, 0.f, 30.f));
  auto* renderer = box->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(PrimitiveType::kBox);
  renderer->material = green;
  // A marker quad in the top left corner shows the picture is read upright.
  source.quad.min = Vector2(0.f, kSize - 4.f);
  source.quad.max = Vector2(4.f, kSize);
  source.quad.color = Color::red();
  RenderSources::Add(&source);

  struct Case {
    int asked;
    bool blends;
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{4, true}, Case{64, true}}) {
    SCOPED_TRACE("samples " + std::to_string(c.asked));
    auto backend = GlRenderBackend::Create(c.asked);
    ASSERT_NE(backend, nullptr);
    const int samples = backend->samples();
    if (c.blends) {
      EXPECT_GE(samples, 2);
      EXPECT_LE(samples, c.asked);
    } else {
      EXPECT_EQ(samples, 0);
    }
    Renderer::SetBackend(std::move(backend));
    Frames(1);
    int blended = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const Color32 p = Pixel(x, y);
        blended += p.r == 0 && p.b == 0 && p.g != 0 && p.g != 255;
      }
    if (c.blends)
      EXPECT_GT(blended, 20);
    else
      EXPECT_EQ(blended, 0);
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2), Color32(0, 255, 0));
    EXPECT_EQ(Pixel(1, kSize - 2), Color32(255, 0, 0));
    EXPECT_EQ(Pixel(1, 1), Color32(0, 0, 0));
  }
}

// A distance-field texture (alpha: distance to an edge, 0.5 on it) enlarged eight times
// keeps an edge about a pixel wide, where the same texture read as coverage would blur
// it across many pixels.
TEST_F(GlRenderBackendTest, DistanceFieldTexturesStaySharpWhenEnlarged) {
  GameObject::Create("camera")->AddComponent<Camera>()->backgroundColor = Color::black();
  // Eight columns: the distance to a vertical edge in the middle, six pixels either side.
  std::vector<std::uint8_t> image;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) {
      const float d = 0.5f + (static_cast<float>(x) + 0.5f - 4.f) / 12.f;
      image.insert(image.end(), {255, 255, 255, static_cast<std::uint8_t>(d * 255.f + 0.5f)});
    }
  source.quad.min = Vector2(0.f);
  source.quad.max = Vector2(kSize, kSize);
  RenderSources::Add(&source);
  for (const bool field : {false, true}) {
    SCOPED_TRACE(field ? "distance field" : "coverage");
    source.quad.texture = Textures::Create(8, 2, image, field);
    Frames(1);
    int between = 0;  // pixels neither black nor white
    for (int x = 0; x < kSize; ++x) {
      const Color32 p = Pixel(x, kSize / 2);
      between += p.r > 8 && p.r < 247;
    }
    if (field) {
      EXPECT_LE(between, 3);
      EXPECT_EQ(Pixel(4, kSize / 2), Color32(0, 0, 0));
      EXPECT_EQ(Pixel(kSize - 4, kSize / 2), Color32(255, 255, 255));
    } else {
      EXPECT_GT(between, 20);
    }
  }
}

// Two quads meeting at a fraction of a pixel, as the slices of a panel do: with
// multisampling the pixel they share is covered by both halves, with no seam.
TEST_F(GlRenderBackendTest, AbuttingScreenQuadsLeaveNoSeamWhenMultisampled) {
  GameObject::Create("camera")->AddComponent<Camera>()->backgroundColor = Color::black();
  QuadSource right;
  source.quad.min = Vector2(0.f);
  source.quad.max = right.quad.min = Vector2(20.25f, 0.f);
  source.quad.max.y = kSize;
  right.quad.max = Vector2(kSize, kSize);
  RenderSources::Add(&source);
  RenderSources::Add(&right);
  Renderer::SetBackend(GlRenderBackend::Create(4));
  Frames(1);
  RenderSources::Remove(&right);
  for (int x = 18; x < 23; ++x)
    EXPECT_EQ(Pixel(x, kSize / 2), Color32(255, 255, 255)) << "column " << x;
}

}  // namespace
}  // namespace salvo
