#pragma once
// A prefab tree built over several frames. A builder that can stage makes its root and hands
// the rest to Run as steps: outside a staging scope they run at once (the tree is built as
// any prefab's); inside one, the root is switched off and keeps the steps on this component,
// and the caller runs a share of them each frame and then Finish()es, which switches the
// root on: the whole tree wakes together, as one build's would.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace salvo {

class GameObject;

class StagedBuild : public Component {
 public:
  struct Step {
    std::function<void()> run;
    int weight = 1;  // its share of a frame's work (fragments built)
  };

  // The first builder called while one lives that can stage its tree does.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };
  static bool Staging();

  // Runs `steps` on `root` now, or, staging, keeps them for later (the root switched off).
  // Called by a prefab builder, inside its build scope, so nothing of the root woke yet.
  static void Run(GameObject* root, std::vector<Step> steps);

  // Runs steps until their weights reach `budget` (at least one); false when none are left.
  bool RunShare(int budget);
  bool finished() const { return next_ >= steps_.size(); }
  // Share of the weight built so far, 0..1.
  float progress() const;
  // Builds what is left, switches the root on and removes this component.
  void Finish();

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  long long done_ = 0, total_ = 0;
};

}  // namespace salvo
