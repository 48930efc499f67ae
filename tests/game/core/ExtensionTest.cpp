/*
 * Tests the helper functions in Extension, first on plain values and containers, then on live
 * scene objects. The first group needs no engine, so it uses bare TEST cases, mostly a table of
 * inputs checked against one call. The second group runs on the engine fixture, because
 * transforms, sprites and colliders have to exist as components of game objects. Inputs are chosen
 * so that a near-miss implementation gives a different answer: points off the line, tied keys,
 * rotated parents and a scaled box.
 */
#include "game/core/Extension.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

TEST(ExtensionTest, InverseLerpProjectsOntoTheSegmentWithoutClamping) {
  struct Case {
    Vector3 value;
    float expected;
  };
  // The segment runs 4 units along z, so each expected value is simply z / 4. For the off-line
  // point (7, -3, 2) the offset from a is (6, -3, 2); its dot product with (0, 0, 4) is 8, and 8 /
  // 16 gives 0.5.
  const Vector3 a(1.0f, 0.0f, 0.0f);
  const Vector3 b(1.0f, 0.0f, 4.0f);
  const Case cases[] = {
      {{1.0f, 0.0f, 0.0f}, 0.0f},    // at a
      {{1.0f, 0.0f, 4.0f}, 1.0f},    // at b
      {{1.0f, 0.0f, 1.0f}, 0.25f},   // between
      {{1.0f, 0.0f, 10.0f}, 2.5f},   // beyond b
      {{1.0f, 0.0f, -2.0f}, -0.5f},  // before a
      {{7.0f, -3.0f, 2.0f}, 0.5f},   // off the line: only the projection counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_FLOAT_EQ(Extension::InverseLerp(a, b, c.value), c.expected);
  }
  EXPECT_EQ(Extension::InverseLerp(a, a, b), 0.0f);  // no direction: 0, not NaN
}

// The id tells apart items whose keys are equal, which is how the tie tests see which one was
// returned.
struct Item {
  char id;
  int key;
};

TEST(ExtensionTest, MinByReturnsTheFirstOfTheSmallestKeys) {
  const std::vector<Item> items = {{'a', 3}, {'b', 1}, {'c', 1}};
  int selections = 0;
  const Item min = Extension::MinBy(items, [&selections](const Item& item) {
    ++selections;
    return item.key;
  });
  EXPECT_EQ(min.id, 'b');
  // One selector call per item: the key of the current minimum is kept, not computed again for
  // each comparison.
  EXPECT_EQ(selections, 3);

  // A comparer orders the keys: with "greater" the first of the largest wins.
  const std::vector<Item> more = {{'a', 2}, {'b', 5}, {'c', 5}, {'d', 4}};
  const Item max = Extension::MinBy(
      more, [](const Item& item) { return item.key; }, std::greater<>());
  EXPECT_EQ(max.id, 'b');
}

TEST(ExtensionTest, MinByOfAnEmptySequenceThrows) {
  const std::vector<Item> none;
  // Caught by hand rather than with EXPECT_THROW because the message text is checked as well.
  try {
    Extension::MinBy(none, [](const Item& item) { return item.key; });
    FAIL() << "no exception";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Sequence contains no elements");
  }
}

