// Draws through the OpenGL back end in an offscreen window (skipped where no GL context
// can be made) and reads the pixels back.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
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
    window = Window::Open(def);
    if (window == nullptr)
      GTEST_SKIP() << "no OpenGL context here";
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

}  // namespace
}  // namespace salvo
