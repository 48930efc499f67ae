#pragma once
// The shared state behind every copy of one AssetHandle. Internal to engine/assets: the
// loader writes it, handles read it.
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetHandle.h"

namespace salvo {

struct AssetLoadState {
  explicit AssetLoadState(std::string ref) : reference(std::move(ref)) {}

  // Never changes, so the loader thread may read it.
  const std::string reference;

  // Main thread only.
  AssetStatus status = AssetStatus::None;
  std::shared_ptr<const Asset> result;
  std::string error;
  std::vector<AssetHandle::CompletedCallback> callbacks;
  bool released = false;

  // Written by the loader thread (provider reports) or, in deterministic mode, by the main
  // thread; read by the main thread.
  std::atomic<float> progress{0.0f};
};

}  // namespace salvo
