#pragma once
// Scenes by name. A scene is a named builder that creates its objects; loading one
// destroys every object that does not survive scene loads, then builds the new scene,
// whose objects all wake before any of them starts.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace salvo {

// Progress of a scene load: 0 when asked, 0.9 while loading, 1 when the new scene is in.
class SceneLoadOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& sceneName() const { return sceneName_; }
  // Runs once the new scene's objects exist (and woke).
  Event<>& completed() { return completed_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0.f;
  bool done_ = false;
  bool failed_ = false;
  Event<> completed_;
};

class SceneManager {
 public:
  // Registrations are code, not run state: they outlive application runs.
  static void Register(const std::string& name, std::function<void()> builder);
  static bool Has(const std::string& name);

  // Loads at the end of the next frame (the current frame shows the old scene, the next
  // one can show a loading screen). A second request replaces one not yet begun.
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  // Loads at the end of this frame.
  static std::shared_ptr<SceneLoadOperation> LoadScene(const std::string& name);
  // Loads now; for start-up and tests, never from inside a frame's calls.
  static bool LoadSceneImmediate(const std::string& name);

  static const std::string& ActiveSceneName();
  // Raised after each load with the scene's name.
  static Event<const std::string&>& sceneLoaded();

  // Frame loop: performs a load that is due.
  static void ProcessPendingLoad();
  static void Reset();
};

}  // namespace salvo
