#include "engine/assets/AssetLoader.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assets/AssetLoadState.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace salvo {
namespace {

// One load from request to delivery.
struct LoadJob {
  std::shared_ptr<AssetLoadState> state;
  AssetLoader::Provider provider;
  bool deterministic = false;
  int requestFrame = 0;
  int framesToComplete = 0;

  // Set by the background thread under LoaderState::mutex (or at request time for a load
  // that fails at once); read by the main thread under the same mutex.
  bool finished = false;
  std::shared_ptr<const Asset> result;
  std::string error;
};

thread_local bool onLoaderThread = false;

struct LoaderState {
  // Main thread only.
  std::map<std::string, AssetLoader::Provider, std::less<>> providers;
  std::vector<std::shared_ptr<LoadJob>> pending;  // not yet delivered, in request order
  bool deterministic = false;
  int framesToComplete = 2;
  int currentFrame = 0;

  // Shared with the background thread.
  std::mutex mutex;
  std::condition_variable changed;  // a job was queued or finished, or stop was asked
  std::deque<std::shared_ptr<LoadJob>> queue;
  bool stopping = false;
  std::thread thread;

  ~LoaderState() { StopThread(); }

  void Enqueue(std::shared_ptr<LoadJob> job) {
    if (!thread.joinable())
      thread = std::thread([this] { Run(); });
    {
      std::lock_guard lock(mutex);
      queue.push_back(std::move(job));
    }
    changed.notify_all();
  }

  // Lets the running provider finish, drops the jobs not started and joins the thread.
  void StopThread() {
    if (!thread.joinable())
      return;
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    changed.notify_all();
    thread.join();
    std::lock_guard lock(mutex);
    stopping = false;
    queue.clear();
  }

  bool IsFinished(const LoadJob& job) {
    std::lock_guard lock(mutex);
    return job.finished;
  }

  void WaitFinished(const LoadJob& job) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return job.finished; });
  }

  void Run() {
    onLoaderThread = true;
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return stopping || !queue.empty(); });
      if (stopping)
        return;
      std::shared_ptr<LoadJob> job = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      auto [result, error] = Build(*job);
      lock.lock();
      job->result = std::move(result);
      job->error = std::move(error);
      job->finished = true;
      // The main thread still holds the job, so it is never destroyed here (its provider
      // and callbacks belong to the main thread).
      job.reset();
      changed.notify_all();
    }
  }

  static std::pair<std::shared_ptr<const Asset>, std::string> Build(LoadJob& job) {
    AssetLoadState& state = *job.state;
    const bool reportsShown = !job.deterministic;
    auto report = [&state, reportsShown](float progress) {
      if (reportsShown)
        state.progress.store(std::clamp(progress, 0.0f, 1.0f));
    };
    try {
      std::shared_ptr<const Asset> asset = job.provider(state.reference, report);
      if (!asset)
        return {nullptr, "the provider returned no asset"};
      return {std::move(asset), {}};
    } catch (const std::exception& e) {
      std::string message = e.what();
      if (message.empty())
        message = "the provider failed without a message";
      return {nullptr, std::move(message)};
    } catch (...) {
      return {nullptr, "the provider failed with an unknown error"};
    }
  }
};

LoaderState& State() {
  static LoaderState state;
  return state;
}

void AssertMainThread() {
  SALVO_ASSERT(!onLoaderThread, "the asset loader is used from the main thread only");
}

const AssetLoader::Provider* FindProvider(const LoaderState& s, const std::string& reference) {
  const AssetLoader::Provider* best = nullptr;
  size_t bestLength = 0;
  for (const auto& [prefix, provider] : s.providers) {
    if (reference.starts_with(prefix) && (!best || prefix.size() > bestLength)) {
      best = &provider;
      bestLength = prefix.size();
    }
  }
  return best;
}

bool IsDue(LoaderState& s, LoadJob& job, int frameCount) {
  if (!job.deterministic)
    return s.IsFinished(job);
  const int elapsed = frameCount - job.requestFrame;
  if (elapsed < job.framesToComplete) {
    job.state->progress.store(static_cast<float>(std::max(elapsed, 0)) /
                              static_cast<float>(job.framesToComplete));
    return false;
  }
  s.WaitFinished(job);
  return true;
}

// handle: a handle of the job's state (only AssetLoader may make one).
void Deliver(LoadJob& job, const AssetHandle& handle) {
  AssetLoadState& state = *job.state;
  if (state.released)
    return;
  if (job.error.empty()) {
    state.status = AssetStatus::Succeeded;
    state.result = std::move(job.result);
  } else {
    state.status = AssetStatus::Failed;
    state.error = std::move(job.error);
    LogError("failed to load asset '" + state.reference + "': " + state.error);
  }
  state.progress.store(1.0f);
  const std::vector<AssetHandle::CompletedCallback> callbacks = std::move(state.callbacks);
  state.callbacks.clear();
  for (const AssetHandle::CompletedCallback& callback : callbacks) {
    if (state.released)
      break;  // a callback released the handle: drop the rest
    callback(handle);
  }
}

}  // namespace

void AssetLoader::RegisterProvider(std::string prefix, Provider provider) {
  AssertMainThread();
  SALVO_ASSERT(provider, "RegisterProvider needs a provider");
  State().providers[std::move(prefix)] = std::move(provider);
}

AssetHandle AssetLoader::LoadAsync(const std::string& reference) {
  AssertMainThread();
  LoaderState& s = State();
  auto job = std::make_shared<LoadJob>();
  job->state = std::make_shared<AssetLoadState>(reference);
  job->deterministic = s.deterministic;
  job->requestFrame = s.currentFrame;
  job->framesToComplete = s.framesToComplete;
  if (const Provider* provider = FindProvider(s, reference)) {
    job->provider = *provider;
    s.Enqueue(job);
  } else {
    job->error = "no asset provider serves the reference '" + reference + "'";
    job->finished = true;
  }
  s.pending.push_back(job);
  return AssetHandle(job->state);
}

void AssetLoader::Update(int frameCount) {
  AssertMainThread();
  LoaderState& s = State();
  s.currentFrame = frameCount;
  // One at a time, so that loads requested by a callback join the list safely and an
  // exception in a callback leaves the remaining loads for the next Update.
  for (size_t i = 0; i < s.pending.size();) {
    std::shared_ptr<LoadJob> job = s.pending[i];
    if (!IsDue(s, *job, frameCount)) {
      ++i;
      continue;
    }
    s.pending.erase(s.pending.begin() + static_cast<std::ptrdiff_t>(i));
    Deliver(*job, AssetHandle(job->state));
  }
}

void AssetLoader::SetDeterministic(bool on, int framesToComplete) {
  AssertMainThread();
  SALVO_ASSERT(framesToComplete >= 1, "deterministic delivery needs a delay of at least 1 frame");
  State().deterministic = on;
  State().framesToComplete = framesToComplete;
}

void AssetLoader::Reset() {
  AssertMainThread();
  LoaderState& s = State();
  s.StopThread();
  for (const std::shared_ptr<LoadJob>& job : s.pending) {
    AssetLoadState& state = *job->state;
    if (state.released)
      continue;
    state.status = AssetStatus::Failed;
    state.error = "the load of '" + state.reference + "' was cancelled by a loader reset";
    state.callbacks.clear();
  }
  s.pending.clear();
  s.providers.clear();
  s.deterministic = false;
  s.framesToComplete = 2;
  s.currentFrame = 0;
}

}  // namespace salvo
