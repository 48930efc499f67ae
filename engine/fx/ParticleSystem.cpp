/*
 * Simulates particles on the CPU and turns them into billboard or mesh draws. Each Simulate call
 * first ages and moves the living particles, then emits the births that fall within the step,
 * giving each one the part of the step it has already lived. Particles are stored in the
 * simulation space and converted to world space only when drawn. Two flags carry the state:
 * emitting_ allows births, while playing_ also covers the time in which the last particles die
 * out. Enabling registers the system for simulation and drawing, and disabling undoes both and
 * clears it.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/fx/Fx.h"
#include "engine/math/Mathf.h"
#include "engine/render/Bounds.h"

namespace salvo {
namespace {
constexpr float kGravity = 9.81f;      // m/s², world down
constexpr double kMinDuration = 0.01;  // keeps a looping cycle from spinning in place

// Absolute values, so a mirrored object with a negative scale still gives a positive size.
float LargestScale(const Vector3& s) {
  return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

const Material* DefaultMeshMaterial() {
  static const Material material = [] {
    Material m;
    m.name = "Default-ParticleMesh";
    return m;
  }();
  return &material;
}

// 0 at a particle's birth, 1 at its death.
float AgeFraction(const Particle& p) {
  // With 0.5 s left of a 2 s life this is 0.75. A start lifetime of zero, which SetParticles can
  // bring in, counts as fully aged instead of dividing by zero.
  return p.startLifetime > 0.f ? 1.f - p.remainingLifetime / p.startLifetime : 1.f;
}

// Turns a mesh particle by its angular velocity over `seconds`.
void Tumble(Particle& p, float seconds) {
  const float speed = glm::length(p.angularVelocity);
  // A zero velocity has no axis, and normalizing it below would divide by zero.
  if (speed <= 0.f)
    return;
  // The new turn is applied on the left, so the axis stays fixed in the simulation space rather
  // than turning with the chip. Normalizing keeps rounding errors from building up over many
  // frames.
  p.rotation =
      (Quaternion::AngleAxis(speed * seconds, p.angularVelocity / speed) * p.rotation).normalized();
}

struct ShapePoint {
  Vector3 position{0.f};
  Vector3 direction{0.f, 0.f, 1.f};
};

ShapePoint SampleShape(const ParticleShapeModule& shape) {
  ShapePoint point;
  if (!shape.enabled)
    return point;
  switch (shape.shapeType) {
    case ParticleShapeType::kSphere: {
      const Vector3 inside = Random::insideUnitSphere();
      point.position = inside * shape.radius;
      point.direction = Vec3::Normalized(inside);
      // A sample at the exact centre has no outward direction, so it flies along +z.
      if (point.direction == Vector3(0.f))
        point.direction = Vector3(0.f, 0.f, 1.f);
      break;
    }
    case ParticleShapeType::kCone: {
      // The rim of the disc leaves at the full angle, the centre straight along +z.
      const Vector2 disc = Random::insideUnitCircle();
      const float angle = Mathf::Clamp(shape.angle, 0.f, 90.f) * Mathf::kDeg2Rad;
      point.position = Vector3(disc.x * shape.radius, disc.y * shape.radius, 0.f);
      // At an angle of 55 degrees a rim point leaves along (0.82, 0, 0.57), while a point halfway
      // out leaves at about 36 degrees.
      point.direction = Vec3::Normalized(
          Vector3(disc.x * std::sin(angle), disc.y * std::sin(angle), std::cos(angle)));
      break;
    }
    case ParticleShapeType::kBox:
      point.position = Vector3((Random::value() - 0.5f) * shape.boxSize.x,
                               (Random::value() - 0.5f) * shape.boxSize.y,
                               (Random::value() - 0.5f) * shape.boxSize.z);
      break;
  }
  return point;
}
}  // namespace

// What all births of one Simulate call share, worked out once and passed down to EmitBetween and
// Spawn.
struct ParticleSystem::Step {
  Matrix4x4 emitter{1.f};    // emitter frame to simulation frame, at the end of the step
  Vector3 emitterMove{0.f};  // how far the emitter moved during the step (simulation frame)
  Vector3 gravity{0.f};      // m/s² in the simulation frame
  double seconds = 0.0;      // simulated seconds of the step
  double duration = 0.0;     // of one cycle
};

void ParticleSystem::Play(bool withChildren) {
  if (withChildren) {
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>())
      system->Play(false);
    return;
  }
  // Playing a system that is already emitting does not restart its cycle. One that was stopped but
  // still has live particles starts a new cycle and keeps them.
  if (emitting_ || !isActiveAndEnabled())
    return;
  playing_ = emitting_ = true;
  time_ = 0.0;
  rateRemainder_ = 0.0;
  hasLastEmitterPosition_ = false;  // it may have been moved into place since
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  if (!withChildren) {
    StopSelf(behavior);
    return;
  }
  for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>())
    system->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
  if (!withChildren) {
    ClearSelf();
    return;
  }
  for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>())
    system->ClearSelf();
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  emitting_ = false;
  if (behavior == ParticleStopBehavior::kStopEmittingAndClear)
    particles_.clear();
  // With particles left, playing_ stays set and Simulate clears it when the last one dies.
  if (particles_.empty())
    playing_ = false;
}

void ParticleSystem::ClearSelf() {
  particles_.clear();
  // A system that is still emitting goes on playing and fills up again.
  if (!emitting_)
    playing_ = false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out.assign(particles_.begin(), particles_.end());
  return particleCount();
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
  // A negative maxParticles counts as zero, and particles beyond the limit are dropped from the
  // end of the input.
  const std::size_t kept = std::min(particles.size(), std::size_t(std::max(main.maxParticles, 0)));
  particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(kept));
}

Matrix4x4 ParticleSystem::SimulationToWorld() const {
  // Has to choose the same frame as SimulationRotation, or mesh particles would be placed in one
  // frame and turned in another. A custom space without a transform falls through to the identity,
  // which is world space.
  switch (main.simulationSpace) {
    case ParticleSimulationSpace::kLocal:
      return transform()->localToWorldMatrix();
    case ParticleSimulationSpace::kWorld:
      break;
    case ParticleSimulationSpace::kCustom:
      if (const Transform* frame = main.customSimulationSpace.get())
        return frame->localToWorldMatrix();
      break;
  }
  return Matrix4x4(1.f);
}

void ParticleSystem::Simulate(float deltaTime) {
  // Both tests are needed, because SetParticles can fill a system that is not playing and those
  // particles still have to age.
  if (!playing_ && particles_.empty())
    return;  // idle: nothing to age, nothing to emit
  const std::size_t cap = static_cast<std::size_t>(std::max(main.maxParticles, 0));
  // Applies a limit lowered since the last step. It comes before the pause test, so it takes
  // effect in a paused game too.
  if (particles_.size() > cap)
    particles_.resize(cap);
  const double dt = static_cast<double>(deltaTime) * main.simulationSpeed;
  if (dt <= 0.0)
    return;  // a paused game: nothing moves, nothing is born

  Step step;
  step.seconds = dt;
  // With a duration of zero the emission loop below would get segments of zero length and never
  // finish.
  step.duration = std::max(static_cast<double>(main.duration), kMinDuration);
  if (main.simulationSpace != ParticleSimulationSpace::kLocal) {
    // The emitter's frame is taken to world space first and from there into the simulation space.
    const Matrix4x4 worldToSimulation = Matrix::Inverse(SimulationToWorld());
    step.emitter = worldToSimulation * transform()->localToWorldMatrix();
    step.gravity = Matrix::MultiplyVector(worldToSimulation,
                                          Vector3(0.f, -kGravity * main.gravityModifier, 0.f));
  } else {
    // In local space the emitter is the simulation frame, so step.emitter stays the identity and
    // emitterMove comes out as zero.
    step.gravity =
        transform()->InverseTransformVector(Vector3(0.f, -kGravity * main.gravityModifier, 0.f));
  }
  const Vector3 emitterPosition(step.emitter[3]);
  // The first step after Play has no earlier position to compare with, so its births get no shift.
  if (hasLastEmitterPosition_)
    step.emitterMove = emitterPosition - lastEmitterPosition_;
  lastEmitterPosition_ = emitterPosition;
  hasLastEmitterPosition_ = true;

  // Semi-implicit Euler: velocity first, then position.
  const float fdt = static_cast<float>(dt);
  const bool meshes = renderer.renderMode == ParticleRenderMode::kMesh;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.remainingLifetime -= fdt;
    if (p.remainingLifetime <= 0.f) {
      // The last particle fills the gap and i stays put, so the moved one is still processed in
      // this pass. Removal is cheap this way, but the order of particles is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += step.gravity * fdt;
    p.position += p.velocity * fdt;
    if (meshes)
      Tumble(p, fdt);
    ++i;
  }

  // Emission over the step, cut where a cycle ends (bursts restart with each cycle).
  double elapsed = 0.0;
  while (emitting_ && elapsed < dt) {
    // A looping 0.1 s cycle and a 0.25 s step starting at 0 give segments of 0.1, 0.1 and 0.05 s.
    // The lower bound of zero covers a duration cut below time_ while playing.
    const double segment = std::max(0.0, std::min(dt - elapsed, step.duration - time_));
    if (emission.enabled)
      EmitBetween(step, time_, time_ + segment, elapsed);
    time_ += segment;
    elapsed += segment;
    if (time_ >= step.duration) {
      if (main.looping) {
        time_ = 0.0;
      } else {
        // A system that does not loop stops emitting here, but its particles live out their time.
        time_ = step.duration;
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty())
    playing_ = false;
}

void ParticleSystem::EmitBetween(const Step& step, double from, double to, double elapsed) {
  // Age of a particle born at cycle time `birth`, at the end of the step.
  const auto ageAt = [&](double birth) { return step.seconds - (elapsed + birth - from); };

  const double rate = static_cast<double>(emission.rateOverTime) * emission.rateOverTimeMultiplier;
  if (rate > 0.0) {
    // The i-th particle is born when the owed amount crosses i + 1.
    const double owedBefore = rateRemainder_;
    // With 0.4 owed, a rate of 10 and a 0.1 s segment, 1.4 is owed: one particle is born 0.06 s
    // into the segment and 0.4 carries over. The carry keeps the rate right when frames are too
    // short for a whole particle.
    const double owed = owedBefore + rate * (to - from);
    const long long count = static_cast<long long>(std::floor(owed));
    for (long long i = 0; i < count; ++i)
      Spawn(step, ageAt(from + (static_cast<double>(i + 1) - owedBefore) / rate));
    rateRemainder_ = owed - static_cast<double>(count);
  }

  for (const ParticleBurst& burst : emission.bursts) {
    if (burst.count <= 0)
      continue;
    const double interval = burst.repeatInterval;
    // Without a positive interval every cycle of the burst fires at its time.
    const bool repeats = interval > 0.0;
    // Here -1 means no limit, so repeats go on until the segment or the cycle ends.
    const long long cycles = burst.cycleCount > 0 ? burst.cycleCount : (repeats ? -1 : 1);
    // Jumps close to the first repeat in this segment instead of counting up from the start of the
    // cycle. For time 0, interval 0.5 and from = 2 it starts at k = 3: 1.5 is skipped below and
    // 2.0 fires. Starting one early allows for rounding in the division.
    long long k =
        repeats
            ? std::max(0LL, static_cast<long long>(std::floor((from - burst.time) / interval)) - 1)
            : 0;
    for (; cycles < 0 || k < cycles; ++k) {
      const double at = burst.time + (repeats ? static_cast<double>(k) * interval : 0.0);
      // Times never decrease with k, so nothing later can fit either. A burst exactly at `to` is
      // left to the next segment, which starts there, so it fires once and not twice.
      if (at >= to || at >= step.duration)
        break;
      if (at < from)
        continue;
      for (int n = 0; n < burst.count; ++n)
        Spawn(step, ageAt(at));
    }
  }
}

void ParticleSystem::Spawn(const Step& step, double age) {
  // Births over the limit are lost, not postponed: the caller counts them as emitted either way.
  if (particles_.size() >= static_cast<std::size_t>(std::max(main.maxParticles, 0)))
    return;
  // The order of the random draws from here on, shape, lifetime, speed, size and colour, decides
  // which values a given seed produces. Reordering them changes every replay.
  const ShapePoint point = SampleShape(shape);
  Particle p;
  p.startLifetime = main.startLifetime.Pick();
  const float speed = main.startSpeed.Pick() * main.startSpeedMultiplier;
  p.startSize = main.startSize.Pick();
  p.startColor = main.startColor.Pick();
  const float lived = static_cast<float>(age);
  p.remainingLifetime = p.startLifetime - lived;
  // In a long step a short-lived particle can be born and die before the step ends, so it is never
  // stored.
  if (p.remainingLifetime <= 0.f)
    return;
  // Where the emitter was at the particle's birth, then the part of the step it has lived.
  const Vector3 emitterShift = -step.emitterMove * static_cast<float>(age / step.seconds);
  // An emitter that moved 1 m in a 0.1 s step places a particle of age 0.04 s 0.4 m back along its
  // path. Fast emitters thus leave an even trail instead of one clump per frame.
  p.position = Matrix::MultiplyPoint3x4(step.emitter, point.position) + emitterShift;
  p.velocity = Matrix::MultiplyVector(step.emitter, point.direction) * speed;
  // Velocity before position, as in Simulate, so a particle born at the very start of the step
  // ends up where a full step would have taken it.
  p.velocity += step.gravity * lived;
  p.position += p.velocity * lived;
  // Only mesh particles draw on the generator for their turn, so billboard systems replay
  // exactly as before.
  if (renderer.renderMode == ParticleRenderMode::kMesh) {
    if (main.randomStartRotation)
      p.rotation = Random::rotation();
    const float spin = main.startAngularSpeed.Pick();
    // Without spin no axis is drawn and the angular velocity stays zero, which Tumble skips.
    if (spin != 0.f)
      p.angularVelocity = Random::onUnitSphere() * spin;
    Tumble(p, lived);
  }
  particles_.push_back(p);
}

void ParticleSystem::OnEnable() {
  Fx::Register(this);
  RenderSources::Add(this);
  if (main.playOnAwake)
    Play(false);
}

void ParticleSystem::OnDisable() {
  Fx::Unregister(this);
  RenderSources::Remove(this);
  // Clearing here means that a system enabled again starts empty, not with particles frozen since
  // it was disabled.
  StopSelf(ParticleStopBehavior::kStopEmittingAndClear);
}

// The rotation part of the simulation frame, needed on its own because mesh particles combine it
// with their own rotation.
Quaternion ParticleSystem::SimulationRotation() const {
  switch (main.simulationSpace) {
    case ParticleSimulationSpace::kLocal:
      return transform()->rotation();
    case ParticleSimulationSpace::kWorld:
      break;
    case ParticleSimulationSpace::kCustom:
      if (const Transform* frame = main.customSimulationSpace.get())
        return frame->rotation();
      break;
  }
  return Quaternion::identity();
}

void ParticleSystem::CollectDraws(DrawList& list, const Camera& /*camera*/) {
  const int layer = gameObject()->layer();
  if (particles_.empty() || !list.view.DrawsLayer(layer))
    return;
  const bool meshes = renderer.renderMode == ParticleRenderMode::kMesh;
  // Mesh particles without a mesh are still simulated but draw nothing.
  if (meshes && renderer.mesh == MeshId{})
    return;
  const Matrix4x4 toWorld = SimulationToWorld();
  const bool world = main.simulationSpace == ParticleSimulationSpace::kWorld;
  const float scale = LargestScale(transform()->lossyScale());

  // The whole system is skipped when its box (positions, grown by the largest billboard or
  // mesh) is out of the camera's view.
  Vector3 lo = particles_[0].position, hi = lo;
  float largest = 0.f;
  // The box is built in the simulation space and transformed once, rather than transforming every
  // particle before it is known to be visible.
  for (const Particle& p : particles_) {
    lo = glm::min(lo, p.position);
    hi = glm::max(hi, p.position);
    largest = std::max(largest, p.startSize);
  }
  Bounds box = Bounds::FromMinMax(lo, hi);
  if (!world)
    box = box.Transformed(toWorld);
  const float curve = sizeOverLifetime.enabled ? sizeOverLifetime.size.Maximum() : 1.f;
  // Half the diagonal of a unit square, or of a unit cube, with a little to spare.
  const float reach = meshes ? 0.9f : 0.75f;
  // Added after the box is in world space, because particle sizes are already world metres there.
  // Chips of at most 0.35 m at scale 1 grow it by 0.315 m on each side. A curve that stays
  // negative counts as zero, so it cannot shrink the box.
  box.extents += Vector3(largest * scale * std::max(curve, 0.f) * reach);
  if (!list.view.IsVisible(box, layer))
    return;
  if (meshes)
    AddMeshes(list, toWorld, world, scale);
  else
    AddBillboards(list, toWorld, world, scale);
}

