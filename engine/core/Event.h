#pragma once
// Event<Args...>: a callback list. Listeners run in order of addition. Adding or removing
// while the list is being invoked is safe: an invocation calls the listeners that were
// present when it began. A listener is removed by its identity: the object and member
// operation it was added with, or the key given with a callable.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace salvo {

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  // Adds `object->method(args...)`. Removing needs the same object and method.
  template <class C>
  void AddListener(C* object, void (C::*method)(Args...)) {
    Add(Identity::Of(object, method),
        [object, method](Args... args) { (object->*method)(args...); });
  }
  template <class C>
  void RemoveListener(C* object, void (C::*method)(Args...)) {
    Remove(Identity::Of(object, method));
  }

  // Adds a callable under `key` (any address that identifies the listener, such as the
  // owner), or with no key when it is never removed individually.
  void AddListener(Callback callback, const void* key = nullptr) {
    Add(Identity::Of(key), std::move(callback));
  }
  void RemoveListener(const void* key) { Remove(Identity::Of(key)); }

  void RemoveAllListeners() { listeners_ = std::make_shared<List>(); }
  std::size_t ListenerCount() const { return listeners_->size(); }

  void Invoke(Args... args) const {
    const std::shared_ptr<const List> snapshot = listeners_;
    for (const Entry& entry : *snapshot)
      entry.callback(args...);
  }

 private:
  struct Identity {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    bool keyed = false;

    template <class C, class M>
    static Identity Of(C* object, M method) {
      static_assert(sizeof(M) <= sizeof(Identity::method));
      Identity id;
      id.object = object;
      std::memcpy(id.method.data(), &method, sizeof(M));
      id.keyed = true;
      return id;
    }
    static Identity Of(const void* key) {
      Identity id;
      id.object = key;
      id.keyed = key != nullptr;
      return id;
    }
    bool operator==(const Identity& o) const {
      return keyed && o.keyed && object == o.object && method == o.method;
    }
  };
  struct Entry {
    Identity identity;
    Callback callback;
  };
  using List = std::vector<Entry>;

  // The list an invocation (or a copy of the event) still holds is never changed under it:
  // changes then go to a fresh copy. Otherwise the list changes in place, so hundreds of
  // listeners added or removed one by one cost no copies.
  List& Writable() {
    if (listeners_.use_count() > 1)
      listeners_ = std::make_shared<List>(*listeners_);
    return *listeners_;
  }
  void Add(Identity identity, Callback callback) {
    Writable().push_back({identity, std::move(callback)});
  }
  // Removes the most recently added listener with this identity, as callback lists do.
  void Remove(const Identity& identity) {
    for (std::size_t i = listeners_->size(); i-- > 0;) {
      if ((*listeners_)[i].identity == identity) {
        List& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  std::shared_ptr<List> listeners_ = std::make_shared<List>();
};

}  // namespace salvo
