// The tween stage with 5,000 running tweens: one frame's Tweens::Update, per frame and
// per tween. Endless loops keep every tween running for the whole measurement.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"

namespace salvo {
namespace {

constexpr int kTweens = 5000;

class Gauge : public Component {
 public:
  float level = 0.f;
};

void Measure(benchmark::State& state) {
  FrameLoop::RunFrame(1.0 / 60.0);  // sets the frame's delta time; tweens start
  for (auto _ : state)
    Tweens::Update();
  state.SetItemsProcessed(state.iterations() * kTweens);
  Application::EndRun();
}

// Local moves of transforms without children.
void BM_TweenStageMoves(benchmark::State& state) {
  Application::BeginRun(1);
  Tweens::Install();
  for (int i = 0; i < kTweens; ++i) {
    Transform* t = GameObject::Create("moved")->transform();
    DOLocalMove(t, Vector3(i, 1, 2), 1.f + i % 7 * 0.1f).SetLoops(-1, LoopType::kYoyo);
  }
  Measure(state);
}
BENCHMARK(BM_TweenStageMoves)->Unit(benchmark::kMicrosecond);

// The kinds a game scene runs together: moves, shortest and full-turn rotations, scales,
// and component values through a getter and setter.
void BM_TweenStageMixed(benchmark::State& state) {
  Application::BeginRun(1);
  Tweens::Install();
  for (int i = 0; i < kTweens; ++i) {
    GameObject* object = GameObject::Create("mixed");
    Transform* t = object->transform();
    switch (i % 5) {
      case 0:
        DOMoveY(t, 3.f, 0.8f).SetLoops(-1, LoopType::kYoyo);
        break;
      case 1:
        DOLocalRotate(t, Vector3(0, 90, 0), 2.f).SetLoops(-1, LoopType::kYoyo);
        break;
      case 2:
        DOLocalRotate(t, Vector3(0, 360, 0), 1.f, RotateMode::kFastBeyond360).SetLoops(-1);
        break;
      case 3:
        DOScale(t, 1.2f, 0.5f).SetLoops(-1, LoopType::kYoyo).SetEase(Ease::kInOutSine);
        break;
      case 4: {
        Gauge* g = object->AddComponent<Gauge>();
        Tweens::To(
            g, [g] { return g->level; }, [g](float v) { g->level = v; }, 1.f, 0.4f)
            .SetLoops(-1, LoopType::kYoyo);
        break;
      }
    }
  }
  Measure(state);
}
BENCHMARK(BM_TweenStageMixed)->Unit(benchmark::kMicrosecond);

// 1,000 endless sequences of five tweens each.
void BM_TweenStageSequences(benchmark::State& state) {
  Application::BeginRun(1);
  Tweens::Install();
  for (int i = 0; i < kTweens / 5; ++i) {
    Transform* t = GameObject::Create("sequenced")->transform();
    Sequence::Create()
        .Append(DOLocalMoveY(t, 0.4f, 0.2f).SetRelative())
        .Append(DOLocalMoveY(t, -0.4f, 0.2f).SetRelative())
        .Join(DOScale(t, 1.1f, 0.2f))
        .Append(DOLocalRotate(t, Vector3(0, 360, 0), 0.4f, RotateMode::kFastBeyond360))
        .Append(DOScale(t, 1.f, 0.2f))
        .SetLoops(-1);
  }
  Measure(state);
}
BENCHMARK(BM_TweenStageSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace salvo

BENCHMARK_MAIN();
