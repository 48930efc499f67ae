#pragma once
// A shared mutable box: copies of a Reference name one value, so routines that run over
// several frames can hand one another a value that keeps changing (a missile position).
// Pass it by value into routines; the value lives as long as any copy.
#include <memory>
#include <utility>

namespace salvo {

template <class T>
class Reference {
 public:
  explicit Reference(T value) : box_(std::make_shared<T>(std::move(value))) {}

  // The shared value, for reading and writing.
  T& Value() const { return *box_; }

 private:
  std::shared_ptr<T> box_;
};

}  // namespace salvo
