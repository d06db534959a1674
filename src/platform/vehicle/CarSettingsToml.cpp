/*
 * Reads car settings from TOML over values that are already there, so a key that is absent or
 * rejected leaves its field as it was. Both entry points go through Parse and differ only in
 * whether missing required keys are reported. Parse hands the root table to a Reader, which checks
 * each key's type and range by itself. Rules that tie several fields together, such as redline
 * against idle, are checked in Parse once those fields have been read, and so apply to the merged
 * result.
 */
#include "platform/vehicle/CarSettingsToml.h"

#include <sstream>
#include <toml++/toml.h>

#include "platform/base/Log.h"
#include "platform/core/DataFileRead.h"

namespace tv::vehicle {

namespace {

// Whether a whole car file must name a key: the shipped cars leave the optional ones
// out on purpose (their built-in values suit every car).
enum class Presence { Required, Optional };
constexpr Presence kOptional = Presence::Optional;

// Every problem is said once per process however often the file is read again (each
// garage build reads every car).
class Reader {
 public:
  // Keeps a reference to the table and a view of the source name, so both must outlive the reader.
  Reader(const toml::table& root, std::string_view source, bool wholeFile)
      : root_(root), source_(source), wholeFile_(wholeFile) {}

  void Number(std::string_view section, std::string_view key, float& field, float lo, float hi,
              Presence presence = Presence::Required) {
    const toml::node* n = Find(section, key, presence);
    if (!n) return;
    // A whole number is accepted too: max_power = 75 reads as 75.0.
    std::optional<double> v = n->value<double>();
    if (!v) return Bad(section, key, "is not a number");
    // Written as a negated range test so that NaN, which TOML allows, fails it as well.
    if (!(*v >= lo && *v <= hi)) return Bad(section, key, "is outside " + Range(lo, hi));
    field = static_cast<float>(*v);
  }
  void Integer(std::string_view section, std::string_view key, int& field, int lo, int hi,
               Presence presence = Presence::Required) {
    const toml::node* n = Find(section, key, presence);
    if (!n) return;
    std::optional<int64_t> v = n->value<int64_t>();
    // The explicit type test is needed because value() also converts some other types, such as a
    // float with a whole value; 1.0 is refused here.
    if (!v || !n->is_integer()) return Bad(section, key, "is not an integer");
    if (*v < lo || *v > hi) return Bad(section, key, "is outside " + Range(static_cast<float>(lo), static_cast<float>(hi)));
    field = static_cast<int>(*v);
  }
  void Bool(std::string_view section, std::string_view key, bool& field,
            Presence presence = Presence::Required) {
    const toml::node* n = Find(section, key, presence);
    if (!n) return;
    // Tested first so that an integer such as 1 does not pass for true.
    if (!n->is_boolean()) return Bad(section, key, "is not true or false");
    field = *n->value<bool>();
  }
  void Text(std::string_view section, std::string_view key, std::string& field,
            Presence presence = Presence::Required) {
    const toml::node* n = Find(section, key, presence);
    if (!n) return;
    if (!n->is_string()) return Bad(section, key, "is not a string");
    field = *n->value<std::string>();
  }
  void Vec3(std::string_view section, std::string_view key, Vector3& field, float lo, float hi,
            Presence presence = Presence::Required) {
    const toml::node* n = Find(section, key, presence);
    if (!n) return;
    const toml::array* a = n->as_array();
    if (!a || a->size() != 3) return Bad(section, key, "is not an array of 3 numbers");
    // Collected aside and assigned only when all three numbers pass, so a bad third one cannot
    // leave the vector half changed.
    Vector3 out;
    for (size_t i = 0; i < 3; ++i) {
      std::optional<double> v = (*a)[i].value<double>();
      if (!v || !(*v >= lo && *v <= hi)) return Bad(section, key, "needs 3 numbers within " + Range(lo, hi));
      out[i] = static_cast<float>(*v);
    }
    field = out;
  }
  // Returns true only when the field was replaced. It checks the count and size of the ratios;
  // their signs and order depend on the neutral index and are checked in Parse.
  bool Ratios(std::string_view section, std::string_view key, std::vector<float>& field,
              Presence presence = Presence::Required) {
    const toml::node* n = Find(section, key, presence);
    if (!n) return false;
    const toml::array* a = n->as_array();
    if (!a || a->size() < 2) {
      Bad(section, key, "is not an array of at least 2 ratios");
      return false;
    }
    std::vector<float> out;
    for (const toml::node& e : *a) {
      std::optional<double> v = e.value<double>();
      if (!v || !(*v >= -20 && *v <= 20)) {
        Bad(section, key, "needs numbers within -20..20");
        return false;
      }
      out.push_back(static_cast<float>(*v));
    }
    field = std::move(out);
    return true;
  }
  // The source leads the message, so the same mistake in two car files gives two different
  // messages.
  void Warn(const std::string& message) { Log::WarningOnce(std::string(source_) + ": " + message, "vehicle"); }

