/*
 * Vector lists are turned into prefixed base64 text and back. Saving checks and encodes one vector
 * at a time and writes to the store only after the last one succeeds; loading checks type, prefix
 * and length before decoding fixed 16-character groups. Both directions assemble bytes by
 * shifting, so the text does not depend on the machine's byte order.
 */
#include "platform/prefs/Vector3Array.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/base/Log.h"

namespace tv {

namespace {

constexpr std::string_view kPrefix = "vec3v1:";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// 12 bytes a vector is exactly 16 base64 characters, so there is never padding.
constexpr size_t kCharsPerVector = 16;

// Inverse of kAlphabet: the offsets 26, 52, 62 and 63 must match the positions there. The result
// is 0..63, or -1 for any other character, including '='.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Three bytes become four characters, highest six bits first. For 1.0f the first three bytes are
// 00 00 80, which split into 0, 0, 2, 0 and give "AACA".
void AppendBase64(std::string& out, const uint8_t (&bytes)[12]) {
  for (int i = 0; i < 12; i += 3) {
    const uint32_t triple = uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(triple >> shift) & 63]);
  }
}

// The caller must pass at least 16 characters, since the indexing here is not checked. On failure
// v is left as it was, because it is assigned only after all three components pass.
bool DecodeVector(std::string_view chars, Vector3& v) {
  uint8_t bytes[12];
  for (int i = 0; i < 4; ++i) {
    uint32_t triple = 0;
    for (int j = 0; j < 4; ++j) {
      const int sextet = Sextet(chars[i * 4 + j]);
      if (sextet < 0) return false;
      triple = triple << 6 | static_cast<uint32_t>(sextet);
    }
    bytes[i * 3] = static_cast<uint8_t>(triple >> 16);
    bytes[i * 3 + 1] = static_cast<uint8_t>(triple >> 8);
    bytes[i * 3 + 2] = static_cast<uint8_t>(triple);
  }
  float c[3];
  for (int k = 0; k < 3; ++k) {
    const uint32_t bits = uint32_t{bytes[k * 4]} | uint32_t{bytes[k * 4 + 1]} << 8 | uint32_t{bytes[k * 4 + 2]} << 16 |
                          uint32_t{bytes[k * 4 + 3]} << 24;
    c[k] = std::bit_cast<float>(bits);
    if (!std::isfinite(c[k])) return false;
  }
  v = {c[0], c[1], c[2]};
  return true;
}

std::vector<Vector3> Malformed(const std::string& key, std::string_view why) {
  Log::Warning("settings: '" + key + "' is not a readable vector list (" + std::string(why) + "); using an empty one",
               "settings");
  return {};
}

}  // namespace

bool SetVector3Array(SettingsStore& store, const std::string& key, const std::vector<Vector3>& values) {
  std::string text(kPrefix);
  text.reserve(kPrefix.size() + values.size() * kCharsPerVector);
  for (size_t i = 0; i < values.size(); ++i) {
    const Vector3& v = values[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      Log::Warning("settings: not saving '" + key + "': vector " + std::to_string(i) + " is not finite", "settings");
      return false;
    }
    uint8_t bytes[12];
    const float c[3] = {v.x, v.y, v.z};
    for (int k = 0; k < 3; ++k) {
      const uint32_t bits = std::bit_cast<uint32_t>(c[k]);
      for (int b = 0; b < 4; ++b) bytes[k * 4 + b] = static_cast<uint8_t>(bits >> (8 * b));
    }
    AppendBase64(text, bytes);
  }
  store.SetString(key, std::move(text));
  return true;
}

std::vector<Vector3> GetVector3Array(const SettingsStore& store, const std::string& key) {
  const std::optional<SettingsStore::Value> value = store.Find(key);
  if (!value) return {};
  const std::string* text = std::get_if<std::string>(&*value);
  if (!text) return Malformed(key, "it is not a string");
  const std::string_view view(*text);
  // The prefix is tested before the length, so text in another format is reported as such and not
  // as truncated.
  if (!view.starts_with(kPrefix)) return Malformed(key, "unknown format");
  const std::string_view payload = view.substr(kPrefix.size());
  // This also keeps each substr below a full group: 40 characters leave a remainder of 8 and are
  // refused. A bare prefix passes and gives an empty list without a warning, which is what saving
  // an empty list produces.
  if (payload.size() % kCharsPerVector != 0) return Malformed(key, "its length is cut short");

  std::vector<Vector3> out(payload.size() / kCharsPerVector);
  // One bad group discards the whole list, including the vectors already decoded.
  for (size_t i = 0; i < out.size(); ++i)
    if (!DecodeVector(payload.substr(i * kCharsPerVector, kCharsPerVector), out[i]))
      return Malformed(key, "vector " + std::to_string(i) + " is damaged");
  return out;
}

}  // namespace tv
