#pragma once
// Asynchronous loading of assets by reference: names such as "mission/12",
// "track/Missile/3" or "ship/destroyer". Content registers one provider per reference
// prefix; a provider parses and validates the data and builds the asset on the loader's
// background thread, and the main loop's call to Update delivers the results on the main
// thread, where handles get their status and completion callbacks run.
//
// Two delivery modes:
// - windowed (default): a load is delivered by the first Update after its provider
//   finished;
// - deterministic (headless runs, tests): a load requested on frame F is delivered by
//   Update(F + framesToComplete) exactly, waiting for the provider if it is not finished
//   yet, so what the game sees never depends on thread timing and a seeded run replays.
//
// Every LoadAsync is a new load; nothing is cached here (the game keeps its own handles).
// Providers run one at a time, in request order, on one background thread. All functions
// are called from the main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetHandle.h"

namespace salvo {

class AssetLoader {
 public:
  // Builds the asset for a reference on the background thread. It may call reportProgress
  // with values from 0 to 1 as it goes (for the loading bar). It fails by throwing an
  // exception (std::exception's message becomes the handle's Error()); returning null
  // fails too. It must not call the loader or touch main-thread state.
  using Provider = std::function<std::shared_ptr<const Asset>(
      const std::string& reference, const std::function<void(float)>& reportProgress)>;

  // Serves every reference that starts with prefix; when several prefixes match, the
  // longest wins ("track/Missile/" before "track/"); "" matches everything. Registering a
  // prefix again replaces its provider. Loads already started keep their provider.
  static void RegisterProvider(std::string prefix, Provider provider);

  // Starts loading a reference and returns its handle at once. A reference no provider
  // serves fails on delivery with an error naming it. Every failure is also written once
  // to the error log when it is delivered.
  static AssetHandle LoadAsync(const std::string& reference);

  // Called by the main loop once per frame, at the start of the frame, with the frame
  // number. Delivers the loads that are due, in request order: sets each handle's status
  // and result, then runs its completion callbacks. Loads requested after Update(F) count
  // as requested on frame F (before the first Update: frame 0).
  static void Update(int frameCount);

  // Switches deterministic delivery on or off for loads requested from now on.
  // framesToComplete (at least 1, typically 2) is the fixed delay in frames.
  static void SetDeterministic(bool on, int framesToComplete = 2);

  // Back to program start (a fresh application run): waits for the provider running on the
  // background thread, then drops the providers, every load not yet delivered and the mode.
  // Handles of dropped loads read as failed ("cancelled") and their callbacks never run.
  static void Reset();
};

}  // namespace salvo
