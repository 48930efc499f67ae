/*
 * Checks the particle system from emission through simulation to the draws it hands to a camera. A
 * test sets up a system that emits nothing by itself, adds just the bursts or rate it needs, runs
 * a number of frames, and then reads the count, the particles or the draw list. The expected
 * numbers rest on a frame of 1/60 second. Settings are written after the component is created and
 * before the first frame, so they are in place when a burst at time 0 fires.
 */
#include "engine/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/fx/FxTestSupport.h"

namespace salvo {
namespace {

class ParticleSystemTest : public testing::FxFixture {
 protected:
  // A system that emits nothing by itself: long-lived particles that stand still where
  // they are born, at the emitter's origin.
  static ParticleSystem* Quiet(const char* name = "fx", Transform* parent = nullptr) {
    auto* system = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    system->emission.rateOverTime = 0.f;
    // No test runs one system for more than 200 frames, about 3.3 seconds. With this lifetime the
    // particle count therefore equals the number emitted, unless a test shortens the lifetime,
    // caps the count or clears.
    system->main.startLifetime = 100.f;
    system->main.startSpeed = 0.f;
    system->shape.enabled = false;
    return system;
  }
  static std::vector<Particle> ParticlesOf(const ParticleSystem& system) {
    // Holds copies, so edits to the result reach the system only through SetParticles.
    std::vector<Particle> out;
    system.GetParticles(out);
    return out;
  }
};

struct BurstCase {
  const char* name;
  // In order: time in seconds, count, number of repeats (0 repeats without limit) and the interval
  // between repeats.
  ParticleBurst burst;
  float duration;
  bool looping;
  std::vector<std::pair<int, int>> framesAndCounts;  // after this many frames, this many
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountsAtTheirTimesAndRepeat) {
  // Frame counts sit on either side of a burst. 0.26 s falls between frame 15 (0.25 s) and frame
  // 16 (0.267 s). Three repeats 0.5 s apart come at 0.26, 0.76 and 1.26 s, so they show at frames
  // 16, 46 and 76. Bursts of 2 at 0.1, 0.6, 1.1 and 1.6 s give 8 by frame 100, and the next cycle
  // adds one at 2.1 s. When the interval exceeds the cycle, each cycle still fires its first
  // burst: at 0, 1 and 2 s, making 12 by frame 150.
  const BurstCase cases[] = {
      {.name = "once at the start",
       .burst = {0.f, 30, 1, 0.01f},
       .duration = 5.f,
       .looping = true,
       .framesAndCounts = {{1, 30}, {120, 30}}},
      {.name = "later in the cycle",
       .burst = {0.26f, 5, 1, 0.01f},
       .duration = 5.f,
       .looping = true,
       .framesAndCounts = {{15, 0}, {16, 5}}},
      {.name = "three cycles",
       .burst = {0.26f, 5, 3, 0.5f},
       .duration = 5.f,
       .looping = true,
       .framesAndCounts = {{45, 5}, {46, 10}, {76, 15}, {200, 15}}},
      {.name = "forever, restarting each cycle",
       .burst = {0.1f, 2, 0, 0.5f},
       .duration = 2.f,
       .looping = true,
       .framesAndCounts = {{7, 2}, {100, 8}, {130, 10}, {170, 12}}},
      {.name = "forever until a single cycle ends",
       .burst = {0.1f, 1, 0, 0.4f},
       .duration = 1.f,
       .looping = false,
       .framesAndCounts = {{50, 2}, {200, 3}}},
      {.name = "interval longer than the cycle",
       .burst = {0.f, 4, 0, 10.f},
       .duration = 1.f,
       .looping = true,
       .framesAndCounts = {{1, 4}, {150, 12}}},
  };
  for (const BurstCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins a new run with the same seed and installs the effects hook for it, before
    // its system is created.
    Application::BeginRun(1);
    Fx::Install();
    ParticleSystem* system = Quiet();
    system->main.duration = c.duration;
    system->main.looping = c.looping;
    system->emission.bursts = {c.burst};
    int ran = 0;
    for (const auto& [frames, count] : c.framesAndCounts) {
      // Frame numbers are totals since the start, so only the difference is run: {15, 0}, {16, 5}
      // runs 15 frames and then one more. They must be listed in rising order.
      Frames(frames - ran);
      ran = frames;
      EXPECT_EQ(system->particleCount(), count) << "after " << frames << " frames";
    }
    // The one case that does not loop lasts 1 s and has run 200 frames by now, so it has ended its
    // emission.
    EXPECT_EQ(system->isEmitting(), c.looping);
  }
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsItsRateTimesTheMultiplier) {
  struct Case {
    float rate, multiplier;
    int frames, expected;
  };
  // Expected is rate times multiplier times seconds: 20 x 0.5 x 1 = 10, and 600 x 0.1 x 0.5 = 30.
  const Case cases[] = {{.rate = 20.f, .multiplier = 1.f, .frames = 60, .expected = 20},
                        {.rate = 20.f, .multiplier = 0.5f, .frames = 60, .expected = 10},
                        {.rate = 600.f, .multiplier = 0.1f, .frames = 30, .expected = 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate * c.multiplier);
    Application::BeginRun(1);
    Fx::Install();
    ParticleSystem* system = Quiet();
    system->emission.rateOverTime = c.rate;
    system->emission.rateOverTimeMultiplier = c.multiplier;
    Frames(c.frames);
    // One particle of slack, as rounding in the summed frame times can move a birth across the
    // last frame's edge.
    EXPECT_NEAR(system->particleCount(), c.expected, 1);
  }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndTrimsWhenLowered) {
  ParticleSystem* steady = Quiet("steady");
  steady->emission.rateOverTime = 1000.f;
  steady->main.maxParticles = 50;
  ParticleSystem* burst = Quiet("burst");
  // Twice different from the steady system: all 100 are due in one frame, and the cap must let 10
  // through instead of refusing the burst.
  burst->emission.bursts = {{0.f, 100, 1, 0.01f}};
  burst->main.maxParticles = 10;
  Frames(60);
  EXPECT_EQ(steady->particleCount(), 50);
  EXPECT_EQ(burst->particleCount(), 10);

  steady->main.maxParticles = 5;
  // The trim happens during a frame, so the count is checked only after one has run. Holding back
  // new births would not be enough to bring 50 down to 5.
  Frames(1);
  EXPECT_EQ(steady->particleCount(), 5);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndTheSystemStops) {
  ParticleSystem* system = Quiet();
  system->main.looping = false;
  system->main.duration = 0.1f;
  system->main.startLifetime = 0.5f;
  system->emission.bursts = {{0.f, 10, 1, 0.01f}};
  // Emission ends after 0.1 s, at frame 6, and the particles live until 0.5 s, around frame 30.
  // Frame 29 is therefore just before their death and frame 31 just after it.
  Frames(29);
  EXPECT_EQ(system->particleCount(), 10);
  // A system with living particles still counts as playing after its emission has ended. It
  // becomes stopped by itself once the last one dies.
  EXPECT_TRUE(system->isPlaying());
  EXPECT_FALSE(system->isEmitting());
  Frames(2);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, RewrittenVelocitiesChangeTheParticlesMotion) {
  ParticleSystem* system = Quiet();
  system->main.simulationSpace = ParticleSimulationSpace::kWorld;
  system->main.startSpeed = 10.f;  // along +z
  // The second burst comes at 0.5 s, well after the velocities are rewritten, and so tests the
  // start speed that later particles get.
  system->emission.bursts = {{0.f, 1, 1, 0.01f}, {0.5f, 1, 1, 0.01f}};
  // Six frames are 0.1 s, which at a speed of 10 puts the particle at z = 1.
  Frames(6);
  std::vector<Particle> particles = ParticlesOf(*system);
  ASSERT_EQ(particles.size(), 1u);
  EXPECT_NEAR(particles[0].position.z, 1.f, 1e-3f);

  // The trail blowing back: live particles turn round at a third of their speed, and so
  // do the ones emitted later.
  for (Particle& p : particles)
    p.velocity /= -3.f;
  // Puts the changed copies back; until then the live particles keep their old velocity.
  system->SetParticles(particles);
  // Affects only particles still to be born, which is why the live ones had to be rewritten by
  // hand.
  system->main.startSpeedMultiplier /= -3.f;
  Frames(6);
  particles = ParticlesOf(*system);
  ASSERT_EQ(particles.size(), 1u);
  // Another 0.1 s at -10/3 takes a third off the 1 reached before.
  EXPECT_NEAR(particles[0].position.z, 1.f - 1.f / 3.f, 1e-3f);

  // Brings the total to 37 frames, about 0.62 s, past the second burst.
  Frames(25);
  particles = ParticlesOf(*system);
  ASSERT_EQ(particles.size(), 2u);
  // Both particles began with the same lifetime, so the one with more of it left was born later.
  const Particle& newest = std::max_element(particles.begin(), particles.end(),
                                            [](const Particle& a, const Particle& b) {
                                              return a.remainingLifetime < b.remainingLifetime;
                                            })[0];
  EXPECT_NEAR(newest.velocity.z, -10.f / 3.f, 1e-4f);
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
  struct Case {
    ParticleSimulationSpace space;
    bool moveEmitter;  // else the custom frame moves
    float expectedX;
  };
  // Each space follows exactly one thing: local the emitter, custom the given frame, world
  // neither. The last case shows that a world system ignores the frame even though one is set.
  const Case cases[] = {
      {.space = ParticleSimulationSpace::kLocal, .moveEmitter = true, .expectedX = 5.f},
      {.space = ParticleSimulationSpace::kWorld, .moveEmitter = true, .expectedX = 0.f},
      {.space = ParticleSimulationSpace::kCustom, .moveEmitter = true, .expectedX = 0.f},
      {.space = ParticleSimulationSpace::kCustom, .moveEmitter = false, .expectedX = 5.f},
      {.space = ParticleSimulationSpace::kWorld, .moveEmitter = false, .expectedX = 0.f},
  };
  for (const Case& c : cases) {
    // Gives each row its own number in a failure message: the space times ten, plus one if the
    // emitter moves.
    SCOPED_TRACE(static_cast<int>(c.space) * 10 + c.moveEmitter);
    Transform* frame = GameObject::Create("frame")->transform();
    ParticleSystem* system = Quiet();
    system->main.simulationSpace = c.space;
    system->main.customSimulationSpace = frame;
    system->emission.bursts = {{0.f, 1, 1, 0.01f}};
    Frames(1);
    ASSERT_EQ(system->particleCount(), 1);

    Transform* moved = c.moveEmitter ? system->transform() : frame;
    // Moved only after the particle exists, so its birth position is 0 in every case.
    moved->SetPosition(Vector3(5.f, 0.f, 0.f));
    Frames(1);
    const DrawList list = Draw(*system);
    ASSERT_EQ(list.billboards.size(), 1u);
    // Read from the draw list because a billboard's position is in world space, whatever space the
    // particles are simulated in.
    EXPECT_NEAR(list.billboards[0].position.x, c.expectedX, 1e-4f);
    Object::Destroy(frame->gameObject());
    Object::Destroy(system->gameObject());
    // Carries out both destructions before the next case creates its own objects.
    Frames(1);
  }
}

TEST_F(ParticleSystemTest, AMovingWorldEmitterSpreadsItsParticlesAlongItsPath) {
  ParticleSystem* system = Quiet();
  system->main.simulationSpace = ParticleSimulationSpace::kWorld;
  system->emission.rateOverTime = 600.f;  // ten a frame
  Frames(1);
  // Removes the particles born before the move, leaving only those from the moving frame. The
  // first frame also gives the emitter a previous position to spread from.
  system->Clear(false);
  system->transform()->SetPosition(Vector3(1.f, 0.f, 0.f));
  Frames(1);
  const std::vector<Particle> particles = ParticlesOf(*system);
  // Ten are due in the frame; nine allows for rounding in the emission.
  ASSERT_GE(particles.size(), 9u);
  const auto [lo, hi] = std::minmax_element(
      particles.begin(), particles.end(),
      [](const Particle& a, const Particle& b) { return a.position.x < b.position.x; });
  // Ten births spread from x = 0 to x = 1 lie about 0.1 apart, so the outermost must come near
  // both ends. Births at the new position alone would put even the lowest at 1.
  EXPECT_LT(lo->position.x, 0.2f);
  EXPECT_GT(hi->position.x, 0.8f);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOnWhileClearRemovesThem) {
  ParticleSystem* system = Quiet();
  system->emission.bursts = {{0.f, 10, 1, 0.01f}};
  system->main.duration = 1.f;
  Frames(2);

  // The default stop ends emission and leaves the living particles alone.
  system->Stop();
  EXPECT_FALSE(system->isEmitting());
  EXPECT_TRUE(system->isPlaying());  // until its particles are gone
  // 90 frames are 1.5 s, enough to pass the start of another 1 s cycle.
  Frames(90);                        // no new cycle's burst
  EXPECT_EQ(system->particleCount(), 10);

  // Clearing takes effect within the call, so the system is stopped at once and no frame is
  // needed.
  system->Stop(true, ParticleStopBehavior::kStopEmittingAndClear);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isStopped());

