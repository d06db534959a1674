/*
 * Turns the words of a prefs command into calls on a SettingsStore, with results on one stream and
 * complaints on the other. RunPrefsCommand checks the number of words and the key first, so a
 * malformed command ends in UsageError before the store is asked for anything. For `set`,
 * ParseValue converts the text to a typed value before Put is reached; for `list` and `get`,
 * values come back through Format, and `list` also escapes them. Nothing is kept between calls.
 */
#include "platform/prefs/PrefsCommand.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

#include "platform/base/Printable.h"

namespace tv {

namespace {

constexpr const char* kUsage =
    "usage: trevolant prefs list\n"
    "       trevolant prefs get KEY\n"
    "       trevolant prefs set KEY int|float|string VALUE\n";

// Returns the exit code itself, so a caller can report the mistake and leave in one statement.
int UsageError(std::ostream& err, const std::string& message) {
  err << "prefs: " << message << "\n" << kUsage;
  return 2;
}

std::string FormatFloat(float f) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest exact form: 0.5f gives "0.5", where
  // std::to_string would give "0.500000". It adds no terminating NUL, so the string is built up to
  // `end`.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string Format(const SettingsStore::Value& value) {
  if (const int32_t* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return FormatFloat(*f);
  return std::get<std::string>(value);
}

const char* TypeName(const SettingsStore::Value& value) {
  // The numbers follow the order of the types in SettingsStore::Value; reordering the variant
  // would mislabel values here without a compile error.
  switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

// `list` is one entry a line, so tabs and line breaks inside keys and strings are escaped.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // The backslash is doubled so that the output stays unambiguous: a real tab prints as \t,
      // while a backslash followed by the letter t prints as \\t.
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return Printable(out, std::string::npos);  // the other control characters as \xNN
}

// Whole text or nothing: no spaces, no '+', no trailing characters.
std::optional<SettingsStore::Value> ParseValue(const std::string& type, const std::string& text, std::string& error) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (type == "int") {
    int32_t v = 0;
    // from_chars stops at the first character it cannot use and still reports success: "12abc"
    // gives 12 with ptr at 'a'. Only the ptr != end test below turns that into an error.
    auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec == std::errc::result_out_of_range) {
      error = "'" + text + "' does not fit a 32-bit int (-2147483648 to 2147483647)";
      return std::nullopt;
    }
    if (ec != std::errc() || ptr != end || text.empty()) {
      error = "'" + text + "' is not an int";
      return std::nullopt;
    }
    return SettingsStore::Value{v};
  }
  if (type == "float") {
    float v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec == std::errc::result_out_of_range) {
      error = "'" + text + "' is out of range for a 32-bit float";
      return std::nullopt;
    }
    if (ec != std::errc() || ptr != end || text.empty()) {
      error = "'" + text + "' is not a float";
      return std::nullopt;
    }
    // from_chars accepts "inf" and "nan" as complete floats, so they pass the checks above and
    // have to be refused here.
    if (!std::isfinite(v)) {
      error = "'" + text + "' is not a finite float";
      return std::nullopt;
    }
    return SettingsStore::Value{v};
  }
  if (type == "string") return SettingsStore::Value{text};
  error = "unknown type '" + type + "' (use int, float or string)";
  return std::nullopt;
}

}  // namespace

int RunPrefsCommand(SettingsStore& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return UsageError(err, "missing command");
  const std::string& command = args[0];

  if (command == "help" || command == "--help" || command == "-h") {
    out << kUsage;
    return 0;
  }
  // Absent from a store that could not be read says nothing about the player's settings.
  auto unread = [&] {
    // Called after the argument checks, so a wrong command line still exits with 2 even when the
    // store is unreadable. `set` does not ask; it goes by the result of Put().
    const std::string problem = store.ReadProblem();
    if (!problem.empty()) err << "prefs: the settings could not be read: " << problem << "\n";
    return !problem.empty();
  };
  if (command == "list") {
    if (args.size() != 1) return UsageError(err, "'list' takes no arguments");
    if (unread()) return 1;
    for (const std::string& key : store.Keys()) {
      std::optional<SettingsStore::Value> value = store.Find(key);
      if (!value) continue;  // deleted by another thread since Keys()
      out << Escaped(key) << '\t' << TypeName(*value) << '\t' << Escaped(Format(*value)) << '\n';
    }
    return 0;
  }
  if (command == "get") {
    if (args.size() != 2) return UsageError(err, "'get' takes one KEY");
    if (args[1].empty()) return UsageError(err, "KEY must not be empty");
    if (unread()) return 1;
    std::optional<SettingsStore::Value> value = store.Find(args[1]);
    if (!value) {
      err << "prefs: no setting '" << args[1] << "'\n";
      return 1;
    }
    // Printed raw, unlike in `list`: a string holding a line break comes out as several lines.
    out << Format(*value) << '\n';
    return 0;
  }
  if (command == "set") {
    // A value with spaces must arrive as one argument: set name string two words makes five and is
    // refused.
    if (args.size() != 4) return UsageError(err, "'set' takes KEY, a type and VALUE");
    if (args[1].empty()) return UsageError(err, "KEY must not be empty");
    std::string error;
    std::optional<SettingsStore::Value> value = ParseValue(args[2], args[3], error);
    // Leaves before Put(), so a value that does not parse changes nothing in the store.
    if (!value) return UsageError(err, error);
    if (!store.Put(args[1], std::move(*value))) {
      err << "prefs: '" << args[1] << "' was not saved: " << store.SaveProblem() << "\n";
      return 1;
    }
    return 0;
  }
  return UsageError(err, "unknown command '" + command + "'");
}

}  // namespace tv

