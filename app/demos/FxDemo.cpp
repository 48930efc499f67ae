/*
 * Assembles a fountain, an explosion and a circling missile with a ribbon and smoke, then hands
 * their components to a director that plays the sound and reports live counts. The missile
 * component moves its object every frame, and the smoke emitter follows as a child. Its smoke
 * particles are simulated in world space, so they stay behind as a trail. The components work
 * through raw pointers that Build sets after adding them, so these must be filled before Start or
 * Update runs.
 */
#include "app/demos/FxDemo.h"

#include <cstdio>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Fx.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/services/SoundLibrary.h"

namespace salvo {
namespace {

ParticleSystem* Fountain() {
  auto* fx = GameObject::Create("fountain")->AddComponent<ParticleSystem>();
  fx->transform()->SetPosition(Vector3(-2.5f, 0.f, 0.f));
  fx->transform()->SetEulerAngles(Vector3(-90.f, 0.f, 0.f));  // +z points up
  fx->main.startLifetime = {1.5f, 2.f};
  fx->main.startSpeed = {6.f, 8.f};
  fx->main.startSize = {0.15f, 0.3f};
  fx->main.gravityModifier = 1.f;
  fx->main.simulationSpace = ParticleSimulationSpace::kWorld;
  fx->main.startColor = Color(0.4f, 0.7f, 1.f);
  // With lifetimes of 1.5 to 2 s, this rate settles at roughly 180 to 240 live particles.
  fx->emission.rateOverTime = 120.f;
  fx->shape.angle = 12.f;
  fx->shape.radius = 0.2f;
  // Fades alpha only; the gradient's white leaves the blue start colour as it is.
  fx->colorOverLifetime = {true, Gradient::Linear(Color::white(), Color::white().WithAlpha(0.f))};
  return fx;
}

ParticleSystem* Explosion() {
  auto* fx = GameObject::Create("explosion")->AddComponent<ParticleSystem>();
  fx->transform()->SetPosition(Vector3(2.f, 8.f, 2.f));
  // Must match the 2 s repeat of FxDirector::Bang, as nothing else ties the sound to the burst.
  fx->main.duration = 2.f;
  fx->main.startLifetime = {0.6f, 1.1f};
  fx->main.startSpeed = {2.f, 7.f};
  fx->main.startSize = {0.5f, 1.2f};
  fx->main.gravityModifier = -0.2f;  // hot smoke rises
  // Continuous emission is off, so the particles come from the bursts alone.
  fx->emission.rateOverTime = 0.f;
  fx->emission.bursts = {{0.f, 80, 1, 0.01f}, {0.15f, 30, 2, 0.1f}};
  fx->shape.shapeType = ParticleShapeType::kSphere;
  fx->shape.radius = 0.3f;
  Gradient fire;
  // Colour and alpha have separate keys, given as value then time: yellow turns orange by 0.4 of
  // the lifetime and dark grey at the end, while alpha drops to 0.8 halfway and then to nothing.
  fire.SetKeys({{Color(1.f, 0.9f, 0.4f), 0.f},
                {Color(1.f, 0.3f, 0.f), 0.4f},
                {Color(0.2f, 0.2f, 0.2f), 1.f}},
               {{1.f, 0.f}, {0.8f, 0.5f}, {0.f, 1.f}});
  fx->colorOverLifetime = {true, fire};
  fx->sizeOverLifetime = {true, FloatCurve::Linear(0.6f, 1.6f)};
  auto additive = std::make_shared<Material>();
  additive->name = "explosion";
  additive->shading = Shading::kAdditive;
  additive->texture = Fx::particleTexture();
  fx->material = additive;
  return fx;
}

// Flies a circle; every three seconds its smoke blows back, as a missile's does at the
// end of its run.
class CirclingMissile : public Component {
 public:
  ParticleSystem* smoke = nullptr;
  float radius = 3.f;
  float degreesPerSecond = 90.f;

