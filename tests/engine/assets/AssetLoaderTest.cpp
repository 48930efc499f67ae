/*
 * Checks what AssetLoader promises from request to delivery: the longest matching prefix picks a
 * provider, the provider runs away from the main thread, and its outcome reaches the handle and
 * its callbacks inside Update. Most tests turn on the deterministic mode, where the second
 * argument of SetDeterministic is the number of frames from request to delivery, and then step
 * frames by hand. The loader is static state shared by the tests, so the fixture resets it around
 * each one and providers are registered afresh. Where thread timing matters, a Gate holds the
 * provider at a known point or tells the test that it got there.
 */
#include "engine/assets/AssetLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/assets/AssetTestSupport.h"

namespace salvo::testing {
namespace {

using AssetLoaderTest = AssetTest;

// One request and the tag of the provider that must answer it. The tag equals the registered
// prefix, except for the empty prefix, whose tag is "any". The quotes in the printed form keep an
// empty reference visible.
struct PrefixCase {
  const char* reference;
  const char* servedBy;
  friend std::ostream& operator<<(std::ostream& out, const PrefixCase& c) {
    return out << "'" << c.reference << "'";
  }
};

class AssetLoaderPrefixTest : public AssetTest, public ::testing::WithParamInterface<PrefixCase> {};

// The registered prefixes overlap on purpose. "track/Missile/3" matches "", "track/" and
// "track/Missile/" and must go to the last, while "track/Torpido/1" stops at "track/" and
// "ship/destroyer" is left with the empty prefix.
TEST_P(AssetLoaderPrefixTest, LongestMatchingPrefixServesTheReference) {
  AssetLoader::RegisterProvider("", Serving("any"));
  AssetLoader::RegisterProvider("track/", Serving("track/"));
  AssetLoader::RegisterProvider("track/Missile/", Serving("track/Missile/"));
  AssetLoader::RegisterProvider("mission/", Serving("mission/"));
  // With a delay of 1, a load requested before any Update is due on frame 1, so the single frame
  // run below delivers it.
  AssetLoader::SetDeterministic(true, 1);

  AssetHandle handle = AssetLoader::LoadAsync(GetParam().reference);
  EXPECT_EQ(handle.Reference(), GetParam().reference);
  RunFrames(1, 1);

  ASSERT_EQ(handle.Status(), AssetStatus::Succeeded) << handle.Error();
  auto asset = handle.ResultAs<TestAsset>();
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->servedBy, GetParam().servedBy);
  EXPECT_EQ(asset->reference, GetParam().reference);
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(handle.PercentComplete(), 1.0f);
  EXPECT_TRUE(handle.Error().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, AssetLoaderPrefixTest,
                         ::testing::Values(PrefixCase{"track/Missile/3", "track/Missile/"},
                                           PrefixCase{"track/Torpido/1", "track/"},
                                           PrefixCase{"mission/12", "mission/"},
                                           PrefixCase{"ship/destroyer", "any"},
                                           PrefixCase{"", "any"}),
                         [](const ::testing::TestParamInfo<PrefixCase>& testInfo) {
                           // The reference in letters and digits ("track/Missile/3":
                           // "track_Missile_3"), "Empty" for "".
                           std::string name = testInfo.param.reference;
                           // GoogleTest takes only letters, digits and underscores in a parameter
                           // name, and no empty name. The cast is needed because isalnum is
                           // undefined for a negative char.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name.empty() ? std::string("Empty") : name;
                         });

TEST_F(AssetLoaderTest, RegisteringAPrefixAgainReplacesItsProvider) {
  AssetLoader::RegisterProvider("ship/", Serving("old"));
  AssetLoader::RegisterProvider("ship/", Serving("new"));
  AssetLoader::SetDeterministic(true, 1);
  AssetHandle handle = AssetLoader::LoadAsync("ship/destroyer");
  RunFrames(1, 1);
  ASSERT_NE(handle.ResultAs<TestAsset>(), nullptr);
  EXPECT_EQ(handle.ResultAs<TestAsset>()->servedBy, "new");
}

// One way for a load to fail. The error is only a part of the expected message, so a row need not
// repeat the loader's full wording.
struct FailureCase {
  const char* name;
  AssetLoader::Provider provider;  // null: no provider registered at all
  const char* error;               // expected in Error()
  friend std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.name; }
};

class AssetLoaderFailureTest : public AssetTest,
                               public ::testing::WithParamInterface<FailureCase> {};

// Whatever the cause, a failure takes the same road as a success: it waits for the due frame, ends
// the handle, runs the callback once and leaves one log line.
TEST_P(AssetLoaderFailureTest, FailsThroughTheHandleAndLogsOnce) {
  const FailureCase& c = GetParam();
  // For the null row nothing is registered, and the fixture's Reset has dropped earlier providers,
  // so no prefix matches "mission/7".
  if (c.provider)
    AssetLoader::RegisterProvider("mission/", c.provider);
  AssetLoader::SetDeterministic(true, 2);

  AssetHandle handle = AssetLoader::LoadAsync("mission/7");
  int callbackRuns = 0;
  handle.OnCompleted([&](const AssetHandle& h) {
    ++callbackRuns;
    EXPECT_EQ(h.Status(), AssetStatus::Failed);
  });
  RunFrames(1, 1);
  EXPECT_FALSE(handle.IsDone()) << "a failure is delivered on the same frame as a success";
  // Frame 2 is the due frame. Frames 3 to 6 are there to show up a second callback run or a second
  // log line.
  RunFrames(2, 6);

  EXPECT_EQ(handle.Status(), AssetStatus::Failed);
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(handle.Result(), nullptr);
  EXPECT_EQ(handle.ResultAs<TestAsset>(), nullptr);
  // Progress reads full once the load is over, even though it failed.
  EXPECT_EQ(handle.PercentComplete(), 1.0f);
  EXPECT_NE(handle.Error().find(c.error), std::string::npos) << handle.Error();
  EXPECT_EQ(callbackRuns, 1);
  // Counts each captured line that names the reference, whatever its wording, so a second report
  // phrased differently would fail here too.
  EXPECT_EQ(CapturedLinesWith("mission/7"), 1);
  EXPECT_TRUE(Log::CapturedContains("error: failed to load asset 'mission/7': " + handle.Error()));
}

// An exception with a text must have that text passed on. An empty text, a thrown int and a null
// result carry none, so the loader has to supply its own words. Without a provider the message
// must quote the reference. The row names become test names and so must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, AssetLoaderFailureTest,
    ::testing::Values(
        FailureCase{.name = "ThrownMessage",
                    .provider = [](const std::string&, const std::function<void(float)>&)
                        -> std::shared_ptr<const Asset> {
                      throw std::runtime_error("mission 7 has no target");
                    },
                    .error = "mission 7 has no target"},
        FailureCase{.name = "EmptyMessage",
                    .provider = [](const std::string&, const std::function<void(float)>&)
                        -> std::shared_ptr<const Asset> { throw std::runtime_error(""); },
                    .error = "without a message"},
        FailureCase{.name = "NotAnException",
                    .provider = [](const std::string&, const std::function<void(float)>&)
                        -> std::shared_ptr<const Asset> { throw 42; },
                    .error = "unknown error"},
        FailureCase{.name = "NullResult",
                    .provider = [](const std::string&, const std::function<void(float)>&)
                        -> std::shared_ptr<const Asset> { return nullptr; },
                    .error = "returned no asset"},
        FailureCase{.name = "UnknownReference", .provider = nullptr, .error = "'mission/7'"}),
    [](const ::testing::TestParamInfo<FailureCase>& testInfo) { return testInfo.param.name; });

