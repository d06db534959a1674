// The general stream reader: real streams of other classes, and damaged or
// hostile input, which must end in a message and never in a crash or a huge
// allocation (the sanitizer build watches both).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/Serialization.h"
#include "persistence/nrbf/NrbfReader.h"
#include "persistence/nrbf/NrbfWriter.h"

namespace tv::nrbf {
namespace {

using Bytes = std::vector<uint8_t>;

// Reads bytes written as hex words separated by white space. A missing file is reported with
// EXPECT, since ASSERT cannot be used in a function that returns a value; the caller then gets an
// empty vector and its size check fails.
Bytes ReadHexFile(const std::string& name) {
  std::ifstream in(std::string(PERSISTENCE_TEST_DIR) + "/nrbf-public/" + name);
  EXPECT_TRUE(in) << name;
  Bytes out;
  std::string word;
  while (in >> word) out.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
  return out;
}

// The valid starting point for the truncation and bit-flip tests. The filled cars list makes the
// stream hold an array record besides the class record.
GameSaveStruct SixCars() {
  GameSaveStruct r;
  r.lanefarer_record = 4321;
  r.nitro = 1;
  r.cars = std::vector<int32_t>{1, 0, 0, 1, 0, 1};
  r.selectedcar = 3;
  return r;
}

TEST(NrbfReader, ReadsTheFourPublicStreamsAndTheRecordDecoderRefusesThem) {
  struct Case {
    const char* file;
    size_t size;
    // The position just past the end record. It may lie before the end of the file: the first
    // stream ends at 0x379, which is 889 of 1264 bytes, and ReadGraph accepts the rest, whereas
    // the record decoder refuses trailing bytes.
    size_t endOffset;
    const char* rootClass;  // empty: the root is not a class
  } cases[] = {
      {"tvarney_primitive_arrays.hex", 1264, 0x379, "TestData.PrimitiveArrays"},
      {"tvarney_empty_string.hex", 159, 158, "TestData.Entity"},
      {"tvarney_string_array.hex", 90, 90, ""},
      {"dotnet_runtime_eqcomparer_uint32enum.hex", 254, 254, "System.Collections.Generic.ObjectEqualityComparer`1"},
  };
  for (const Case& c : cases) {
    const Bytes b = ReadHexFile(c.file);
    ASSERT_EQ(b.size(), c.size) << c.file;
    const ReadResult r = ReadGraph(b);
    ASSERT_TRUE(r.graph) << c.file << ": " << r.error;
    EXPECT_EQ(r.graph->endOffset, c.endOffset) << c.file;
    const Object& root = r.graph->objects.at(r.graph->rootId);
    if (*c.rootClass) {
      ASSERT_TRUE(std::holds_alternative<ClassObject>(root)) << c.file;
      // Compares only the start of the name, because a generic class's name can go on with its
      // type arguments after the `1.
      EXPECT_EQ(std::get<ClassObject>(root).info->name.rfind(c.rootClass, 0), 0u) << c.file;
    } else {
      ASSERT_TRUE(std::holds_alternative<ObjectArray>(root)) << c.file;
      const ObjectArray& a = std::get<ObjectArray>(root);
      EXPECT_TRUE(a.strings);
      EXPECT_EQ(a.length, 9);
    }
    // The error is static and outlives a call, so without this the message from the previous file
    // could satisfy the check below.
    Serialization::error.clear();
    Serialization().deserialization(b);
    EXPECT_TRUE(Serialization::dataIsNull) << c.file;
    EXPECT_FALSE(Serialization::error.empty()) << c.file;
  }
  // What the first stream holds: the int array member is object 8 with 0..4.
  const ReadResult arrays = ReadGraph(ReadHexFile("tvarney_primitive_arrays.hex"));
  const auto& ints = std::get<PrimitiveArray>(arrays.graph->objects.at(8));
  ASSERT_EQ(ints.length, 5);
  EXPECT_EQ(ints.Int32At(4), 4);
  EXPECT_EQ(arrays.graph->libraries.at(2).rfind("Program, Version=0.0.0.0", 0), 0u);
}

// Cuts run from the empty input up to all but the last byte. The last cut loses only the end
// record, so a complete set of values is not enough for a record to be accepted.
TEST(NrbfReader, EveryTruncationOfAValidStreamFailsWithAMessage) {
  const Bytes whole = EncodeGameSave(SixCars());
  for (size_t n = 0; n < whole.size(); ++n) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    const DecodedGameSave d = DecodeGameSave(cut);
    EXPECT_FALSE(d.record) << "cut at " << n;
    EXPECT_FALSE(d.error.empty()) << "cut at " << n;
  }
}

TEST(NrbfReader, BitFlipsNeverCrashAndFailuresSayWhy) {
  const Bytes whole = EncodeGameSave(SixCars());
  int refused = 0, read = 0;
  for (size_t i = 0; i < whole.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      Bytes b = whole;
      // Flips exactly one bit of a fresh copy, so damage never adds up from one round to the next.
      b[i] ^= static_cast<uint8_t>(1u << bit);
      const DecodedGameSave d = DecodeGameSave(b);
      if (d.record) {
        ++read;
        // Whatever decodes is a record the encoder can write again.
        EXPECT_TRUE(DecodeGameSave(EncodeGameSave(*d.record)).record);
      } else {
        ++refused;
        EXPECT_FALSE(d.error.empty()) << "byte " << i << " bit " << bit;
      }
    }
  }
  // Flips in the values decode to other values; flips in the structure are refused.
  EXPECT_GT(read, 0);
  // Together with the check above, this proves that both branches of the loop really ran.
  EXPECT_GT(refused, 0);
}

