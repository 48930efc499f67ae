// A warship target built over frames (staged, as a level builds it behind the loading cover)
// is the same tree as one built at once: the same objects, poses, components, collider boxes
// and fragment ids (the trigger copies once switched on), and it wakes only when it is
// finished, all of it together.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/ContentPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/core/GameLayers.h"
#include "game/core/StagedBuild.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ships/SavePiece.h"
#include "game/ships/ShipPieceColliderScaler.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ShippedLayouts.h"

namespace salvo {
namespace {

using Target = testing::ShippedLayout;

void Describe(const Transform* t, std::ostringstream& out) {
  const GameObject* object = t->gameObject();
  const Vector3 p = t->localPosition(), s = t->localScale();
  const Quaternion q = t->localRotation();
  out << object->name() << ' ' << object->tag() << ' ' << object->layer() << ' '
      << object->activeSelf() << ' ' << p.x << ',' << p.y << ',' << p.z << ' ' << q.x << ',' << q.y
      << ',' << q.z << ',' << q.w << ' ' << s.x << ',' << s.y << ',' << s.z << ':';
  for (const auto& component : object->components()) {
    out << ' ' << typeid(*component).name();
    if (const auto* box = dynamic_cast<const BoxCollider*>(component.get()))
      out << '(' << box->size().x << ',' << box->size().y << ',' << box->size().z << ','
          << box->isTrigger() << ',' << box->enabled() << ')';
    if (const auto* piece = dynamic_cast<const SavePiece*>(component.get()))
      out << '(' << piece->templateID << ')';
  }
  out << '\n';
  for (int i = 0; i < t->childCount(); ++i)
    Describe(t->GetChild(i), out);
}

std::string Tree(const GameObject* root) {
  std::ostringstream out;
  Describe(root->transform(), out);
  return out.str();
}

class StagedTargetTest : public testing::EngineFixture,
                         public ::testing::WithParamInterface<Target> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Physics::Install();
    GameLayers::Define();
    ContentPrefabs::RegisterAll();
  }
};

TEST_P(StagedTargetTest, IsTheTreeBuiltAtOnceAndWakesOnlyWhenFinished) {
  GameObject* whole = Prefabs::Instantiate(GetParam().prefab);
  const std::string expected = Tree(whole);
  Object::Destroy(whole);
  Frames(1);

  GameObject* root = nullptr;
  {
    StagedBuild::Scope staging;
    root = Prefabs::Instantiate(GetParam().prefab);
  }
  auto* build = root->GetComponent<StagedBuild>();
  ASSERT_NE(build, nullptr);
  EXPECT_FALSE(root->activeSelf());
  int frames = 0;
  float progress = 0.f;
  while (!build->finished()) {
    build->RunShare(100);
    EXPECT_GT(build->progress(), progress);
    progress = build->progress();
    Frames(1);
    ++frames;
    // Nothing of it has woken: no saver announced itself.
    EXPECT_EQ(BattleshipSaver::Find(), nullptr);
  }
  EXPECT_GT(frames, 1);
  EXPECT_FLOAT_EQ(build->progress(), 1.f);
  build->Finish();
  EXPECT_TRUE(root->activeInHierarchy());
  ASSERT_NE(BattleshipSaver::Find(), nullptr);
  Frames(1);  // the build's component goes at the end of the frame
  EXPECT_EQ(root->GetComponent<StagedBuild>(), nullptr);
  // The trigger copies wait switched off, then all of them go on.
  EXPECT_NE(Tree(root), expected);
  for (ShipPieceColliderScaler* scaler : root->GetComponentsInChildren<ShipPieceColliderScaler>()) {
    EXPECT_GT(scaler->DeferredCount(), 0);
    EXPECT_GT(scaler->EnableDeferredCopies(1), 0);
    EXPECT_EQ(scaler->EnableDeferredCopies(std::numeric_limits<int>::max()), 0);
  }
  EXPECT_EQ(Tree(root), expected);
}

INSTANTIATE_TEST_SUITE_P(Shipped, StagedTargetTest,
                         ::testing::ValuesIn(testing::ShippedLayouts(false)),
                         testing::ShippedLayoutName);

}  // namespace
}  // namespace salvo
