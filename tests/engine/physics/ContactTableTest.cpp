#include "engine/physics/detail/ContactTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace salvo::testing {
namespace {

using detail::ContactTable;

// The table against a plain model (a list per slot, erased from): links and unlinks in a
// fixed random order around one collider touching hundreds, as a large trigger is.
TEST(ContactTableTest, MatchesAPlainListThroughManyLinksAndUnlinks) {
  constexpr int kSlots = 400;
  ContactTable table;
  std::vector<std::vector<int>> model(kSlots);
  std::uint32_t state = 7;
  const auto next = [&state](int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
  };
  std::vector<int> partners;
  for (int step = 0; step < 20000; ++step) {
    // Half the pairs involve slot 0, the large one.
    const int a = next(2) == 0 ? 0 : next(kSlots);
    const int b = next(kSlots);
    if (a == b)
      continue;
    const bool touching = std::find(model[a].begin(), model[a].end(), b) != model[a].end();
    ASSERT_EQ(table.Touching(a, b), touching) << "step " << step;
    ASSERT_EQ(table.Touching(b, a), touching) << "step " << step;
    if (next(10) == 0) {
      table.Clear(a);
      for (int other : model[a])
        std::erase(model[other], a);
      model[a].clear();
    } else if (touching) {
      table.Unlink(a, b);
      std::erase(model[a], b);
      std::erase(model[b], a);
    } else {
      table.Link(a, b);
      model[a].push_back(b);
      model[b].push_back(a);
    }
    for (int slot : {a, b}) {
      table.PartnersOf(slot, partners);
      ASSERT_EQ(partners, model[slot]) << "slot " << slot << " at step " << step;
      ASSERT_EQ(table.Count(slot), model[slot].size());
    }
  }
}

class RemovedMidContactTest : public PhysicsFixture {};

// A large trigger touched by many fragments, half of which are destroyed while inside: the
// rest still leave with one exit each, and a new collider taking a freed slot inside the
// trigger enters afresh (no contact is left over from the slot's last owner).
TEST_F(RemovedMidContactTest, RemovedCollidersLeaveNoContactBehind) {
  Recorder::log().clear();
  GameObject* zone = Box("zone", Vector3(0.f), Vector3(40.f, 2.f, 2.f));
  zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
  zone->AddComponent<Recorder>();
  std::vector<GameObject*> fragments;
  for (int i = 0; i < 60; ++i) {
    GameObject* f =
        Box("f" + std::to_string(i), Vector3(-15.f + 0.5f * i, 0.f, 0.f), Vector3(0.2f));
    Body(f, true);
    fragments.push_back(f);
  }
  Frames(2);
  EXPECT_EQ(Recorder::log().size(), 60u);
  for (int i = 0; i < 60; i += 2)
    Object::Destroy(fragments[static_cast<std::size_t>(i)]);
  Frames(2);
  GameObject* late = Box("late", Vector3(0.f, 0.f, 0.5f), Vector3(0.2f));
  Body(late, true);
  Frames(2);
  Recorder::log().clear();
  for (int i = 1; i < 60; i += 2)
    fragments[static_cast<std::size_t>(i)]->transform()->SetPosition(Vector3(0.f, 10.f, 0.f));
  late->transform()->SetPosition(Vector3(0.f, 10.f, 0.f));
  Frames(2);
  std::vector<std::string> expected;
  for (int i = 1; i < 60; i += 2)
    expected.push_back("zone:exit f" + std::to_string(i));
  expected.push_back("zone:exit late");
  std::vector<std::string> log = Recorder::log();
  std::sort(log.begin(), log.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace salvo::testing
