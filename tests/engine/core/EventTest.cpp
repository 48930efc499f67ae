/*
 * Checks that an event calls its listeners in the order they were added, and that listeners can be
 * removed by object and method or by a key's address. Changes made during a call take effect from
 * the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace salvo {
namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string id;
  void Hear(int v) { log->push_back(id + std::to_string(v)); }
  void Other(int v) { log->push_back(id + "other" + std::to_string(v)); }
};

TEST(EventTest, ListenersRunInOrderAndAreRemovedByObjectAndOperation) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  Event<int> e;
  e.AddListener(&a, &Listener::Hear);
  e.AddListener(&b, &Listener::Hear);
  e.AddListener(&a, &Listener::Other);
  e.Invoke(1);
  e.RemoveListener(&a, &Listener::Hear);  // not a's other operation, not b's
  e.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "aother1", "b2", "aother2"}));
}

TEST(EventTest, AddingOrRemovingWhileInvokingAffectsOnlyLaterInvocations) {
  Event<> e;
  std::vector<int> calls;
  int key = 0;
  e.AddListener([&] {
    calls.push_back(1);
    // The removed listener still runs in this round, giving 1, 2. The second round gives 1, 3 and
    // adds another copy of the third listener, which would first be heard in a third round.
    e.RemoveListener(&key);
    e.AddListener([&] { calls.push_back(3); });
  });
  e.AddListener([&] { calls.push_back(2); }, &key);
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 3}));
}

TEST(EventTest, RemovingAnAbsentListenerIsHarmless) {
  Event<> e;
  int key = 0;
  e.RemoveListener(&key);
  e.Invoke();
  EXPECT_EQ(e.ListenerCount(), 0u);
}

}  // namespace
}  // namespace salvo