  // Clearing a playing system keeps it emitting: the next cycle bursts again.
  system->Play();
  Frames(2);
  system->Clear();
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isEmitting());
  // Play began a new cycle, whose burst was cleared after 2 frames. These 60 bring the total to
  // 62, just past 1 s, so exactly one further burst has fired.
  Frames(60);
  EXPECT_EQ(system->particleCount(), 10);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystemsWhenAsked) {
  ParticleSystem* parent = Quiet("parent");
  ParticleSystem* child = Quiet("child", parent->transform());
  // Systems play from creation, so both are stopped first; otherwise Play would have nothing to
  // show.
  parent->Stop();
  child->Stop();

  parent->Play();
  EXPECT_TRUE(parent->isEmitting());
  EXPECT_TRUE(child->isEmitting());
  // With false the call stays with this system. Without an argument, Play and Stop also reach the
  // child.
  parent->Stop(false);
  EXPECT_FALSE(parent->isEmitting());
  EXPECT_TRUE(child->isEmitting());
  parent->Stop();
  EXPECT_FALSE(child->isEmitting());
  parent->Play(false);
  EXPECT_FALSE(child->isEmitting());
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndReactivatingPlaysAgain) {
  ParticleSystem* system = Quiet();
  system->emission.bursts = {{0.f, 10, 1, 0.01f}};
  Frames(2);
  system->gameObject()->SetActive(false);
  // The particles are gone as soon as SetActive returns, before any frame.
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isStopped());
  system->Play();  // an inactive system does not play
  EXPECT_TRUE(system->isStopped());

  // Plays again from the start of the cycle, so the burst at time 0 is fired once more in the next
  // frame.
  system->gameObject()->SetActive(true);
  EXPECT_TRUE(system->isEmitting());
  Frames(1);
  EXPECT_EQ(system->particleCount(), 10);

  // The automatic restart depends on this flag, which is read at each activation and not just the
  // first.
  system->main.playOnAwake = false;
  system->gameObject()->SetActive(false);
  system->gameObject()->SetActive(true);
  EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, DrawsOneBillboardPerParticleWithLifetimeSizeAndColour) {
  ParticleSystem* system = Quiet();
  system->transform()->SetLocalScale(Vector3(2.f));
  system->transform()->SetPosition(Vector3(0.f, 3.f, 0.f));
  system->gameObject()->SetLayer(4);
  system->main.startLifetime = 1.f;
  system->main.startSize = 0.5f;
  system->main.startColor = Color(1.f, 0.5f, 0.f, 1.f);
  system->sizeOverLifetime = {true, FloatCurve::Linear(1.f, 0.f)};
  system->colorOverLifetime = {true, Gradient::Linear(Color::white(), Color::clear())};
  system->emission.bursts = {{0.f, 3, 1, 0.01f}};
  Frames(30);  // half way through their lives

  const DrawList list = Draw(*system);
  ASSERT_EQ(list.billboards.size(), 3u);
  // Half way through life, size is start size 0.5 x scale 2 x curve 0.5 = 0.5. Colour is the start
  // colour times the gradient, which is then half way from white to clear: green 0.5 x 0.5 = 0.25
  // and alpha 1 x 0.5 = 0.5.
  for (const BillboardDraw& b : list.billboards) {
    EXPECT_NEAR(b.position.y, 3.f, 1e-5f);
    EXPECT_NEAR(b.size, 0.5f * 2.f * 0.5f, 1e-3f);
    EXPECT_NEAR(b.color.g, 0.25f, 1e-3f);
    EXPECT_NEAR(b.color.a, 0.5f, 1e-3f);
    EXPECT_EQ(b.layer, 4);
    // No material has been set yet, so the system must supply one of its own.
    ASSERT_NE(b.material, nullptr);
  }

  auto material = std::make_shared<Material>();
  system->material = material;
  // A material that has been set replaces the default in the next draw, with no frame in between.
  EXPECT_EQ(Draw(*system).billboards[0].material, material.get());
}

