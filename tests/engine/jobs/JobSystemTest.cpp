/*
 * Checks that the parallel loops visit each index once, cut the range into aligned batches, really
 * run side by side, and pass an exception back to the caller. The worker count is global, so tests
 * set it before they start a loop and the fixture resets it afterwards. The loops return once
 * their work is done, which is why counters can be read straight after the call. The coverage and
 * exception tests run again for each entry in their parameter tables.
 */
#include "engine/jobs/JobSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace salvo {
namespace {

class JobSystemTest : public ::testing::Test {
 protected:
  // Zero hands the choice back to the hardware default, so a count set by one test does not leak
  // into the next.
  void TearDown() override { JobSystem::SetWorkerCount(0); }
};

struct CoverageCase {
  int count;
  int batch;
  int workers;
  // Lets GoogleTest print a failing case in words instead of raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const CoverageCase& c) {
    return out << "count " << c.count << ", batch " << c.batch << ", workers " << c.workers;
  }
};

class JobSystemCoverageTest : public JobSystemTest,
                              public ::testing::WithParamInterface<CoverageCase> {};

// A fresh array of zeroed counters (atomics cannot be copied into a vector).
std::unique_ptr<std::atomic<int>[]> Counters(int count) {
  // Keeps at least one element, even for a count of 0.
  auto counters = std::make_unique<std::atomic<int>[]>(std::max(count, 1));
  for (int i = 0; i < count; ++i)
    counters[i] = 0;
  return counters;
}

TEST_P(JobSystemCoverageTest, VisitsEveryIndexExactlyOnce) {
  const CoverageCase c = GetParam();
  JobSystem::SetWorkerCount(c.workers);
  auto visits = Counters(c.count);
  parallel_for(c.count, c.batch, [&](int i) {
    // A failed ASSERT leaves only this lambda call, not the test. That is enough to keep a bad
    // index from writing outside `visits`.
    ASSERT_GE(i, 0);
    ASSERT_LT(i, c.count);
    visits[i].fetch_add(1);
  });
  for (int i = 0; i < c.count; ++i)
    EXPECT_EQ(visits[i].load(), 1) << "index " << i;
}

TEST_P(JobSystemCoverageTest, RangeFormCallsOncePerAlignedBatch) {
  const CoverageCase c = GetParam();
  // A batch size of zero or less behaves as 1, so the expected values must use the same floor.
  const int batch = std::max(c.batch, 1);
  JobSystem::SetWorkerCount(c.workers);
  auto visits = Counters(c.count);
  std::atomic<int> calls{0};
  parallel_for_range(c.count, c.batch, [&](int begin, int end) {
    calls.fetch_add(1);
    EXPECT_EQ(begin % batch, 0);
    // The last batch may be short. With 101 indices in batches of 100, the ranges are 0 to 100 and
    // 100 to 101.
    EXPECT_EQ(end, std::min(begin + batch, c.count));
    for (int i = begin; i < end; ++i)
      visits[i].fetch_add(1);
  });
  // Division rounded up: (1000 + 6) / 7 gives 143 batches, the last one starting at 994. A count
  // of 0 gives no calls at all.
  EXPECT_EQ(calls.load(), (c.count + batch - 1) / batch);
  for (int i = 0; i < c.count; ++i)
    EXPECT_EQ(visits[i].load(), 1) << "index " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, JobSystemCoverageTest,
                         ::testing::Values(CoverageCase{0, 1, 1}, CoverageCase{0, 16, 4},
                                           CoverageCase{1, 1, 4}, CoverageCase{10, 100, 4},
                                           CoverageCase{100, 100, 4}, CoverageCase{101, 100, 4},
                                           CoverageCase{1000, 1, 1}, CoverageCase{1000, 7, 1},
                                           CoverageCase{1000, 7, 4}, CoverageCase{1000, 0, 4},
                                           CoverageCase{1000, -3, 2}, CoverageCase{5000, 64, 0},
                                           CoverageCase{5000, 1, 16}),
                         [](const ::testing::TestParamInfo<CoverageCase>& testInfo) {
                           const CoverageCase& c = testInfo.param;
                           // Test names may hold only letters, digits and underscores, so a minus
                           // sign is spelled out, as in Count1000BatchMinus3Workers2.
                           const std::string batch = c.batch < 0
                                                         ? "Minus" + std::to_string(-c.batch)
                                                         : std::to_string(c.batch);
                           return "Count" + std::to_string(c.count) + "Batch" + batch + "Workers" +
                                  std::to_string(c.workers);
                         });