  void Update() override {
    // At 90 degrees per second a full circle takes four seconds.
    angle_ += degreesPerSecond * Time::deltaTime();
    const Quaternion turn = Quaternion::Euler(0.f, angle_, 0.f);
    // The circle has radius 3 at height 3 around (0, 3, 4). At angle 0 the missile is at (3, 3, 4)
    // and about to move towards -z, so the extra half turn makes its nose point along the flight.
    transform()->SetPositionAndRotation(turn * Vector3(radius, 3.f, 0.f) + Vector3(0, 0, 4.f),
                                        turn * Quaternion::Euler(0.f, 180.f, 0.f));
    blowBack_ += Time::deltaTime();
    // The timer restarts from zero and drops any overshoot, so the interval is three seconds
    // rounded up to a whole frame.
    if (blowBack_ >= 3.f) {
      blowBack_ = 0.f;
      smoke->GetParticles(particles_);
      // Dividing by -3 reverses the particle and slows it to a third: a speed of 1.5 along z
      // becomes -0.5. The new velocities take effect through the SetParticles call that follows.
      for (Particle& p : particles_)
        p.velocity /= -3.f;
      smoke->SetParticles(particles_);
    }
  }

 private:
  float angle_ = 0.f;
  float blowBack_ = 0.f;
  std::vector<Particle> particles_;
};

// Bangs with each explosion cycle and reports once a second.
class FxDirector : public Component {
 public:
  ParticleSystem* fountain = nullptr;
  ParticleSystem* explosion = nullptr;
  ParticleSystem* smoke = nullptr;
  TrailRenderer* trail = nullptr;
  AudioSource* speaker = nullptr;
  AudioSource* music = nullptr;

  void Start() override {
    music->clip = SoundLibrary::Get(SoundLibrary::kMusic);
    music->loop = true;
    music->volume = 0.25f;
    music->Play();
    // The first bang comes with no delay, to coincide with the burst at time 0 of the explosion's
    // cycle.
    InvokeRepeating("Bang", &FxDirector::Bang, 0.f, 2.f);
    InvokeRepeating("Report", &FxDirector::Report, 1.f, 1.f);
  }

  void Bang() { speaker->PlayOneShot(SoundLibrary::Get("explosionShip"), 0.5f); }

  void Report() {
    std::printf(
        "fx demo: t=%.1f s, particles: fountain %d, explosion %d, smoke %d; trail %d points; "
        "sound %s%s\n",
        Time::time(), fountain->particleCount(), explosion->particleCount(), smoke->particleCount(),
        trail->positionCount(), speaker->isPlaying() ? "bang" : "quiet",
        Audio::hasDevice() ? "" : " (no device)");
  }
};

}  // namespace

void FxDemo::Build() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>();
  camera->transform()->SetPosition(Vector3(0.f, 6.f, -18.f));
  camera->transform()->LookAt(Vector3(0.f, 4.f, 2.f));

  GameObject* missile = GameObject::Create("missile");
  auto* trail = missile->AddComponent<TrailRenderer>();
  trail->time = 1.2f;
  trail->widthMultiplier = 0.4f;
  trail->widthCurve = FloatCurve::Linear(1.f, 0.f);
  trail->colorGradient = Gradient::Linear(Color::white(), Color::white().WithAlpha(0.f));
  auto* smoke = GameObject::Create("smoke", missile->transform())->AddComponent<ParticleSystem>();
  smoke->transform()->SetLocalEulerAngles(Vector3(0.f, 180.f, 0.f));  // out of the tail
  // In local space the puffs already emitted would swing round with the missile instead of marking
  // its path.
  smoke->main.simulationSpace = ParticleSimulationSpace::kWorld;
  smoke->main.startLifetime = 1.5f;
  smoke->main.startSpeed = {0.5f, 1.5f};
  smoke->main.startSize = {0.3f, 0.5f};
  smoke->main.startColor = Color(0.8f, 0.8f, 0.8f, 0.6f);
  smoke->emission.rateOverTime = 60.f;
  smoke->shape.angle = 8.f;
  smoke->shape.radius = 0.05f;
  smoke->colorOverLifetime = {true,
                              Gradient::Linear(Color::white(), Color::white().WithAlpha(0.f))};
  smoke->sizeOverLifetime = {true, FloatCurve::Linear(0.5f, 2.f)};
  auto* flight = missile->AddComponent<CirclingMissile>();
  flight->smoke = smoke;

  GameObject* director = GameObject::Create("director");
  auto* d = director->AddComponent<FxDirector>();
  d->fountain = Fountain();
  d->explosion = Explosion();
  d->smoke = smoke;
  d->trail = trail;
  // Two sources on one object let the quiet looping music and the bangs keep their own clip,
  // volume and playing state; Report asks only the speaker.
  d->speaker = director->AddComponent<AudioSource>();
  d->music = director->AddComponent<AudioSource>();
}

}  // namespace salvo