TEST_F(ParticleSystemTest, MeshParticlesDrawTheMeshSizedTurnedAndTumbling) {
  ParticleSystem* system = Quiet();
  system->transform()->SetLocalScale(Vector3(2.f));
  system->transform()->SetPositionAndRotation(Vector3(0.f, 3.f, 0.f),
                                              Quaternion::Euler(0.f, 90.f, 0.f));
  system->main.startLifetime = 1.f;
  system->main.startSize = 0.5f;
  system->sizeOverLifetime = {true, FloatCurve::Linear(1.f, 0.f)};
  system->emission.bursts = {{0.f, 3, 1, 0.01f}};
  system->renderer.renderMode = ParticleRenderMode::kMesh;
  system->renderer.mesh = MeshId{7};
  Frames(30);  // half way through their lives

  const DrawList list = Draw(*system);
  EXPECT_TRUE(list.billboards.empty());
  ASSERT_EQ(list.meshes.size(), 3u);
  // The emitter's own x axis in world space: a yaw of 90 turns +x to -z.
  const Vector3 side = system->transform()->rotation() * Vector3(1.f, 0.f, 0.f);
  for (const MeshDraw& m : list.meshes) {
    EXPECT_EQ(m.mesh, MeshId{7});
    ASSERT_NE(m.material, nullptr);
    // Column 3 of the model matrix is the translation.
    EXPECT_NEAR(m.model[3].y, 3.f, 1e-5f);
    // Unturned in the emitter's frame; its size times the emitter's scale and the curve.
    const Vector3 x(m.model[0]);
    // Column 0 is the mesh's x axis with its scale, so this one comparison covers both turn and
    // size. The length is again 0.5 x 2 x 0.5 = 0.5.
    EXPECT_NEAR(glm::distance(x, side * 0.5f), 0.f, 1e-4f);
  }
  system->renderer.mesh = MeshId{};
  EXPECT_TRUE(Draw(*system).meshes.empty()) << "no mesh, nothing to draw";

  // Tumbling mesh particles in world space: a quarter turn a second.
  Application::BeginRun(1);
  // The fixture's camera was made for the run begun in SetUp, so this part reads the particles
  // directly and does not draw.
  Fx::Install();
  system = Quiet();
  system->main.simulationSpace = ParticleSimulationSpace::kWorld;
  system->main.startAngularSpeed = 90.f;
  system->emission.bursts = {{0.f, 4, 1, 0.01f}};
  system->renderer.renderMode = ParticleRenderMode::kMesh;
  // 30 frames are half a second, so 90 degrees a second gives 45. The angle is measured from the
  // unturned pose, which leaves the axis of the turn free.
  Frames(30);
  for (const Particle& p : ParticlesOf(*system))
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), p.rotation), 45.f, 0.1f);
}

