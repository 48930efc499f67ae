/*
 * Answers questions about one load by reading the state block that all copies of a handle share,
 * so a change made through one copy shows in the others. Most getters ask IsValid first, which
 * turns an empty or released handle into neutral answers. Reference needs only the state block, so
 * it still answers after a release.
 */
#include "engine/assets/AssetHandle.h"

#include <utility>

#include "engine/assets/AssetLoadState.h"
#include "engine/core/Assert.h"

namespace salvo {
namespace {
// Error and Reference return references, so their empty answer needs storage that outlives the
// call.
const std::string kEmpty;
}

AssetHandle::AssetHandle(std::shared_ptr<AssetLoadState> state) : state_(std::move(state)) {}

bool AssetHandle::IsValid() const {
  return state_ && !state_->released;
}

AssetStatus AssetHandle::Status() const {
  return IsValid() ? state_->status : AssetStatus::None;
}

bool AssetHandle::IsDone() const {
  return Status() != AssetStatus::None;
}

std::shared_ptr<const Asset> AssetHandle::Result() const {
  return IsValid() ? state_->result : nullptr;
}

float AssetHandle::PercentComplete() const {
  if (!IsValid())
    return 0.0f;
  if (IsDone())
    return 1.0f;
  return state_->progress.load(std::memory_order_relaxed);
}

const std::string& AssetHandle::Error() const {
  return IsValid() ? state_->error : kEmpty;
}

const std::string& AssetHandle::Reference() const {
  return state_ ? state_->reference : kEmpty;
}

void AssetHandle::OnCompleted(CompletedCallback callback) {
  SALVO_ASSERT(IsValid(), "OnCompleted on an empty asset handle");
  SALVO_ASSERT(callback, "OnCompleted needs a callback");
  if (IsDone()) {
    callback(*this);
  } else {
    state_->callbacks.push_back(std::move(callback));
  }
}

void AssetHandle::Release() {
  if (!IsValid())
    return;
  state_->released = true;
  state_->result.reset();
  state_->callbacks.clear();
}

}  // namespace salvo
