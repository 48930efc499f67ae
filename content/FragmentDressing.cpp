#include "content/FragmentDressing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "content/ContentShapes.h"
#include "content/FlameDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Matrix.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "game/ships/SavePiece.h"

namespace salvo {

namespace {

// Wires (parts thinner than this across both their short sides, metres) stay out of the
// outline.
constexpr float kWire = 0.08f;

bool IsWire(const FragmentDressing::Part& p) {
  const int thin = (p.size.x <= kWire) + (p.size.y <= kWire) + (p.size.z <= kWire);
  return thin >= 2;
}

// The key of a merged mesh: its parts, relative to the fragment, to the millimetre.
std::string PartsKey(std::span<const FragmentDressing::Part* const> parts, Vector3 origin) {
  std::string key;
  char buffer[160];
  for (const FragmentDressing::Part* p : parts) {
    const Vector3 c = p->center - origin;
    std::snprintf(buffer, sizeof buffer, "%d:%.3f,%.3f,%.3f:%.3f,%.3f,%.3f:%.1f,%.1f,%.1f;",
                  static_cast<int>(p->shape), c.x, c.y, c.z, p->size.x, p->size.y, p->size.z,
                  p->euler.x, p->euler.y, p->euler.z);
    key += buffer;
  }
  return key;
}

// One merged mesh per distinct set of parts, for as long as the mesh library lives.
MeshId MergedMesh(std::span<const FragmentDressing::Part* const> parts, Vector3 origin) {
  static std::map<std::string, MeshId> merged;
  static std::uint32_t generation = ~0u;
  if (generation != Meshes::generation()) {
    merged.clear();
    generation = Meshes::generation();
  }
  std::string key = PartsKey(parts, origin);
  const auto found = merged.find(key);
  if (found != merged.end())
    return found->second;
  std::vector<Mesh::Part> placed;
  for (const FragmentDressing::Part* p : parts)
    placed.push_back({Meshes::Get(Meshes::Primitive(p->shape)),
                      Matrix::TRS(p->center - origin, Quaternion::Euler(p->euler), p->size)});
  const MeshId id = Meshes::Add(Mesh::Merge(placed));
  merged.emplace(std::move(key), id);
  return id;
}

// Funnel smoke: a few soft grey puffs a second that drift up and spread; sizes per metre of
// the funnel's radius.
const FlameDef kFunnelSmoke{.name = "funnel smoke",
                            .lifetimeMin = 2.5f,
                            .lifetimeMax = 3.5f,
                            .speedMin = 1.2f,
                            .speedMax = 2.f,
                            .sizeMin = 1.6f,
                            .sizeMax = 2.4f,
                            .color = "#5c6066b0",
                            .fadeTo = Color(0.75f, 0.77f, 0.8f, 0.f),
                            .rate = 3.f,
                            .maxParticles = 12,
                            .gravity = -0.02f,
                            .sizeGrowth = 3.f};

void AddSmoke(Transform* parent, Vector3 at, float radius) {
  GameObject* object = GameObject::Create(kFunnelSmoke.name, parent);
  object->transform()->SetLocalPosition(at);
  object->transform()->SetLocalEulerAngles(Vector3(-90.f, 0.f, 0.f));  // rises
  FlameDef smoke = kFunnelSmoke;
  smoke.sizeMin *= radius;
  smoke.sizeMax *= radius;
  smoke.AddTo(object, radius * 0.5f, true, 10.f);
}

}  // namespace

void FragmentDressing::Dress(Transform* fragment, Vector3 fragmentCenter,
                             std::span<const Part> parts) {
  if (parts.empty())
    return;
  // Unscaled: the fragment's box is its scale, the dressing is in metres.
  GameObject* object = GameObject::Create("dressing", fragment);
  const Vector3 scale = fragment->localScale();
  object->transform()->SetLocalScale(Vector3(1.f / scale.x, 1.f / scale.y, 1.f / scale.z));
  object->SetLayer(fragment->gameObject()->layer());  // inside the structure's outline
  auto* dressing = object->AddComponent<FragmentDressing>();
  dressing->builtUnder_ = fragment->parent();
  dressing->piece_ = fragment->gameObject()->GetComponent<SavePiece>();
  // One renderer per paint, in the order the paints first come.
  std::vector<const char*> paints;
  for (const Part& p : parts) {
    bool known = false;
    for (const char* paint : paints)
      known = known || std::string_view(paint) == p.paint;
    if (!known)
      paints.push_back(p.paint);
  }
  for (const char* paint : paints) {
    std::vector<const Part*> same;
    for (const Part& p : parts)
      if (std::string_view(p.paint) == paint)
        same.push_back(&p);
    GameObject* layer = GameObject::Create(paint, object->transform());
    // Inside the structure's outline (flat ones too: a decal left out of it would show the
    // outline's colour), except see-through foam on the water and wires (aerials, poles,
    // guy lines), which an outline would draw as thick yellow strokes.
    bool wires = true;
    for (const Part* p : same)
      wires = wires && IsWire(*p);
    if (Color::FromHex(paint).a >= 1.f && !wires)
      layer->SetLayer(object->layer());
    auto* renderer = layer->AddComponent<MeshRenderer>();
    renderer->material = ContentShapes::Paint(paint);
    if (same.size() == 1) {
      // A lone part is the shared primitive placed by its transform: it draws in one batch
      // with every other part of its shape and paint, whatever its size.
      const Part& p = *same.front();
      layer->transform()->SetLocalPosition(p.center - fragmentCenter);
      layer->transform()->SetLocalEulerAngles(p.euler);
      layer->transform()->SetLocalScale(p.size);
      renderer->mesh = Meshes::Primitive(p.shape);
    } else {
      renderer->mesh = MergedMesh(same, fragmentCenter);
    }
  }
  for (const Part& p : parts)
    if (p.smoke)
      AddSmoke(object->transform(), p.center - fragmentCenter + Vector3(0.f, p.size.y * 0.5f, 0.f),
               std::min(p.size.x, p.size.z) * 0.5f);
}

int FragmentDressing::FragmentAt(const FragmentLayout& layout, Vector3 point) {
  constexpr float kSlack = 1e-3f;
  for (const FragmentLayout::Fragment& f : layout.fragments) {
    const Vector3 d = point - f.center;
    if (std::abs(d.x) <= f.size.x * 0.5f + kSlack && std::abs(d.y) <= f.size.y * 0.5f + kSlack &&
        std::abs(d.z) <= f.size.z * 0.5f + kSlack)
      return f.id;
  }
  return -1;
}

void FragmentDressing::LateUpdate() {
  // Broken off: loose (falling under gravity) or gone from its area (detached fragments go
  // to the scene's root), or restored as broken by a saved record (waiting out of sight).
  const Transform* fragment = transform()->parent();
  const Rigidbody* body = piece_ != nullptr ? piece_->rb.get() : nullptr;
  if ((fragment != nullptr && fragment->parent() != builtUnder_) ||
      (piece_ != nullptr && piece_->pieceDie) || (body != nullptr && body->useGravity()))
    gameObject()->SetActive(false);
}

}  // namespace salvo
