// Damage that lasts between attempts: fragments saved as broken come back broken, a group's
// ships keep each other's fragments, destroyed ships leave only their fragment record, the
// warship level retires ship and area records, and a failed attempt saves nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/storage/SaveRecord.h"
#include "game/ships/BattleshipAreaData.h"
#include "game/ships/BattleshipData.h"
#include "game/ships/BattleshipPieceData.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ships/SavePiece.h"
#include "game/ships/SavePieceAdder.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/CompletePanel.h"
#include "game/ui/FailPanel.h"
#include "tests/game/ships/BattleshipFixture.h"

namespace salvo {
namespace {

// Registry key of the test ship; StartAttempt instantiates each of its ships from it.
constexpr const char* kSavedShip = "test/ships/savedShip";
// Has to stay at or below 100, because StartAttempt starts each ship's fragment ids 100 after the
// previous ship's and the ids must not overlap.
constexpr int kFragments = 4;

// Plays whole attempts against the save file. StartAttempt builds the ships and lets them load, a
// test damages them, and activating completeObject or failObject ends the attempt. The next
// StartAttempt then shows what was kept.
class BattleshipSaverTest : public testing::BattleshipFixture {
 protected:
  void SetUp() override {
    BattleshipFixture::SetUp();
    // The prefab may already be registered by an earlier test in the same process.
    if (!Prefabs::Has(kSavedShip))
      Prefabs::Register(kSavedShip, [](const nlohmann::json& params) {
        // A ship of kFragments saveable fragments along x, ids from params["ids"] on.
        GameObject* shipObject = GameObject::Create("ship");
        auto* ship = shipObject->AddComponent<Battleship>();
        ship->maxDamageCount = params["maxDamage"].get<int>();
        ship->isOnetime = true;
        ship->battleshipIndex = params["index"].get<int>();
        // Must be on the object before SavePieceAdder is authored further down: the adder needs a
        // BattleshipSaver beside it and otherwise only logs, as the test with the lonely ship
        // shows.
        auto* saver = shipObject->AddComponent<BattleshipSaver>();
        GameObject* areaObject = GameObject::Create("area", shipObject->transform());
        for (int i = 0; i < kFragments; ++i) {
          GameObject* piece = GameObject::Create("piece", areaObject->transform());
          piece->SetTag("ShipPiece");
          piece->transform()->SetLocalPosition(Vector3(2.f * static_cast<float>(i), 0.f, 0.f));
          piece->AddComponent<BoxCollider>();
          auto* body = piece->AddComponent<Rigidbody>();
          body->SetIsKinematic(true);
          body->SetUseGravity(false);
          auto* saved = piece->AddComponent<SavePiece>();
          saved->templateID = params["ids"].get<int>() + i;
          saved->rb = body;
        }
        auto* area = areaObject->AddComponent<BattleshipArea>();
        // Leaves nothing to chance: a test picks the fragment to break itself, through BreakOff.
        area->explodeProbability = 0.f;
        // Authoring runs from the inside out once all fragments exist: area, ship, adder, and the
        // saver last.
        area->Author();
        ship->Author();
        shipObject->AddComponent<SavePieceAdder>()->Author();
        saver->Author();
        return shipObject;
      });
    GameObject* canvasObject = GameObject::Create("canvas");
    auto* canvas = canvasObject->AddComponent<CanvasManager>();
    completeObject = GameObject::Create("complete", canvasObject->transform());
    // Both panels start inactive so that a later SetActive(true) is a real change of state, which
    // is what ends an attempt here.
    completeObject->SetActive(false);
    canvas->completePanel = completeObject->AddComponent<CompletePanel>();
    failObject = GameObject::Create("fail", canvasObject->transform());
    failObject->SetActive(false);
    canvas->failPanel = failObject->AddComponent<FailPanel>();
  }

