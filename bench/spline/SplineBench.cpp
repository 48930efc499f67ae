// Hot paths of the spline module: followers moving along a track every frame, evaluating
// a path, projecting onto it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/FrameLoop.h"

namespace salvo {
namespace {

// A winding 30-point track of about 1.5 km, with uneven spacing.
SplineComputer* MakeTrack() {
  std::vector<SplinePoint> points;
  for (int i = 0; i < 30; ++i) {
    const float z = 50.f * i + (i % 3 == 0 ? 20.f : 0.f);
    points.push_back({{20.f * std::sin(0.7f * i), 3.f * std::cos(0.3f * i), z}});
  }
  SplineComputer* track = GameObject::Create("track")->AddComponent<SplineComputer>();
  track->SetPoints(std::move(points));
  return track;
}

// One frame of 400 followers moving along one track (the figure is per frame).
void BM_FrameOf400Followers(benchmark::State& state) {
  Application::BeginRun(1);
  SplineComputer* track = MakeTrack();
  const int count = 400;
  for (int i = 0; i < count; ++i) {
    SplineFollower* follower = GameObject::Create("f")->AddComponent<SplineFollower>();
    follower->spline = track;
    follower->wrapMode = SplineWrapMode::kLoop;
    follower->followSpeed = 10.f + static_cast<float>(i % 7);
    follower->motionOffset = {0.01f * static_cast<float>(i % 20), 0.f};
    follower->SetPercent(static_cast<double>(i) / count);
  }
  FrameLoop::RunFrame(1.0 / 60.0);  // runs the Starts
  for (auto _ : state)
    FrameLoop::RunFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * count);
  Application::EndRun();
}
BENCHMARK(BM_FrameOf400Followers)->Unit(benchmark::kMicrosecond);

// The same frame with nothing in the scene: the frame loop's own share of the figure.
void BM_EmptyFrame(benchmark::State& state) {
  Application::BeginRun(1);
  FrameLoop::RunFrame(1.0 / 60.0);
  for (auto _ : state)
    FrameLoop::RunFrame(1.0 / 60.0);
  Application::EndRun();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_Evaluate(benchmark::State& state) {
  Application::BeginRun(1);
  const SplineComputer* track = MakeTrack();
  double f = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(track->Evaluate(f));
    f = f > 1.0 ? 0.0 : f + 0.0007;
  }
  Application::EndRun();
}
BENCHMARK(BM_Evaluate);

// Nearest point of the track (about 930 table samples) to a point beside it.
void BM_Project(benchmark::State& state) {
  Application::BeginRun(1);
  const SplineComputer* track = MakeTrack();
  double f = 0.0;
  for (auto _ : state) {
    const Vector3 beside = track->Evaluate(f).position + Vector3(2.f, 1.f, 0.f);
    benchmark::DoNotOptimize(track->Project(beside));
    f = f > 1.0 ? 0.0 : f + 0.0007;
  }
  Application::EndRun();
}
BENCHMARK(BM_Project);

// Rebuilding the arc-length table after the track object moved.
void BM_TableRebuildAfterTheTrackMoved(benchmark::State& state) {
  Application::BeginRun(1);
  SplineComputer* track = MakeTrack();
  float x = 0.f;
  for (auto _ : state) {
    track->transform()->SetPosition({x += 0.01f, 0.f, 0.f});
    benchmark::DoNotOptimize(track->length());
  }
  Application::EndRun();
}
BENCHMARK(BM_TableRebuildAfterTheTrackMoved)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace salvo

BENCHMARK_MAIN();
