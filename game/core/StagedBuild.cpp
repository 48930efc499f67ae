#include "game/core/StagedBuild.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace salvo {
namespace {
int scopes = 0;       // live scopes
bool staged = false;  // a build of the outermost scope was staged already
}  // namespace

StagedBuild::Scope::Scope() {
  if (scopes++ == 0)
    staged = false;
}

StagedBuild::Scope::~Scope() {
  --scopes;
}

bool StagedBuild::Staging() {
  return scopes > 0 && !staged;
}

void StagedBuild::Run(GameObject* root, std::vector<Step> steps) {
  // Only the first build of a scope is staged: one that builds others (prefabs instantiated
  // by its builder) builds them at once, as part of its own steps.
  if (!Staging()) {
    for (Step& step : steps)
      step.run();
    return;
  }
  staged = true;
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
