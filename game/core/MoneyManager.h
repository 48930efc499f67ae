#pragma once
// The player's money for the whole application run. It is shown on the heads-up display
// and written to the stored preference "money" only when the application quits, or when it
// pauses or resumes at least 2 s after a scene load (a pause right after a load is the
// load's own stall, not the player leaving).
#include "engine/core/ClassWide.h"
#include "game/core/SceneIndependentSingleton.h"

namespace salvo {

class MoneyManager : public SceneIndependentSingleton<MoneyManager> {
 public:
  // Current money; loaded from "money" by the first manager.
  static inline ClassWide<int> _money{0};

  bool initialSceneLoaded = false;
  // Designer value for the editing tool; nothing in the game reads it.
  int extraMoneyOnStartEditor = 1000;

  static int money() { return *_money; }

  // Writes the money into the display's counter when there is a display; returns it.
  static int GetMoney();
  static void SetMoney(int value);
  // Adds to the money and to the attempt's rewards, refreshes and pops the counter.
  static void Increment(int amount);
  // No floor: callers check that the player can afford it.
  static void Decrement(int amount);

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
  // Called by the scene reload before a new attempt.
  void OnSceneReload();

 private:
  static void Save();
};

}  // namespace salvo