// The due frame is the request frame plus the delay, with -1 counted as frame 0: a request after
// frame 10 with delay 2 is due on frame 12, and one before any frame with delay 2 on frame 2.
struct DeliveryCase {
  int requestAfterFrame;  // -1: before the first Update
  int framesToComplete;
  friend std::ostream& operator<<(std::ostream& out, const DeliveryCase& c) {
    return out << "request after frame " << c.requestAfterFrame << ", delay " << c.framesToComplete;
  }
};

class AssetLoaderDeterministicTest : public AssetTest,
                                     public ::testing::WithParamInterface<DeliveryCase> {};

// The provider is done long before the due frame; delivery must still wait for it.
TEST_P(AssetLoaderDeterministicTest, DeliversExactlyOnTheDueFrame) {
  const DeliveryCase c = GetParam();
  Gate providerRan;
  AssetLoader::RegisterProvider(
      "track/", [&](const std::string& reference, const std::function<void(float)>&) {
        providerRan.Open();
        return std::make_shared<const TestAsset>(reference, "track/");
      });
  AssetLoader::SetDeterministic(true, c.framesToComplete);

  const int requestFrame = std::max(c.requestAfterFrame, 0);
  // Row 0 does run an Update for frame 0 here, while row -1 makes its request with no Update at
  // all.
  if (c.requestAfterFrame >= 0)
    RunFrames(0, c.requestAfterFrame);
  AssetHandle handle = AssetLoader::LoadAsync("track/Missile/3");
  int deliveredOn = -1;
  // The callback reads this variable by reference, so it must already hold the frame number when
  // Update is called with it.
  int frame = requestFrame + 1;
  handle.OnCompleted([&](const AssetHandle&) { deliveredOn = frame; });
  // Once the provider has been entered, a handle that is not done in the loop below is held back
  // by the frame count and not by a load that never started.
  ASSERT_TRUE(providerRan.Wait());

  // Stops one frame short of the due one. After a request on frame 10 with delay 2 it runs frame
  // 11 only, and with delay 1 it runs nothing.
  for (; frame < requestFrame + c.framesToComplete; ++frame) {
    AssetLoader::Update(frame);
    ASSERT_FALSE(handle.IsDone()) << "delivered early on frame " << frame;
  }
  AssetLoader::Update(frame);
  EXPECT_EQ(handle.Status(), AssetStatus::Succeeded);
  // Also catches a callback that never ran, since deliveredOn would still be -1.
  EXPECT_EQ(deliveredOn, requestFrame + c.framesToComplete);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AssetLoaderDeterministicTest,
    ::testing::Values(DeliveryCase{.requestAfterFrame = -1, .framesToComplete = 2},
                      DeliveryCase{.requestAfterFrame = 0, .framesToComplete = 1},
                      DeliveryCase{.requestAfterFrame = 10, .framesToComplete = 2},
                      DeliveryCase{.requestAfterFrame = 3, .framesToComplete = 5}),
    [](const ::testing::TestParamInfo<DeliveryCase>& testInfo) {
      const DeliveryCase& c = testInfo.param;
      // Gives names such as "RequestAfterFrame10Delay2". The -1 row is spelled out because a minus
      // sign is not allowed in a test name.
      return (c.requestAfterFrame < 0 ? std::string("RequestBeforeAnyFrame")
                                      : "RequestAfterFrame" + std::to_string(c.requestAfterFrame)) +
             "Delay" + std::to_string(c.framesToComplete);
    });

