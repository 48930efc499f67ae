/*
 * Pays gold as a stream of coins when the gate is taken. GateEffect starts a routine on the
 * display, which sends a coin at each interval, and the money rises in each coin's callback.
 */
#include "game/run/GoldGate.h"

#include <string>

#include "game/core/MoneyManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/CanvasManager.h"

namespace salvo {

void GoldGate::Start() {
  if (goldAmountTxt)
    goldAmountTxt->text = std::string("+").append(std::to_string(goldAmount));
  SyncTextOutlines();
}

void GoldGate::GateEffect() {
  GiveMoneyToPlayer();
  AudioManager::PlaySound(AudioClipKeys::countUp, kSoundVolume);
}

void GoldGate::GiveMoneyToPlayer() {
  if (CanvasManager* canvas = CanvasManager::Find())
    canvas->StartCoroutine(GiveMoneyToPlayerCR());
}

Routine GoldGate::GiveMoneyToPlayerCR() {
  // The gate may go with its track while coins still fly: take what is needed now.
  const Ref<Transform> from = goldGivePos ? goldGivePos : Ref<Transform>(transform());
  // Integer division: an amount of 10 pays 2 a coin.
  const int perCoin = goldAmount / kCoins;
  for (int i = 0; i < kCoins; ++i) {
    // The callback holds its own copy of the share, so a landing coin needs neither the gate nor
    // this routine. The display is looked up again for each coin because it may go between two
    // waits.
    if (CanvasManager* canvas = CanvasManager::Find())
      canvas->MoneyAnimation(from.get(), [perCoin] { MoneyManager::Increment(perCoin); });
    co_await WaitForSeconds(kCoinInterval);
  }
}

}  // namespace salvo
