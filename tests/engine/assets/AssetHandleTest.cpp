/*
 * Checks what an asset handle reports when it never had a load, after its load was delivered, and
 * once it is released. The load tests register a provider, switch the loader to deterministic
 * mode, request an asset and step Update through RunFrames, so delivery falls on a known frame.
 * Release is tried after delivery, before it and inside a completion callback, and ExpectEmpty
 * then checks the state left behind.
 */
#include "engine/assets/AssetHandle.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/assets/AssetTestSupport.h"

namespace salvo::testing {
namespace {

using AssetHandleTest = AssetTest;

struct OtherAsset : Asset {};

// Not const, because it also calls Release to show that releasing an empty handle changes nothing.
// Reference is left out: a released handle still names what it was asked for.
void ExpectEmpty(AssetHandle& handle) {
  EXPECT_FALSE(handle.IsValid());
  EXPECT_EQ(handle.Status(), AssetStatus::None);
  EXPECT_FALSE(handle.IsDone());
  EXPECT_EQ(handle.Result(), nullptr);
  EXPECT_EQ(handle.PercentComplete(), 0.0f);
  EXPECT_TRUE(handle.Error().empty());
  handle.Release();  // harmless
  EXPECT_FALSE(handle.IsValid());
}

TEST_F(AssetHandleTest, DefaultHandleIsEmpty) {
  AssetHandle handle;
  ExpectEmpty(handle);
  EXPECT_TRUE(handle.Reference().empty());
}

TEST_F(AssetHandleTest, ResultAsChecksTheAssetKind) {
  AssetLoader::RegisterProvider("ship/", Serving("ship/"));
  AssetLoader::SetDeterministic(true, 1);
  AssetHandle handle = AssetLoader::LoadAsync("ship/destroyer");
  RunFrames(1, 1);
  EXPECT_NE(handle.ResultAs<TestAsset>(), nullptr);
  EXPECT_EQ(handle.ResultAs<OtherAsset>(), nullptr);
}

TEST_F(AssetHandleTest, ReleaseAfterDeliveryEmptiesEveryCopyAndFreesTheAsset) {
  AssetLoader::RegisterProvider("mission/", Serving("mission/"));
  AssetLoader::SetDeterministic(true, 1);
  AssetHandle handle = AssetLoader::LoadAsync("mission/4");
  AssetHandle copy = handle;
  RunFrames(1, 1);
  // A weak pointer watches the asset without keeping it alive, so expired tells whether anything
  // else still holds it.
  std::weak_ptr<const Asset> asset = handle.Result();
  ASSERT_FALSE(asset.expired());

  handle.Release();
  EXPECT_TRUE(asset.expired()) << "the released result is still held";
  ExpectEmpty(handle);
  ExpectEmpty(copy);
  EXPECT_EQ(copy.Reference(), "mission/4");
}

TEST_F(AssetHandleTest, ReleaseBeforeDeliveryDiscardsTheResultAndCallbacks) {
  AssetLoader::RegisterProvider("mission/", Serving("mission/"));
  // With a delay of two the result is due on frame 2, so a release after frame 1 comes first.
  // Frames 2 to 4 then run past the due frame.
  AssetLoader::SetDeterministic(true, 2);
  AssetHandle handle = AssetLoader::LoadAsync("mission/4");
  bool callbackRan = false;
  handle.OnCompleted([&](const AssetHandle&) { callbackRan = true; });
  RunFrames(1, 1);
  handle.Release();
  RunFrames(2, 4);
  EXPECT_FALSE(callbackRan);
  ExpectEmpty(handle);
}

TEST_F(AssetHandleTest, ReleaseInsideACallbackDropsTheRemainingCallbacks) {
  AssetLoader::RegisterProvider("mission/", Serving("mission/"));
  AssetLoader::SetDeterministic(true, 1);
  AssetHandle handle = AssetLoader::LoadAsync("mission/4");
  int runs = 0;
  handle.OnCompleted([&](const AssetHandle& h) {
    ++runs;
    // The callback receives a const handle, so a copy does the release. Copies share one load,
    // which is why the outer handle ends up empty too.
    AssetHandle(h).Release();
  });
  handle.OnCompleted([&](const AssetHandle&) { ++runs; });
  RunFrames(1, 1);
  EXPECT_EQ(runs, 1);
  ExpectEmpty(handle);
}

}  // namespace
}  // namespace salvo::testing
