/*
 * Stores each contact as two entries, one in either collider's list, that refer to each other by
 * index. Link appends the pair; Unlink and Clear end contacts through Hole, which may call Squeeze
 * to compact the list and correct the indices partners hold. An index into a list is therefore
 * good only until the next Hole on that list.
 */
#include "engine/physics/detail/ContactTable.h"

#include <algorithm>

namespace salvo::detail {

ContactTable::List& ContactTable::ListOf(int slot) {
  const std::size_t i = static_cast<std::size_t>(slot);
  if (i >= lists_.size())
    lists_.resize(i + 1);
  return lists_[i];
}

int ContactTable::Find(int a, int b) const {
  const std::size_t ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
  if (ia >= lists_.size() || ib >= lists_.size())
    return -1;
  const List& la = lists_[ia];
  const List& lb = lists_[ib];
  // Holes carry -1, so they never match a slot. A hit in b's list answers with its twin, which is
  // the index in a's list.
  if (la.entries.size() <= lb.entries.size()) {
    for (std::size_t k = 0; k < la.entries.size(); ++k) {
      if (la.entries[k].other == b)
        return static_cast<int>(k);
    }
    return -1;
  }
  for (const Entry& e : lb.entries) {
    if (e.other == a)
      return e.twin;
  }
  return -1;
}

void ContactTable::Link(int a, int b) {
  ListOf(std::max(a, b));  // grows the table first, so neither list below moves
  List& la = lists_[static_cast<std::size_t>(a)];
  List& lb = lists_[static_cast<std::size_t>(b)];
  // Both places are read before either push: with 3 entries in a's list and none in b's, a gets
  // {b, 0} and b gets {a, 3}.
  const int atA = static_cast<int>(la.entries.size());
  const int atB = static_cast<int>(lb.entries.size());
  la.entries.push_back({b, atB});
  lb.entries.push_back({a, atA});
}

void ContactTable::Unlink(int a, int b) {
  const int index = Find(a, b);
  if (index < 0)
    return;
  // Read before the first Hole, which may squeeze a's list and drop this entry.
  const int twin =
      lists_[static_cast<std::size_t>(a)].entries[static_cast<std::size_t>(index)].twin;
  Hole(a, index);
  Hole(b, twin);
}

void ContactTable::Clear(int slot) {
  if (static_cast<std::size_t>(slot) >= lists_.size())
    return;
  // By index: squeezing a partner's list moves twins in this one.
  for (std::size_t k = 0; k < lists_[static_cast<std::size_t>(slot)].entries.size(); ++k) {
    const Entry e = lists_[static_cast<std::size_t>(slot)].entries[k];
    if (e.other >= 0)
      Hole(e.other, e.twin);
  }
  List& list = lists_[static_cast<std::size_t>(slot)];
  list.entries.clear();
  list.holes = 0;
}

void ContactTable::PartnersOf(int slot, std::vector<int>& out) const {
  out.clear();
  if (static_cast<std::size_t>(slot) >= lists_.size())
    return;
  for (const Entry& e : lists_[static_cast<std::size_t>(slot)].entries) {
    if (e.other >= 0)
      out.push_back(e.other);
  }
}

void ContactTable::Hole(int slot, int index) {
  List& list = lists_[static_cast<std::size_t>(slot)];
  list.entries[static_cast<std::size_t>(index)].other = -1;
  ++list.holes;
  // With 4 entries, two holes stay (4 > 4 fails) and the third squeezes the list down to 1.
  if (list.holes * 2 > list.entries.size())
    Squeeze(slot);
}

void ContactTable::Squeeze(int slot) {
  List& list = lists_[static_cast<std::size_t>(slot)];
  std::size_t kept = 0;
  for (std::size_t k = 0; k < list.entries.size(); ++k) {
    const Entry e = list.entries[k];
    if (e.other < 0)
      continue;
    if (kept != k) {
      list.entries[kept] = e;
      // The partner's entry must follow the move: in [hole, hole, c], c goes from index 2 to 0,
      // and its twin is set to 0.
      lists_[static_cast<std::size_t>(e.other)].entries[static_cast<std::size_t>(e.twin)].twin =
          static_cast<int>(kept);
    }
    ++kept;
  }
  list.entries.resize(kept);
  list.holes = 0;
}

}  // namespace salvo::detail
