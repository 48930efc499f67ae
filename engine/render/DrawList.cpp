#include "engine/render/DrawList.h"

#include <algorithm>

namespace salvo {
namespace {
struct SourceList {
  std::vector<RenderSource*> sources;  // null: a hole left by a removed source
  std::size_t holes = 0;
};
SourceList& List() {
  static SourceList list;
  return list;
}
}  // namespace

// A source's index is trusted only when its slot holds it: after a Reset (a new run) the
// index a source kept from before points nowhere.
bool RenderSources::Listed(const RenderSource* source) {
  const SourceList& list = List();
  const auto index = static_cast<std::size_t>(source->sourceIndex_);
  return source->sourceIndex_ >= 0 && index < list.sources.size() && list.sources[index] == source;
}

void RenderSources::Add(RenderSource* source) {
  if (Listed(source))
    return;
  SourceList& list = List();
  source->sourceIndex_ = static_cast<int>(list.sources.size());
  list.sources.push_back(source);
}

void RenderSources::Remove(RenderSource* source) {
  if (!Listed(source))
    return;
  SourceList& list = List();
  list.sources[static_cast<std::size_t>(source->sourceIndex_)] = nullptr;
  source->sourceIndex_ = -1;
  ++list.holes;
  // Headless runs may never read the list: it is closed up once half of it is holes.
  if (list.holes * 2 > list.sources.size())
    All();
}

const std::vector<RenderSource*>& RenderSources::All() {
  SourceList& list = List();
  if (list.holes > 0) {
    std::erase(list.sources, nullptr);
    for (std::size_t i = 0; i < list.sources.size(); ++i)
      list.sources[i]->sourceIndex_ = static_cast<int>(i);
    list.holes = 0;
  }
  return list.sources;
}

void RenderSources::Reset() {
  // The sources of the last run may be gone already: their indices are left alone.
  List() = SourceList{};
}

}  // namespace salvo
