/*
 * Recomputes the shown number each frame from the elapsed real time and the source's digits, so a
 * source rewritten mid-count is picked up.
 */
#include "game/ui/CountUpText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/time/Time.h"
#include "engine/tween/Ease.h"

namespace salvo {

void CountUpText::OnEnable() {
  elapsed_ = 0.f;
  if (shown)
    shown->text = ShownAt(0.f);
}

std::string CountUpText::ShownAt(float elapsed) const {
  if (!source)
    return "";
  const std::string& digits = source->text;
  char* end = nullptr;
  errno = 0;
  const long long target = std::strtoll(digits.c_str(), &end, 10);
  // Text such as "12 kills" stops the parse early and is returned unchanged, as are empty,
  // negative and out-of-range values.
  if (digits.empty() || end == nullptr || *end != '\0' || errno == ERANGE || target < 0)
    return digits;
  const float t = seconds > 0.f ? (elapsed - delay) / seconds : 1.f;
  if (t >= 1.f)
    return digits;
  const double eased = Ease::Evaluate(Ease::Type::kOutCubic, t);
  // Halfway, the cubic gives 0.875, so 100 reads 87.
  return std::to_string(static_cast<long long>(std::floor(static_cast<double>(target) * eased)));
}

void CountUpText::Update() {
  elapsed_ += Time::unscaledDeltaTime();
  if (shown)
    shown->text = ShownAt(elapsed_);
}

}  // namespace salvo
