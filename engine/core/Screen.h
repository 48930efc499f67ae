#pragma once
// The screen the game draws on: size in pixels and density. Headless runs (and tests)
// use a phone-like 1080 × 1920 at 400 dpi; a window sets its drawable size.
namespace salvo {

class Screen {
 public:
  static constexpr int kHeadlessWidth = 1080;
  static constexpr int kHeadlessHeight = 1920;
  static constexpr float kHeadlessDpi = 400.f;

  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  static void SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }
  static void SetDpi(float dpi) { dpi_ = dpi > 0.f ? dpi : kHeadlessDpi; }
  // Back to the headless defaults (a fresh application run).
  static void Reset() {
    width_ = kHeadlessWidth;
    height_ = kHeadlessHeight;
    dpi_ = kHeadlessDpi;
  }

 private:
  static inline int width_ = kHeadlessWidth;
  static inline int height_ = kHeadlessHeight;
  static inline float dpi_ = kHeadlessDpi;
};

}  // namespace salvo
