// Gates: the arithmetic table and its texts, a pair taken once, gold paid in five coins and
// the upgrade gate's picture.
#include "game/run/Gate.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyManager.h"
#include "game/run/GoldGate.h"
#include "game/run/MissileManager.h"
#include "game/run/PlayerManager.h"
#include "game/run/UpgradeGate.h"
#include "game/run/UpgradeGateManager.h"
#include "game/ui/UpgradeManager.h"
#include "tests/game/run/RunScene.h"

namespace salvo {
namespace {

// Most tests here call OnTriggerEnter directly with the formation's collider, which leaves physics
// out. The pair test flies the formation through the gates because it depends on both being
// touched in one step.
class GateTest : public testing::RunFixture {
 protected:
  // A gate of type T with a trigger box, under `parent`, `x` metres to the side, 10 m ahead.
  template <class T>
  static T* MakeGate(Transform* parent, float x) {
    GameObject* object = GameObject::Create("gate", parent);
    object->transform()->SetLocalPosition(Vector3(x, 0.f, 10.f));
    auto* box = object->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    // The box reaches 1.2 m to either side of its gate, so two gates about a metre apart both
    // overlap the middle of the track.
    box->SetSize(Vector3(2.4f, 2.f, 0.2f));
    auto* gate = object->AddComponent<T>();
    gate->gateCollider = box;
    return gate;
  }
  static Collider& PlayerCollider() { return *Formation().GetComponent<BoxCollider>(); }
};

TEST_F(GateTest, ArithmeticGatesChangeTheCountAndShowTheirSign) {
  struct Case {
    GateType type;
    int amount, before;
    const char* text;
    int after;
    bool fails;
  };
  // Division drops the remainder: 7 / 2 gives 3, while 7 / 8 gives 0 and fails the run. A failed
  // run still reads 1, because the formation keeps one missile counted. A negative subtraction
  // amount works by its size: -3 shows "-3" and takes 10 to 7.
  const Case cases[] = {
      {.type = GateType::multiply,
       .amount = 3,
       .before = 7,
       .text = "x3",
       .after = 21,
       .fails = false},
      {.type = GateType::division,
       .amount = 2,
       .before = 7,
       .text = "",
       .after = 3,
       .fails = false},
      {.type = GateType::division, .amount = 8, .before = 7, .text = "", .after = 1, .fails = true},
      {.type = GateType::subtraction,
       .amount = 5,
       .before = 5,
       .text = "-5",
       .after = 1,
       .fails = true},
      {.type = GateType::subtraction,
       .amount = -3,
       .before = 10,
       .text = "-3",
       .after = 7,
       .fails = false},
      {.type = GateType::addition,
       .amount = 12,
       .before = 10,
       .text = "+12",
       .after = 22,
       .fails = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " " << c.amount);
    // Gives the row a fresh scene, since a failed run or a changed count would carry over into the
    // next one.
    SetUp();
    Build();
    GameObject* text = GameObject::Create("amount");
    Gate* gate = MakeGate<Gate>(nullptr, 0.f);
    gate->gateType = c.type;
    gate->amount = c.amount;
    gate->amountTxt = text->AddComponent<TextMesh>();
    gate->divisionTxt = GameObject::Create("division")->AddComponent<TextMesh>();
    gate->divisionObject = GameObject::Create("divisionSign");
    Frames(1);
    // A division gate leaves this label empty and writes the bare number to divisionTxt beside the
    // division sign.
    EXPECT_EQ(gate->amountTxt->text, c.text);
    EXPECT_EQ(gate->divisionObject->activeSelf(), c.type == GateType::division);
    EXPECT_EQ(gate->divisionTxt->text,
              c.type == GateType::division ? std::to_string(c.amount) : "");
    // Sets the starting count, so it has to come before the gate is triggered.
    Formation().openMissiles(c.before, false, false);
    gate->OnTriggerEnter(PlayerCollider());
    EXPECT_EQ(Formation().openedMissiles, c.after);
    EXPECT_EQ(Game().failed, c.fails);
    EXPECT_FALSE(gate->gameObject()->activeSelf()) << "a gate works once";
    TearDown();
  }
  // The loop ends with a teardown, so the fixture is set up again for the one the framework runs
  // after the test.
  SetUp();
}

// A taken gate leaves its pulse behind (the gate itself goes inactive), swelling, and the
// pulse is gone soon after; the outline copies of a label carry the label's text.
TEST_F(GateTest, ATakenGatePulsesAndItsOutlinesCopyItsLabel) {
  Build();
  GameObject* pair = GameObject::Create("pair");
  Gate* gate = MakeGate<Gate>(pair->transform(), 0.f);
  gate->gateType = GateType::multiply;
  gate->amount = 4;
  gate->amountTxt = GameObject::Create("amount", gate->transform())->AddComponent<TextMesh>();
  GateBase::TextOutline& outline = gate->textOutlines.emplace_back();
  outline.label = gate->amountTxt;
  outline.copies.emplace_back(
      GameObject::Create("outline", gate->transform())->AddComponent<TextMesh>());
  GameObject* pulse = GameObject::Create("pulse", gate->transform());
  // Hidden until the gate is taken. It starts as the gate's child, so it must move to the pair
  // before the gate goes inactive, or it would be hidden with it.
  pulse->SetActive(false);
  gate->pulse = pulse->transform();
  Frames(1);
  EXPECT_EQ(outline.copies[0]->text, "x4");
  Formation().openMissiles(5, false, false);
  gate->OnTriggerEnter(PlayerCollider());
  EXPECT_FALSE(gate->gameObject()->activeSelf());
  EXPECT_TRUE(pulse->activeInHierarchy()) << "the pulse outlives its gate";
  EXPECT_EQ(pulse->transform()->parent(), pair->transform());
  Frames(6);
  EXPECT_GT(pulse->transform()->localScale().x, 1.f) << "it swells";
  // Taken while the pulse still exists; the handle turns false when it is destroyed, where a raw
  // pointer would dangle.
  const Ref<Transform> left(pulse->transform());
  Frames(30);
  EXPECT_FALSE(left) << "and goes";
}

TEST_F(GateTest, OnlyTheNearerGateOfAPairActsWhenBothAreTouched) {
  Build();
  GameObject* pair = GameObject::Create("pair");
  Gate* left = MakeGate<Gate>(pair->transform(), -0.5f);
  left->gateType = GateType::multiply;
  left->amount = 3;
  Gate* right = MakeGate<Gate>(pair->transform(), 0.6f);
  right->gateType = GateType::addition;
  right->amount = 50;
  // OnValidate links a gate to the other one under the same parent, so it is called only once both
  // exist.
  left->OnValidate();
  right->OnValidate();
  ASSERT_EQ(left->otherGate.get(), right);
  ASSERT_EQ(right->otherGate.get(), left);
  Formation().openMissiles(10, false, false);
  // The formation (1.2 m wide at x = 0) flies through both in the same physics step.
  StartRun();
  // At 30 m/s, 40 frames of 1/60 s cover about 20 m, well past the gates 10 m ahead.
  Player().zSpeed = 30.f;
  Player().MoveForward();
  Frames(40);
  // The gate at -0.5 is nearer to x = 0 than the one at 0.6, so the count is 10 x 3 = 30. If both
  // had acted it would be 80 or 180, depending on the order.
  EXPECT_EQ(Formation().openedMissiles, 30) << "the left gate is nearer";
  EXPECT_FALSE(left->gameObject()->activeSelf());
  EXPECT_TRUE(right->gameObject()->activeSelf());
  // The losing gate stays visible but can no longer be touched.
  EXPECT_FALSE(right->gateCollider->enabled());
}

TEST_F(GateTest, GoldGatesPayFiveCoinsOfAFifthEach) {
  // A coin is worth the amount divided by five, rounded down: 12 gives 5 x 2 = 10, 4 gives
  // nothing, and 25 is paid in full. The label still shows the whole amount.
  for (const auto& [amount, paid] : {std::pair{12, 10}, std::pair{4, 0}, std::pair{25, 25}}) {
    SCOPED_TRACE(amount);
    SetUp();
    Build();
    MoneyManager::SetMoney(0);
    GoldGate* gate = MakeGate<GoldGate>(nullptr, 0.f);
    gate->goldAmount = amount;
    gate->goldAmountTxt = GameObject::Create("gold")->AddComponent<TextMesh>();
    Frames(1);
    EXPECT_EQ(gate->goldAmountTxt->text, std::string("+").append(std::to_string(amount)));
    gate->OnTriggerEnter(PlayerCollider());
    EXPECT_FALSE(gate->gameObject()->activeSelf());
    Frames(120);  // the coins keep flying after the gate is gone
    EXPECT_EQ(MoneyManager::money(), paid);
    TearDown();
  }
  SetUp();
}

TEST_F(GateTest, UpgradeGatesShowTheNextLevelAndRaiseItForTheRun) {
  Build();
  auto* pictures = GameObject::Create("pictures")->AddComponent<UpgradeGateManager>();
  // The pictures are told apart by uvMin.x, which is 0, 0.25 and 0.5 for levels 0 to 2.
  for (int level = 0; level < 3; ++level)
    pictures->missileLevelBasedSprites.push_back(
        Sprite{TextureId{}, Vector2(level * 0.25f), Vector2(1.f)});
  UpgradeManager& upgrades = UpgradeManager::Get();
  upgrades.CurrentGunLevel = 1;
  UpgradeGate* gate = MakeGate<UpgradeGate>(nullptr, 0.f);
  gate->upgradeImage = GameObject::Create("image")->AddComponent<SpriteRenderer>();
  Frames(1);
  EXPECT_FLOAT_EQ(gate->upgradeImage->uvMin.x, 0.5f) << "shows level 2";
  gate->OnTriggerEnter(PlayerCollider());
  EXPECT_EQ(upgrades.CurrentGunLevel, 2);
  // The gun is now at level 2 and there is no picture for level 3, so the index has to stop at the
  // last one.
  EXPECT_FLOAT_EQ(gate->upgradeImage->uvMin.x, 0.5f) << "at the last level the last picture";
  // 2 + 5 would be 7, which is cut to 3.
  upgrades.IncreaseGunLevelForCurrentLevel(5);
  EXPECT_EQ(upgrades.CurrentGunLevel, 3) << "capped at the gun's level count";
}

}  // namespace
}  // namespace salvo
