#pragma once
// The caller's view of one asset load started by AssetLoader::LoadAsync. A handle is a
// cheap shared reference: copies see the same load, and the load's result lives as long
// as some handle (or some other holder of the result) keeps it. A default-constructed
// handle is empty. Handles are used on the main thread only.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/Asset.h"

namespace salvo {

struct AssetLoadState;

enum class AssetStatus {
  None,       // still loading (or an empty handle)
  Succeeded,  // Result() holds the asset
  Failed,     // Error() says why
};

class AssetHandle {
 public:
  using CompletedCallback = std::function<void(const AssetHandle&)>;

  AssetHandle() = default;

  // False for a default-constructed handle and after Release().
  bool IsValid() const;

  AssetStatus Status() const;
  bool IsDone() const;  // Status() is Succeeded or Failed
  // The loaded asset; null unless the load succeeded (and was not released).
  std::shared_ptr<const Asset> Result() const;
  // The result as a concrete asset kind; null if it is not of that kind.
  template <typename T>
  std::shared_ptr<const T> ResultAs() const {
    static_assert(std::is_base_of_v<Asset, T>, "assets derive from Asset");
    return std::dynamic_pointer_cast<const T>(Result());
  }
  // Loading progress from 0 to 1, for a loading bar: while loading, what the provider last
  // reported (in deterministic mode, the share of the fixed delivery delay that has passed,
  // so the value does not depend on thread timing); 1 once done; 0 for an empty handle.
  float PercentComplete() const;
  // Why the load failed; empty unless Status() is Failed.
  const std::string& Error() const;
  // The reference the load was started with (kept after Release(); empty for an empty
  // handle).
  const std::string& Reference() const;

  // Adds a callback run on the main thread when the load is delivered (inside
  // AssetLoader::Update), after the status and result are set; callbacks run in the order
  // they were added. If the load is already done, the callback runs at once. The handle
  // must be valid.
  void OnCompleted(CompletedCallback callback);

  // Drops this load's hold on the result and its pending callbacks; every copy of the
  // handle then reads as empty (IsValid() false, Status() None, Result() null). Releasing
  // a load still in flight discards its result when it arrives. Releasing twice, or an
  // empty handle, does nothing.
  void Release();

 private:
  friend class AssetLoader;
  explicit AssetHandle(std::shared_ptr<AssetLoadState> state);

  std::shared_ptr<AssetLoadState> state_;
};

}  // namespace salvo
