// A list of listeners that a control calls when something happens (a click, a new
// value). Listeners may add or remove listeners, or destroy the control, while
// being called: the call walks a copy.
//
//   button.onClick.AddListener([&] { menu.Open(); });
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tv {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  uint64_t AddListener(Listener f) {
    listeners_.push_back({nextId_, std::move(f)});
    return nextId_++;
  }
  void RemoveListener(uint64_t id) { std::erase_if(listeners_, [&](const Entry& e) { return e.id == id; }); }

  void Invoke(Args... args) const {
    const std::vector<Entry> copy = listeners_;
    for (const Entry& e : copy)
      if (e.call) e.call(args...);
  }

 private:
  struct Entry {
    uint64_t id;
    Listener call;
  };
  std::vector<Entry> listeners_;
  uint64_t nextId_ = 1;
};

}  // namespace tv
