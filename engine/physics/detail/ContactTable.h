#pragma once
// Internal to engine/physics: the current contacts of every collider, by slot. Each collider's
// partners are kept in the order its contacts began; each entry knows where its twin sits in
// the partner's list, so a contact ends in constant time on both sides (a large trigger
// touched by thousands of fragments made every removal a pass over its list, and a wreck
// removes thousands at once). An ended entry is left as a hole; a list is squeezed, keeping its
// order, once its holes outnumber its contacts.
#include <cstddef>
#include <vector>

namespace salvo::detail {

class ContactTable {
 public:
  bool Touching(int a, int b) const { return Find(a, b) >= 0; }
  // Starts a contact (the two must not be touching).
  void Link(int a, int b);
  // Ends the contact of a and b, if there is one.
  void Unlink(int a, int b);
  // Ends every contact of `slot`.
  void Clear(int slot);
  // Number of contacts of `slot`.
  std::size_t Count(int slot) const {
    return static_cast<std::size_t>(slot) < lists_.size()
               ? lists_[static_cast<std::size_t>(slot)].entries.size() -
                     lists_[static_cast<std::size_t>(slot)].holes
               : 0;
  }
  // Replaces `out` by the partners of `slot`, in the order their contacts began.
  void PartnersOf(int slot, std::vector<int>& out) const;

 private:
  struct Entry {
    int other;  // -1: a hole
    int twin;   // where the partner's entry for this contact sits in its list
  };
  struct List {
    std::vector<Entry> entries;
    std::size_t holes = 0;
  };
  // Index of b in a's list (searching the shorter of the two lists), or -1.
  int Find(int a, int b) const;
  List& ListOf(int slot);
  void Hole(int slot, int index);
  void Squeeze(int slot);

  std::vector<List> lists_;
};

}  // namespace salvo::detail
