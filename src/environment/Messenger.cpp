/*
 * Holds the one table of event names behind the Messenger templates and builds their exception
 * texts. The templates check signatures and throw; the functions here only look up, add or erase
 * entries and return exceptions by value.
 */
#include "environment/Messenger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

#include "platform/base/StaticsRegistry.h"

namespace tv {

namespace {

// Built on first use, so calls made during static initialisation find a constructed table. Map
// nodes stay put, so an entry's address survives the adding of other names.
std::map<std::string, MessengerInternal::Entry>& Table() {
  static std::map<std::string, MessengerInternal::Entry> table;
  return table;
}

std::string Demangled(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // Copied before the free below, because __cxa_demangle hands over a malloc'd buffer. If
  // demangling fails the raw name is used.
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

// One pass, so a name that itself reads "{1}" is never substituted again.
std::string Format(const std::string& text, const std::vector<std::string>& values) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Takes a single digit that indexes an existing value; anything else is copied as it stands.
    // With three values "{2}" is replaced and "{3}" stays text.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
        static_cast<size_t>(text[i + 1] - '0') < values.size()) {
      out += values[static_cast<size_t>(text[i + 1] - '0')];
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

TV_REGISTER_STATICS(Messenger, [] { MessengerInternal::Clear(); });

std::string detail::ArgumentTypeName(const std::type_info& type) {
  // Special-cased because the demangled name would be the long basic_string template.
  if (type == typeid(std::string)) return "std::string";
  return Demangled(type);
}

// The pointer is good until the name is dropped or the table cleared.
MessengerInternal::Entry* MessengerInternal::Find(const std::string& eventType) {
  auto it = Table().find(eventType);
  return it == Table().end() ? nullptr : &it->second;
}

// A new entry has a null list and the type void; AddListener sets both with the first real
// handler.
MessengerInternal::Entry& MessengerInternal::FindOrAdd(const std::string& eventType) { return Table()[eventType]; }

// RemoveListener calls this once the last handler is gone, which also frees the name for a
// different signature.
void MessengerInternal::Drop(const std::string& eventType) { Table().erase(eventType); }

void MessengerInternal::Clear() { Table().clear(); }

ListenerException MessengerInternal::AddSignatureException(const std::string& eventType, const std::string& current,
                                                           const std::string& added) {
  return ListenerException(Format(
      "Attempting to add listener with inconsistent signature for event type {0}. Current listeners have type {1} "
      "and listener being added has type {2}",
      {eventType, current, added}));
}

ListenerException MessengerInternal::RemoveUnknownException(const std::string& eventType) {
  return ListenerException(
      Format("Attempting to remove listener for type {0} but Messenger doesn't know about this event type.",
             {eventType}));
}

// For a name registered only with an empty callback: it is in the table but has no list.
ListenerException MessengerInternal::RemoveNullException(const std::string& eventType) {
  return ListenerException(
      Format("Attempting to remove listener with for event type {0} but current listener is null.", {eventType}));
}

ListenerException MessengerInternal::RemoveSignatureException(const std::string& eventType,
                                                              const std::string& current,
                                                              const std::string& removed) {
  return ListenerException(Format(
      "Attempting to remove listener with inconsistent signature for event type {0}. Current listeners have type "
      "{1} and listener being removed has type {2}",
      {eventType, current, removed}));
}

BroadcastException MessengerInternal::NoListenerException(const std::string& eventType) {
  return BroadcastException(Format("Broadcasting message {0} but no listener found.", {eventType}));
}

// Also raised when the name is known but has no handler list, even if the broadcast does not
// require a listener.
BroadcastException MessengerInternal::BroadcastSignatureException(const std::string& eventType) {
  return BroadcastException(
      Format("Broadcasting message {0} but listeners have a different signature than the broadcaster.", {eventType}));
}

}  // namespace tv
