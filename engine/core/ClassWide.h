#pragma once
// ClassWide<T>: a class-wide (static) field that outlives scene reloads but not the
// application run. Application::ResetClassWideState() puts every one of them back to
// the value it was declared with, which is how a test starts a fresh application run.
//
//   class MissionManager : public Component {
//     static inline ClassWide<int> cachedNextMissionId{0};
//   };
#include <utility>

namespace salvo {

class ClassWideBase {
 public:
  ClassWideBase();
  virtual ~ClassWideBase();
  ClassWideBase(const ClassWideBase&) = delete;
  ClassWideBase& operator=(const ClassWideBase&) = delete;

  // Resets every class-wide field in the program.
  static void ResetAll();

 protected:
  virtual void Reset() = 0;
};

template <class T>
class ClassWide final : public ClassWideBase {
 public:
  ClassWide() : initial_(), value_() {}
  explicit ClassWide(T initial) : initial_(initial), value_(std::move(initial)) {}

  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  T& get() { return value_; }
  ClassWide& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }
  operator const T&() const { return value_; }

 protected:
  void Reset() override { value_ = initial_; }

 private:
  T initial_;
  T value_;
};

}  // namespace salvo