// The due frame is a promise: if the provider is still busy then, Update has to block until it
// returns instead of delivering on a later frame.
TEST_F(AssetLoaderTest, DeterministicDueFrameWaitsForASlowProvider) {
  Gate release;
  AssetLoader::RegisterProvider(
      "mission/", [&](const std::string& reference, const std::function<void(float)>&) {
        EXPECT_TRUE(release.Wait());
        return std::make_shared<const TestAsset>(reference, "mission/");
      });
  AssetLoader::SetDeterministic(true, 2);
  AssetHandle handle = AssetLoader::LoadAsync("mission/3");
  // Frame 1 is not due yet, so this Update must come back although the provider is still held at
  // the gate.
  RunFrames(1, 1);
  EXPECT_FALSE(handle.IsDone());

  // Update blocks this thread on frame 2, so the gate has to be opened from another one. It may
  // open before or during that Update; either way the load must be done on frame 2.
  std::thread opener([&] { release.Open(); });
  RunFrames(2, 2);
  opener.join();
  EXPECT_EQ(handle.Status(), AssetStatus::Succeeded);
}

// The bar moves with the frames, not with what the provider says, so a headless run sees
// the same values every time.
TEST_F(AssetLoaderTest, DeterministicProgressFollowsTheFrames) {
  Gate reported;
  AssetLoader::RegisterProvider(
      "track/", [&](const std::string& reference, const std::function<void(float)>& report) {
        report(0.9f);
        reported.Open();
        return std::make_shared<const TestAsset>(reference, "track/");
      });
  AssetLoader::SetDeterministic(true, 4);
  RunFrames(0, 0);
  AssetHandle handle = AssetLoader::LoadAsync("track/Torpido/0");
  // The provider has reported 0.9 by now, so the 0 read next shows that the report is ignored in
  // this mode.
  ASSERT_TRUE(reported.Wait());
  EXPECT_EQ(handle.PercentComplete(), 0.0f);
  // Frames passed since the request on frame 0, divided by the delay of 4.
  const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (int f = 1; f <= 4; ++f) {
    AssetLoader::Update(f);
    EXPECT_FLOAT_EQ(handle.PercentComplete(), expected[f - 1]) << "frame " << f;
  }
  EXPECT_TRUE(handle.IsDone());
}

