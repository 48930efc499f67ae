// The shipped run tracks as designed: their length and heights, gentle turns, gate pairs
// that ask for decisions, and the balance of best and careless play.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "content/Content.h"
#include "content/ContentLoader.h"
#include "content/GateBalance.h"
#include "content/TrackPath.h"
#include "engine/core/GameObject.h"
#include "engine/spline/SplineComputer.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

using nlohmann::json;

struct Kind {
  LevelType type;
  const char* scenery;
  float lowest, highest;  // the band the path stays in, metres (water at 0)
};
const Kind kKinds[] = {
    {.type = LevelType::Missile, .scenery = "sea", .lowest = 5.f, .highest = 25.f},
    {.type = LevelType::Torpido, .scenery = "underwater", .lowest = -14.f, .highest = -4.f},
    {.type = LevelType::TorpidoUp, .scenery = "underwater", .lowest = -15.f, .highest = -1.f},
    {.type = LevelType::Atmospheric, .scenery = "sky", .lowest = 80.f, .highest = 200.f},
};

// Seconds of a run at the formation's 12 m/s: 20 to 40.
constexpr double kShortest = 240.0, kLongest = 480.0;
// The camera follows 14 m behind; over that distance the path turns this much at most.
constexpr float kCameraLag = 14.f;
constexpr float kMostTurnDegrees = 15.f;

class TrackDataTest : public testing::EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_EQ(ContentLoader::Load(Content::DefaultDataDir(), catalog), std::nullopt);
  }
  static std::vector<Vector3> Points(const json& track) {
    std::vector<Vector3> points;
    for (const json& p : track["points"])
      points.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    return points;
  }
  static SplineComputer* Path(const std::vector<Vector3>& points) {
    std::vector<SplinePoint> spline;
    for (const Vector3& p : points)
      spline.push_back(SplinePoint{p});
    auto* path = GameObject::Create("path")->AddComponent<SplineComputer>();
    path->SetPoints(spline);
    return path;
  }
  ContentCatalog catalog;
};

TEST_F(TrackDataTest, PathsAreRunsOfTwentyToFortySecondsInTheirKindsHeightsWithGentleTurns) {
  for (const Kind& kind : kKinds) {
    const auto& tracks = catalog.tracks[static_cast<std::size_t>(kind.type)];
    EXPECT_GE(tracks.size(), 3u) << ToString(kind.type);
    for (const PrefabRef& track : tracks) {
      const json& data = *track.params;
      SCOPED_TRACE(data["name"].get<std::string>());
      EXPECT_EQ(data.value("scenery", ""), kind.scenery);
      const std::vector<Vector3> points = Points(data);
      const SplineComputer* path = Path(points);
      const double length = path->length();
      // The loader measures without objects; both must agree.
      EXPECT_NEAR(TrackPath::Length(points), length, 1e-3 * length);
      EXPECT_GE(length, kShortest);
      EXPECT_LE(length, kLongest);
      for (double d = 0.0; d <= length; d += 1.0) {
        const SplineSample here = path->Evaluate(d / length);
        const SplineSample ahead = path->Evaluate(std::min(1.0, (d + kCameraLag) / length));
        ASSERT_GE(here.position.y, kind.lowest) << "at " << d << " m";
        ASSERT_LE(here.position.y, kind.highest) << "at " << d << " m";
        // Always onwards (no loops, no doubling back) and never a sharp turn.
        ASSERT_GT(here.forward.z, 0.5f) << "at " << d << " m";
        ASSERT_LE(Vec3::Angle(here.forward, ahead.forward), kMostTurnDegrees) << "at " << d << " m";
      }
      if (kind.type == LevelType::TorpidoUp) {
        // Deep for most of the run, then up towards the surface.
        EXPECT_LE(points.front().y, -12.f);
        EXPECT_GE(points.back().y, -5.f);
        EXPECT_LE(path->Evaluate(0.7).position.y, -8.f);
      }
    }
  }
}

TEST_F(TrackDataTest, GatePairsOfferRealChoicesOfEveryKind) {
  for (const Kind& kind : kKinds) {
    for (const PrefabRef& track : catalog.tracks[static_cast<std::size_t>(kind.type)]) {
      SCOPED_TRACE((*track.params)["name"].get<std::string>());
      const std::vector<GatePair> pairs = ContentLoader::TrackGates(*track.params);
      EXPECT_GE(pairs.size(), 6u);
      EXPECT_LE(pairs.size(), 12u);
      std::set<GateKind> kinds;
      for (const GatePair& pair : pairs) {
        kinds.insert(pair.left.kind);
        kinds.insert(pair.right.kind);
        EXPECT_TRUE(GateBalance::IsRealChoice(pair))
            << "pair at " << pair.at << " m: " << GateKindName(pair.left.kind) << " "
            << pair.left.amount << " or " << GateKindName(pair.right.kind) << " "
            << pair.right.amount;
      }
      EXPECT_EQ(kinds.size(), 6u) << "every kind of gate on every track";
    }
  }
}

TEST_F(TrackDataTest, BestPlayEndsWithAHundredToThreeHundredAndCarelessPlayWithTenAtMost) {
  for (const Kind& kind : kKinds) {
    for (const PrefabRef& track : catalog.tracks[static_cast<std::size_t>(kind.type)]) {
      SCOPED_TRACE((*track.params)["name"].get<std::string>());
      const GateOutcome outcome = GateBalance::Play(ContentLoader::TrackGates(*track.params));
      EXPECT_GE(outcome.best, 100);
      EXPECT_LE(outcome.best, 300);
      EXPECT_LE(outcome.worst, 10);
    }
  }
}

}  // namespace
}  // namespace salvo
