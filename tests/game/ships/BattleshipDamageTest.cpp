// The warship damage model: volleys to destruction by gun level, weak hits across the view,
// the destroy key and the warship level, restored state, effects that grow with the hits,
// fragments that break off, and the weak-point search that always ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/RotationConstraint.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SaveRecord.h"
#include "game/core/GameLayers.h"
#include "game/ships/BattleshipAreaData.h"
#include "game/ships/BattleshipData.h"
#include "game/ships/BattleshipPhysic.h"
#include "game/ships/FragmentBudget.h"
#include "game/ships/SavePiece.h"
#include "tests/game/ships/BattleshipFixture.h"

namespace salvo {
namespace {

// Drives warships through the calls a strike makes and reads the state they leave behind. A test
// builds a ship, lets one frame pass so that its start-up runs, then sends volleys or breaks
// fragments through the area, and gives broken fragments a few more frames before checking them.
// Whatever a ship should find at start has to be stored before that first frame. A ship's index is
// the length of the listener's list when it is built, so tests that build ships in turn clear the
// list to get index 0, and the records stored under it, again.
class BattleshipDamageTest : public testing::BattleshipFixture {
 protected:
  // A ship whose fragments stand 20 m apart: random weak points find room.
  Battleship* ShipWithWeakPoints(int maxDamage) {
    // Weak points must stand at least 15 m apart, so at 20 m spacing no choice rules out another
    // fragment.
    Battleship* ship = MakeShip(maxDamage, {0.f, 20.f, 40.f, 60.f, 80.f, 100.f, 120.f});
    // MakeShip turns this on to keep random weak points away; it is turned off before the first
    // frame, ahead of the search.
    ship->isOnetime = false;
    return ship;
  }
};

TEST_F(BattleshipDamageTest, VolleysToDestroyGrowWithTheGunLevel) {
  struct Case {
    int gunLevel;
    int maxDamageCount;
    int destroyingVolley;
  };
  // A volley adds gun level + 1 damage. Level 0 needs 10 x 1; level 2 stands at 9 of 10 after
  // three volleys and reaches 12 on the fourth; level 1 stands at 6 of 7 and reaches 8. The last
  // two overshoot the maximum on purpose.
  for (const Case& c : {Case{0, 10, 10}, Case{2, 10, 4}, Case{1, 7, 4}}) {
    SCOPED_TRACE("gun level " + std::to_string(c.gunLevel));
    upgrades->CurrentGunLevel = c.gunLevel;
    Battleship* ship = MakeShip(c.maxDamageCount);
    Frames(1);
    int destroyedCalls = 0;
    ship->OnShipDestroyed.AddListener([&destroyedCalls] { ++destroyedCalls; });
    for (int volley = 1; volley < c.destroyingVolley; ++volley)
      Volley(ship);
    EXPECT_FALSE(ship->destroyedShip);
    // Health just before the last volley: at gun level 2 it is 1 - 3 x 3 / 10 = 0.1, at level 1 it
    // is 1 - 3 x 2 / 7, about 0.14.
    EXPECT_FLOAT_EQ(ship->shipHealth,
                    1.f - static_cast<float>((c.destroyingVolley - 1) * (c.gunLevel + 1)) /
                              static_cast<float>(c.maxDamageCount));
    Volley(ship);
    EXPECT_TRUE(ship->destroyedShip);
    EXPECT_FALSE(AreaOf(ship).isAlive);
    // Exactly zero even where the damage overshoots: 12 of 10 must not leave a negative health.
    EXPECT_EQ(ship->shipHealth, 0.f);
    Volley(ship);
    EXPECT_EQ(destroyedCalls, 1) << "destruction is final";
    // The next case's ship gets index 0 again and is the only one the listener knows.
    listener->battleships.clear();
  }
}

TEST_F(BattleshipDamageTest, TheSameMissileDamagesOnce) {
  Battleship* ship = MakeShip(10);
  Frames(1);
  Missile* missile = NewMissile();
  // Both volleys carry the same missile object, so the second must change neither the ship's count
  // nor the area's.
  Volley(ship, Vector3(0.f), missile);
  Volley(ship, Vector3(0.f), missile);
  EXPECT_EQ(ship->DamageCount(), 1);
  EXPECT_EQ(AreaOf(ship).LocalDamageCount, 1);
}

TEST_F(BattleshipDamageTest, WeakHitsCountAcrossTheViewOnly) {
  struct Case {
    const char* name;
    Vector3 hitOffset;  // from the marker
    int damage;         // at gun level 2
  };
  // Gun level 2 makes a plain hit worth 3, and a weak hit doubles it to 6.
  upgrades->CurrentGunLevel = 2;
  // The camera looks along z, so 40 m of depth does not count as distance. The last offset is
  // 3-4-5, exactly 5 m across, which pins the limit as exclusive: 4.9 is weak, 5 is not.
  for (const Case& c : {Case{"on the marker", Vector3(0.f), 6},
                        Case{"far along the view", Vector3(0.f, 0.f, -40.f), 6},
                        Case{"4.9 across", Vector3(4.9f, 0.f, 0.f), 6},
                        Case{"5 across", Vector3(3.f, 4.f, 0.f), 3}}) {
    SCOPED_TRACE(c.name);
    Battleship* ship = MakeShip(100, {0.f});
    Frames(1);
    // A weak point is put together by hand from its three parts: the fragment in the ship's weak
    // list, a pooled marker under that fragment, and the marker's entry in addedWeakTargets.
    // Random placement is off, so this is the only one.
    Rigidbody* fragment = AreaOf(ship).childRbs.front().get();
    ship->weakTargetHavingExplodableRb.emplace_back(fragment);
    GameObject* marker = Pool::Get().Get("weakTargetNoText");
    marker->transform()->SetParent(fragment->transform(), false);
    TargetData data;
    data.targetSpriteTransform = Ref<Transform>(marker->transform());
    ship->addedWeakTargets.push_back(data);
    // Aimed from the marker's world position, so the offset alone decides whether the hit is weak.
    Volley(ship, marker->transform()->position() + c.hitOffset);
    EXPECT_EQ(ship->DamageCount(), c.damage);
    const bool weak = c.damage == 6;
    // A weak hit uses its marker up at once; a plain hit leaves it in place for a later volley.
    EXPECT_EQ(ship->addedWeakTargets.empty(), weak);
    // The fragment's release is checked only after frames have run, unlike the damage, which is
    // there when the volley returns.
    Frames(2);
    EXPECT_EQ(fragment->isKinematic(), !weak) << "a weak point's fragment falls away";
    listener->battleships.clear();
  }
}

TEST_F(BattleshipDamageTest, FloatingBarShowsOnlyBetweenEmptyAndFull) {
  Battleship* ship = MakeShip(4);
  GameObject* bar = GameObject::Create("bar", ship->transform());
  ship->healthParent = Ref<RotationConstraint>(bar->AddComponent<RotationConstraint>());
  ship->healthFill = Ref<SpriteRenderer>(
      GameObject::Create("fill", bar->transform())->AddComponent<SpriteRenderer>());
  // MakeShip has already authored the ship, but before the bar existed; authoring again is what
  // makes it notice the health display.
  ship->Author();
  ASSERT_TRUE(ship->hasHealthUi);
  // Hidden by hand, so the check below shows that start-up does not switch the bar on for an
  // intact ship.
  bar->SetActive(false);
  Frames(1);
  EXPECT_FALSE(bar->activeSelf()) << "intact";
  EXPECT_TRUE(ship->healthParent->constraintActive) << "faces the camera";
  // Two damage a volley against a maximum of 4: the first leaves half the health, the second none.
  upgrades->CurrentGunLevel = 1;
  Volley(ship);
  EXPECT_FLOAT_EQ(ship->shipHealth, 0.5f);
  EXPECT_TRUE(bar->activeSelf());
  Volley(ship);
  EXPECT_FALSE(bar->activeSelf()) << "destroyed";
}

TEST_F(BattleshipDamageTest, FirstOfTwoShipsStoresItsKeyTheLastRaisesTheWarshipLevel) {
  Battleship* first = MakeShip(1);
  Battleship* second = MakeShip(1);
  Frames(1);
  // One damage destroys either ship. While another still stands, the loss is stored under the
  // mission and ship index.
  Volley(first);
  EXPECT_EQ(Prefs::GetInt("destroyedmission0battleship0", 0), 1);
  EXPECT_EQ(levels->BattleshipLevel, 0);
  Volley(second, Vector3(0.f));
  // The last loss writes no key of its own: it raises the warship level instead, both in the
  // manager and in the stored preferences.
  EXPECT_FALSE(Prefs::HasKey("destroyedmission0battleship1"));
  EXPECT_EQ(levels->BattleshipLevel, 1);
  EXPECT_EQ(Prefs::GetInt("BattleshipLevel", 0), 1);
}

TEST_F(BattleshipDamageTest, StoredDestroyKeyDestroysSilentlyAtStart) {
  // The key names mission 0 and ship 0, the index the only ship gets, and is stored before the
  // ship's first frame.
  Prefs::SetInt("destroyedmission0battleship0", 1);
  int raised = 0;
  BattleshipBase::OnShipDestroyedStatic->AddListener([&raised](BattleshipBase*) { ++raised; });
  Battleship* ship = MakeShip(10);
  Frames(1);
  EXPECT_TRUE(ship->destroyedShip);
  EXPECT_FALSE(ship->gameObject()->activeSelf());
  // The count is filled up to the maximum although no volley was fired, and the static event stays
  // quiet, so a restored loss is not announced as a new one.
  EXPECT_EQ(ship->DamageCount(), 10);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(listener->destroyedAllShips());
}

TEST_F(BattleshipDamageTest, SavedDamageReturnsOnlyAtTheSameWarshipLevel) {
  for (int level : {0, 1}) {
    SCOPED_TRACE("saved at level " + std::to_string(level));
    // The record holds health, damage count and warship level. The run is at level 0, so the
    // record saved at level 1 must be ignored and the ship starts intact.
    SaveFile::Save("BattleshipData0", BattleshipData{0.7f, 3, level});
    Battleship* ship = MakeShip(10);
    Frames(1);
    EXPECT_EQ(ship->DamageCount(), level == 0 ? 3 : 0);
    EXPECT_FLOAT_EQ(ship->shipHealth, level == 0 ? 0.7f : 1.f);
    listener->battleships.clear();
    // The old ship has to be gone and the list empty before the second record is tried on a new
    // ship 0.
    Object::Destroy(ship->gameObject());
    Frames(1);
  }
}

TEST_F(BattleshipDamageTest, EffectsGrowWithTheAreasHits) {
  // A maximum of 20 keeps the ship afloat through all 12 hits.
  Battleship* ship = MakeShip(20);
  AddEffects(ship, 10);
  BattleshipArea& area = AreaOf(ship);
  Frames(1);
  std::vector<int> placed;
  for (int hit = 1; hit <= 12; ++hit) {
    Volley(ship);
    placed.push_back(static_cast<int>(area.placedParticles.size()));
  }
  EXPECT_EQ(placed.front(), 1);
  // Index 10 is the eleventh hit, and the fraction is cut off, not rounded.
  EXPECT_EQ(placed[10], 1) << "11 hits: 9 x 11/100 + 1 = 1.99";
  // The twelfth hit gives 9 x 12/100 + 1 = 2.08, the first count that places a second effect.
  EXPECT_EQ(placed.back(), 2);
  // The effect was created under the area; placing it moves it under the ship.
  EXPECT_EQ(area.placedParticles.front().particle->transform()->parent(), ship->transform());
}

TEST_F(BattleshipDamageTest, AreaHitsAndEffectsReturnAtTheNextStart) {
  Battleship* ship = MakeShip(20);
  AddEffects(ship, 3);
  Frames(1);
  // The effects are authored at x = 0, 1 and 2 with y = 0, so the position checked after the
  // restart can only come from this hit.
  Volley(ship, Vector3(3.f, 1.f, 0.f));
  // The area and the ship each save their own record here, so both have to be told before the ship
  // is destroyed.
  AreaOf(ship).OnCompletePanelPresented();
  ship->OnCompletePanelPresented();
  // Without this the second ship would get index 1 and look for records under other names.
  listener->battleships.clear();
  Object::Destroy(ship->gameObject());
  Frames(1);

  Battleship* again = MakeShip(20);
  AddEffects(again, 3);
  Frames(1);
  BattleshipArea& area = AreaOf(again);
  EXPECT_EQ(again->DamageCount(), 1);
  EXPECT_EQ(area.LocalDamageCount, 1);
  ASSERT_EQ(area.placedParticles.size(), 1u);
  Transform* effect = area.placedParticles.front().particle->transform();
  EXPECT_EQ(area.placedParticles.front().particle, area.untouchedDamageParticles.front());
  EXPECT_EQ(effect->parent(), again->transform());
  // The ship stands at the origin, so the world hit point and the effect's local position are the
  // same.
  EXPECT_NEAR(glm::distance(effect->localPosition(), Vector3(3.f, 1.f, 0.f)), 0.f, 1e-5f);
}

TEST_F(BattleshipDamageTest, SavedEffectOutsideTheListIsSkippedWithAWarning) {
  BattleshipAreaData saved;
  saved.shipLevel = 0;
  saved.LocalDamageCount = 2;
  // With two effects the valid indexes are 0 and 1: entry 7 is dropped with a warning, and entry 1
  // after it must still be placed.
  saved.savedParticleData = {ParticleData{7, Vector3(0.f), Quaternion{}, false},
                             ParticleData{1, Vector3(1.f), Quaternion{}, false}};
  SaveFile::Save("battleship0areaData0", saved);
  // Capture starts before the frame in which the ship reads its record, or the warning would be
  // missed.
  Log::StartCapture();
  Battleship* ship = MakeShip(20);
  AddEffects(ship, 2);
  Frames(1);
  EXPECT_TRUE(Log::CapturedContains("out of: 7"));
  ASSERT_EQ(AreaOf(ship).placedParticles.size(), 1u);
  EXPECT_EQ(AreaOf(ship).LocalDamageCount, 2);
}

TEST_F(BattleshipDamageTest, PassedFragmentsBreakOffButANonExplodableStruckPieceStays) {
  Battleship* ship = MakeShip(100, {0.f, 2.f});
  BattleshipArea& area = AreaOf(ship);
  // Certain breaking takes chance out, so only the tag can keep the struck piece in place.
  area.explodeProbability = 1.f;
  Rigidbody* struck = area.childRbs[0].get();
  Rigidbody* passed = area.childRbs[1].get();
  // The tag is set after the area was authored, so the struck piece is already in the explodable
  // list and is the one still counted at the end.
  struck->gameObject()->SetTag("NonExplodableShipPiece");
  int exploded = 0;
  area.OnExplodableExploded.AddListener([&exploded](Rigidbody*) { ++exploded; });
  Frames(1);
  Missile* missile = NewMissile();
  missile->collidedShipPieces.emplace_back(passed);
  // Built by hand because Volley sets no collider, and the area needs one to know which piece was
  // struck.
  RaycastHit hit;
  hit.collider = struck->gameObject()->GetComponent<BoxCollider>();
  ship->OnHitBattleship(missile, hit);
  Frames(3);
  EXPECT_TRUE(struck->isKinematic());
  EXPECT_FALSE(passed->isKinematic());
  EXPECT_TRUE(passed->useGravity());
  EXPECT_EQ(exploded, 1);
  EXPECT_EQ(area.LiveExplodableCount(), 1) << "the broken fragment left the explodable list";
}

TEST_F(BattleshipDamageTest, AFragmentOfTheNextAreaBreaksOffThroughItsOwnArea) {
  // The missile passed through a fragment of the far area on its way into the near one.
  Battleship* ship = MakeShip(100, {0.f, 2.f});
  BattleshipArea& near = AreaOf(ship);
  near.explodeProbability = 1.f;
  GameObject* farObject = GameObject::Create("far area", ship->transform());
  farObject->transform()->SetLocalPosition(Vector3(50.f, 0.f, 0.f));
  GameObject* piece = GameObject::Create("far piece", farObject->transform());
  piece->AddComponent<BoxCollider>();
  auto* passed = piece->AddComponent<Rigidbody>();
  passed->SetIsKinematic(true);
  passed->SetUseGravity(false);
  auto* far = farObject->AddComponent<BattleshipArea>();
  // The near area breaks pieces with certainty and the far one never by chance, so the break
  // cannot come from the far area's own odds.
  far->explodeProbability = 0.f;
  // The far area is authored once its piece exists, then the ship again, since MakeShip authored
  // it with one area only.
  far->Author();
  ship->Author();
  int farExploded = 0;
  far->OnExplodableExploded.AddListener([&farExploded](Rigidbody*) { ++farExploded; });
  Frames(1);
  Missile* missile = NewMissile();
  missile->collidedShipPieces.emplace_back(passed);
  Volley(ship, Vector3(0.f), missile);
  Frames(3);
  ASSERT_TRUE(passed->useGravity()) << "it broke off";
  EXPECT_EQ(far->LiveExplodableCount(), 0) << "its own area no longer offers it";
  EXPECT_EQ(farExploded, 1);
  int drawn = 0;
  // The draw is random, so it is repeated; a single draw could miss the piece by luck.
  for (int draw = 0; draw < 20; ++draw)
    drawn += ship->GetRandomExplodableChildRb() == passed ? 1 : 0;
  EXPECT_EQ(drawn, 0) << "nor is it drawn as a weak point";
}

TEST_F(BattleshipDamageTest, SavedFragmentBreaksAwayVanishesThenFreezes) {
  Battleship* ship = MakeShip(100, {0.f, 2.f});
  BattleshipArea& area = AreaOf(ship);
  Rigidbody* fragment = area.childRbs[0].get();
  auto* mesh = fragment->gameObject()->AddComponent<MeshRenderer>();
  auto* saved = fragment->gameObject()->AddComponent<SavePiece>();
  saved->templateID = 7;
  saved->rb = fragment;
  Frames(1);
  // Each break in these tests is prepared with PreExplosion before the area is told of it.
  BattleshipArea::PreExplosion(fragment);
  area.ExplodeExplodableRb(fragment, RaycastHit{}, false);
  area.ExplodeExplodableRb(fragment, RaycastHit{}, false);  // reported twice: handled once
  Frames(3);
  EXPECT_TRUE(saved->pieceDie);
  EXPECT_EQ(fragment->transform()->parent(), nullptr) << "it leaves the ship";
  EXPECT_TRUE(mesh->enabled());
  Frames(120);  // past the 2 s show-off
  // The first stage only hides the piece and switches off its collider; the body stays in motion
  // until the later freeze.
  EXPECT_FALSE(mesh->enabled());
  EXPECT_FALSE(fragment->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(fragment->isKinematic()) << "it still falls";
  Frames(190);  // past 5 s after it broke off
  EXPECT_TRUE(fragment->isKinematic()) << "it freezes where it fell";
  // Breaking one fragment does not give its neighbour a SavePiece.
  EXPECT_FALSE(area.childRbs[1]->GetComponent<SavePiece>());
}

TEST_F(BattleshipDamageTest, DestroyedHullHandsOverToItsFragmentsOnTheWreckLayer) {
  GameLayers::Define();
  Battleship* ship = MakeShip(1, {0.f, 2.f});
  GameObject* hull = GameObject::Create("hull", ship->transform());
  // The hull is moved and turned away from the area, which sits at the origin, so the pose checks
  // fail unless the fragments take over the hull's.
  hull->transform()->SetPosition(Vector3(3.f, -1.f, 5.f));
  hull->transform()->SetEulerAngles(Vector3(0.f, 30.f, 0.f));
  auto* physic = ship->gameObject()->AddComponent<BattleshipPhysic>();
  physic->physicCollider = hull->AddComponent<BoxCollider>();
  physic->physicRenderer = hull->AddComponent<MeshRenderer>();
  physic->explosionParent = AreaOf(ship).gameObject();
  // Wired by hand, as the component was added after MakeShip authored the ship.
  ship->battleshipPhysic = physic;
  ship->hasPhysics = true;
  Frames(1);
  Volley(ship);
  ASSERT_TRUE(ship->destroyedShip);
  EXPECT_FALSE(physic->physicRenderer->enabled());
  EXPECT_FALSE(physic->physicCollider->enabled());
  const Transform* fragments = AreaOf(ship).transform();
  EXPECT_NEAR(glm::distance(fragments->position(), Vector3(3.f, -1.f, 5.f)), 0.f, 1e-4f);
  EXPECT_NEAR(fragments->eulerAngles().y, 30.f, 1e-3f);
  for (const Ref<Rigidbody>& body : AreaOf(ship).childRbs)
    EXPECT_EQ(body->gameObject()->layer(), GameLayers::kContainerPhysic);
}

// A wreck hands its fragments to the physics a few hundred a frame, shared by every ship: a
// falling area's first 300 go at once, the rest in the next frame; a sinking section gets its
// still body as its fragments lose theirs, at the end of the frame, and holds their colliders.
TEST_F(BattleshipDamageTest, AWreckHandsItsFragmentsOverAFewHundredAFrame) {
  // 450 is more than one frame's share of 300 and less than two: 300 go at once and the remaining
  // 150 in the next frame.
  std::vector<float> spread;
  for (int i = 0; i < 450; ++i)
    spread.push_back(2.f * static_cast<float>(i));
  Battleship* falling = MakeShip(1, spread);
  Battleship* sinking = MakeShip(1, {0.f, 2.f});
  AreaOf(sinking).sinkShipNoPhysic = true;
  Frames(1);
  // Counts fragments that still have a body and are free to move; a reference to a destroyed body
  // is skipped.
  const auto loose = [](Battleship* ship) {
    return std::count_if(AreaOf(ship).childRbs.begin(), AreaOf(ship).childRbs.end(),
                         [](const Ref<Rigidbody>& body) { return body && !body->isKinematic(); });
  };
  // The falling ship goes first and uses up the frame's share.
  Volley(falling);
  Volley(sinking);
  EXPECT_EQ(loose(falling), FragmentBudget::kPerFrame);
  BattleshipArea& section = AreaOf(sinking);
  EXPECT_EQ(section.GetComponent<Rigidbody>(), nullptr);
  Frames(1);
  EXPECT_EQ(loose(falling), 450);
  auto* sectionBody = section.GetComponent<Rigidbody>();
  ASSERT_NE(sectionBody, nullptr) << "the section's body comes at the end of the frame";
  EXPECT_TRUE(sectionBody->isKinematic());
  // Every collider of the section must answer to the one section body, not to a fragment's former
  // one.
  for (BoxCollider* box : section.GetComponentsInChildren<BoxCollider>())
    EXPECT_EQ(box->attachedRigidbody(), sectionBody);
  EXPECT_TRUE(falling->destroyedShip);
  EXPECT_TRUE(sinking->destroyedShip);
}

TEST_F(BattleshipDamageTest, OnlyBrokenFragmentsCountWithDamageOnlyByExplodable) {
  Battleship* ship = MakeShip(1, {0.f, 2.f});  // the second fragment keeps the ship in reach
  ship->DamageOnlyByExplodable = true;
  Frames(1);
  // The break chance is 0, so this volley breaks nothing.
  Volley(ship);
  EXPECT_EQ(ship->DamageCount(), 0) << "a volley that breaks nothing adds nothing";
  BattleshipArea& area = AreaOf(ship);
  Rigidbody* fragment = area.childRbs.front().get();
  BattleshipArea::PreExplosion(fragment);
  area.ExplodeExplodableRb(fragment, RaycastHit{}, false);
  Frames(3);
  EXPECT_EQ(ship->DamageCount(), 1);
  EXPECT_FALSE(ship->destroyedShip) << "the count is full but no volley has come yet";
  // This volley breaks nothing either, but finds the count already full and so destroys the ship.
  Volley(ship);
  EXPECT_TRUE(ship->destroyedShip);
}

// Idle copies of the weak-marker pool (the fixture's pool holds 4).
int IdleWeakMarkers() {
  // Counts by parent: a marker in use hangs under a fragment, a returned one under its sub-pool,
  // so three in use leave 1 of 4.
  return Pool::Get().SubPoolDictionary.At("weakTargetNoText")->transform()->childCount();
}

TEST_F(BattleshipDamageTest, AShipWithNoLivePartLeftIsDestroyed) {
  struct Case {
    const char* name;
    bool restored;  // broken in an earlier attempt (else: broken off now)
  };
  for (const Case& c : {Case{"its last fragments break off", false},
                        Case{"restored with every fragment broken", true}}) {
    SCOPED_TRACE(c.name);
    // With a maximum of 100, the single volley below cannot be what destroys the ship.
    Battleship* ship = MakeShip(100, {0.f, 2.f});
    BattleshipArea& area = AreaOf(ship);
    for (const Ref<Rigidbody>& body : area.childRbs) {
      auto* saved = body->gameObject()->AddComponent<SavePiece>();
      saved->rb = body;
      if (c.restored)
        saved->SetData(FracturePieceData{true, Vector3(0.f), Vector3(0.f), std::nullopt}, *ship);
    }
    Frames(1);
    if (c.restored) {
      EXPECT_FALSE(ship->destroyedShip) << "nothing happens before the strike";
      // Entering the end game is when a ship restored without live fragments is found out and
      // destroyed.
      ship->OnEnteredEndGame();
    } else {
      Volley(ship);
      EXPECT_FALSE(ship->destroyedShip);
      for (const Ref<Rigidbody>& body : area.childRbs) {
        BattleshipArea::PreExplosion(body.get());
        area.ExplodeExplodableRb(body.get(), RaycastHit{}, false);
      }
      Frames(3);
    }
    EXPECT_TRUE(ship->destroyedShip) << "no volley could ever reach it";
    // The count jumps to its maximum, although volleys added far less.
    EXPECT_EQ(ship->DamageCount(), ship->maxDamageCount);
    EXPECT_FALSE(area.isAlive);
    listener->battleships.clear();
    Object::Destroy(ship->gameObject());
    Frames(1);
  }
}

TEST_F(BattleshipDamageTest, AShipWithOneFragmentStandingStays) {
  Battleship* ship = MakeShip(100, {0.f, 2.f});
  BattleshipArea& area = AreaOf(ship);
  Frames(1);
  Rigidbody* first = area.childRbs[0].get();
  BattleshipArea::PreExplosion(first);
  area.ExplodeExplodableRb(first, RaycastHit{}, false);
  Frames(3);
  // The counterpart of the test above: the same check on entering the end game, but one fragment
  // can still be hit.
  ship->OnEnteredEndGame();
  EXPECT_FALSE(ship->destroyedShip);
}

TEST_F(BattleshipDamageTest, WeakMarkersGoBackToThePoolWhenTheShipGoes) {
  for (bool sinking : {false, true}) {
    SCOPED_TRACE(sinking ? "the area sinks as one" : "the area falls apart");
    Battleship* ship = ShipWithWeakPoints(1);
    AreaOf(ship).sinkShipNoPhysic = sinking;
    // The search wants three points and makes a limited number of draws for each; the 5 extra
    // frames are slack.
    Frames(3 * Battleship::kMaxWeakPointDraws + 5);
    ship->OnEnteredEndGame();
    ASSERT_EQ(ship->addedWeakTargets.size(), 3u);
    EXPECT_EQ(IdleWeakMarkers(), 1);
    // The farthest fragment is at x = 120, so the hit is at least 380 m from any marker, and its
    // one damage still destroys the ship.
    Volley(ship, Vector3(500.f, 0.f, 0.f));  // far from every marker: no weak hit
    ASSERT_TRUE(ship->destroyedShip);
    Frames(3);
    EXPECT_EQ(IdleWeakMarkers(), 4) << "every marker is back, none destroyed with its fragment";
    EXPECT_TRUE(ship->addedWeakTargets.empty());
    listener->battleships.clear();
    Object::Destroy(ship->gameObject());
    Frames(1);
  }
}

TEST_F(BattleshipDamageTest, WeakPointsThatFallWithTheirNeighboursAreReplaced) {
  Battleship* ship = ShipWithWeakPoints(100);
  int exhausted = 0;
  ship->OnWeakTargetsExhaustedEvent.AddListener([&exhausted] { ++exhausted; });
  Frames(3 * Battleship::kMaxWeakPointDraws + 5);
  ship->OnEnteredEndGame();
  ASSERT_EQ(ship->addedWeakTargets.size(), 3u);
  // Each weak point's fragment breaks off without being hit as one (dragged by a neighbour).
  const std::vector<Ref<Rigidbody>> weak = ship->weakTargetHavingExplodableRb;
  // Walks a copy of the weak list, so changes to the ship's own list during the breaks cannot
  // disturb the loop.
  for (const Ref<Rigidbody>& body : weak) {
    BattleshipArea::PreExplosion(body.get());
    AreaOf(ship).ExplodeExplodableRb(body.get(), RaycastHit{}, true);
  }
  Frames(3);
  EXPECT_EQ(IdleWeakMarkers(), 4) << "the fallen points' markers are back";
  Frames(3 * Battleship::kMaxWeakPointDraws + 5);
  // Three points fell, but the event is raised once, when none is left.
  EXPECT_EQ(exhausted, 1);
  EXPECT_FALSE(ship->addedWeakTargets.empty()) << "new weak points on fragments still standing";
  // Each new marker must hang under a fragment whose gravity is still off, which is how a standing
  // fragment differs from a fallen one.
  for (const TargetData& marker : ship->addedWeakTargets) {
    const Rigidbody* body =
        marker.targetSpriteTransform->gameObject()->GetComponentInParent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->useGravity());
  }
}

TEST_F(BattleshipDamageTest, WeakPointSearchEndsAndKeepsPointsApart) {
  struct Case {
    const char* name;
    std::vector<float> fragmentsX;
    std::size_t chosen;
  };
  // The limit is 15 m. Fragments within 3 m of each other allow one point; 0 or 1 goes with 40 but
  // not with the other; 0 and 20 go with either 40 or 41, but not both.
  for (const Case& c : {Case{"all close together", {0.f, 1.f, 2.f, 3.f}, 1},
                        Case{"two far apart", {0.f, 1.f, 40.f}, 2},
                        Case{"three far apart", {0.f, 20.f, 40.f, 41.f}, 3}}) {
    SCOPED_TRACE(c.name);
    Battleship* ship = MakeShip(10, c.fragmentsX);
    ship->isOnetime = false;
    Frames(3 * Battleship::kMaxWeakPointDraws + 5);
    ASSERT_EQ(ship->weakTargetHavingExplodableRb.size(), c.chosen);
    for (const Ref<Rigidbody>& a : ship->weakTargetHavingExplodableRb) {
      EXPECT_EQ(std::count(AreaOf(ship).explodableChildRb.begin(),
                           AreaOf(ship).explodableChildRb.end(), a),
                0)
          << "a chosen weak point cannot break off by chance";
      for (const Ref<Rigidbody>& b : ship->weakTargetHavingExplodableRb)
        if (a != b) {
          EXPECT_GE(glm::distance(a->position(), b->position()), 15.f);
        }
    }
    listener->battleships.clear();
    Object::Destroy(ship->gameObject());
    Frames(1);
  }
}

TEST_F(BattleshipDamageTest, HittingTheLastWeakPointPlacesNewOnes) {
  Battleship* ship = MakeShip(100, {0.f, 20.f, 40.f, 60.f, 80.f, 100.f, 120.f});
  ship->isOnetime = false;
  int exhausted = 0;
  ship->OnWeakTargetsExhaustedEvent.AddListener([&exhausted] { ++exhausted; });
  Frames(3 * Battleship::kMaxWeakPointDraws + 5);
  ship->OnEnteredEndGame();
  ASSERT_EQ(ship->addedWeakTargets.size(), 3u);
  // Each weak hit removes the marker it struck, so the front of the list is a new target every
  // time.
  for (int i = 0; i < 3; ++i)
    Volley(ship, ship->addedWeakTargets.front().targetSpriteTransform->position());
  // At gun level 0 a weak hit counts 2, so three make 6, far below the maximum of 100.
  EXPECT_EQ(ship->DamageCount(), 6) << "three volleys, each a weak hit";
  EXPECT_TRUE(ship->addedWeakTargets.empty());
  Frames(3 * Battleship::kMaxWeakPointDraws + 5);
  EXPECT_EQ(exhausted, 1);
  EXPECT_FALSE(ship->addedWeakTargets.empty()) << "new markers once the search has ended";
}

}  // namespace
}  // namespace salvo
