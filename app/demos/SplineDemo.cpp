/*
 * Sets up two paths, one open and one closed, and puts followers on them with different speeds,
 * starting points and wrap modes, plus a projector that locates a standing boat on the track.
 * Movement is left to the SplineFollower components; the code here configures them, gives them
 * bodies and prints their progress. Arrivals are printed by listeners that MakeFollower attaches,
 * while Reporter polls the positions once a second. Each follower gets its spline before its
 * starting distance or percent is set.
 */
#include "app/demos/SplineDemo.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineProjector.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {

class Reporter : public Component {
 public:
  Ref<SplineFollower> player, camera, plane, drone;
  Ref<SplineProjector> boat;

  void Start() override { InvokeRepeating("Report", &Reporter::Report, 1.f, 1.f); }

  void Report() {
    // All or nothing: if one reference is unset or no longer valid, the whole line is skipped,
    // since the printf reads all five.
    if (!player || !camera || !plane || !drone || !boat)
      return;
    const Vector3 p = player->transform()->position();
    std::printf(
        "spline demo: t=%.0f s, player %.3f at (%.1f, %.1f, %.1f), camera %.3f, plane lap "
        "%.3f, drone %.3f, boat beside the track at %.3f\n",
        Time::time(), player->percent(), p.x, p.y, p.z, camera->percent(), plane->percent(),
        drone->percent(), boat->result().percent);
  }
};

SplineComputer* MakePath(const char* name, std::vector<SplinePoint> points, bool closed) {
  SplineComputer* path = GameObject::Create(name)->AddComponent<SplineComputer>();
  path->SetPoints(std::move(points));
  path->SetClosed(closed);
  return path;
}

MaterialRef Lit(Color color) {
  auto material = std::make_shared<Material>();
  material->color = color;
  return material;
}

// Gives an object a visible body: a primitive scaled to `size`.
void Show(GameObject* object, PrimitiveType type, Vector3 size, Color color) {
  // The mesh sits on a child so that its size does not scale the object the follower moves.
  GameObject* body = GameObject::Create("body", object->transform());
  body->transform()->SetLocalScale(size);
  auto* renderer = body->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(type);
  renderer->material = Lit(color);
}

// Small markers along a path, every `spacing` metres.
void Mark(const SplineComputer* path, float spacing, Color color) {
  const MaterialRef material = Lit(color);
  // Rounds down, so the real gap is at least the spacing: 110 m at 4 m gives 27 gaps of about 4.07
  // m and 28 markers. The path must be at least one spacing long, because count is the divisor
  // below. On a closed path the first and last markers coincide.
  const int count = static_cast<int>(path->length() / spacing);
  for (int i = 0; i <= count; ++i) {
    // The cast avoids integer division, which would give 0 for every marker but the last.
    const SplineSample s = path->Evaluate(static_cast<double>(i) / count);
    GameObject* marker = GameObject::Create("marker");
    marker->transform()->SetPositionAndRotation(s.position, s.rotation());
    marker->transform()->SetLocalScale(Vector3(1.2f, 0.15f, 0.6f));
    auto* renderer = marker->AddComponent<MeshRenderer>();
    renderer->mesh = Meshes::Primitive(PrimitiveType::kBox);
    renderer->material = material;
  }
}

SplineFollower* MakeFollower(const char* name, SplineComputer* path, float speed) {
  SplineFollower* follower = GameObject::Create(name)->AddComponent<SplineFollower>();
  follower->spline = path;
  follower->followSpeed = speed;
  // The lambda keeps the pointer, not a copy of the text, so name must outlive the follower. The
  // string literals passed by Build do.
  follower->onEndReached.AddListener([name](double) {
    std::printf("spline demo: t=%.2f s, %s reached the end\n", Time::time(), name);
  });
  // For followers that run backwards, such as the drone with its negative speed.
  follower->onBeginningReached.AddListener([name](double) {
    std::printf("spline demo: t=%.2f s, %s reached the beginning\n", Time::time(), name);
  });
  return follower;
}

}  // namespace

void SplineDemo::Build() {
  SplineComputer* track = MakePath(
      "track", {{{0, 0, 0}}, {{0, 0, 30}}, {{15, 0, 60}}, {{15, 2, 75}}, {{-10, 0, 110}}}, false);
  // A banked oval flight path, high above the track's end.
  SplineComputer* flight = MakePath("flight",
                                    {{{0, 40, 0}, {0, 1, 0}},
                                     {{40, 40, 30}, {-0.5f, 1, 0}},
                                     {{0, 45, 60}, {0, 1, 0}},
                                     {{-40, 40, 30}, {0.5f, 1, 0}}},
                                    true);
  // The oval is moved before Mark samples it; markers are separate objects placed once and would
  // not follow a later move.
  flight->transform()->SetPosition({0, 0, 120});

  Reporter* reporter = GameObject::Create("reporter")->AddComponent<Reporter>();
  SplineFollower* player = MakeFollower("player", track, 12.f);
  SplineFollower* camera = MakeFollower("camera", track, 12.f);
  player->motionOffset = {1.5f, 0.f};  // steered a little to the right
  player->SetDistance(1.29);
  // The camera starts 13.71 m ahead of the player at the same 12 m/s, so it reaches the end about
  // 1.1 s earlier.
  camera->SetDistance(15.0);
  SplineFollower* plane = MakeFollower("plane", flight, 40.f);
  // Goes with the closed path: the plane carries on into the next lap.
  plane->wrapMode = SplineWrapMode::kLoop;
  SplineFollower* drone = MakeFollower("drone", track, -8.f);
  // Starts at 60 percent of the track and, at -8 m/s, heads for its beginning.
  drone->SetPercent(0.6);

  GameObject* boat = GameObject::Create("boat");
  boat->transform()->SetPosition({20, 0, 55});
  SplineProjector* projector = boat->AddComponent<SplineProjector>();
  projector->spline = track;

  // This object holds the real Camera. The follower also named "camera" is only a body moving on
  // the track.
  GameObject* eye = GameObject::Create("camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>()->farClipPlane = 500.f;
  eye->transform()->SetPosition({0, 140, -40});
  // Needs the position set on the line before, as the direction is taken from there.
  eye->transform()->LookAt(Vector3(0, 10, 90));
  Mark(track, 4.f, Color(0.85f, 0.85f, 0.8f));
  Mark(flight, 6.f, Color(0.6f, 0.7f, 0.9f));
  Show(player->gameObject(), PrimitiveType::kBox, {3, 1.5f, 4}, Color(0.9f, 0.3f, 0.2f));
  Show(camera->gameObject(), PrimitiveType::kSphere, Vector3(3.f), Color(0.2f, 0.6f, 0.9f));
  Show(plane->gameObject(), PrimitiveType::kWedge, {6, 1.5f, 5}, Color(0.5f, 0.5f, 0.55f));
  Show(drone->gameObject(), PrimitiveType::kCone, Vector3(3.f), Color(0.95f, 0.8f, 0.2f));
  Show(boat, PrimitiveType::kBevelledBox, {3, 1.2f, 6}, Color(0.3f, 0.75f, 0.4f));

  // Filled in last, yet in time: the first report comes a second after Start, and Report checks
  // the references anyway.
  reporter->player = player;
  reporter->camera = camera;
  reporter->plane = plane;
  reporter->drone = drone;
  reporter->boat = projector;
}

}  // namespace salvo
