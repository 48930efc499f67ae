// Whole application runs through the same set-up as the executable.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {

// FNV-1a over every transform's world pose, in hierarchy order, and the clock.
std::uint64_t HashOfScene() {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
      h = (h ^ bytes[i]) * 1099511628211ull;
  };
  std::vector<const Transform*> stack(Scene::Current().rootTransforms().rbegin(),
                                      Scene::Current().rootTransforms().rend());
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    mix(&p, sizeof p);
    mix(&q, sizeof q);
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it)
      stack.push_back(*it);
  }
  const double time = Time::time();
  mix(&time, sizeof time);
  return h;
}

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("salvo-run-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  std::uint64_t PlayDemo(std::uint64_t seed, int frames) {
    RunOptions options;
    options.headless = true;
    options.seed = seed;
    options.demo = "core";
    options.dataDir = dataDir.string();
    EXPECT_TRUE(Runtime::Begin(options));
    EXPECT_EQ(Runtime::RunHeadless(frames), frames);
    const std::uint64_t hash = HashOfScene();
    Runtime::End();
    return hash;
  }

  std::filesystem::path dataDir;
};

TEST_F(RunTest, ASeededHeadlessRunReplaysExactly) {
  const std::uint64_t first = PlayDemo(42, 300);
  EXPECT_EQ(PlayDemo(42, 300), first);
  EXPECT_NE(PlayDemo(43, 300), first) << "the seed must matter";
}

TEST_F(RunTest, PreferencesSurviveFromOneRunToTheNext) {
  RunOptions options;
  options.headless = true;
  options.seed = 1;
  options.dataDir = dataDir.string();
  options.scene = "Empty";  // no game: its money manager owns "money"
  ASSERT_TRUE(Runtime::Begin(options));
  Prefs::SetInt("money", 250);
  Runtime::RunHeadless(2);
  Runtime::End();  // quitting writes the preferences

  ASSERT_TRUE(Runtime::Begin(options));
  EXPECT_EQ(Prefs::GetInt("money"), 250);
  Runtime::End();
  EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.json"));
}

}  // namespace
}  // namespace salvo