  // Builds the target's ships for an attempt: one per entry, fragment ids 100 apart.
  std::vector<Battleship*> StartAttempt(int ships, int maxDamage = 100) {
    // A listed ship may already be gone, so each reference is checked before its object is
    // destroyed.
    for (const Ref<BattleshipBase>& old : listener->battleships)
      if (old)
        Object::Destroy(old->gameObject());
    listener->battleships.clear();
    // Hidden again so that the next activation counts as a new end of an attempt.
    completeObject->SetActive(false);
    failObject->SetActive(false);
    // Gives the destruction of the old ships a frame to take effect before new ones with the same
    // indices appear.
    Frames(1);
    std::vector<Battleship*> built;
    for (int i = 0; i < ships; ++i) {
      // Ship 2, for example, gets index 2 and fragment ids 200 to 203. The ids must differ between
      // ships because the whole group shares one fragment record.
      auto params = std::make_shared<nlohmann::json>(
          nlohmann::json{{"index", i}, {"ids", 100 * i}, {"maxDamage", maxDamage}});
      GameObject* object =
          Prefabs::Instantiate(PrefabRef{kSavedShip, params}, listener->transform());
      auto* ship = object->GetComponent<Battleship>();
      listener->battleships.emplace_back(ship);
      built.push_back(ship);
    }
    Frames(2);  // started; the savers' loads have completed
    return built;
  }
  // Relies on childRbs keeping the order in which the pieces were created, so that index i is also
  // the piece with the ship's first id plus i. There is no range check: i must be below
  // kFragments.
  static Rigidbody* Fragment(Battleship* ship, int i) {
    return AreaOf(ship).childRbs[static_cast<std::size_t>(i)].get();
  }
  // Breaks one chosen fragment directly through its area, PreExplosion first, with an empty hit
  // because no shot is involved. Nothing reaches the save file until the complete panel is
  // activated.
  void BreakOff(Battleship* ship, int i) {
    Rigidbody* body = Fragment(ship, i);
    BattleshipArea::PreExplosion(body);
    AreaOf(ship).ExplodeExplodableRb(body, RaycastHit{}, false);
    Frames(3);
  }
  // Tells whether the area still lists the fragment as one that can be broken off; a fragment
  // restored as broken must be missing from that list.
  static bool Explodable(Battleship* ship, int i) {
    const auto& list = AreaOf(ship).explodableChildRb;
    const Ref<Rigidbody> body(Fragment(ship, i));
    return std::find(list.begin(), list.end(), body) != list.end();
  }
  // Reads the single record shared by all ships of the group. If none was saved, the default comes
  // back without entries, so at() in a test throws instead of passing for an undamaged fragment.
  static BattleshipPieceData Record() {
    return SaveFile::Load(BattleshipSaver::DataKey(0), BattleshipPieceData{});
  }

