/*
 * Turns a gate's kind and amount into a label and colour at the start, and into a new missile
 * count when the formation takes it. Start strips the sign from the amount, so the kind alone
 * decides the direction. GateEffect then feeds that amount and the open count through Apply and
 * hands the result to the formation.
 */
#include "game/run/Gate.h"

#include <cstdlib>
#include <string>

#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/NotImplementedError.h"
#include "game/run/GateManager.h"
#include "game/run/MissileManager.h"
#include "game/services/AudioManager.h"

namespace salvo {

namespace {
void SetText(const Ref<TextMesh>& text, std::string value) {
  if (text)
    text->text = std::move(value);
}
}  // namespace

void Gate::Start() {
  // An authored -5 on a subtraction becomes 5: the label reads "-5", not "--5", and Apply takes 5
  // away.
  amount = std::abs(amount);
  const GateManager* colours = GateManager::Find();
  const Color green = colours != nullptr ? colours->greenGateColor : Color::FromHex("#2fd36a");
  const Color red = colours != nullptr ? colours->redGateColor : Color::FromHex("#e8383b");
  const std::string number = std::to_string(amount);
  bool gain = true;
  switch (gateType) {
    case GateType::addition:
      SetText(amountTxt, "+" + number);
      break;
    case GateType::subtraction:
      SetText(amountTxt, "-" + number);
      gain = false;
      break;
    case GateType::multiply:
      SetText(amountTxt, "x" + number);
      break;
    case GateType::division:
      SetText(amountTxt, "");
      SetText(divisionTxt, number);
      gain = false;
      break;
  }
  if (divisionObject)
    divisionObject->SetActive(gateType == GateType::division);
  // A division shows its number in divisionTxt, so the other kinds blank that label.
  if (gateType != GateType::division)
    SetText(divisionTxt, "");
  if (gateRenderer)
    gateRenderer->color = gain ? green : red;
  if (isAnimating)
    AnimateGate();
  // Comes last because the outline copies take the finished label text.
  SyncTextOutlines();
}

void Gate::AnimateGate() {
  Transform* t = transform();
  // The authored x is one end of the swing: a gate at 2 runs to -2 and back in 3 s, while one at 0
  // stays in place.
  const float x0 = t->localPosition().x;
  Sequence::Create()
      .Append(DOLocalMoveX(t, -x0, kAnimationSeconds).SetEase(Ease::kLinear))
      .Append(DOLocalMoveX(t, x0, kAnimationSeconds).SetEase(Ease::kLinear))
      .SetLoops(-1)
      .SetEase(Ease::kLinear);
}

// For 10 missiles and an amount of 3 the four kinds give 13, 7, 30 and 3.
int Gate::Apply(GateType type, int amount, int n) {
  switch (type) {
    case GateType::addition:
      return n + amount;
    case GateType::subtraction:
      return n - amount;
    case GateType::multiply:
      return n * amount;
    case GateType::division:
      return amount == 0 ? 0 : n / amount;
  }
  throw NotImplementedError("Gate: GateType " + std::to_string(static_cast<int>(type)));
}

void Gate::GateEffect() {
  MissileManager* formation = MissileManager::Find();
  if (formation == nullptr)
    return;
  const int count = Apply(gateType, amount, formation->openedMissiles);
  // The result may lie outside the formation's range: 10 minus 15 passes -5, and openMissiles
  // treats a count below 1 as the formation lost.
  formation->openMissiles(count, false, false);
  const bool up = gateType == GateType::addition || gateType == GateType::multiply;
  AudioManager::PlaySound(up ? AudioClipKeys::countUp : AudioClipKeys::countDown, kSoundVolume);
}

}  // namespace salvo
