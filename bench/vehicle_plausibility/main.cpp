// Puts cars through the vehicle's plausibility checks and prints one line per check:
// car, world, name, target, measured value, PASS or FAIL. Exit code 0 only when all pass.
// The checks run the game's car on the physics world; `--world model` (or `both`) also
// runs the vehicle model alone on its own integrator, to tell its faults from the world's.
//
//   vehicle_plausibility                      # the reference cars beside it ([checks] table)
//   vehicle_plausibility --car bench/vehicle_plausibility/cars/sedan_150.toml [--car ...] [--world physics|model|both]
//
// A car file may give its 0-100 km/h target as [checks] zero_to_100_s; without it the
// target is interpolated by power to weight between the three reference cars.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <toml++/toml.h>
#include <vector>

#include "Scenarios.h"
#include "platform/vehicle/CarSettingsToml.h"

using namespace tv::vehicle;
using namespace tv::vehicle::plausibility;

namespace {

// Raised for each failed check and read by main for the exit code.
int failures = 0;
// The world column of every printed line. CheckCar must set it before the first Line; it points at
// string literals, so nothing has to be freed.
const char* worldLabel = "";

// The caller decides `pass`; `measured` is only printed. Checks should report through here,
// because this is also where a failure is counted.
void Line(const std::string& car, const std::string& check, const std::string& target, double measured,
          bool pass, const char* unit) {
  std::printf("%-11s %-7s %-38s %-22s %10.3f %-5s %s\n", car.c_str(), worldLabel, check.c_str(), target.c_str(),
              measured, unit, pass ? "PASS" : "FAIL");
  if (!pass) ++failures;
}

// Conversions in `f` must take doubles, at most two, so whole numbers are printed with %.0f. An
// unused `b` is ignored, and text beyond 63 characters is cut.
std::string Fmt(const char* f, double a, double b = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, f, a, b);
  return buf;
}

// 0–100 km/h reference times by power to weight, interpolated in log–log between the
// three reference cars (11.5 s at 57.7 W/kg, 7.8 s at 100, 4.5 s at 200).
float Reference0To100(const CarSettings& s) {
  const double pw[3] = {75000.0 / 1300, 100, 200}, t[3] = {11.5, 7.8, 4.5};
  // maxPower is in kW. With 120 kW and 1600 kg, 75 W/kg falls in the first segment, 48% of the way
  // along in logarithms, which gives about 9.6 s. Power and mass must be positive for the
  // logarithm.
  const double x = std::log(s.motor.maxPower * 1000.0 / s.body.mass);
  // Cars outside the reference range use the nearest segment extended: the first below 57.7 W/kg,
  // the second above 200.
  int i = x < std::log(pw[1]) ? 0 : 1;
  const double x0 = std::log(pw[i]), x1 = std::log(pw[i + 1]);
  const double y = std::log(t[i]) + (std::log(t[i + 1]) - std::log(t[i])) * (x - x0) / (x1 - x0);
  return static_cast<float>(std::exp(y));
}

