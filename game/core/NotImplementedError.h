#pragma once
// Raised for an enumeration value the game has no case for (a value cast from outside
// its range). It is a programming error, not a content problem, so nothing catches it.
#include <stdexcept>
#include <string>

namespace salvo {

class NotImplementedError : public std::logic_error {
 public:
  explicit NotImplementedError(const std::string& what) : std::logic_error(what) {}
};

}  // namespace salvo