  GameObject* completeObject = nullptr;
  GameObject* failObject = nullptr;
};

TEST_F(BattleshipSaverTest, FirstPlayFindsNoRecordAndCompletesItsLoadAfterAStep) {
  std::vector<Battleship*> ships = StartAttempt(1);
  BattleshipSaver* saver = ships[0]->GetComponent<BattleshipSaver>();
  EXPECT_FALSE(saver->TryLoadData());
  // The load counts as completed even though there was nothing to read, so code waiting for it is
  // not held up on a first play.
  EXPECT_TRUE(saver->LoadOpCompleted);
  EXPECT_EQ(saver->fracturePiecesByComponent.size(), static_cast<std::size_t>(kFragments));
  EXPECT_EQ(saver->GetPieceByTransform(Fragment(ships[0], 2)->transform())->templateID, 2);
  for (int i = 0; i < kFragments; ++i)
    EXPECT_TRUE(Explodable(ships[0], i));
}

TEST_F(BattleshipSaverTest, BrokenFragmentComesBackBrokenOutOfSightAndStaysSaved) {
  std::vector<Battleship*> ships = StartAttempt(1);
  BreakOff(ships[0], 1);
  completeObject->SetActive(true);
  ASSERT_TRUE(Record().fracturePieces.at(1).pieceDie);

  ships = StartAttempt(1);
  Rigidbody* restored = Fragment(ships[0], 1);
  EXPECT_TRUE(restored->GetComponent<SavePiece>()->pieceDie);
  // The fragment was built at local height 0, so the whole offset comes from the restore; fragment
  // 0 below stays at 0 for comparison.
  EXPECT_FLOAT_EQ(restored->transform()->localPosition().y, -SavePiece::kRestoredDrop);
  EXPECT_TRUE(restored->isKinematic());
  EXPECT_FALSE(Explodable(ships[0], 1));
  EXPECT_TRUE(Explodable(ships[0], 0));
  EXPECT_FLOAT_EQ(Fragment(ships[0], 0)->transform()->localPosition().y, 0.f);

  // Nothing was broken in this second attempt, so the flag can only come from the restored
  // fragment. If the saver recorded new breaks alone, the damage would vanish after one replay.
  completeObject->SetActive(true);
  const BattleshipPieceData again = Record();
  EXPECT_TRUE(again.fracturePieces.at(1).pieceDie) << "saved again as broken";
  EXPECT_FALSE(again.fracturePieces.at(0).pieceDie);
}

TEST_F(BattleshipSaverTest, GroupOfThreeShipsKeepsEveryShipsBrokenFragments) {
  std::vector<Battleship*> ships = StartAttempt(3);
  for (int i = 0; i < 3; ++i) {
    // A different fragment on each ship: ids 0, 101 and 202. Mixed-up ids would then show as the
    // wrong fragment being broken.
    BreakOff(ships[static_cast<std::size_t>(i)], i);
    ships[static_cast<std::size_t>(i)]->shipHealth = 0.5f + 0.1f * static_cast<float>(i);
  }
  completeObject->SetActive(true);  // the three savers write one after the other
  // 3 ships with 4 fragments make 12 entries. A saver that replaced the record instead of adding
  // to it would leave only the last ship's 4.
  EXPECT_EQ(Record().fracturePieces.size(), static_cast<std::size_t>(3 * kFragments));

  ships = StartAttempt(3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("ship " + std::to_string(i));
    Battleship* ship = ships[static_cast<std::size_t>(i)];
    for (int f = 0; f < kFragments; ++f)
      EXPECT_EQ(Fragment(ship, f)->GetComponent<SavePiece>()->pieceDie, f == i);
    EXPECT_EQ(ship->GetComponent<BattleshipSaver>()->fracturePiecesByData.size(),
              static_cast<std::size_t>(kFragments))
        << "reads back only its own fragments";
  }
}

TEST_F(BattleshipSaverTest, DestroyedShipWritesOnlyItsFragmentRecord) {
  // With a maximum damage of 1, a single volley destroys a ship.
  std::vector<Battleship*> ships = StartAttempt(2, 1);
  Volley(ships[0]);
  Volley(ships[1], Vector3(0.f), nullptr);
  ASSERT_TRUE(ships[0]->destroyedShip);
  completeObject->SetActive(true);
  EXPECT_FALSE(SaveFile::HasKey("BattleshipData0"));
  EXPECT_FALSE(SaveFile::HasKey("battleship0areaData0"));
  EXPECT_TRUE(SaveFile::HasKey(BattleshipSaver::DataKey(0)));
  // The destroyed ship stays in the fragment record with health 0, while its ship and area records
  // are not written at all.
  EXPECT_FLOAT_EQ(Record().shipHealths.at(0), 0.f);
}

TEST_F(BattleshipSaverTest, DestroyingTheLastShipRetiresEarlierShipAndAreaRecords) {
  // A maximum of 3 lets ship 0 survive the first volley, so there is something to save and carry
  // over.
  std::vector<Battleship*> ships = StartAttempt(2, 3);
  Volley(ships[0]);
  completeObject->SetActive(true);
  ASSERT_TRUE(SaveFile::HasKey("BattleshipData0"));
  ASSERT_TRUE(SaveFile::HasKey("battleship0areaData0"));

  ships = StartAttempt(2, 3);
  ASSERT_EQ(ships[0]->DamageCount(), 1) << "the damage carried over";
  // Ship 0 starts at 1 and needs only two more volleys, so its third hits a ship already
  // destroyed; ship 1 starts at 0 and needs all three.
  for (Battleship* ship : ships)
    for (int v = 0; v < 3; ++v)
      Volley(ship);
  ASSERT_TRUE(ships[1]->destroyedShip);
  EXPECT_EQ(levels->BattleshipLevel, 1);

  // The next target at these indices (its own mission: no destroy key) starts undamaged.
  Prefs::DeleteAll();
  // DeleteAll wiped the level along with the destroy keys, so it is put back.
  Prefs::SetInt("BattleshipLevel", 1);
  ships = StartAttempt(2, 3);
  // Checks what the new ships load, not whether the old keys are gone from the file.
  EXPECT_EQ(ships[0]->DamageCount(), 0);
  EXPECT_EQ(AreaOf(ships[0]).LocalDamageCount, 0);
}

TEST_F(BattleshipSaverTest, FailedAttemptSavesNothing) {
  // A maximum of 5 keeps the ship alive through the one volley, so the records are missing because
  // of the failure and not because the ship was destroyed.
  std::vector<Battleship*> ships = StartAttempt(1, 5);
  BreakOff(ships[0], 0);
  Volley(ships[0]);
  failObject->SetActive(true);
  // Leaves time for a late save to show up.
  Frames(2);
  EXPECT_FALSE(SaveFile::HasKey(BattleshipSaver::DataKey(0)));
  EXPECT_FALSE(SaveFile::HasKey("BattleshipData0"));
  EXPECT_FALSE(SaveFile::HasKey("battleship0areaData0"));
}

TEST_F(BattleshipSaverTest, AdderWithoutASaverLogsAndChangesNothing) {
  GameObject* ship = GameObject::Create("lonely");
  Log::StartCapture();
  ship->AddComponent<SavePieceAdder>()->Author();
  // Has to match the logged text letter for letter, spelling included.
  EXPECT_TRUE(Log::CapturedContains("BattleshipSaver compoenent not exist on object"));
}

TEST_F(BattleshipSaverTest, RecordRoundTripsAndABrokenOneLoadsAsTheDefault) {
  BattleshipPieceData data;
  data.fracturePieces[7] = {true, Vector3(0.f, 0.f, 1.f), Vector3(1.f, 2.f, 3.f), std::nullopt};
  // Entry 9 carries a particle and entry 7 does not, so both states of the optional go through the
  // file.
  data.fracturePieces[9].particle = ParticleTransformData{Vector3(1.f), Quaternion{}, Vector3(2.f)};
  data.shipHealth = 0.25f;
  data.nonNull = true;
  data.shipHealths[1] = 0.25f;
  SaveFile::Save("record", data);
  const BattleshipPieceData back = SaveFile::Load("record", BattleshipPieceData{});
  ASSERT_EQ(back.fracturePieces.size(), 2u);
  EXPECT_TRUE(back.fracturePieces.at(7).pieceDie);
  EXPECT_FLOAT_EQ(back.fracturePieces.at(7).positionToShip.z, 3.f);
  ASSERT_TRUE(back.fracturePieces.at(9).particle.has_value());
  EXPECT_FLOAT_EQ(back.fracturePieces.at(9).particle->locScale.y, 2.f);
  EXPECT_FLOAT_EQ(back.shipHealths.at(1), 0.25f);

  nlohmann::json broken = nlohmann::json(data);
  // One number cannot make a position. The load must reject the whole record rather than return a
  // half-filled one, and must name the key in the log.
  broken["fracturePieces"]["positionToShip"] = nlohmann::json::array({1.f});
  SaveFile::SaveJson("broken", BattleshipPieceData::kTypeName, broken);
  Log::StartCapture();
  EXPECT_TRUE(SaveFile::Load("broken", BattleshipPieceData{}).IsNull());
  EXPECT_TRUE(Log::CapturedContains("broken"));
}

TEST_F(BattleshipSaverTest, RecordsOfPassedMissionsAreDroppedAndNothingElse) {
  BattleshipPieceData record;
  record.nonNull = true;
  // With a limit of 3, records 0 and 2 go and 3 itself stays. 12 stays only if the suffix is
  // compared as a number, since as text it sorts before 3. The last two have no number and are
  // left alone.
  for (const char* key : {"BattleshipPieceData0", "BattleshipPieceData2", "BattleshipPieceData3",
                          "BattleshipPieceData12", "BattleshipPieceDataX", "BattleshipPieceData"})
    SaveFile::Save(key, record);
  // Has a number below the limit but another prefix, so it must survive.
  SaveFile::Save("BattleshipData0", BattleshipData{0.5f, 3, 1});
  BattleshipSaver::DropRecordsBefore(3);
  std::vector<std::string> keys = SaveFile::Keys();
  // Sorted so that the test does not depend on the order in which Keys lists them.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"BattleshipData0", "BattleshipPieceData",
                                            "BattleshipPieceData12", "BattleshipPieceData3",
                                            "BattleshipPieceDataX"}));
}

}  // namespace
}  // namespace salvo
