/*
 * Holds one running total behind static methods and keeps the counter on screen and the stored
 * preference in step with it. Each change writes the total first and then calls GetMoney, which
 * redraws the counter. The surviving manager loads the total in Awake, so Start can show it.
 */
#include "game/core/MoneyManager.h"

#include <string>

#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "game/core/Playerstats.h"
#include "game/core/Saturating.h"
#include "game/ui/CanvasManager.h"

namespace salvo {

namespace {
constexpr const char* kMoneyKey = "money";
// A pause or resume this soon after a scene load does not save.
constexpr double kSaveAfterLoadSeconds = 2.0;
}  // namespace

int MoneyManager::GetMoney() {
  CanvasManager* canvas = CanvasManager::Find();
  if (canvas != nullptr && canvas->moneyCount)
    canvas->moneyCount->text = std::to_string(*_money);
  return *_money;
}

void MoneyManager::SetMoney(int value) {
  _money = value;
  GetMoney();
}

void MoneyManager::Increment(int amount) {
  _money = SaturatingAdd(*_money, amount);
  if (Playerstats* stats = Playerstats::Find())
    stats->OnReward(amount);
  // The new sum is written before the pop, so the counter swells with the right number.
  GetMoney();
  if (CanvasManager* canvas = CanvasManager::Find())
    canvas->DOMoneyTextPop();
}

void MoneyManager::Decrement(int amount) {
  _money = SaturatingSub(*_money, amount);
  GetMoney();
}

void MoneyManager::StoreMoney() {
  Prefs::SetInt(kMoneyKey, *_money);
}

void MoneyManager::SaveWithMoney(const std::vector<std::string_view>& keys) {
  StoreMoney();
  // The money key always joins the list, so an empty list still saves the money.
  std::vector<std::string_view> all = keys;
  all.push_back(kMoneyKey);
  Storage::SaveKeys(all);
}

void MoneyManager::Awake() {
  SceneIndependentSingleton::Awake();
  // The total is class-wide: a copy loading here would replace the running sum with the older
  // stored one.
  if (willDestroy)
    return;
  _money = Prefs::GetInt(kMoneyKey, 0);
}

void MoneyManager::Start() {
  GetMoney();
  initialSceneLoaded = true;
}

void MoneyManager::OnApplicationQuit() {
  SaveWithMoney({});
}

void MoneyManager::OnApplicationPause(bool /*paused*/) {
  // A pause 1.5 s after a load writes nothing; one at 2 s saves.
  if (Time::timeSinceLevelLoad() < kSaveAfterLoadSeconds)
    return;
  SaveWithMoney({});
}

void MoneyManager::OnSceneReload() {
  GetMoney();
}

}  // namespace salvo
