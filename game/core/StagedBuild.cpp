#include "game/core/StagedBuild.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace salvo {
namespace {
int staging = 0;  // live scopes
}

StagedBuild::Scope::Scope() {
  ++staging;
}

StagedBuild::Scope::~Scope() {
  --staging;
}

bool StagedBuild::Staging() {
  return staging > 0;
}

void StagedBuild::Run(GameObject* root, std::vector<Step> steps) {
  if (!Staging()) {
    for (Step& step : steps)
      step.run();
    return;
  }
  // Switched off before anything under it woke: nothing wakes until Finish.
  root->SetActive(false);
  auto* staged = root->AddComponent<StagedBuild>();
  for (const Step& step : steps)
    staged->total_ += step.weight;
  staged->steps_ = std::move(steps);
}

bool StagedBuild::RunShare(int budget) {
  int spent = 0;
  while (!finished() && (spent == 0 || spent < budget)) {
    Step& step = steps_[next_++];
    step.run();
    step.run = nullptr;
    spent += step.weight;
    done_ += step.weight;
  }
  return !finished();
}

float StagedBuild::progress() const {
  return total_ > 0 ? static_cast<float>(done_) / static_cast<float>(total_) : 1.f;
}

void StagedBuild::Finish() {
  while (RunShare(1 << 30)) {
  }
  GameObject* root = gameObject();
  Object::Destroy(this);
  root->SetActive(true);
}

}  // namespace salvo
