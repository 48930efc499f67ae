#pragma once
// What one camera draws in one frame, built on the CPU by every render source and then
// handed to the back end (OpenGL in a window, nothing headless). Keeping the list plain
// data lets headless runs and tests build exactly what a window would draw.
//
// Sources append; the renderer sorts (opaque meshes by material and mesh, so instancing
// batches them; transparent items back to front; screen quads in submission order).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderView.h"

namespace salvo {

// Meshes and textures live in the renderer's libraries; draw items name them by id.
struct MeshId {
  std::uint32_t value = 0;  // 0: none
  bool operator==(const MeshId&) const = default;
};
struct TextureId {
  std::uint32_t value = 0;  // 0: plain white
  bool operator==(const TextureId&) const = default;
};

enum class Shading : std::uint8_t {
  kLitFlat,     // lit, one normal per face: the low-poly look
  kUnlit,       // colour (times texture) only
  kAdditive,    // glowing particles and flashes
  kAlphaBlend,  // smoke, fades, transparent surfaces
  kWater,       // animated waves with depth tint
  kUnderwaterWater,
  kSky,  // gradient or the mission's sky colours, drawn behind everything
};

// Shared by every renderer that draws with it; a renderer that needs its own values
// (a fill bar) takes its own copy.
struct Material {
  std::string name;
  Shading shading = Shading::kLitFlat;
  Color color = Color::white();
  Color emission = Color::black();
  TextureId texture;
  // Sky gradient and water tint use a second colour.
  Color secondaryColor = Color::white();
  // The "_FillPercentage" of fill sprites (0..1), and other named floats of shaders.
  float fill = 1.f;
  // Named integer switches of the shader (such as "_GlossyReflections"); absent reads 0.
  std::map<std::string, int, std::less<>> ints;
  int GetInt(std::string_view property) const {
    auto found = ints.find(property);
    return found == ints.end() ? 0 : found->second;
  }
  void SetInt(std::string_view property, int value) { ints[std::string(property)] = value; }
  bool transparent() const {
    return shading == Shading::kAdditive || shading == Shading::kAlphaBlend || color.a < 1.f;
  }
};
using MaterialRef = std::shared_ptr<const Material>;

struct MeshDraw {
  MeshId mesh;
  const Material* material = nullptr;
  Matrix4x4 model{1.f};
  int layer = 0;
  // Drawn inside an outline (see Outline): its colour, width in screen pixels, and the
  // outline it belongs to (objects of one group share one silhouette).
  bool outlined = false;
  Color outlineColor = Color::yellow();
  float outlineWidth = 4.f;
  std::uint32_t outlineGroup = 0;
};

// A camera-facing square (particles, world sprites).
struct BillboardDraw {
  Vector3 position{0.f};
  float size = 1.f;
  float rotationDegrees = 0.f;
  Color color = Color::white();
  const Material* material = nullptr;
  int layer = 0;
};

// One point of a ribbon (trails); consecutive points with the same ribbon id join.
struct RibbonPoint {
  std::uint32_t ribbon = 0;
  Vector3 position{0.f};
  float width = 1.f;
  Color color = Color::white();
};
struct RibbonDraw {
  const Material* material = nullptr;
  std::uint32_t firstPoint = 0;  // index into DrawList::ribbonPoints
  std::uint32_t pointCount = 0;
  int layer = 0;
};

// A textured quad with four world corners (world text glyphs, world sprites).
struct WorldQuadDraw {
  Vector3 corners[4];  // bottom left, bottom right, top right, top left
  Vector2 uvMin{0.f}, uvMax{1.f};
  Color color = Color::white();
  const Material* material = nullptr;
  int layer = 0;
  // The back-to-front place: the quad's centre, or `sortPoint` when `sortAtPoint` (a
  // SortingGroup's place); quads at one depth draw by `sortingOrder`, lower first.
  bool sortAtPoint = false;
  Vector3 sortPoint{0.f};
  int sortingOrder = 0;
};

// A quad of the interface canvas in screen pixels (origin bottom left, y up), drawn over
// the 3D scene in submission order. Screen quads of every camera's list are drawn after
// all cameras' scenes (in camera order), so a source adds them for one camera only.
struct ScreenQuadDraw {
  Vector2 min{0.f}, max{0.f};
  Vector2 uvMin{0.f}, uvMax{1.f};
  Color color = Color::white();
  TextureId texture;
};

class DrawList {
 public:
  std::vector<MeshDraw> meshes;
  std::vector<BillboardDraw> billboards;
  std::vector<RibbonPoint> ribbonPoints;
  std::vector<RibbonDraw> ribbons;
  std::vector<WorldQuadDraw> worldQuads;
  std::vector<ScreenQuadDraw> screenQuads;
  // The camera's matrices, frustum and cull distances, set by the renderer before the
  // sources collect (sources use it to skip what the camera would not draw).
  RenderView view;

  void Clear() {
    meshes.clear();
    billboards.clear();
    ribbonPoints.clear();
    ribbons.clear();
    worldQuads.clear();
    screenQuads.clear();
  }
  std::size_t ItemCount() const {
    return meshes.size() + billboards.size() + ribbons.size() + worldQuads.size() +
           screenQuads.size();
  }
};

class Camera;

// Anything that draws: mesh renderers, particle systems, trails, world text, the canvas.
// A source adds itself while it is enabled (RenderSources::Add in OnEnable, Remove in
// OnDisable) and appends its items for each camera that draws.
class RenderSource {
 public:
  virtual ~RenderSource() = default;
  virtual void CollectDraws(DrawList& list, const Camera& camera) = 0;

 private:
  friend class RenderSources;
  int sourceIndex_ = -1;  // place in the list of sources, -1 when not in it
};

// Adding and removing cost the same however many sources there are (a wreck's thousands of
// fragments go in one frame): a removed source leaves a hole, closed up in order before the
// list is next read.
class RenderSources {
 public:
  static void Add(RenderSource* source);
  static void Remove(RenderSource* source);
  // Every enabled source, in the order they were added.
  static const std::vector<RenderSource*>& All();
  static void Reset();

 private:
  static bool Listed(const RenderSource* source);
};

}  // namespace salvo