TEST(ExtensionTest, UpdateKeyMovesTheValue) {
  using Dict = std::map<std::string, int>;
  struct Case {
    const char* name;
    Dict before;
    std::string from, to;
    Dict after;
  };
  const Case cases[] = {
      {.name = "to a free key",
       .before = {{"a", 1}, {"b", 2}},
       .from = "a",
       .to = "c",
       .after = {{"b", 2}, {"c", 1}}},
      {.name = "over a taken key",
       .before = {{"a", 1}, {"b", 2}},
       .from = "a",
       .to = "b",
       .after = {{"b", 1}}},
      {.name = "onto itself", .before = {{"a", 1}}, .from = "a", .to = "a", .after = {{"a", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dict dict = c.before;
    Extension::UpdateKey(dict, c.from, c.to);
    EXPECT_EQ(dict, c.after);
  }

  Dict dict = {{"a", 1}};
  EXPECT_THROW(Extension::UpdateKey(dict, "missing", "a"), std::out_of_range);
  // The failed lookup must come before any change, so the dictionary still holds its one entry.
  EXPECT_EQ(dict, (Dict{{"a", 1}}));
  // A key that lives in the dictionary itself is copied before the entry goes.
  Extension::UpdateKey(dict, dict.begin()->first, "z");
  EXPECT_EQ(dict, (Dict{{"z", 1}}));
}

class ExtensionTransformTest : public testing::EngineFixture {};

TEST_F(ExtensionTransformTest, SetPosYReplacesOnlyY) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({0.0f, 10.0f, 0.0f});
  parent->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});  // local y is world -x
  Transform* child = GameObject::Create("child", parent->transform())->transform();
  child->SetLocalPosition({1.0f, 2.0f, 3.0f});

  // With the parent's turn and offset, local (1, 2, 3) is world (-2, 11, 3). Setting world y
  // therefore changes the child's local x, and writing local y by mistake would shift world x.
  const Vector3 world = child->position();
  Extension::SetWorldPosY(child, -4.0f);
  EXPECT_TRUE(Vec3::ApproximatelyEqual(child->position(), {world.x, -4.0f, world.z}, 1e-4f));

  // The world move altered the local position, so it is put back before the local setter is tried.
  child->SetLocalPosition({1.0f, 2.0f, 3.0f});
  Extension::SetLocPosY(child, 5.0f);
  EXPECT_TRUE(Vec3::ApproximatelyEqual(child->localPosition(), {1.0f, 5.0f, 3.0f}));
}

TEST_F(ExtensionTransformTest, FillAmountIsClampedIntoTheSpritesOwnMaterial) {
  auto* sprite = GameObject::Create("bar")->AddComponent<SpriteRenderer>();
  // A second sprite shows that the fill goes to one sprite's material and not to one shared by
  // both.
  auto* other = GameObject::Create("other")->AddComponent<SpriteRenderer>();
  Extension::InitializeForFill(sprite);
  EXPECT_FLOAT_EQ(sprite->material.fill, 0.0f);
  EXPECT_FLOAT_EQ(other->material.fill, 1.0f);
  const std::pair<float, float> cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.35f, 0.35f}};
  for (const auto& [fill, written] : cases) {
    Extension::SetFillAmount(sprite, fill);
    EXPECT_FLOAT_EQ(sprite->material.fill, written) << fill;
  }
}

TEST_F(ExtensionTransformTest, RandomPointsFillTheBoxInWorldSpace) {
  GameObject* object = GameObject::Create("box");
  object->transform()->SetPosition({10.0f, 0.0f, 0.0f});
  object->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  object->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
  auto* box = object->AddComponent<BoxCollider>();
  box->SetCenter({1.0f, 0.0f, 0.0f});
  box->SetSize({2.0f, 4.0f, 6.0f});
  // The bounds start inverted, so the first sample replaces both and later ones only widen them.
  Vector3 low(1e9f), high(-1e9f);
  for (int i = 0; i < 400; ++i) {
    const Vector3 local =
        object->transform()->InverseTransformPoint(Extension::GetRandomPointInsideCollider(box));
    low = glm::min(low, local);
    high = glm::max(high, local);
  }
  // Inside the box (centre 1,0,0; half extents 1,2,3) and spread over nearly all of it.
  EXPECT_TRUE(Vec3::ApproximatelyEqual(low, {0.0f, -2.0f, -3.0f}, 0.1f));
  EXPECT_TRUE(Vec3::ApproximatelyEqual(high, {2.0f, 2.0f, 3.0f}, 0.1f));
  // The 0.1 tolerance above would let a point slightly outside the box pass; these two checks hold
  // one low and one high face to a rounding error.
  EXPECT_GE(low.x, -1e-4f);
  EXPECT_LE(high.z, 3.0001f);
}

}  // namespace
}  // namespace salvo
