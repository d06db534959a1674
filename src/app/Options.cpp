/*
 * Turns the argument words into an Options value, or into a message about the first problem found.
 * Parsing is a single pass: a word is split at '=', checked against the options already seen, then
 * matched by name, with small parsers checking numbers, sizes and times. Rules between two options
 * are tested only after the pass, so the order of options doesn't matter to them. A prefs or save
 * word ends option parsing and takes the rest as its own. On an error the options are only partly
 * filled, so callers must look at the error first.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>

namespace tv::app {

namespace {

// from_chars stops at the first character that is not a digit, so the end must be checked too:
// "600x" fails there, though out already holds 600. A number too large for 64 bits fails as out of
// range.
bool ParseUnsigned(const std::string& s, uint64_t& out) {
  if (s.empty() || s[0] == '-' || s[0] == '+') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// "1280x720": both sides whole numbers in 64..16384.
bool ParseWindowSize(const std::string& s, int& w, int& h) {
  // Splits at the first 'x', so in "800x600x2" the second half is "600x2" and is refused. w and h
  // are written only when both sides are good, and the range test comes before the narrowing to
  // int.
  const size_t x = s.find('x');
  if (x == std::string::npos) return false;
  uint64_t a = 0, b = 0;
  if (!ParseUnsigned(s.substr(0, x), a) || !ParseUnsigned(s.substr(x + 1), b)) return false;
  if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// Checked as the float the clock uses: 1e-50 is above 0 as a double but 0 as a float.
bool ParsePositiveSeconds(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // Refuses trailing text such as "0.5s", and also "inf" and "nan", which strtod accepts as
  // numbers.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  const float f = static_cast<float>(v);
  if (!(f >= kMinFixedDt) || f > kMaxFixedDt) return false;
  out = f;
  return true;
}

// Options that contradict each other, or that need another to mean anything.
std::string CombinationError(const Options& o) {
  if (o.headless && o.fullscreen) return "--fullscreen needs a window; it cannot be used with --headless";
  if (o.headless && o.screenshotPath) return "--screenshot needs a window; it cannot be used with --headless";
  if (o.demo && o.mode) return "--demo shows the renderer's demo, not a game; it cannot be used with --mode";
  // An unset open equals neither word, so it is dereferenced only when it holds one.
  if ((o.open == "pause" || o.open == "gameover") && !o.mode)
    return "--open " + *o.open + " acts two seconds into a run; it needs --mode";
  return {};
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  std::set<std::string> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    // Everything after the command word belongs to it, even words that look like options, so
    // --prefs has to come before prefs or save.
    if (!o.command.empty()) {
      o.commandArgs.push_back(args[i]);
      continue;
    }
    // "--frames=600" is "--frames 600".
    std::string a = args[i];
    std::optional<std::string> attached;
    // Only the first '=' splits, so "--prefs=a=b" gives the file name "a=b". The value must be
    // copied out before resize cuts it off. "--frames=" attaches an empty value, which is then
    // refused instead of the next word being taken.
    if (const size_t eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
      attached = a.substr(eq + 1);
      a.resize(eq);
    }
    bool attachedRead = false;
    // Which of two values would count is a guess either way, so neither does.
    if (a.starts_with("-") && !seen.insert(a == "-h" ? "--help" : a).second) {
      r.error = a + " is given more than once";
      return r;
    }
    // Returns the attached value or else takes the next word, moving i past it so the loop doesn't
    // read it as an option. The pointer may refer to attached, which ends with this turn of the
    // loop, so the branches copy the text. Null means r.error is set.
    auto value = [&](const char* what) -> const std::string* {
      if (attached) {
        attachedRead = true;
        return &*attached;
      }
      if (i + 1 >= args.size()) {
        r.error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    // A file or folder name. One that looks like an option is taken for a forgotten
    // value: "--report --headless" should not write a file called --headless.
    auto pathValue = [&](const char* what) -> const std::string* {
      const std::string* v = value(what);
      if (!v) return nullptr;
      // The length test lets a lone "-" through, which --report uses for standard output.
      if (v->empty() || (v->size() > 1 && (*v)[0] == '-')) {
        r.error = a + " needs " + what + (v->empty() ? "" : ", not the option '" + *v + "' (./" + *v + " names a file)");
        return nullptr;
      }
      return v;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      const std::string* v = value("a number of frames");
      if (!v) return r;
      uint64_t n = 0;
      if (!ParseUnsigned(*v, n) || n == 0) {
        r.error = "--frames takes a whole number above 0, not '" + *v + "'";
        return r;
      }
      o.frames = n;
    } else if (a == "--fixed-dt") {
      const std::string* v = value("a frame time in seconds");
      if (!v) return r;
      if (!ParsePositiveSeconds(*v, o.frameSeconds)) {
        r.error = "--fixed-dt takes seconds from 0.0001 to 1 (above 0), not '" + *v + "'";
        return r;
      }
      o.frameSecondsGiven = true;
    } else if (a == "--seed") {
      const std::string* v = value("a number");
      if (!v) return r;
      // Zero is a valid seed, unlike a frame count.
      if (!ParseUnsigned(*v, o.seed)) {
        r.error = "--seed takes a whole number from 0 up, not '" + *v + "'";
        return r;
      }
    } else if (a == "--prefs") {
      const std::string* v = pathValue("a file name");
      if (!v) return r;
      o.prefsPath = *v;
    } else if (a == "--report") {
      const std::string* v = pathValue("a file name or -");
      if (!v) return r;
      o.reportPath = *v;
    } else if (a == "--data") {
      const std::string* v = pathValue("a folder name");
      if (!v) return r;
      o.dataDir = *v;
    } else if (a == "--screenshot") {
      const std::string* v = pathValue("a file name");
      if (!v) return r;
      o.screenshotPath = *v;
    } else if (a == "--window") {
      const std::string* v = value("a size such as 1280x720");
      if (!v) return r;
      if (!ParseWindowSize(*v, o.windowWidth, o.windowHeight)) {
        r.error = "--window takes WIDTHxHEIGHT with each side 64..16384, not '" + *v + "'";
        return r;
      }
      o.windowGiven = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--mode") {
      const std::string* v = value("traffic, race or drift");
      if (!v) return r;
      if (*v != "traffic" && *v != "race" && *v != "drift") {
        r.error = "--mode takes traffic, race or drift, not '" + *v + "'";
        return r;
      }
      o.mode = *v;
    } else if (a == "--restart-at") {
      const std::string* v = value("a frame number");
      if (!v) return r;
      uint64_t n = 0;
      if (!ParseUnsigned(*v, n) || n == 0) {
        r.error = "--restart-at takes a frame number above 0, not '" + *v + "'";
        return r;
      }
      o.restartAt = n;
    } else if (a == "--hold") {
      const std::string* v = value("nitro or slowmotion");
      if (!v) return r;
      if (*v != "nitro" && *v != "slowmotion") {
        r.error = "--hold takes nitro or slowmotion, not '" + *v + "'";
        return r;
      }
      o.hold = *v;
    } else if (a == "--open") {
      const std::string* v = value("settings, controls, consent, shop, customise, buy, pause or gameover");
      if (!v) return r;
      if (*v != "settings" && *v != "controls" && *v != "consent" && *v != "shop" && *v != "customise" && *v != "buy" && *v != "pause" &&
          *v != "gameover") {
        r.error = "--open takes settings, controls, consent, shop, customise, buy, pause or gameover, not '" + *v + "'";
        return r;
      }
      o.open = *v;
    } else if (a == "--cloud") {
      const std::string* v = pathValue("a folder name");
      if (!v) return r;
      o.cloudDir = *v;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--camera") {
      const std::string* v = value("a view number");
      if (!v) return r;
      if (*v != "0" && *v != "1" && *v != "2") {
        r.error = "--camera takes 0 (driver's view), 1 (chase) or 2 (cinematic), not '" + *v + "'";
        return r;
      }
      // The check above leaves a single digit, so "2" gives the number 2.
      o.camera = (*v)[0] - '0';
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--pass-times") {
      o.passTimes = true;
    } else if (a == "--version") {
      o.showVersion = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after --help and --version, so a bad word later still gives an error.
      o.showHelp = true;
    } else if (a == "prefs" || a == "save") {
      o.command = a;
    } else {
      r.error = a.rfind("-", 0) == 0 ? "unknown option '" + a + "'" : "unknown command '" + a + "'";
      return r;
    }
    // This is known only after the branch had its chance to ask for a value: "--headless=1" has
    // set headless by now but left the value unread.
    if (attached && !attachedRead) {
      r.error = a + " takes no value, not '" + *attached + "'";
      return r;
    }
  }
  r.error = CombinationError(o);
  return r;
}

}  // namespace tv::app
