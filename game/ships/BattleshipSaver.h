#pragma once
// The warship's destruction saver. For now only what the fragment graph waits for: the saver
// created last is the class-wide `instance`, and its load counts as completed one physics step
// after creation (`LoadOpCompleted`, then `onLoadOpCompletedEvent`).
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace salvo {

class BattleshipSaver : public Component {
 public:
  static inline ClassWide<Ref<BattleshipSaver>> instance;

  bool LoadOpCompleted = false;
  Event<> onLoadOpCompletedEvent;

  BattleshipSaver();
  void Awake() override;
  void OnLoadOpCompleted();
};

}  // namespace salvo