 private:
  // The key's node; null, and said when a whole file must have it, when it is not there.
  const toml::node* Find(std::string_view section, std::string_view key, Presence presence) {
    // An empty section name means the top level of the file. A section that is absent, or is not a
    // table, leaves no table to search, so each of its required keys is reported on its own.
    const toml::table* t = &root_;
    if (!section.empty()) {
      const toml::node* s = root_.get(section);
      t = s ? s->as_table() : nullptr;
    }
    const toml::node* n = t ? t->get(key) : nullptr;
    if (!n && wholeFile_ && presence == Presence::Required) Bad(section, key, "is missing");
    return n;
  }
  // The default it speaks of is whatever the field already held, which for a set of changes is the
  // car's current value. Keys are named as in "body.mass", and top-level ones without the dot.
  void Bad(std::string_view section, std::string_view key, const std::string& why) {
    Warn(std::string(section) + (section.empty() ? "" : ".") + std::string(key) + " " + why + "; keeping the default");
  }
  static std::string Range(float lo, float hi) {
    std::ostringstream s;
    s << lo << ".." << hi;
    return s.str();
  }
  const toml::table& root_;
  std::string_view source_;
  bool wholeFile_;
};

void ReadAxle(Reader& r, std::string_view s, AxleSettings& a) {
  // The front axle steers and the rear one takes the handbrake unless a file says otherwise.
  const bool front = s == "front";
  r.Number(s, "z", a.z, -10, 10);
  r.Number(s, "half_track", a.halfTrack, 0.2f, 2);
  r.Number(s, "mount_height", a.mountHeight, -3, 3, kOptional);
  r.Number(s, "wheel_radius", a.wheelRadius, 0.1f, 1.5f);
  r.Number(s, "wheel_width", a.wheelWidth, 0.05f, 1);
  r.Number(s, "wheel_inertia", a.wheelInertia, 0.1f, 50, kOptional);
  r.Number(s, "brake_torque", a.brakeTorque, 0, 20000);
  // What is required differs by axle: a whole file without rear.handbrake_torque brings a warning,
  // while one without front.handbrake_torque does not. The steered key below works the other way
  // round.
  r.Number(s, "handbrake_torque", a.handbrakeTorque, 0, 20000, front ? kOptional : Presence::Required);
  r.Bool(s, "steered", a.steered, front ? Presence::Required : kOptional);
  r.Number(s, "travel", a.suspension.travel, 0.05f, 0.6f, kOptional);
  r.Number(s, "spring", a.suspension.spring, 1000, 500000);
  r.Number(s, "damper", a.suspension.damper, 0, 50000);
  r.Number(s, "anti_roll", a.suspension.antiRoll, 0, 200000);
  r.Number(s, "bump_stop", a.suspension.bumpStop, 0, 2000000, kOptional);
}

// `wholeFile`: the text is a car's whole file, which must name its required keys;
// otherwise it is a set of changes over `c`.
bool Parse(std::string_view text, CarSettings& c, std::string_view source, bool wholeFile) {
  toml::table root;
  try {
    // A syntax error throws before any field has been read, so the settings are untouched when
    // this returns false.
    root = toml::parse(text, source);
  } catch (const toml::parse_error& e) {
    std::ostringstream m;
    m << source << ": not a car file (" << e.description() << " at line " << e.source().begin.line << ")";
    Log::ErrorOnce(m.str(), "vehicle");
    return false;
  }
  // An empty text is valid TOML, but as a whole car it would bring a warning for every required
  // key; one error replaces them. An empty set of changes passes and alters nothing.
  if (wholeFile && root.empty()) {
    Log::ErrorOnce(std::string(source) + ": the car file is empty; keeping the built-in car", "vehicle");
    return false;
  }
  Reader r(root, source, wholeFile);
  r.Text("", "name", c.name);
  r.Bool("", "automatic", c.automatic);

  r.Number("body", "mass", c.body.mass, 50, 20000);
  r.Vec3("body", "center_of_mass", c.body.centerOfMass, -5, 5);
  r.Vec3("body", "size", c.body.size, 0.1f, 20);
  r.Number("body", "inertia_scale", c.body.inertiaScale, 0.3f, 3, kOptional);
  r.Number("body", "drag_area", c.body.dragArea, 0, 5);
  r.Number("body", "air_density", c.body.airDensity, 0, 2, kOptional);

  MotorSettings& m = c.motor;
  r.Number("motor", "idle_rpm", m.idleRPM, 300, 3000);
  r.Number("motor", "max_rpm", m.maxRPM, 1000, 25000);
  r.Number("motor", "max_power", m.maxPower, 1, 2000);
  r.Number("motor", "max_torque", m.maxTorque, 1, 5000);
  r.Number("motor", "inertia", m.inertia, 0.02f, 2);
  r.Number("motor", "friction_torque", m.frictionTorque, 0, 200, kOptional);
  r.Number("motor", "friction_per_krpm", m.frictionPerKRPM, 0, 100, kOptional);
  // Runs on the merged values, so a change to idle_rpm alone can also move max_rpm. With idle at
  // 900, a maximum of 1300 is not above 1400 and becomes 4900.
  if (m.maxRPM <= m.idleRPM + 500) {
    r.Warn("motor.max_rpm must lie well above idle_rpm; using idle_rpm + 4000");
    m.maxRPM = m.idleRPM + 4000;
  }

  GearboxSettings& g = c.gearbox;
  // Copied before the reads below overwrite the gearbox, because ratios and neutral describe each
  // other and must be restored as a pair.
  GearboxSettings before = g;
  const bool ratios = r.Ratios("gearbox", "ratios", g.ratios);
  r.Integer("gearbox", "neutral", g.neutral, 0, 20);
  if (ratios || g.neutral != before.neutral) {
    // The index is checked against the size before it is used, since the accepted range of 0..20
    // may reach past a short list. The ratio there must be exactly 0.
    const bool neutralOk = g.neutral < static_cast<int>(g.ratios.size()) && g.ratios[static_cast<size_t>(g.neutral)] == 0;
    // At least one gear must follow neutral. Reverse gears are not demanded: [0, 3.6] with neutral
    // 0 passes.
    bool ordered = neutralOk && g.neutral + 1 < static_cast<int>(g.ratios.size());
    for (int i = 0; ordered && i < static_cast<int>(g.ratios.size()); ++i) {
      const float v = g.ratios[static_cast<size_t>(i)];
      // [-3.4, 0, 3.6, 2.1] passes with neutral 1. With neutral 2 it is refused earlier, because
      // the ratio there is 3.6 and not 0.
      if ((i < g.neutral && v >= 0) || (i > g.neutral && v <= 0)) ordered = false;
    }
    if (!ordered) {
      r.Warn("gearbox.ratios need reverse ratios below 0, 0 at 'neutral' and forward ratios above 0; keeping the default");
      g.ratios = before.ratios;
      g.neutral = before.neutral;
    }
  }
  r.Number("gearbox", "final_drive", g.finalDrive, 1, 10);
  r.Number("gearbox", "efficiency", g.efficiency, 0.5f, 1, kOptional);
  r.Number("gearbox", "shift_time", g.shiftTime, 0, 2);
  r.Number("gearbox", "shift_up_rpm", g.shiftUpRPM, 500, 25000);
  r.Number("gearbox", "shift_down_rpm", g.shiftDownRPM, 300, 25000);
  r.Number("gearbox", "clutch_torque_factor", g.clutchTorqueFactor, 1, 4, kOptional);
  r.Number("gearbox", "clutch_engage_rpm", g.clutchEngageRPM, 300, 25000);
  // Keeps the downshift point below 80% of the upshift point. With shift_up_rpm at 6000, a
  // shift_down_rpm of 5000 is over 4800 and becomes 3000.
  if (g.shiftDownRPM >= g.shiftUpRPM * 0.8f) {
    r.Warn("gearbox.shift_down_rpm must lie well below shift_up_rpm; using half of it");
    g.shiftDownRPM = g.shiftUpRPM * 0.5f;
  }
  // Raised without a warning. It relies on the idle speed having been read and settled above: with
  // idle at 900, an engage speed of 850 becomes 1400.
  if (g.clutchEngageRPM <= m.idleRPM) g.clutchEngageRPM = m.idleRPM + 500;

  // Read as text first, and it stays empty when the key is absent, which keeps the layout without
  // a warning. The names must match exactly, in lower case.
  std::string layout;
  r.Text("drive", "layout", layout);
  if (layout == "rear") c.drive.layout = DriveLayout::Rear;
  else if (layout == "front") c.drive.layout = DriveLayout::Front;
  else if (layout == "all") c.drive.layout = DriveLayout::All;
  else if (!layout.empty()) r.Warn("drive.layout '" + layout + "' is not rear, front or all; keeping the default");
  r.Number("drive", "front_share", c.drive.frontShare, 0, 1, kOptional);
  r.Number("drive", "nitro_cof", c.drive.nitroCof, 1, 3, kOptional);

  ReadAxle(r, "front", c.front);
  ReadAxle(r, "rear", c.rear);

  r.Number("tyre", "peak_friction", c.tyre.peakFriction, 0.1f, 2, kOptional);
  r.Number("tyre", "sliding_friction", c.tyre.slidingFriction, 0.3f, 1, kOptional);
  r.Number("tyre", "peak_slip_ratio", c.tyre.peakSlipRatio, 0.02f, 0.4f, kOptional);
  r.Number("tyre", "peak_slip_angle", c.tyre.peakSlipAngle, 1, 25, kOptional);
  r.Number("tyre", "rolling_resistance", c.tyre.rollingResistance, 0, 0.05f, kOptional);

  r.Number("steering", "max_steer_angle", c.steering.maxSteerAngle, 5, 60, kOptional);
  r.Number("steering", "min_assisted_share", c.steering.minAssistedShare, 0, 1, kOptional);

  r.Number("aids", "abs_slip", c.aids.absSlip, 0.03f, 0.5f, kOptional);
  r.Number("aids", "tcs_slip", c.aids.tcsSlip, 0.03f, 0.5f, kOptional);
  r.Number("aids", "esp_yaw_margin", c.aids.espYawMargin, 0, 30, kOptional);
  r.Number("aids", "esp_gain", c.aids.espGain, 0, 2000, kOptional);
  r.Number("aids", "esp_max_brake", c.aids.espMaxBrake, 0, 10000, kOptional);

  r.Number("assist", "yaw_gain", c.assist.yawGain, 0, 20, kOptional);
  r.Number("assist", "lateral_gain", c.assist.lateralGain, 0, 10, kOptional);
  r.Number("assist", "active_slip_angle", c.assist.activeSlipAngle, 0, 30, kOptional);
  // True means that the text was parsed, not that every value was accepted; rejected ones show
  // only in the log.
  return true;
}

}  // namespace

// Suits partial texts such as a few tuned values: keys left out are not reported, while wrong
// types and ranges still are.
bool ParseCarSettings(std::string_view text, CarSettings& c, std::string_view source) {
  return Parse(text, c, source, /*wholeFile=*/false);
}

// On a failed read the settings keep what the caller passed in, so they should hold a usable car
// beforehand.
bool LoadCarSettings(const std::string& path, CarSettings& settings) {
  std::string problem;
  const std::optional<std::string> text = ReadDataFile(path, problem);
  if (!text) {
    Log::ErrorOnce("car file " + path + " " + problem + "; keeping the built-in car", "vehicle");
    return false;
  }
  return Parse(*text, settings, path, /*wholeFile=*/true);
}

}  // namespace tv::vehicle