// Leaves the deterministic mode off. The gates open in the order checked, reported, release,
// returned, so each check is made while the provider's progress is known.
TEST_F(AssetLoaderTest, WindowedLoadReportsProgressAndIsDeliveredOnlyByUpdate) {
  Gate checked;  // the progress before any report has been read
  Gate reported;
  Gate release;
  Gate returned;
  // Written on the provider's thread and read on this one.
  std::atomic<std::thread::id> providerThread;
  AssetLoader::RegisterProvider(
      "mission/", [&](const std::string& reference, const std::function<void(float)>& report) {
        providerThread = std::this_thread::get_id();
        EXPECT_TRUE(checked.Wait());
        report(0.25f);
        reported.Open();
        EXPECT_TRUE(release.Wait());
        report(1.5f);  // out of range: clamped
        returned.Open();
        return std::make_shared<const TestAsset>(reference, "mission/");
      });

  AssetHandle handle = AssetLoader::LoadAsync("mission/12");
  EXPECT_EQ(handle.PercentComplete(), 0.0f);
  checked.Open();
  ASSERT_TRUE(reported.Wait());
  EXPECT_EQ(handle.PercentComplete(), 0.25f);
  // Without the deterministic mode Update must neither wait for the provider nor deliver early,
  // however many frames pass.
  RunFrames(1, 5);
  EXPECT_EQ(handle.Status(), AssetStatus::None) << "delivered while the provider still runs";

  release.Open();
  ASSERT_TRUE(returned.Wait());
  // The provider has passed its last gate, but no Update has run since, so the handle must not
  // have changed.
  EXPECT_FALSE(handle.IsDone()) << "delivered outside Update";
  EXPECT_LE(handle.PercentComplete(), 1.0f);
  int frame = 6;
  // The gate opens just before the provider returns, so how many more frames delivery takes is not
  // known; hence a loop and not a fixed count.
  ASSERT_TRUE(UpdateUntilDone(handle, frame));
  EXPECT_EQ(handle.Status(), AssetStatus::Succeeded);
  EXPECT_NE(providerThread.load(), std::this_thread::get_id());
}

TEST_F(AssetLoaderTest, CallbacksRunOnTheMainThreadInOrderWithTheFinalState) {
  AssetLoader::RegisterProvider("ship/", Serving("ship/"));
  AssetLoader::SetDeterministic(true, 2);
  const std::thread::id mainThread = std::this_thread::get_id();

  AssetHandle handle = AssetLoader::LoadAsync("ship/destroyer");
  AssetHandle copy = handle;
  std::vector<int> order;
  // The id is copied because the returned lambda outlives this call; the other names refer to
  // locals of the test.
  auto check = [&](int id) {
    return [&, id](const AssetHandle& h) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      EXPECT_EQ(h.Status(), AssetStatus::Succeeded);
      EXPECT_NE(h.ResultAs<TestAsset>(), nullptr);
      order.push_back(id);
    };
  };
  handle.OnCompleted(check(1));
  // Added through the copy, yet expected between the two from the original: copies of a handle
  // share one load and one callback list.
  copy.OnCompleted(check(2));
  handle.OnCompleted(check(3));
  RunFrames(1, 1);
  EXPECT_TRUE(order.empty());
  RunFrames(2, 2);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(copy.Result(), handle.Result());

  RunFrames(3, 5);
  EXPECT_EQ(order.size(), 3u) << "callbacks ran more than once";
}

TEST_F(AssetLoaderTest, CallbackAddedAfterDeliveryRunsAtOnce) {
  AssetLoader::RegisterProvider("ship/", Serving("ship/"));
  AssetLoader::SetDeterministic(true, 1);
  AssetHandle handle = AssetLoader::LoadAsync("ship/destroyer");
  RunFrames(1, 1);
  ASSERT_TRUE(handle.IsDone());

  bool ran = false;
  handle.OnCompleted([&](const AssetHandle& h) {
    ran = true;
    EXPECT_EQ(h.Status(), AssetStatus::Succeeded);
  });
  // No Update has run since OnCompleted, so the callback must have run inside that call.
  EXPECT_TRUE(ran);
}

