#pragma once
// Shared pieces of the asset tests: a small asset kind, a gate a provider can wait at, and
// a fixture that starts every test from a fresh loader.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"

namespace salvo::testing {

struct TestAsset : Asset {
  TestAsset(std::string ref, std::string by) : reference(std::move(ref)), servedBy(std::move(by)) {}
  std::string reference;
  std::string servedBy;
};

// Opens once; waiting gives up after a long while so that a broken loader fails a test
// instead of hanging it.
class Gate {
 public:
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  bool Wait() {
    std::unique_lock lock(mutex_);
    return opened_.wait_for(lock, std::chrono::seconds(60), [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// A provider that builds a TestAsset naming the reference and the given tag.
inline AssetLoader::Provider Serving(std::string tag) {
  return [tag](const std::string& reference, const std::function<void(float)>&) {
    return std::make_shared<const TestAsset>(reference, tag);
  };
}

// Calls AssetLoader::Update on consecutive frames from `frame` until the handle is done;
// false if it never gets there.
inline bool UpdateUntilDone(const AssetHandle& handle, int& frame) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!handle.IsDone() && std::chrono::steady_clock::now() < deadline) {
    AssetLoader::Update(frame++);
    std::this_thread::yield();
  }
  return handle.IsDone();
}

class AssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetLoader::Reset();
    Log::StartCapture();
  }
  void TearDown() override {
    AssetLoader::Reset();
    Log::StopCapture();
  }

  // Runs Update for frames first..last inclusive.
  static void RunFrames(int first, int last) {
    for (int f = first; f <= last; ++f)
      AssetLoader::Update(f);
  }

  static int CapturedLinesWith(const std::string& text) {
    int lines = 0;
    for (const std::string& line : Log::Captured()) {
      if (line.find(text) != std::string::npos)
        ++lines;
    }
    return lines;
  }
};

}  // namespace salvo::testing
