// The record kinds and type codes of the binary object stream that the cloud
// record travels in, with the object graph the reader builds from a stream.
//
// A stream is a header record, then records until the end record. Class records
// describe a class (name, member names, optionally member types) and carry the
// member values that follow them; arrays and strings are objects of their own;
// a member that holds an object either holds it inline or refers to it by id.
// All integers are little-endian; strings carry a 7-bit variable-length prefix.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tv::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// How a member's type is described in a class record.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// Bytes of one value of a fixed-width primitive; 0 for Char and Decimal (variable)
// and for codes that are not primitive values (Null, String, unknown).
int PrimitiveWidth(PrimitiveType t);
bool IsValuePrimitive(PrimitiveType t);  // a code a value may carry (1..16 without 4)

struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
  int32_t libraryId = 0;                          // Class
};

// A class as one class record described it; later objects may reuse it by id.
struct ClassInfo {
  int32_t metadataId = 0;  // the object id of the record that described it
  std::string name;
  std::vector<std::string> memberNames;
  bool hasTypes = false;
  std::vector<MemberType> memberTypes;  // one per member when hasTypes
  bool system = false;                  // a class of the system library (no library id)
  int32_t libraryId = 0;
};

struct Null {
  int32_t count = 1;  // consecutive nulls (array items; 1 for a member)
};
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  uint64_t bits = 0;  // fixed-width values, zero-extended
  std::string text;   // Char (UTF-8) and Decimal (its text form)
};
struct Reference {
  int32_t id = 0;  // the object with this id; inline objects are stored as one too
};
using Value = std::variant<Null, Primitive, Reference>;

struct ClassObject {
  std::shared_ptr<const ClassInfo> info;
  std::vector<Value> members;  // one per member name, in the record's order
};
struct StringObject {
  std::string value;
};
struct PrimitiveArray {
  PrimitiveType type = PrimitiveType::Int32;
  int32_t length = 0;
  std::vector<uint8_t> raw;        // fixed-width items back to back; Char/Decimal texts back to back
  std::vector<uint32_t> offsets;   // Char/Decimal only: where each item starts in raw
  int32_t Int32At(int32_t i) const;  // for Int32 arrays
};
struct ObjectArray {
  bool strings = false;      // a string array
  int32_t length = 0;
  std::vector<Value> items;  // runs of nulls are one Null with its count
};
using Object = std::variant<ClassObject, StringObject, PrimitiveArray, ObjectArray>;

// Everything one stream held.
struct Graph {
  int32_t rootId = 0;
  std::map<int32_t, std::string> libraries;  // library id -> library name
  std::map<int32_t, Object> objects;         // object id -> object
  size_t endOffset = 0;                      // bytes up to and including the end record
};

}  // namespace tv::nrbf
