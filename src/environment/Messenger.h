// The named-event broadcaster: an event name maps to one combined handler list of
// a fixed argument signature (none to three arguments). The table is shared by all
// signatures and lives for the whole process, across scene loads, so a listener
// must remove itself when it is disabled.
//
//   Messenger<bool>::AddListener("Morning Time", Callback<bool>(this, &Lamp::OnMorning));
//   Messenger<bool>::Broadcast("Morning Time", true);
//   Messenger<bool>::RemoveListener("Morning Time", Callback<bool>(this, &Lamp::OnMorning));
//
// Misuse (mixed signatures, removing what is unknown, broadcasting to nobody) raises
// ListenerException or BroadcastException; nothing in the game catches them.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace tv {

enum class MessengerMode { DONT_REQUIRE_LISTENER = 0, REQUIRE_LISTENER = 1 };

class ListenerException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BroadcastException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
// Readable name of one argument type, for the exception texts.
std::string ArgumentTypeName(const std::type_info& type);
template <class... Args>
std::string CallbackTypeName() {
  std::string name = "Callback";
  if constexpr (sizeof...(Args) > 0) {
    name += '<';
    bool first = true;
    ((name += (first ? "" : ", ") + ArgumentTypeName(typeid(Args)), first = false), ...);
    name += '>';
  }
  return name;
}
}  // namespace detail

// One handler: a target object and a method of it (or a free function). Two
// callbacks made from the same target and method are equal, so the one given to
// RemoveListener need not be the very object given to AddListener.
template <class... Args>
class Callback {
 public:
  Callback() = default;  // empty: adding it registers the name with no handler

  template <class T>
  Callback(T* target, void (T::*method)(Args...))
      : target_(target),
        method_(std::make_shared<MethodKey<void (T::*)(Args...)>>(method)),
        call_([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }) {}
  template <class T>
  Callback(const T* target, void (T::*method)(Args...) const)
      : target_(target),
        method_(std::make_shared<MethodKey<void (T::*)(Args...) const>>(method)),
        call_([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }) {}
  Callback(void (*function)(Args...))
      : method_(function ? std::make_shared<MethodKey<void (*)(Args...)>>(function) : nullptr),
        call_(function ? std::function<void(Args...)>(function) : std::function<void(Args...)>{}) {}

  explicit operator bool() const { return static_cast<bool>(call_); }
  void operator()(Args... args) const { call_(std::forward<Args>(args)...); }

  bool operator==(const Callback& o) const {
    if (!method_ || !o.method_) return !method_ && !o.method_;
    return target_ == o.target_ && method_->Equals(*o.method_);
  }

  static std::string TypeName() { return detail::CallbackTypeName<Args...>(); }

 private:
  struct Key {
    virtual ~Key() = default;
    virtual bool Equals(const Key& other) const = 0;
  };
  template <class M>
  struct MethodKey final : Key {
    explicit MethodKey(M m) : method(m) {}
    bool Equals(const Key& other) const override {
      auto* o = dynamic_cast<const MethodKey*>(&other);
      return o && o->method == method;
    }
    M method;
  };

  const void* target_ = nullptr;
  std::shared_ptr<const Key> method_;
  std::function<void(Args...)> call_;
};

// The shared table and the exception texts.
class MessengerInternal {
 public:
  struct HandlerListBase {
    virtual ~HandlerListBase() = default;
  };
  template <class... Args>
  struct HandlerList final : HandlerListBase {
    std::vector<Callback<Args...>> handlers;  // in order of adding
  };
  struct Entry {
    std::type_index type = typeid(void);   // the callback type of `list`
    std::string typeName;
    std::unique_ptr<HandlerListBase> list;  // null: the name is known with no handler
  };

  static constexpr MessengerMode DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;

  // Null when the name is not in the table.
  static Entry* Find(const std::string& eventType);
  // Adds the name with no handler when it is new.
  static Entry& FindOrAdd(const std::string& eventType);
  static void Drop(const std::string& eventType);
  static void Clear();
  static bool Has(const std::string& eventType) { return Find(eventType) != nullptr; }

  static ListenerException AddSignatureException(const std::string& eventType, const std::string& current,
                                                 const std::string& added);
  static ListenerException RemoveUnknownException(const std::string& eventType);
  static ListenerException RemoveNullException(const std::string& eventType);
  static ListenerException RemoveSignatureException(const std::string& eventType, const std::string& current,
                                                    const std::string& removed);
  static BroadcastException NoListenerException(const std::string& eventType);
  static BroadcastException BroadcastSignatureException(const std::string& eventType);
};

template <class... Args>
class Messenger {
  static_assert(sizeof...(Args) <= 3, "events carry at most three arguments");
  using Cb = Callback<Args...>;
  using List = MessengerInternal::HandlerList<Args...>;

 public:
  static void AddListener(const std::string& eventType, Cb handler) {
    MessengerInternal::Entry& e = MessengerInternal::FindOrAdd(eventType);
    if (e.list && e.type != typeid(Cb))
      throw MessengerInternal::AddSignatureException(eventType, e.typeName, Cb::TypeName());
    if (!handler) return;  // an empty callback adds no handler
    if (!e.list) {
      e.list = std::make_unique<List>();
      e.type = typeid(Cb);
      e.typeName = Cb::TypeName();
    }
    static_cast<List&>(*e.list).handlers.push_back(std::move(handler));
  }

  static void RemoveListener(const std::string& eventType, const Cb& handler) {
    MessengerInternal::Entry* e = MessengerInternal::Find(eventType);
    if (!e) throw MessengerInternal::RemoveUnknownException(eventType);
    if (!e->list) throw MessengerInternal::RemoveNullException(eventType);
    if (e->type != typeid(Cb))
      throw MessengerInternal::RemoveSignatureException(eventType, e->typeName, Cb::TypeName());
    auto& handlers = static_cast<List&>(*e->list).handlers;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
      if (*it == handler) {
        handlers.erase(std::next(it).base());
        break;
      }
    if (handlers.empty()) MessengerInternal::Drop(eventType);
  }

  static void Broadcast(const std::string& eventType, Args... args) {
    Broadcast(eventType, std::forward<Args>(args)..., MessengerInternal::DEFAULT_MODE);
  }

  static void Broadcast(const std::string& eventType, Args... args, MessengerMode mode) {
    MessengerInternal::Entry* e = MessengerInternal::Find(eventType);
    if (!e) {
      if (mode == MessengerMode::REQUIRE_LISTENER) throw MessengerInternal::NoListenerException(eventType);
      return;
    }
    if (!e->list || e->type != typeid(Cb)) throw MessengerInternal::BroadcastSignatureException(eventType);
    // A copy, so handlers may add or remove listeners while the event is delivered.
    const std::vector<Cb> handlers = static_cast<List&>(*e->list).handlers;
    for (const Cb& h : handlers) h(args...);
  }
};

}  // namespace tv
