/*
 * Turns a GameSaveStruct into a binary object stream and back. Encoding describes the class,
 * writes its values in the same order and puts the car array after the record that refers to it.
 * Decoding reads the whole stream into an object graph, then MapRoot checks names, types and
 * completeness and throws a Refusal at the first mismatch, which DecodeGameSave turns into an
 * error text. The Serialization methods wrap this pair and report failure through shared statics,
 * which the next decoding may change.
 */
#include "persistence/Serialization.h"

#include <array>
#include <string_view>

#include "persistence/nrbf/NrbfReader.h"
#include "persistence/nrbf/NrbfWriter.h"
#include "platform/base/Printable.h"
#include "platform/base/StaticsRegistry.h"

namespace tv {

namespace {

constexpr std::string_view kClassName = "GameSaveStruct";
// Object ids as the formatter hands them out: the root first, then its library,
// then the objects its members refer to.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kCarsId = 3;

// These values index kFieldNames, so both lists must keep the same order. It is also the order in
// which members are written; reading goes by name.
enum Field { Bonus, Record, Nitro, Freeride, Slowmotion, Cars, Selected, Track1, Track2, FieldCount };
constexpr std::array<std::string_view, FieldCount> kFieldNames = {
    "bonusstatus", "lanefarer_record", "nitro", "freeride", "slowmotion", "cars", "selectedcar", "testtrack1", "testtrack2"};

// Yields null for Cars, the one field that is not an integer, so callers must branch on Cars
// before they dereference the result.
int32_t* IntField(GameSaveStruct& r, int f) {
  switch (f) {
    case Bonus: return &r.bonusstatus;
    case Record: return &r.lanefarer_record;
    case Nitro: return &r.nitro;
    case Freeride: return &r.freeride;
    case Slowmotion: return &r.slowmotion;
    case Selected: return &r.selectedcar;
    case Track1: return &r.testtrack1;
    case Track2: return &r.testtrack2;
    default: return nullptr;
  }
}

// Carries the reason out of the nested checks; DecodeGameSave catches it, so it does not reach
// callers of the codec.
struct Refusal {
  std::string message;
};

// Maps the root object of a read stream onto the record; member order may vary.
GameSaveStruct MapRoot(const nrbf::Graph& g) {
  const nrbf::Object& root = g.objects.at(g.rootId);
  const auto* object = std::get_if<nrbf::ClassObject>(&root);
  if (!object) throw Refusal{"the root object is not a class instance"};
  const nrbf::ClassInfo& info = *object->info;
  // A system class is refused even under the right name, since the record's class belongs to a
  // library.
  if (info.name != kClassName || info.system) throw Refusal{"the root object is a '" + Printable(info.name) + "', not a GameSaveStruct"};
  GameSaveStruct r;
  std::array<bool, FieldCount> seen{};
  for (size_t i = 0; i < info.memberNames.size(); ++i) {
    const std::string& name = info.memberNames[i];
    int f = 0;
    while (f < FieldCount && kFieldNames[f] != name) ++f;
    if (f == FieldCount) throw Refusal{"GameSaveStruct has no member '" + Printable(name) + "'"};
    // A second value would silently replace the first.
    if (seen[f]) throw Refusal{"member '" + Printable(name) + "' appears twice"};
    seen[f] = true;
    const nrbf::Value& v = object->members[i];
    if (f != Cars) {
      // Declared types are checked only when the class record carries them; the check of the value
      // itself applies either way.
      if (info.hasTypes && (info.memberTypes[i].binary != nrbf::BinaryType::Primitive ||
                            info.memberTypes[i].primitive != nrbf::PrimitiveType::Int32))
        throw Refusal{"member '" + Printable(name) + "' is not declared as a 32-bit integer"};
      // The bits are zero-extended, so they are narrowed through uint32_t to bring the sign back:
      // 0xFFFFFFFF becomes -1.
      const auto* p = std::get_if<nrbf::Primitive>(&v);
      if (!p || p->type != nrbf::PrimitiveType::Int32) throw Refusal{"member '" + Printable(name) + "' does not hold a 32-bit integer"};
      *IntField(r, f) = static_cast<int32_t>(static_cast<uint32_t>(p->bits));
      continue;
    }
    if (info.hasTypes && (info.memberTypes[i].binary != nrbf::BinaryType::PrimitiveArray ||
                          info.memberTypes[i].primitive != nrbf::PrimitiveType::Int32))
      throw Refusal{"member 'cars' is not declared as an array of 32-bit integers"};
    // A null array is valid: the member counts as seen and r.cars stays unset.
    if (std::holds_alternative<nrbf::Null>(v)) continue;
    const auto* ref = std::get_if<nrbf::Reference>(&v);
    const auto* array = ref ? std::get_if<nrbf::PrimitiveArray>(&g.objects.at(ref->id)) : nullptr;
    if (!array || array->type != nrbf::PrimitiveType::Int32) throw Refusal{"member 'cars' does not hold an array of 32-bit integers"};
    // Tested before the vector is allocated, so the stream's own length cannot ask for more than
    // kMaxCars elements; 4096 pass, 4097 are refused.
    if (array->length > Serialization::kMaxCars)
      throw Refusal{"it carries " + std::to_string(array->length) + " car statuses, far more than a garage has (at most " +
                    std::to_string(Serialization::kMaxCars) + ")"};
    std::vector<int32_t> cars(static_cast<size_t>(array->length));
    for (int32_t k = 0; k < array->length; ++k) cars[static_cast<size_t>(k)] = array->Int32At(k);
    r.cars = std::move(cars);
  }
  // Together with the refusal of unknown and repeated names, this means an accepted record named
  // every field exactly once.
  for (int f = 0; f < FieldCount; ++f)
    if (!seen[f]) throw Refusal{"member '" + std::string(kFieldNames[f]) + "' is missing"};
  return r;
}

}  // namespace

// The member list and the values are built by two loops over the same Field order, because the
// values are written without names and are matched to the list by position.
std::vector<uint8_t> EncodeGameSave(const GameSaveStruct& r) {
  std::vector<nrbf::Member> members;
  for (int f = 0; f < FieldCount; ++f)
    members.emplace_back(std::string(kFieldNames[f]), f == Cars ? nrbf::Int32ArrayMember() : nrbf::Int32Member());
  nrbf::Writer w;
  w.Header(kRootId);
  w.Library(kLibraryId, Serialization::kLibraryName);
  w.ClassWithMembersAndTypes(kRootId, kClassName, members, kLibraryId);
  // IntField takes a non-const reference, hence the copy.
  GameSaveStruct copy = r;
  for (int f = 0; f < FieldCount; ++f) {
    if (f != Cars)
      w.Int32(*IntField(copy, f));
    else if (r.cars)
      w.MemberReference(kCarsId);
    else
      w.ObjectNull();
  }
  // The id must be the one the cars member referred to above. An empty list is still referred to
  // and written as an array; only unset cars are written as a null.
  if (r.cars) w.ArraySingleInt32(kCarsId, *r.cars);
  w.MessageEnd();
  return w.Take();
}

// Each way out either sets record or takes an error text. The size limit comes before parsing, so
// an oversized input costs no graph.
DecodedGameSave DecodeGameSave(std::span<const uint8_t> data) {
  DecodedGameSave out;
  if (data.empty()) {
    out.error = "no data";
    return out;
  }
  if (data.size() > Serialization::kMaxBytes) {
    out.error = std::to_string(data.size()) + " bytes is far more than a record can take";
    return out;
  }
  nrbf::ReadResult read = nrbf::ReadGraph(data);
  if (!read.graph) {
    out.error = read.error;
    return out;
  }
  try {
    // The result goes into out.record only after the check for trailing bytes, so a refusal at any
    // point leaves it empty.
    GameSaveStruct record = MapRoot(*read.graph);
    // A record is the whole stream: anything after the end is damage, not padding.
    if (read.graph->endOffset != data.size())
      throw Refusal{std::to_string(data.size() - read.graph->endOffset) + " bytes follow the end record"};
    out.record = std::move(record);
  } catch (const Refusal& r) {
    out.error = r.message;
  }
  return out;
}

std::vector<uint8_t> Serialization::serialization(const GameSaveStruct& newData) { return EncodeGameSave(newData); }

// A success clears dataIsNull but leaves the text of an earlier failure in error, so error has
// meaning only while dataIsNull is true.
GameSaveStruct Serialization::deserialization(std::span<const uint8_t> data) {
  dataIsNull = false;
  DecodedGameSave d = DecodeGameSave(data);
  if (d.record) return *d.record;
  error = d.error;
  dataIsNull = true;
  return GameSaveStruct{};
}

TV_REGISTER_STATICS(Serialization, [] {
  Serialization::dataIsNull = false;
  Serialization::error.clear();
});

}  // namespace tv
