/*
 * Serialises records by appending bytes to one growing buffer. Each record method writes its type
 * byte and then its fields through Int32, Byte and String, so a record's layout is the order of
 * those calls. Ids and record order are not checked here; after a class record the caller appends
 * the member values itself.
 */
#include "persistence/nrbf/NrbfWriter.h"

namespace tv::nrbf {

MemberType Int32Member() { return {BinaryType::Primitive, PrimitiveType::Int32, {}, 0}; }
MemberType Int32ArrayMember() { return {BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, 0}; }

void Writer::Int32(int32_t v) {
  // Shifting an unsigned copy gives low byte first on any host: 1 becomes 01 00 00 00 and -1
  // becomes FF FF FF FF.
  const auto u = static_cast<uint32_t>(v);
  for (int b = 0; b < 4; ++b) bytes_.push_back(static_cast<uint8_t>(u >> (8 * b)));
}

void Writer::String(std::string_view s) {
  // Seven bits of the length per byte, low bits first; the top bit says more follow.
  auto n = static_cast<uint32_t>(s.size());
  // A length of 300 gives AC 02: the low seven bits 2C with the top bit set, then the remaining 2.
  // Testing at the end lets an empty string still write its one zero byte.
  do {
    uint8_t b = n & 0x7f;
    n >>= 7;
    if (n) b |= 0x80;
    bytes_.push_back(b);
  } while (n);
  bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void Writer::Header(int32_t rootId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);  // header id
  Int32(1);   // major version
  Int32(0);   // minor version
}

void Writer::Library(int32_t libraryId, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(libraryId);
  String(name);
}

void Writer::ClassWithMembersAndTypes(int32_t objectId, std::string_view className, const std::vector<Member>& members,
                                      int32_t libraryId) {
  Record(RecordType::ClassWithMembersAndTypes);
  Int32(objectId);
  String(className);
  Int32(static_cast<int32_t>(members.size()));
  // Names, type bytes and extra type details are three separate runs, not one group per member, so
  // the list is walked three times in the same order.
  for (const Member& m : members) String(m.first);
  for (const Member& m : members) Byte(static_cast<uint8_t>(m.second.binary));
  for (const Member& m : members) {
    switch (m.second.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        Byte(static_cast<uint8_t>(m.second.primitive));
        break;
      case BinaryType::SystemClass:
        String(m.second.className);
        break;
      case BinaryType::Class:
        String(m.second.className);
        Int32(m.second.libraryId);
        break;
      default:
        break;
    }
  }
  Int32(libraryId);
}

void Writer::ArraySingleInt32(int32_t objectId, std::span<const int32_t> items) {
  Record(RecordType::ArraySinglePrimitive);
  Int32(objectId);
  Int32(static_cast<int32_t>(items.size()));
  Byte(static_cast<uint8_t>(PrimitiveType::Int32));
  for (int32_t v : items) Int32(v);
}

void Writer::MemberReference(int32_t id) {
  Record(RecordType::MemberReference);
  Int32(id);
}

void Writer::ObjectNull() { Record(RecordType::ObjectNull); }

void Writer::MessageEnd() { Record(RecordType::MessageEnd); }

}  // namespace tv::nrbf