TEST_F(ParticleSystemTest, ASystemTheCameraCannotSeeDrawsNothing) {
  struct Case {
    const char* name;
    Vector3 position;
    unsigned cullingMask;
    std::size_t expected;
  };
  // The camera stands at z = -20 and looks along +z. At z = -40 the system is 20 behind it, and at
  // x = 80 it is four times as far to the side as it is ahead. The last mask clears bit 3, the
  // system's layer.
  const Case cases[] = {
      {.name = "in view", .position = {0.f, 0.f, 0.f}, .cullingMask = ~0u, .expected = 5},
      {.name = "behind the camera",
       .position = {0.f, 0.f, -40.f},
       .cullingMask = ~0u,
       .expected = 0},
      {.name = "far to the side", .position = {80.f, 0.f, 0.f}, .cullingMask = ~0u, .expected = 0},
      {.name = "on a layer the camera skips",
       .position = {0.f, 0.f, 0.f},
       .cullingMask = ~(1u << 3),
       .expected = 0},
  };
  ParticleSystem* system = Quiet();
  system->gameObject()->SetLayer(3);
  system->emission.bursts = {{0.f, 5, 1, 0.01f}};
  // The particles are emitted once. Each case then moves the emitter and draws without another
  // frame, so culling has to use the current transform and mask.
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system->transform()->SetPosition(c.position);
    camera().cullingMask = c.cullingMask;
    EXPECT_EQ(Draw(*system).billboards.size(), c.expected);
  }
}