// A stream: the header (root 1), then `body`, then the end record.
Bytes Stream(const std::function<void(Writer&)>& body) {
  Writer w;
  // The header promises object 1 as the root, so a body has to define id 1 unless a missing root
  // is what it tests.
  w.Header(1);
  body(w);
  w.MessageEnd();
  return w.Take();
}

// Each stream must fail for its own reason: the fragment check keeps a case from passing because
// some other fault was found first.
TEST(NrbfReader, HostileStreamsEndInAMessage) {
  // Writes a class record only as far as its member count. No names follow, so the count has to be
  // judged against the bytes left before anything is allocated for it.
  auto classHead = [](Writer& w, int32_t id, int32_t members) {
    w.Byte(static_cast<uint8_t>(RecordType::SystemClassWithMembers));
    w.Int32(id);
    w.String("C");
    w.Int32(members);
  };
  // Object arrays, each the single item of the one before, deeper than allowed.
  Bytes deep = Stream([](Writer& w) {
    // Ids start at 1, so the outermost array is the root. Each array has length 1 and its item is
    // the next array, which goes five levels past the limit.
    for (int i = 0; i < kMaxNesting + 5; ++i) {
      w.Byte(static_cast<uint8_t>(RecordType::ArraySingleObject));
      w.Int32(i + 1);
      w.Int32(1);
    }
    w.ObjectNull();
  });
  struct Case {
    const char* what;
    Bytes bytes;
    const char* fragment;
  } cases[] = {
      {"not a stream", {0x42, 0x00}, "not a binary object stream"},
      {"version 2", [] { Bytes b = Stream([](Writer&) {}); b[9] = 2; return b; }(), "format version 2.0"},
      {"huge member count", Stream([&](Writer& w) { classHead(w, 1, 0x7fffffff); }), "member count 2147483647 needs more"},
      {"negative member count", Stream([&](Writer& w) { classHead(w, 1, -3); }), "is negative"},
      {"huge string", Stream([](Writer& w) {
         w.Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
         w.Int32(1);
         // A string length comes in groups of seven bits, lowest first, with the top bit meaning
         // that more follow. These five bytes give 2147483647, the largest 32-bit signed value, so
         // the length itself is valid and only the missing text is at fault.
         for (uint8_t b : {0xff, 0xff, 0xff, 0xff, 0x07}) w.Byte(b);
       }), "the stream ends inside a string"},
      {"six-byte length", Stream([](Writer& w) {
         w.Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
         w.Int32(1);
         // The fifth byte still announces another one, which a 32-bit length cannot have.
         for (uint8_t b : {0xff, 0xff, 0xff, 0xff, 0xff, 0x01}) w.Byte(b);
       }), "out of range"},
      {"huge int array", Stream([](Writer& w) {
         w.Byte(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
         w.Int32(1);
         // 0x40000000 items of 4 bytes make 2 to the power of 32 bytes, a product that would wrap
         // to 0 in 32 bits and slip past a size check done there.
         w.Int32(0x40000000);
         w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
       }), "needs more than"},
      {"huge null run", Stream([](Writer& w) {
         w.Byte(static_cast<uint8_t>(RecordType::ArraySingleObject));
         w.Int32(1);
         w.Int32(4);
         w.Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
         // The run must be compared with the four places left in the array before any nulls are
         // stored.
         w.Int32(0x7fffffff);
       }), "runs past the end of an array of 4"},
      {"duplicate id", Stream([](Writer& w) {
         for (int i = 0; i < 2; ++i) {
           w.Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
           w.Int32(1);
           w.String("x");
         }
       }), "object id 1 is used twice"},
      {"dangling reference", Stream([](Writer& w) {
         w.Byte(static_cast<uint8_t>(RecordType::ArraySingleObject));
         w.Int32(1);
         w.Int32(1);
         // References may point forward, so this one can be judged only after the whole stream has
         // been read.
         w.MemberReference(9);
       }), "refers to object 9, which the stream never defines"},
      {"no root", Stream([](Writer& w) {
         w.Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
         // A sound string object, but its id is 2 while the header names 1 as the root.
         w.Int32(2);
         w.String("x");
       }), "root object 1 is not in the stream"},
      {"unknown metadata", Stream([](Writer& w) {
         w.Byte(static_cast<uint8_t>(RecordType::ClassWithId));
         w.Int32(1);
         // The first number is the new object's id, the second the id of the object whose class
         // description it borrows.
         w.Int32(5);
       }), "no earlier class record describes"},
      {"undeclared library", Stream([](Writer& w) {
         w.ClassWithMembersAndTypes(1, "C", {}, 7);
       }), "names library 7, which no earlier record declares"},
      {"reference at the top", Stream([](Writer& w) { w.MemberReference(1); }), "cannot stand at the top level"},
      {"deep nesting", deep, "nest deeper than"},
      {"end missing", [] { Bytes b = Stream([](Writer&) {}); b.pop_back(); return b; }(), "the stream ends inside a record type"},
  };
  for (const Case& c : cases) {
    const ReadResult r = ReadGraph(c.bytes);
    EXPECT_FALSE(r.graph) << c.what;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST(NrbfReader, LaterObjectsMayReuseAClassAndNullRunsFillMembers) {
  // An object array of two instances of one class: the first describes it, the
  // second reuses its metadata; a run of two nulls covers both members of the second.
  const Bytes b = Stream([](Writer& w) {
    w.Byte(static_cast<uint8_t>(RecordType::ArraySingleObject));
    w.Int32(1);
    // The three items are object 3, object 5 and the closing null. The library record in between
    // declares a name and takes up no place in the array.
    w.Int32(3);
    w.Library(2, "Lib");
    w.Byte(static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes));
    w.Int32(3);
    w.String("Pair");
    w.Int32(2);
    w.String("a");
    w.String("b");
    w.Byte(static_cast<uint8_t>(BinaryType::Primitive));
    w.Byte(static_cast<uint8_t>(BinaryType::String));
    // Extra type information follows only for the members that need it: Int16 for a, nothing for
    // the string b.
    w.Byte(static_cast<uint8_t>(PrimitiveType::Int16));
    w.Int32(2);
    // Values are stored low byte first, so these two bytes read as 0x1234.
    w.Byte(0x34), w.Byte(0x12);
    w.Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
    w.Int32(4);
    w.String("hi");
    w.Byte(static_cast<uint8_t>(RecordType::ClassWithId));
    w.Int32(5);
    // Metadata is looked up by object id: 3 is the first Pair, which carried the full description.
    w.Int32(3);
    w.Byte(0x01), w.Byte(0x00);
    w.Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
    // This record type keeps its count in one byte. The run of one fills b, as a has already been
    // given the value 1.
    w.Byte(1);
    w.ObjectNull();
  });
  const ReadResult r = ReadGraph(b);
  ASSERT_TRUE(r.graph) << r.error;
  const auto& second = std::get<ClassObject>(r.graph->objects.at(5));
  EXPECT_EQ(second.info->name, "Pair");
  EXPECT_EQ(std::get<Primitive>(second.members[0]).bits, 1u);
  EXPECT_TRUE(std::holds_alternative<Null>(second.members[1]));
  const auto& first = std::get<ClassObject>(r.graph->objects.at(3));
  EXPECT_EQ(std::get<Primitive>(first.members[0]).bits, 0x1234u);
  // A string written in place still becomes an object of its own, here id 4, and the member holds
  // a reference to it.
  EXPECT_EQ(std::get<StringObject>(r.graph->objects.at(std::get<Reference>(first.members[1]).id)).value, "hi");
}

}  // namespace
}  // namespace tv::nrbf

namespace tv::nrbf {
namespace {

// The fuzzer's seeds, replayed: the records decode, the other streams are read
// but refused as records.
TEST(NrbfReader, TheFuzzSeedsReplay) {
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SAVE_RECORD_SEEDS_DIR)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(ReadGraph(b).graph) << name;
    const DecodedGameSave d = DecodeGameSave(b);
    // The file name decides what is expected: a seed must decode as a record exactly when its name
    // starts with "record-", so a new seed has to be named accordingly.
    EXPECT_EQ(d.record.has_value(), name.rfind("record-", 0) == 0) << name << ": " << d.error;
    ++seeds;
  }
  // Without a minimum, an empty seed directory would let the test pass with nothing checked.
  EXPECT_GE(seeds, 8);
}

}  // namespace
}  // namespace tv::nrbf
