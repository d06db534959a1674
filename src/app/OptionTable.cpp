/*
 * Holds the command line's documentation as constant data and prints it in two forms: plain help
 * text with the explanations aligned in a column, and a roff manual page. Both printers walk the
 * option table in its own order, so moving a row moves it in both outputs. The table only
 * describes options and parses nothing: ParseOptions compares names in its own chain of branches,
 * so a new option needs a row here and a branch there.
 */
#include "app/OptionTable.h"

#include <array>
#include <sstream>

namespace tv::app {

namespace {

// Both printers read the first character of the value text to see whether it is empty, so a switch
// needs "" here and not a null pointer.
constexpr OptionDoc kOptions[] = {
    {"--headless", "", "no window and no sound; the clock advances --fixed-dt per frame\n"
                       "(without it the game opens a window and runs in real time)"},
    {"--frames", "N", "stop after N frames"},
    {"--fixed-dt", "S", "seconds per frame of the headless clock, 0.0001 to 1\n"
                        "(default 1/60, the float 0.016666668); given with a window,\n"
                        "its clock too takes this step every frame (repeatable timing)"},
    {"--seed", "N", "seed of the random numbers (default 1), for repeatable runs"},
    {"--prefs", "FILE", "settings store file (default: $XDG_DATA_HOME/trevolant/settings.db)"},
    {"--cloud", "DIR", "saved-games folder for cloud progress (default: the stored \"cloudFolder\",\n"
                       "else $XDG_DATA_HOME/trevolant/cloud for the default settings store only)"},
    {"--data", "DIR", "game data folder (default: share/trevolant beside the program's folder,\n"
                      "then the installed one, then the data/ folder of the program's sources)"},
    {"--report", "FILE|-", "write a JSON summary of the run at exit (- for standard output)"},
    {"--screenshot", "FILE", "write a PNG of the last frame at exit (needs a window)"},
    {"--window", "WxH", "window size in pixels (default 1280x720, or the stored window size)"},
    {"--fullscreen", "", "start fullscreen (default: the stored choice; F11 or Alt+Enter\n"
                        "switches at any time)"},
    {"--mode", "MODE", "start a run at once: traffic, race or drift (through the menu's own buttons)"},
    {"--autopilot", "", "a simple driver holds the throttle, keeps its lane and overtakes"},
    {"--hold", "BUTTON", "hold nitro or slowmotion from the run's start (it must be unlocked);\n"
                         "the report's held_game_seconds and held_real_seconds"},
    {"--camera", "N", "the run's view: 0 driver's, 1 chase, 2 cinematic (the stored choice is kept)"},
    {"--restart-at", "N", "press the pause menu's restart at frame N (the report's restart_ms)"},
    {"--open", "SCREEN", "settings, controls: open that screen; consent: accept the terms dialog\n"
                         "when it is up, so the consent dialog shows; shop, customise: that\n"
                         "screen over the menu; buy: the garage's next car and its buy question;\n"
                         "pause, gameover: that screen two seconds into the run (with --mode)"},
    {"--demo", "", "the renderer's demo scene (a ground, shapes and a car) instead of the game"},
    {"--dev", "", "developer keys and the frame-rate counter"},
    {"--pass-times", "", "the report's pass_ms_* fields: ms per frame of each drawing pass, the\n"
                         "driver waited for after each (slower: the passes no longer overlap)"},
    {"--version", "", "print the version, the build's commit and its type, and exit"},
    {"--help", "", "print this text and exit"},
};

constexpr std::array<const char*, 3> kUsage = {
    "trevolant [options]",
    "trevolant [--prefs FILE] prefs list | get KEY | set KEY int|float|string VALUE",
    "trevolant [--prefs FILE] save export FILE | import FILE | decode FILE",
};

// roff reads a leading '.' or '\'' as a request and '\' as an escape; '-' as a hyphen.
std::string Roff(const std::string& text) {
  // Each character is escaped once, in a single pass; a second replacing pass would escape the
  // backslashes the first one added. So "--frames" comes out as "\-\-frames".
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  // Only the start of the whole text is guarded, so help text with line breaks has to go through
  // JoinLines first. "\&" prints nothing, but it stops the dot or quote from being the first
  // character of the line.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string JoinLines(const char* help) {
  std::string s(help);
  for (char& c : s)
    if (c == '\n') c = ' ';
  return s;
}

}  // namespace

// The spans point into constants with static storage, so callers may keep them for the whole run.
std::span<const OptionDoc> OptionTable() { return kOptions; }
std::span<const char* const> UsageLines() { return kUsage; }

std::string UsageText() {
  std::ostringstream out;
  for (size_t i = 0; i < kUsage.size(); ++i) out << (i == 0 ? "usage: " : "       ") << kUsage[i] << "\n";
  out << "\noptions (--option VALUE or --option=VALUE):\n";
  constexpr size_t kColumn = 20;
  for (const OptionDoc& o : kOptions) {
    std::string head = std::string("  ") + o.name;
    if (*o.value) head += std::string(" ") + o.value;
    // A head needs at least one space after it, so up to 19 characters fit in the column: "
    // --screenshot FILE" has exactly 19 and gets one space. A longer head puts its help on the
    // next line, which also keeps the subtraction below from wrapping around under zero.
    if (head.size() + 1 > kColumn) head += "\n" + std::string(kColumn, ' ');
    else head += std::string(kColumn - head.size(), ' ');
    out << head;
    for (const char* c = o.help; *c; ++c) {
      out << *c;
      if (*c == '\n') out << std::string(kColumn, ' ');
    }
    out << "\n";
  }
  return out.str();
}

// The fixed text here is already escaped by hand, while the version and the table's strings go
// through Roff. Requests such as .TH and .SH count only at the start of a line, so each piece must
// end its line before the next begins.
std::string ManPage(const std::string& version) {
  std::ostringstream out;
  out << ".TH TREVOLANT 6 \"\" \"trevolant " << Roff(version) << "\" \"Games\"\n"
      << ".SH NAME\ntrevolant \\- a 3D car\\-driving game\n"
      << ".SH SYNOPSIS\n";
  for (const char* line : kUsage) out << ".br\n" << Roff(line) << "\n";
  out << ".SH DESCRIPTION\n"
      << "Drive in traffic on an endless road, on a generated race track against the clock, or on drift\n"
      << "tracks; buy and paint cars with the coins a run earns.\n"
      << "Every option that takes a value accepts it as the next word or after an equals sign\n"
      << "(\\fB\\-\\-frames 600\\fR or \\fB\\-\\-frames=600\\fR).\n"
      << ".SH OPTIONS\n";
  for (const OptionDoc& o : kOptions) {
    // .TP takes the next line as the tag and what follows as its indented body, so name and value
    // must stay on one line. \fR ends the bold or italic font, which would otherwise run on into
    // the help.
    out << ".TP\n\\fB" << Roff(o.name) << "\\fR";
    if (*o.value) out << " \\fI" << Roff(o.value) << "\\fR";
    out << "\n" << Roff(JoinLines(o.help)) << "\n";
  }
  out << ".SH FILES\n"
      << ".TP\n\\fI$XDG_DATA_HOME/trevolant/\\fR\n"
      << "the settings store (settings.db), its saved-game backups and the cloud folder\n"
      << ".TP\n\\fI$XDG_STATE_HOME/trevolant/\\fR\n"
      << "the log of the last five runs (trevolant.log, trevolant.log.1 ...), with a trace when a run\n"
      << "ended on a fatal error, and the event log (analytics/events.jsonl)\n"
      << ".TP\n\\fI$XDG_CACHE_HOME/trevolant/previews/\\fR\n"
      << "the menu's track pictures; deleting them is safe\n"
      << ".SH EXIT STATUS\n"
      << "0 on success, 1 when a file could not be written, 2 for a bad option or value.\n";
  return out.str();
}

}  // namespace tv::app