void ParticleSystem::AddBillboards(DrawList& list, const Matrix4x4& toWorld, bool world,
                                   float scale) const {
  const Material* drawMaterial = material ? material.get() : Fx::defaultParticleMaterial();
  const int layer = gameObject()->layer();
  list.billboards.reserve(list.billboards.size() + particles_.size());
  for (const Particle& p : particles_) {
    const float age = AgeFraction(p);
    BillboardDraw draw;
    draw.position = world ? p.position : Matrix::MultiplyPoint3x4(toWorld, p.position);
    draw.size = p.startSize * scale;
    // Size and colour over lifetime are worked out at draw time and never stored, so a change to
    // either module shows at once on living particles.
    if (sizeOverLifetime.enabled)
      draw.size *= sizeOverLifetime.size.Evaluate(age);
    draw.color = p.startColor;
    if (colorOverLifetime.enabled)
      draw.color = draw.color * colorOverLifetime.color.Evaluate(age);
    draw.material = drawMaterial;
    draw.layer = layer;
    list.billboards.push_back(draw);
  }
}

void ParticleSystem::AddMeshes(DrawList& list, const Matrix4x4& toWorld, bool world,
                               float scale) const {
  const Material* drawMaterial = material ? material.get() : DefaultMeshMaterial();
  const Quaternion frame = SimulationRotation();
  const int layer = gameObject()->layer();
  list.meshes.reserve(list.meshes.size() + particles_.size());
  for (const Particle& p : particles_) {
    float size = p.startSize * scale;
    if (sizeOverLifetime.enabled)
      size *= sizeOverLifetime.size.Evaluate(AgeFraction(p));
    MeshDraw draw;
    draw.mesh = renderer.mesh;
    draw.material = drawMaterial;
    draw.layer = layer;
    const Vector3 position = world ? p.position : Matrix::MultiplyPoint3x4(toWorld, p.position);
    // The particle's own rotation applies first, then the frame's. The size is the same on all
    // axes, so an unevenly scaled emitter does not stretch its chips.
    draw.model = Matrix::TRS(position, world ? p.rotation : frame * p.rotation, Vector3(size));
    list.meshes.push_back(draw);
  }
}

}  // namespace salvo
