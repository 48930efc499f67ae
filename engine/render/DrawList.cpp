#include "engine/render/DrawList.h"

#include <algorithm>

namespace salvo {
namespace {
std::vector<RenderSource*>& Sources() {
  static std::vector<RenderSource*> sources;
  return sources;
}
}  // namespace

void RenderSources::Add(RenderSource* source) {
  auto& s = Sources();
  if (std::find(s.begin(), s.end(), source) == s.end())
    s.push_back(source);
}

void RenderSources::Remove(RenderSource* source) {
  auto& s = Sources();
  s.erase(std::remove(s.begin(), s.end(), source), s.end());
}

const std::vector<RenderSource*>& RenderSources::All() {
  return Sources();
}
void RenderSources::Reset() {
  Sources().clear();
}

}  // namespace salvo
