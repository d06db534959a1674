// The cloud record's byte form: exact bytes, round trips, the layouts another
// writer may choose, and the records the decoder must refuse.
#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <string>
#include <vector>

#include "persistence/Serialization.h"
#include "persistence/nrbf/NrbfWriter.h"
#include "platform/base/StaticsRegistry.h"

namespace tv {
namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& b, std::initializer_list<uint8_t> raw) { b.insert(b.end(), raw); }
void Ascii(Bytes& b, const char* s) {
  for (; *s; ++s) b.push_back(static_cast<uint8_t>(*s));
}

GameSaveStruct SmallRecord() {
  GameSaveStruct r;
  r.lanefarer_record = 1200;
  r.nitro = 1;
  r.slowmotion = 1;
  r.cars = std::vector<int32_t>{1, 0, 1};
  r.selectedcar = 2;
  return r;
}

TEST(SaveRecordCodec, SmallRecordHasTheExactBytesOfTheFormat) {
  Bytes want;
  // Header: record 0, root id 1, header id -1, version 1.0.
  Append(want, {0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  // Library: record 12, id 2, a 70-byte name.
  Append(want, {0x0c, 0x02, 0x00, 0x00, 0x00, 0x46});
  Ascii(want, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  // Class with member names and types: record 5, object id 1, name, nine members.
  Append(want, {0x05, 0x01, 0x00, 0x00, 0x00, 0x0e});
  Ascii(want, "GameSaveStruct");
  Append(want, {0x09, 0x00, 0x00, 0x00});
  Append(want, {0x0b}), Ascii(want, "bonusstatus");
  Append(want, {0x10}), Ascii(want, "lanefarer_record");
  Append(want, {0x05}), Ascii(want, "nitro");
  Append(want, {0x08}), Ascii(want, "freeride");
  Append(want, {0x0a}), Ascii(want, "slowmotion");
  Append(want, {0x04}), Ascii(want, "cars");
  Append(want, {0x0b}), Ascii(want, "selectedcar");
  Append(want, {0x0a}), Ascii(want, "testtrack1");
  Append(want, {0x0a}), Ascii(want, "testtrack2");
  //   member kinds: five primitives, a primitive array, three primitives;
  Append(want, {0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00});
  //   each one's primitive type is Int32 (8); then the library id 2.
  Append(want, {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x02, 0x00, 0x00, 0x00});
  // Member values: 0, 1200, 1, 0, 1, a reference (record 9) to object 3, 2, 0, 0.
  Append(want, {0x00, 0x00, 0x00, 0x00, 0xb0, 0x04, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                0x01, 0x00, 0x00, 0x00, 0x09, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                0x00, 0x00, 0x00, 0x00, 0x00});
  // The cars: record 15 (single primitive array), id 3, length 3, Int32, 1 0 1.
  Append(want, {0x0f, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x08, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                0x00, 0x00, 0x01, 0x00, 0x00, 0x00});
  // End: record 11.
  Append(want, {0x0b});

  EXPECT_EQ(Serialization().serialization(SmallRecord()), want);
  const DecodedGameSave back = DecodeGameSave(want);
  ASSERT_TRUE(back.record) << back.error;
  EXPECT_EQ(*back.record, SmallRecord());
}

TEST(SaveRecordCodec, NoCarsIsANullMarkerAndNoArray) {
  GameSaveStruct r = SmallRecord();
  r.cars.reset();
  const Bytes b = EncodeGameSave(r);
  const Bytes withCars = EncodeGameSave(SmallRecord());
  // Same up to the cars member; there one byte (record 10) replaces the reference
  // and the array record is gone.
  const size_t carsAt = withCars.size() - 1 - 22 - 17;
  EXPECT_EQ(b[carsAt], 0x0a);
  EXPECT_EQ(b.size(), withCars.size() - 4 - 22);
}

TEST(SaveRecordCodec, RecordsSurviveARoundTrip) {
  std::vector<int32_t> thousand(1000);
  std::iota(thousand.begin(), thousand.end(), -500);
  const std::optional<std::vector<int32_t>> carsCases[] = {
      std::nullopt, std::vector<int32_t>{}, std::vector<int32_t>{1}, std::vector<int32_t>{1, 0, 0, 1, 1, 0}, thousand};
  for (const auto& cars : carsCases) {
    GameSaveStruct r;
    r.bonusstatus = INT32_MIN;
    r.lanefarer_record = INT32_MAX;
    r.nitro = -1;
    r.freeride = 1;
    r.slowmotion = 0;
    r.cars = cars;
    r.selectedcar = 5;
    r.testtrack1 = 7;
    r.testtrack2 = -7;
    Serialization::dataIsNull = true;
    const GameSaveStruct back = Serialization().deserialization(Serialization().serialization(r));
    EXPECT_FALSE(Serialization::dataIsNull) << Serialization::error;
    EXPECT_EQ(back, r) << "cars: " << (cars ? std::to_string(cars->size()) : "none");
  }
}

// A stream of GameSaveStruct with the members in the given order; `value` writes
// each member's value.
Bytes StreamWith(const std::vector<std::string>& names, bool typed,
                 const std::function<void(nrbf::Writer&, const std::string&)>& value,
                 const std::function<void(nrbf::Writer&)>& after = {}) {
  nrbf::Writer w;
  w.Header(1);
  w.Library(2, "Assembly-CSharp");
  if (typed) {
    std::vector<nrbf::Member> m;
    for (const std::string& n : names) m.emplace_back(n, n == "cars" ? nrbf::Int32ArrayMember() : nrbf::Int32Member());
    w.ClassWithMembersAndTypes(1, "GameSaveStruct", m, 2);
  } else {
    w.Byte(static_cast<uint8_t>(nrbf::RecordType::ClassWithMembers));
    w.Int32(1);
    w.String("GameSaveStruct");
    w.Int32(static_cast<int32_t>(names.size()));
    for (const std::string& n : names) w.String(n);
    w.Int32(2);
  }
  for (const std::string& n : names) value(w, n);
  if (after) after(w);
  w.MessageEnd();
  return w.Take();
}

const std::vector<std::string> kShuffled = {"cars", "testtrack2", "selectedcar", "nitro", "bonusstatus",
                                            "lanefarer_record", "freeride", "testtrack1", "slowmotion"};

TEST(SaveRecordCodec, OtherLayoutsOfTheSameRecordAreRead) {
  // Members in another order, the array after the class.
  Bytes shuffled = StreamWith(kShuffled, true, [](nrbf::Writer& w, const std::string& n) {
    if (n == "cars")
      w.MemberReference(3);
    else
      w.Int32(n == "lanefarer_record" ? 77 : n == "testtrack2" ? 9 : 0);
  }, [](nrbf::Writer& w) { w.ArraySingleInt32(3, std::vector<int32_t>{1, 1}); });
  // No member types: every value is a record of its own (typed primitive), and the
  // array stands inline where the member is.
  Bytes untyped = StreamWith(kShuffled, false, [](nrbf::Writer& w, const std::string& n) {
    if (n == "cars") {
      w.ArraySingleInt32(3, std::vector<int32_t>{1, 1});
      return;
    }
    w.Byte(static_cast<uint8_t>(nrbf::RecordType::MemberPrimitiveTyped));
    w.Byte(static_cast<uint8_t>(nrbf::PrimitiveType::Int32));
    w.Int32(n == "lanefarer_record" ? 77 : n == "testtrack2" ? 9 : 0);
  });
  for (const Bytes* b : {&shuffled, &untyped}) {
    const DecodedGameSave d = DecodeGameSave(*b);
    ASSERT_TRUE(d.record) << d.error;
    EXPECT_EQ(d.record->lanefarer_record, 77);
    EXPECT_EQ(d.record->testtrack2, 9);
    EXPECT_EQ(d.record->cars, (std::vector<int32_t>{1, 1}));
  }
}

TEST(SaveRecordCodec, RecordsOfAnotherShapeAreRefusedWithAMessage) {
  auto ints = [](nrbf::Writer& w, const std::string& n) {
    if (n == "cars")
      w.ObjectNull();
    else
      w.Int32(1);
  };
  std::vector<std::string> unknown = kShuffled;
  unknown.push_back("coins");
  // A name that would set the terminal's title and clear its screen if echoed raw.
  std::vector<std::string> escapes = kShuffled;
  escapes.push_back("\x1b]0;owned\x07\x1b[2J");
  std::vector<std::string> missing(kShuffled.begin(), kShuffled.end() - 1);
  std::vector<std::string> twice = kShuffled;
  twice.back() = "nitro";
  Bytes trailing = EncodeGameSave(SmallRecord());
  trailing.push_back(0x0b);
  // cars declared as an int array but holding a string object.
  Bytes stringCars = StreamWith(kShuffled, true, [](nrbf::Writer& w, const std::string& n) {
    if (n != "cars") return w.Int32(0);
    w.Byte(static_cast<uint8_t>(nrbf::RecordType::BinaryObjectString));
    w.Int32(3);
    w.String("1,0,1");
  });
  // An int member sent untyped as a 64-bit value.
  Bytes longInt = StreamWith(kShuffled, false, [](nrbf::Writer& w, const std::string& n) {
    if (n == "cars") return w.ObjectNull();
    w.Byte(static_cast<uint8_t>(nrbf::RecordType::MemberPrimitiveTyped));
    w.Byte(static_cast<uint8_t>(nrbf::PrimitiveType::Int64));
    w.Int32(1);
    w.Int32(0);
  });
  Bytes otherClass = EncodeGameSave(SmallRecord());
  otherClass[17 + 6 + 70 + 6] = 'g';  // "gameSaveStruct"
  struct Case {
    const char* what;
    Bytes bytes;
    const char* fragment;
  } cases[] = {
      {"empty", {}, "no data"},
      {"unknown member", StreamWith(unknown, true, ints), "no member 'coins'"},
      {"member with escapes", StreamWith(escapes, true, ints), "no member '\\x1b]0;owned\\x07\\x1b[2J'"},
      {"missing member", StreamWith(missing, true, ints), "'slowmotion' is missing"},
      {"member twice", StreamWith(twice, true, ints), "'nitro' appears twice"},
      {"trailing byte", trailing, "1 bytes follow the end record"},
      {"cars as a string", stringCars, "'cars' does not hold an array"},
      {"64-bit member", longInt, "does not hold a 32-bit integer"},
      {"other class", otherClass, "'gameSaveStruct', not a GameSaveStruct"},
  };
  for (const Case& c : cases) {
    Serialization::error.clear();
    const GameSaveStruct r = Serialization().deserialization(c.bytes);
    EXPECT_TRUE(Serialization::dataIsNull) << c.what;
    EXPECT_NE(Serialization::error.find(c.fragment), std::string::npos) << c.what << ": " << Serialization::error;
    EXPECT_EQ(r, GameSaveStruct{}) << c.what;
  }
}

TEST(SaveRecordCodec, ASuccessfulDecodingClearsTheFlagAndKeepsTheLastError) {
  StaticsRegistry::ResetAll();
  Serialization().deserialization({});
  ASSERT_TRUE(Serialization::dataIsNull);
  Serialization().deserialization(EncodeGameSave(SmallRecord()));
  EXPECT_FALSE(Serialization::dataIsNull);
  EXPECT_EQ(Serialization::error, "no data");
}

}  // namespace
}  // namespace tv
