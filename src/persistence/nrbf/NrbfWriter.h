// Appends the records of a binary object stream to a byte buffer. The caller
// writes records in stream order; the writer only knows each record's layout.
//
//   nrbf::Writer w;
//   w.Header(1);
//   w.Library(2, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
//   w.ClassWithMembersAndTypes(1, "Point", {{"x", Int32Member()}, {"y", Int32Member()}}, 2);
//   w.Int32(3); w.Int32(4);  // the member values, in member order
//   w.MessageEnd();
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/nrbf/NrbfFormat.h"

namespace tv::nrbf {

using Member = std::pair<std::string, MemberType>;
MemberType Int32Member();
MemberType Int32ArrayMember();

class Writer {
 public:
  void Header(int32_t rootId);
  void Library(int32_t libraryId, std::string_view name);
  void ClassWithMembersAndTypes(int32_t objectId, std::string_view className, const std::vector<Member>& members,
                                int32_t libraryId);
  void ArraySingleInt32(int32_t objectId, std::span<const int32_t> items);
  void MemberReference(int32_t id);
  void ObjectNull();
  void MessageEnd();

  // Raw pieces: an untyped primitive value, a string with its length prefix.
  void Int32(int32_t v);
  void Byte(uint8_t b) { bytes_.push_back(b); }
  void String(std::string_view s);

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  void Record(RecordType t) { Byte(static_cast<uint8_t>(t)); }
  std::vector<uint8_t> bytes_;
};

}  // namespace tv::nrbf
