/*
 * Checks colours on their way to and from hex text and bytes, and the arithmetic on them. Channels
 * are floats that may leave the range 0 to 1 during arithmetic and are clamped when they become
 * bytes.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace salvo {
namespace {

// Six digits mean full alpha, and lower case is accepted. Writing always gives eight upper-case
// digits, so "#FF8000" comes back as "#FF8000FF".
TEST(ColorHex, ParsesAndWritesBack) {
  struct Case {
    const char* text;
    Color32 expected;
    const char* written;
  };
  const Case cases[] = {
      {.text = "#FF8000", .expected = {255, 128, 0, 255}, .written = "#FF8000FF"},
      {.text = "#12ab34cd", .expected = {0x12, 0xAB, 0x34, 0xCD}, .written = "#12AB34CD"},
      {.text = "#00000000", .expected = {0, 0, 0, 0}, .written = "#00000000"},
      {.text = "#FFFFFF", .expected = {255, 255, 255, 255}, .written = "#FFFFFFFF"},
  };
  for (const Case& c : cases) {
    bool ok = false;
    const Color color = Color::FromHex(c.text, &ok);
    EXPECT_TRUE(ok) << c.text;
    EXPECT_EQ(color.ToColor32(), c.expected) << c.text;
    EXPECT_EQ(color.ToHex(), c.written);
    EXPECT_EQ(Color::FromHex(color.ToHex()), color) << c.text;
  }
}

// The text must be "#" and exactly six or eight hex digits, with no spaces, signs or line ends
// around or inside it. Everything else gives black.
TEST(ColorHex, RejectsBadText) {
  const char* bad[] = {"",         "#",       "FF8000",      "#FF800",
                       "#FF8000F", "#GG0000", "#FF8000FF00", " #FF8000",
                       "#FF 000",  "#-F8000", "#FF8000\n"};
  for (const char* text : bad) {
    // Starts as true, so the check proves that FromHex cleared it.
    bool ok = true;
    EXPECT_EQ(Color::FromHex(text, &ok), Color::black()) << text;
    EXPECT_FALSE(ok) << text;
  }
  // Without a flag to report it, the bad text is logged rather than lost.
  Log::StartCapture();
  EXPECT_EQ(Color::FromHex("#12345"), Color::black());
  EXPECT_TRUE(Log::CapturedContains("#12345"));
  Log::StopCapture();
}

TEST(ColorConvert, BytesAreClampedAndRounded) {
  // 0.5 * 255 is 127.5, which rounds up to 128; cutting it off would give 127.
  EXPECT_EQ(Color(1.5f, -0.2f, 0.5f, 1.0f).ToColor32(), Color32(255, 0, 128, 255));
  EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.8f).ToColor32(), Color32(51, 102, 153, 204));
  EXPECT_EQ(Color::FromColor32({255, 0, 51, 255}), Color(1.0f, 0.0f, 0.2f, 1.0f));
}

TEST(ColorMath, BlendAndOperators) {
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
  // Without the clamp, t = 2 goes as far again past red, and alpha reaches 2 as well.
  EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color::red(), 2.0f), Color(2, 0, 0, 2));
  EXPECT_EQ(Color::red() * 0.5f, Color(0.5f, 0, 0, 0.5f));
  EXPECT_EQ(Color(0.5f, 1, 1) * Color(1, 0.5f, 0, 0.5f), Color(0.5f, 0.5f, 0, 0.5f));
  // Addition covers alpha too and does not clamp, so two opaque colours add up to an alpha of 2.
  EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
  EXPECT_EQ(Color::white().WithAlpha(0.25f), Color(1, 1, 1, 0.25f));
  EXPECT_EQ(Color(), Color::black());
}

}  // namespace
}  // namespace salvo