TEST_F(ParticleSystemTest, RandomStartColoursFollowTheShareOfEachBand) {
  ParticleSystem* system = Quiet();
  Gradient palette;
  palette.mode = GradientMode::kFixed;
  // In fixed mode a key's colour holds for the stretch that ends at it: red up to 0.75 and blue
  // from there to 1. An even random pick over 0..1 is then red three times in four. Alpha is 1
  // throughout, so the colours can be compared exactly.
  palette.SetKeys({{Color::red(), 0.75f}, {Color::blue(), 1.f}}, {{1.f, 0.f}, {1.f, 1.f}});
  system->main.startColor = ParticleColor::RandomFromGradient(palette);
  system->emission.bursts = {{0.f, 1000, 1, 0.01f}};
  Frames(1);
  const std::vector<Particle> particles = ParticlesOf(*system);
  const auto reds = std::count_if(particles.begin(), particles.end(),
                                  [](const Particle& p) { return p.startColor == Color::red(); });
  const auto blues = std::count_if(particles.begin(), particles.end(),
                                   [](const Particle& p) { return p.startColor == Color::blue(); });
  // Every particle must have one of the two pure colours; a blend of them would be missing from
  // the sum.
  EXPECT_EQ(reds + blues, 1000);
  // The standard deviation for 1000 picks at 0.75 is about 14, so 60 leaves more than four of them
  // on each side.
  EXPECT_NEAR(reds, 750, 60);
}