// Runs every scenario at two physics steps, checks each result against its target, then compares
// the two steps with each other. The accel, brake and corner arrays carry the values from the loop
// to that comparison.
void CheckCar(const std::string& path, World world) {
  worldLabel = world == World::Physics ? "physics" : "model";
  CarSettings s;
  // An unreadable car counts as one failed check and the run goes on with the next car.
  if (!LoadCarSettings(path, s)) {
    std::printf("%-11s %-7s %-38s %-22s %10s %-5s FAIL\n", "?", worldLabel, "car file readable", path.c_str(), "-", "");
    ++failures;
    return;
  }
  // The interpolated time stands unless the file gives its own; a parse error below leaves it in
  // place.
  float target0100 = Reference0To100(s);
  try {
    toml::table t = toml::parse_file(path);
    if (auto v = t["checks"]["zero_to_100_s"].value<double>()) target0100 = static_cast<float>(*v);
  } catch (const toml::parse_error&) {
  }
  // Cut to the width of the first column so that the table stays aligned.
  const std::string n = s.name.size() > 11 ? s.name.substr(0, 11) : s.name;
  const float steps[2] = {0.02f, 0.01f};
  float accel[2], brake[2], corner[2];
  // A car runs out of either power or revs, so the lower limit is the target: 210 km/h by power
  // and 195 at the redline gives 195.
  const float topTarget = std::min(BalanceTopSpeed(s), RedlineTopSpeed(s));
  for (int k = 0; k < 2; ++k) {
    const float dt = steps[k];
    const std::string at = Fmt(" @%.2fs", dt);
    // 2 s to settle from the placement, then the 10 s hold; creep counts from placement.
    RestResult flat = HoldAtRest(world, s, dt, 0, 2, 10);
    Line(n, "rest creep flat" + at, "< 1 cm", flat.creepCm, flat.creepCm < 1, "cm");
    RestResult hill = HoldAtRest(world, s, dt, 10, 2, 10);
    Line(n, "rest creep 10% slope" + at, "< 2 cm", hill.creepCm, hill.creepCm < 2, "cm");
    const float offset = std::max(std::fabs(flat.tyreOffsetMm), std::fabs(hill.tyreOffsetMm));
    Line(n, "rest tyre to road" + at, "within 5 mm", offset, offset <= 5, "mm");
    const float rocking = std::max(flat.heightVariationMm, hill.heightVariationMm);
    Line(n, "rest body height range" + at, "< 2 mm", rocking, rocking < 2, "mm");

    LaunchResult launch = FullThrottle(world, s, dt, 150);
    accel[k] = launch.zeroTo100;
    // A target of 7.8 s accepts 6.63 to 8.97 s. A car that never reaches 100 km/h reports −1 and
    // fails.
    Line(n, "0-100 km/h" + at, Fmt("%.2f s +-15%%", target0100), launch.zeroTo100,
         launch.zeroTo100 > 0 && std::fabs(launch.zeroTo100 - target0100) <= 0.15f * target0100, "s");
    Line(n, "top speed" + at, Fmt("%.1f km/h +-5%%", topTarget), launch.topSpeedKmh,
         std::fabs(launch.topSpeedKmh - topTarget) <= 0.05f * topTarget, "km/h");
    float worst = 0;
    // Relative error in either direction: a shift at 6180 rpm with shiftUpRPM 6000 is 3%. Without
    // any shift `worst` stays 0, so the check also demands a non-empty list.
    for (float rpm : launch.shiftRPM) worst = std::max(worst, std::fabs(rpm / s.gearbox.shiftUpRPM - 1));
    Line(n, "upshift rpm error" + at, Fmt("<= 5%% of %.0f", s.gearbox.shiftUpRPM), worst * 100,
         !launch.shiftRPM.empty() && worst <= 0.05f, "%");
    bool once = !launch.downshifted;
    const int first = FirstGear(s.gearbox), top = TopGear(s.gearbox);
    // The count must match before the order is compared; together they rule out skipped and
    // repeated gears. The loop stops at the first mismatch.
    once = once && static_cast<int>(launch.gears.size()) == top - first + 1;
    for (size_t i = 0; once && i < launch.gears.size(); ++i) once = launch.gears[i] == first + static_cast<int>(i);
    // Gears are stored as indices; subtracting neutral prints them as numbers counted from
    // neutral.
    Line(n, "every gear engaged once" + at, Fmt("gears %.0f..%.0f", first - s.gearbox.neutral, top - s.gearbox.neutral),
         static_cast<double>(launch.gears.size()), once, "gears");

    StopResult abs = Stop(world, s, dt, 100, true), noAbs = Stop(world, s, dt, 100, false);
    brake[k] = abs.distance;
    Line(n, "100-0 km/h with ABS" + at, "31..48 m", abs.distance, abs.distance >= 31 && abs.distance <= 48, "m");
    Line(n, "ABS locked steps above 4 m/s" + at, "0", abs.lockedAbove4, abs.lockedAbove4 == 0, "steps");
    // The limit is this car's own ABS distance at the same step, so this check is only as
    // meaningful as the ABS stop above.
    Line(n, "100-0 without ABS" + at, Fmt("> %.1f m", abs.distance), noAbs.distance, noAbs.distance > abs.distance, "m");

    corner[k] = PeakLateralG(world, s, dt, 70);
    // The factor 1.001 leaves room for rounding where the measured value sits right at the tyre's
    // peak friction.
    Line(n, "peak lateral acceleration" + at, Fmt("0.8..1.0 g, <= %.2f", s.tyre.peakFriction), corner[k],
         corner[k] >= 0.8f && corner[k] <= 1.0f && corner[k] <= s.tyre.peakFriction * 1.001f, "g");

    DriftResult slide = HandbrakeTurn(world, s, dt, false);
    // timeTo10 is −1 when the slide never came, which the lower bound rejects.
    Line(n, "handbrake turn: rear slip > 10 deg" + at, "within 1.5 s", slide.timeTo10,
         slide.timeTo10 > 0 && slide.timeTo10 <= 1.5f, "s");
    DriftResult assisted = HandbrakeTurn(world, s, dt, true);
    Line(n, "arcade recovery below 3 deg" + at, "within 3 s", assisted.recoveryTime,
         assisted.recoveryTime >= 0 && assisted.recoveryTime <= 3, "s");

    // Stays a little under the measured top speed so the car can hold it: a top speed of 200 km/h
    // is tested at 190, and faster cars at no more than 250.
    const float fast = std::min(250.0f, 0.95f * launch.topSpeedKmh);
    StraightResult line = Straight(world, s, dt, fast, 10);
    Line(n, Fmt("straight %.0f km/h yaw rate", fast) + at, "< 0.5 deg/s", line.maxYawRate, line.maxYawRate < 0.5f, "deg/s");
    Line(n, Fmt("straight %.0f km/h drift", fast) + at, "< 0.3 m", line.lateralDrift, line.lateralDrift < 0.3f, "m");
    const float stopFrom = std::min(200.0f, 0.9f * launch.topSpeedKmh);
    StopResult hard = Stop(world, s, dt, stopFrom, true);
    Line(n, Fmt("ABS stop %.0f km/h heading", stopFrom) + at, "< 2 deg", hard.headingChange, hard.headingChange < 2, "deg");

    // Two separate cars get the same script in one process; the hashes must match exactly, and the
    // printed value is 0 for equal and 1 for different.
    const unsigned long long h1 = ScriptedDriveHash(world, s, dt), h2 = ScriptedDriveHash(world, s, dt);
    Line(n, "same inputs, same state" + at, "identical", h1 == h2 ? 0 : 1, h1 == h2, "diff");
  }
  // The difference is taken relative to the larger value: 8.0 and 8.2 s differ by 2.4% and pass.
  // Two runs that both report −1 print 0% but still fail, because both values must be positive.
  auto agree = [](float a, float b) { return a > 0 && b > 0 && std::fabs(a - b) <= 0.03f * std::max(a, b); };
  auto pct = [](float a, float b) { return 100.0 * std::fabs(a - b) / std::max(1e-6f, std::max(a, b)); };
  Line(n, "0.02 vs 0.01 s: 0-100", "within 3%", pct(accel[0], accel[1]), agree(accel[0], accel[1]), "%");
  Line(n, "0.02 vs 0.01 s: braking", "within 3%", pct(brake[0], brake[1]), agree(brake[0], brake[1]), "%");
  Line(n, "0.02 vs 0.01 s: cornering", "within 3%", pct(corner[0], corner[1]), agree(corner[0], corner[1]), "%");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> cars;
  std::vector<World> worlds{World::Physics};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Empty at the end of the list, so `--world` without a value falls through to the usage text
    // and exit code 2, which is distinct from 1 for failed checks.
    const std::string next = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--car" && i + 1 < argc) {
      cars.push_back(argv[++i]);
    } else if (a == "--world" && (next == "physics" || next == "model" || next == "both")) {
      ++i;
      worlds = next == "physics" ? std::vector<World>{World::Physics}
               : next == "model" ? std::vector<World>{World::Model}
                                 : std::vector<World>{World::Physics, World::Model};
    } else {
      std::fprintf(stderr, "usage: %s [--car FILE]... [--world physics|model|both]\n", argv[0]);
      return 2;
    }
  }
  if (cars.empty()) {
    const std::filesystem::path dir = TREVOLANT_REFERENCE_CARS;
    // With the error code passed in, a folder that cannot be opened gives an empty listing instead
    // of an exception.
    std::error_code ec;
    // By default the reference cars: those whose file carries a [checks] table.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
      if (e.path().extension() != ".toml") continue;
      try {
        if (toml::parse_file(e.path().string())["checks"].is_table()) cars.push_back(e.path().string());
      } catch (const toml::parse_error&) {
        cars.push_back(e.path().string());  // reported as unreadable by the checks
      }
    }
    // Directory order is unspecified; sorting keeps the output order the same between runs.
    std::sort(cars.begin(), cars.end());
  }
  std::printf("%-11s %-7s %-38s %-22s %10s %-5s %s\n", "car", "world", "check", "target", "measured", "unit", "result");
  for (World w : worlds)
    for (const auto& c : cars) CheckCar(c, w);
  std::printf("%d checks failed\n", failures);
  return failures == 0 ? 0 : 1;
}
