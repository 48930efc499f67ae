#pragma once
// The player's money for the whole application run. It is shown on the heads-up display
// and stored as the preference "money": with every commit of the stored state (a result
// panel shown), at once with a purchase or a settings switch (SaveWithMoney), and when the
// application quits, or pauses or resumes at least 2 s after a scene load (a pause right
// after a load is the load's own stall, not the player leaving). Sums stop at the ends of
// int instead of wrapping.
#include <string_view>
#include <vector>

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
  // Sets the preference "money" (written with the next commit or save).
  static void StoreMoney();
  // Stores the money and writes it at once together with these preferences, on top of the
  // last commit (a purchase and its price, a settings switch).
  static void SaveWithMoney(const std::vector<std::string_view>& keys);

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
  // Called by the scene reload before a new attempt.
  void OnSceneReload();
};

}  // namespace salvo