TEST_F(ParticleSystemTest, TheSameSeedReplaysTheSameParticles) {
  // Builds the whole scene anew under the same seed. It uses a plain system instead of Quiet, so
  // the default emission and shape take part in the replay as well.
  const auto run = [this] {
    Application::BeginRun(77);
    Fx::Install();
    auto* system = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    // A pair is a range from which each particle draws its own value, so speed and lifetime depend
    // on the random sequence.
    system->main.startSpeed = {1.f, 4.f};
    system->main.startLifetime = {0.5f, 2.f};
    system->main.gravityModifier = 0.5f;
    system->emission.bursts = {{0.2f, 20, 0, 0.3f}};
    Frames(45);
    // Returned by value, so the first result is still there after the second run has begun.
    return ParticlesOf(*system);
  };
  const std::vector<Particle> first = run();
  const std::vector<Particle> second = run();
  ASSERT_EQ(first.size(), second.size());
  // More than a single burst of 20, so that the comparison covers particles of different ages. By
  // frame 45 (0.75 s) bursts have come at 0.2 and 0.5 s.
  ASSERT_GT(first.size(), 20u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Compared exactly, with no tolerance: one extra random draw or a changed order of draws in
    // either run would show.
    EXPECT_EQ(first[i].position, second[i].position);
    EXPECT_EQ(first[i].remainingLifetime, second[i].remainingLifetime);
  }
}

}  // namespace
}  // namespace salvo
