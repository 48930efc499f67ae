/*
 * Keeps a table of named scene builders and one slot for a requested load, and swaps scenes when
 * that load is processed. The load calls fill the slot; ProcessPendingLoad unloads, builds and
 * notifies. Caller and slot share one operation object, so progress set here is visible to the
 * caller.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {
struct State {
  std::string active;
  std::shared_ptr<SceneLoadOperation> pending;
  int framesToWait = 0;
  Event<const std::string&> loaded;
};
State& S() {
  static State state;
  return state;
}
std::map<std::string, std::function<void()>, std::less<>>& Builders() {
  static std::map<std::string, std::function<void()>, std::less<>> builders;
  return builders;
}
}  // namespace

void SceneManager::Register(const std::string& name, std::function<void()> builder) {
  Builders()[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) {
  return Builders().count(name) != 0;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = LoadScene(name);
  S().framesToWait = 1;
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName_ = name;
  if (!Has(name)) {
    LogError("unknown scene '" + name + "'");
    op->done_ = true;
    op->failed_ = true;
    return op;
  }
  S().pending = op;
  S().framesToWait = 0;
  return op;
}

bool SceneManager::LoadSceneImmediate(const std::string& name) {
  auto op = LoadScene(name);
  if (op->failed())
    return false;
  S().framesToWait = 0;
  ProcessPendingLoad();
  return true;
}

void SceneManager::ProcessPendingLoad() {
  State& s = S();
  if (!s.pending)
    return;
  // With framesToWait at 1, the first call only reports 0.9 and the second one loads.
  if (s.framesToWait > 0) {
    --s.framesToWait;
    s.pending->progress_ = 0.9f;
    return;
  }
  // Emptied before the builder and handlers run, so a load they request stays pending for a later
  // call.
  std::shared_ptr<SceneLoadOperation> op = std::move(s.pending);
  s.pending.reset();
  Scene& scene = Scene::Current();
  scene.UnloadForSceneLoad();
  {
    // The build ends with this block, so the new objects wake while ActiveSceneName still gives
    // the previous name.
    Scene::BuildScope scope;
    Builders().find(op->sceneName_)->second();
  }
  s.active = op->sceneName_;
  Time::MarkLevelLoaded();
  op->progress_ = 1.f;
  op->done_ = true;
  op->completed_.Invoke();
  s.loaded.Invoke(s.active);
}

const std::string& SceneManager::ActiveSceneName() {
  return S().active;
}
Event<const std::string&>& SceneManager::sceneLoaded() {
  return S().loaded;
}

// Builders live in their own static and stay registered; the pending load, active name and
// sceneLoaded handlers are dropped.
void SceneManager::Reset() {
  S() = State{};
}

}  // namespace salvo
