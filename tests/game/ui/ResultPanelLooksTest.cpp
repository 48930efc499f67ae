// The result panels' looks that carry meaning: a number counts up to what the panel wrote
// (which tools keep reading), and a lost play shows why, after a beat.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/CountUpText.h"
#include "game/ui/FailPanel.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class ResultPanelLooksTest : public testing::EngineFixture {};

TEST_F(ResultPanelLooksTest, ANumberCountsUpFromNothingToTheWrittenDigits) {
  GameObject* object = GameObject::Create("value");
  // Inactive while it is put together, so the count does not start before its fields are set; the
  // table below calls ShownAt directly and needs no active object.
  object->SetActive(false);
  auto* count = object->AddComponent<CountUpText>();
  count->source = object->AddComponent<Text>();
  count->delay = 0.2f;
  count->seconds = 1.f;
  struct Case {
    std::string digits;
    float elapsed;
    std::string shown;
  };
  // The count runs from 0.2 s to 1.2 s, so 0.7 s is halfway. The expected digits fit a cubic
  // ease-out: 1 - 0.5³ = 0.875, and 1093 × 0.875 = 956.4, cut to 956.
  const Case cases[] = {
      {"1093", 0.f, "0"},
      {"1093", 0.2f, "0"},  // the delay
      {"1093", 0.7f, "956"},
      {"1093", 1.2f, "1093"},  // eased out, then exact
      {"1093", 60.f, "1093"},
      {"0", 0.7f, "0"},  // nothing to count
      {"ARTIFACTS", 0.f, "ARTIFACTS"},
      {"-5", 0.7f, "-5"},  // not a count: as written
      {"", 0.7f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits + " at " + std::to_string(c.elapsed));
    count->source->text = c.digits;
    EXPECT_EQ(count->ShownAt(c.elapsed), c.shown);
  }

  count->source->text = "250";
  count->shown = object->AddComponent<Text>();
  object->SetActive(true);
  EXPECT_EQ(count->shown->text, "0") << "shown again, it starts again from nothing";
  // These frames have to outlast the delay and the count, 1.2 s together.
  Frames(120);
  EXPECT_EQ(count->shown->text, "250");
  EXPECT_EQ(count->source->text, "250") << "what tools read stays the written digits";
}

TEST_F(ResultPanelLooksTest, TheFailPanelSaysWhyAndShowsItsCardAfterABeat) {
  GameObject* object = GameObject::Create("failPanel");
  object->SetActive(false);
  auto* panel = object->AddComponent<FailPanel>();
  panel->reasonTxt = object->AddComponent<Text>();
  GameObject* content = GameObject::Create("content", object->transform());
  panel->content = content;
  panel->beatSeconds = 0.35f;
  int presented = 0;
  // Added before the panel is activated, because the event is raised during activation.
  panel->OnFailPanelPresented.AddListener([&presented] { ++presented; });

  object->SetActive(true);
  EXPECT_EQ(presented, 1) << "the panel is presented at once; only its card waits";
  EXPECT_EQ(panel->reasonTxt->text, "OUT OF MISSILES") << "a run is lost with no missiles";
  EXPECT_FALSE(content->activeSelf());
  // Twelve frames must stay under the 0.35 s beat and twenty-four must pass it, so a change of the
  // frame length or of beatSeconds can break either check.
  Frames(12);
  EXPECT_FALSE(content->activeSelf()) << "the beat is not over";
  Frames(12);
  EXPECT_TRUE(content->activeSelf());
}

}  // namespace
}  // namespace salvo