TEST_F(JobSystemTest, OneWorkerRunsInIndexOrderOnTheCallingThread) {
  JobSystem::SetWorkerCount(1);
  EXPECT_EQ(JobSystem::WorkerCount(), 1);
  const std::thread::id caller = std::this_thread::get_id();
  // A plain vector without a lock works here because one worker means that the caller's own thread
  // runs everything.
  std::vector<int> order;
  parallel_for(50, 4, [&](int i) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    order.push_back(i);
  });
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(order[i], i);
}

TEST_F(JobSystemTest, WorkerCountReportsTheRequestOrTheHardwareDefault) {
  JobSystem::SetWorkerCount(3);
  EXPECT_EQ(JobSystem::WorkerCount(), 3);
  JobSystem::SetWorkerCount(0);
  // The default depends on the machine, so only the lower bound can be checked.
  EXPECT_GE(JobSystem::WorkerCount(), 1);
}

// Two batches that each wait for the other to start can only finish if they really run at
// the same time. The wait gives up after a long while so that a serial run fails instead of
// hanging.
TEST_F(JobSystemTest, ManyWorkersRunBatchesAtTheSameTime) {
  JobSystem::SetWorkerCount(2);
  std::mutex mutex;
  std::condition_variable arrived;
  int started = 0;
  std::atomic<int> metPartner{0};
  // A batch size of 1 makes the two indices separate batches, which two workers can take at once.
  parallel_for(2, 1, [&](int) {
    std::unique_lock lock(mutex);
    ++started;
    arrived.notify_all();
    // Waiting releases the mutex, so the partner can get in and raise `started`. The second to
    // arrive finds the count at 2 already and passes without waiting.
    if (arrived.wait_for(lock, std::chrono::seconds(60), [&] { return started == 2; })) {
      metPartner.fetch_add(1);
    }
  });
  EXPECT_EQ(metPartner.load(), 2);
}

// A type of its own, so the catch below matches this failure and shows that the exception arrives
// with its type intact.
struct JobFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class JobSystemExceptionTest : public JobSystemTest, public ::testing::WithParamInterface<int> {};

TEST_P(JobSystemExceptionTest, ExceptionReachesTheCallerAfterAllWorkStopped) {
  JobSystem::SetWorkerCount(GetParam());
  constexpr int kCount = 2000;
  // The first index of its batch, 700 to 709, so with one worker the rest of that batch must stay
  // unvisited too.
  constexpr int kThrowAt = 700;
  std::atomic<int> running{0};
  auto visits = Counters(kCount);
  try {
    parallel_for(kCount, 10, [&](int i) {
      running.fetch_add(1);
      visits[i].fetch_add(1);
      if (i == kThrowAt) {
        // The throw skips the decrement at the end of the lambda, so this path has to count itself
        // out first.
        running.fetch_sub(1);
        throw JobFailure("fragment 700 is broken");
      }
      // Busy work that makes it likely for other batches to be in progress when the exception is
      // thrown. Being volatile keeps the compiler from removing the loop.
      volatile int spin = 0;
      for (int k = 0; k < 2000; ++k)
        spin = spin + k;
      running.fetch_sub(1);
    });
    FAIL() << "the exception did not reach the caller";
  } catch (const JobFailure& e) {
    EXPECT_STREQ(e.what(), "fragment 700 is broken");
    // The exception may reach the caller only after the other workers have left the lambda,
    // because it refers to locals of this function by reference.
    EXPECT_EQ(running.load(), 0) << "work still running when the caller saw the exception";
  }
  // Batches not yet started may be dropped after the throw, so an index can have 0 visits, but
  // never 2.
  for (int i = 0; i < kCount; ++i)
    EXPECT_LE(visits[i].load(), 1) << "index " << i;
  if (GetParam() == 1) {
    // In order on one thread: everything before the throw ran, nothing after it.
    for (int i = 0; i < kCount; ++i)
      EXPECT_EQ(visits[i].load(), i <= kThrowAt ? 1 : 0);
  }

  // The job system stays usable after a failed run.
  std::atomic<int> sum{0};
  // The sum of 0 to 99 is 4950; a skipped or repeated index from 1 up would change it.
  parallel_for(100, 10, [&](int i) { sum.fetch_add(i); });
  EXPECT_EQ(sum.load(), 4950);
}

INSTANTIATE_TEST_SUITE_P(Workers, JobSystemExceptionTest, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int>& testInfo) {
                           return std::to_string(testInfo.param) + "Workers";
                         });

}  // namespace
}  // namespace salvo