// A completion callback that asks for the next asset (the one-ahead cache does so) gets it
// a full delay later, like any other load requested on that frame.
TEST_F(AssetLoaderTest, LoadStartedInsideACallbackIsDeliveredLater) {
  AssetLoader::RegisterProvider("mission/", Serving("mission/"));
  AssetLoader::SetDeterministic(true, 2);
  AssetHandle first = AssetLoader::LoadAsync("mission/1");
  AssetHandle next;
  // Runs during Update for frame 2, so with a delay of 2 the second load is due on frame 4 and
  // still pending after frame 3.
  first.OnCompleted([&](const AssetHandle&) { next = AssetLoader::LoadAsync("mission/2"); });
  RunFrames(1, 2);
  ASSERT_TRUE(first.IsDone());
  ASSERT_TRUE(next.IsValid());
  EXPECT_FALSE(next.IsDone());
  RunFrames(3, 3);
  EXPECT_FALSE(next.IsDone());
  RunFrames(4, 4);
  EXPECT_EQ(next.Status(), AssetStatus::Succeeded);
}

// Two requests for one reference are neither merged nor served from a cache: the provider is
// called twice and each handle gets its own object.
TEST_F(AssetLoaderTest, EveryLoadIsANewLoad) {
  std::atomic<int> calls{0};
  AssetLoader::RegisterProvider(
      "track/", [&](const std::string& reference, const std::function<void(float)>&) {
        calls.fetch_add(1);
        return std::make_shared<const TestAsset>(reference, "track/");
      });
  AssetLoader::SetDeterministic(true, 1);
  AssetHandle a = AssetLoader::LoadAsync("track/Missile/0");
  AssetHandle b = AssetLoader::LoadAsync("track/Missile/0");
  RunFrames(1, 1);
  EXPECT_EQ(calls.load(), 2);
  ASSERT_NE(a.Result(), nullptr);
  EXPECT_NE(a.Result(), b.Result());
}

TEST_F(AssetLoaderTest, ResetWaitsForTheRunningLoadAndDropsEverything) {
  Gate started;
  Gate release;
  std::atomic<bool> finished{false};
  AssetLoader::RegisterProvider(
      "mission/", [&](const std::string& reference, const std::function<void(float)>&) {
        started.Open();
        EXPECT_TRUE(release.Wait());
        finished = true;
        return std::make_shared<const TestAsset>(reference, "mission/");
      });
  AssetLoader::SetDeterministic(true, 2);
  AssetHandle running = AssetLoader::LoadAsync("mission/1");
  AssetHandle queued = AssetLoader::LoadAsync("mission/2");
  bool callbackRan = false;
  running.OnCompleted([&](const AssetHandle&) { callbackRan = true; });
  queued.OnCompleted([&](const AssetHandle&) { callbackRan = true; });
  // Reset must find a provider at work; a load dropped before it started would never set finished.
  ASSERT_TRUE(started.Wait());

  // Reset is expected to block this thread until the provider returns, so another thread has to
  // open the gate.
  std::thread opener([&] { release.Open(); });
  AssetLoader::Reset();
  EXPECT_TRUE(finished.load()) << "Reset returned while the provider was still running";
  opener.join();

  // Handles outlive the Reset and must report an end, not stay pending.
  for (const AssetHandle& h : {running, queued}) {
    EXPECT_EQ(h.Status(), AssetStatus::Failed);
    EXPECT_EQ(h.Result(), nullptr);
    EXPECT_NE(h.Error().find("cancelled"), std::string::npos) << h.Error();
  }
  // Runs well past the due frame 2. Unlike a failure in the provider, a cancelled load runs no
  // callback.
  RunFrames(1, 10);
  EXPECT_FALSE(callbackRan);

  // Providers and the deterministic mode are gone too.
  AssetHandle after = AssetLoader::LoadAsync("mission/1");
  // Under the old delay of 2 this load would be due on frame 12, so an end on frame 11 shows that
  // the mode was dropped.
  AssetLoader::Update(11);
  EXPECT_EQ(after.Status(), AssetStatus::Failed) << "delivered on the next Update when windowed";
  EXPECT_NE(after.Error().find("no asset provider"), std::string::npos) << after.Error();
}

}  // namespace
}  // namespace salvo::testing
