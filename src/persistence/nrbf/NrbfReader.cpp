/*
 * Parses a little-endian binary object stream in a single forward pass and builds a Graph of
 * libraries and objects keyed by id. Run reads the header, then dispatches on one record-type byte
 * at a time. ReadObject and ReadValueRecord call each other, so an object written inline inside
 * another is stored in the graph under its own id and its parent holds just a Reference to it.
 * Class layouts are kept in metadata_ so that later records can reuse them. References are checked
 * once the end record is reached, since they may point forward. A rule broken along the way throws
 * ParseError, which ReadGraph turns into an error text.
 */
#include "persistence/nrbf/NrbfReader.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/base/Printable.h"

namespace tv::nrbf {

// Size in bytes of a value with a fixed width, or 0 where there is none. Zero covers two cases:
// Char and Decimal, whose size depends on their content, and codes that carry no value at all.
// IsValuePrimitive tells them apart.
int PrimitiveWidth(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 0;
  }
}

bool IsValuePrimitive(PrimitiveType t) {
  return PrimitiveWidth(t) > 0 || t == PrimitiveType::Char || t == PrimitiveType::Decimal;
}

// Assembles item i from four little-endian bytes, so the result does not depend on the host's byte
// order: FE FF FF FF gives 0xFFFFFFFE, which is -2. It expects an array with four-byte items and i
// from 0 to length - 1; neither is checked here.
int32_t PrimitiveArray::Int32At(int32_t i) const {
  uint32_t u = 0;
  for (int b = 0; b < 4; ++b) u |= static_cast<uint32_t>(raw[static_cast<size_t>(i) * 4 + b]) << (8 * b);
  return static_cast<int32_t>(u);
}

namespace {

// Private to this file, so the catch in ReadGraph sees just the failures raised through Fail.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A parser serves one stream: pos_ moves forward only, and Run moves the graph out at the end, so
// Run must not be called a second time.
class Parser {
 public:
  explicit Parser(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  Graph Run() {
    ReadHeader();
    for (;;) {
      const size_t at = pos_;
      const uint8_t t = U8("a record type");
      switch (static_cast<RecordType>(t)) {
        case RecordType::MessageEnd:
          // Taken after the type byte was consumed, so endOffset is the position just past the end
          // record.
          graph_.endOffset = pos_;
          CheckReferences();
          return std::move(graph_);
        case RecordType::BinaryLibrary:
          ReadLibrary();
          break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
        case RecordType::BinaryArray:
          // `at` is the offset of the type byte, already consumed by U8; errors about the record
          // as a whole point there.
          ReadObject(static_cast<RecordType>(t), at);
          break;
        default:
          Fail(at, "record type " + std::to_string(t) + " cannot stand at the top level of a stream");
      }
    }
  }

 private:
  [[noreturn]] static void Fail(size_t offset, const std::string& what) {
    throw ParseError("offset " + std::to_string(offset) + ": " + what);
  }
  // Relies on pos_ <= bytes_.size(), which holds because each advance of pos_ follows a Need for
  // the same number of bytes. Otherwise this unsigned subtraction would wrap to a huge value.
  size_t Left() const { return bytes_.size() - pos_; }
  void Need(size_t n, const char* what) const {
    // Compares n with what is left instead of adding it to pos_, so a huge n cannot overflow the
    // sum and slip through.
    if (n > Left())
      Fail(pos_, std::string("the stream ends inside ") + what + " (" + std::to_string(n) + " bytes needed, " +
                     std::to_string(Left()) + " left)");
  }
  uint8_t U8(const char* what) {
    Need(1, what);
    return bytes_[pos_++];
  }
  // Reads `width` bytes, least significant first: 2C 01 00 00 gives 0x12C, or 300. The width may
  // be at most 8, as the result is a uint64_t.
  uint64_t Fixed(int width, const char* what) {
    Need(static_cast<size_t>(width), what);
    uint64_t v = 0;
    for (int b = 0; b < width; ++b) v |= static_cast<uint64_t>(bytes_[pos_ + b]) << (8 * b);
    pos_ += static_cast<size_t>(width);
    return v;
  }
  int32_t I32(const char* what) { return static_cast<int32_t>(static_cast<uint32_t>(Fixed(4, what))); }
  // A count that some bytes per item must follow: never more than the bytes left.
  int32_t Count(const char* what, size_t bytesPerItem) {
    // Remembered before the read, so the message points at the count itself and not at the bytes
    // after it.
    const size_t at = pos_;
    const int32_t n = I32(what);
    if (n < 0) Fail(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
    // Multiplied in 64 bits, so a large count cannot wrap around. With bytesPerItem 1 and 20 bytes
    // left, a count of 21 is refused before a caller reserves room for it.
    if (bytesPerItem > 0 && static_cast<uint64_t>(n) * bytesPerItem > Left())
      Fail(at, std::string(what) + " " + std::to_string(n) + " needs more than the " + std::to_string(Left()) +
                   " bytes left");
    return n;
  }
  // A string with a 7-bit variable-length prefix of at most five bytes.
  std::string Lps(const char* what) {
    const size_t at = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      const uint8_t b = U8(what);
      // Four bytes supply 28 bits, so the fifth may add three more: the largest length is 2^31 -
      // 1. This also refuses a fifth byte with its continuation bit set.
      if (i == 4 && b > 0x07) Fail(at, std::string("the length of ") + what + " is out of range");
      // Each byte adds seven bits, lowest group first. AC 02 gives 0x2C = 44, plus 2 << 7 = 256,
      // so a length of 300.
      length |= static_cast<uint32_t>(b & 0x7f) << (7 * i);
      if (!(b & 0x80)) break;
      if (i == 4) Fail(at, std::string("the length of ") + what + " is out of range");
    }
    // Checked before the string is built, so a false length fails here without allocating
    // anything.
    Need(length, what);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return s;
  }
  int32_t ObjectId(const char* what) {
    const size_t at = pos_;
    const int32_t id = I32(what);
    // Zero is refused because ids are the keys of the graph's maps and ReadHeader treats a root id
    // of 0 as no root.
    if (id == 0) Fail(at, std::string(what) + " is 0");
    return id;
  }

  void ReadHeader() {
    // The header is the type byte followed by four 32-bit integers, 17 bytes in all, so the first
    // ordinary record starts at offset 17.
    if (U8("the header") != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
      Fail(0, "not a binary object stream (it does not open with a header record)");
    graph_.rootId = I32("the header");
    I32("the header");  // header id: written, never used
    const int32_t major = I32("the header");
    const int32_t minor = I32("the header");
    if (major != 1 || minor != 0)
      Fail(1, "format version " + std::to_string(major) + "." + std::to_string(minor) + " (only 1.0 is known)");
    if (graph_.rootId == 0) Fail(1, "the header names no root object");
  }

  void ReadLibrary() {
    const size_t at = pos_;
    const int32_t id = I32("a library record");
    if (id <= 0) Fail(at, "library id " + std::to_string(id) + " is not positive");
    std::string name = Lps("a library name");
    // emplace leaves an existing entry alone and reports false, so a repeated id is an error
    // instead of silently replacing the earlier name.
    if (!graph_.libraries.emplace(id, std::move(name)).second)
      Fail(at, "library id " + std::to_string(id) + " is used twice");
  }

  // Stores a finished object. Callers read the content first, so objects nested inline are
  // registered before the one that contains them.
  void Register(int32_t id, Object object, size_t at) {
    if (!graph_.objects.emplace(id, std::move(object)).second)
      Fail(at, "object id " + std::to_string(id) + " is used twice");
  }

  Primitive ReadPrimitive(PrimitiveType t) {
    Primitive p;
    p.type = t;
    if (const int w = PrimitiveWidth(t)) {
      // Holds the raw bits, zero-extended and not converted: an Int16 stored as FE FF yields 65534
      // here, not -2. Whoever uses the value must narrow or reinterpret it according to p.type.
      p.bits = Fixed(w, "a primitive value");
    } else if (t == PrimitiveType::Char) {
      p.text = ReadChar();
    } else if (t == PrimitiveType::Decimal) {
      p.text = Lps("a decimal value");
    } else {
      Fail(pos_, "primitive type " + std::to_string(static_cast<int>(t)) + " has no value");
    }
    return p;
  }
  // One character, UTF-8 encoded.
  std::string ReadChar() {
    const size_t at = pos_;
    const uint8_t lead = U8("a character");
    // The lead byte alone gives the length: 0x41 means 1 byte, 0xC3 means 2, 0xE2 means 3 and 0xF0
    // means 4. A continuation byte such as 0x80 matches no pattern and gives 0.
    const size_t n = lead < 0x80 ? 1 : (lead & 0xe0) == 0xc0 ? 2 : (lead & 0xf0) == 0xe0 ? 3 : (lead & 0xf8) == 0xf0 ? 4 : 0;
    if (n == 0) Fail(at, "a character does not start with a UTF-8 lead byte");
    // The lead byte is already consumed, so n - 1 bytes remain to be checked here and skipped
    // below; the copy starts at `at` to include the lead.
    Need(n - 1, "a character");
    std::string s(reinterpret_cast<const char*>(bytes_.data() + at), n);
    pos_ += n - 1;
    return s;
  }
  PrimitiveType PrimitiveCode(const char* what) {
    const size_t at = pos_;
    const auto t = static_cast<PrimitiveType>(U8(what));
    if (!IsValuePrimitive(t)) Fail(at, std::string(what) + " " + std::to_string(static_cast<int>(t)) + " is not a value type");
    return t;
  }

  // Reads a class description in stream order: id, name, member names, then the optional types and
  // library id. The three flags say which parts the record kind carries. The member values that
  // follow are left to ReadMembers.
  std::shared_ptr<ClassInfo> ReadClassInfo(bool types, bool system, bool library) {
    auto info = std::make_shared<ClassInfo>();
    const size_t at = pos_;
    info->metadataId = ObjectId("a class record's object id");
    info->name = Lps("a class name");
    // A member name takes at least its one-byte length prefix, so one byte per item is a valid
    // lower bound for the count.
    const int32_t n = Count("a class record's member count", 1);
    info->memberNames.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) info->memberNames.push_back(Lps("a member name"));
    info->hasTypes = types;
    info->system = system;
    if (types) {
      Need(static_cast<size_t>(n), "the member types");
      info->memberTypes.resize(static_cast<size_t>(n));
      // The type codes of all members come first, and their extra details follow as a second run.
      // The two loops must stay apart: for a Primitive and a Class member the stream holds both
      // codes, then the primitive type, then the class name and library id.
      for (MemberType& m : info->memberTypes) {
        const size_t typeAt = pos_;
        const uint8_t b = U8("a member type");
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Fail(typeAt, "member type " + std::to_string(b) + " is unknown");
        m.binary = static_cast<BinaryType>(b);
      }
      for (MemberType& m : info->memberTypes) {
        switch (m.binary) {
          case BinaryType::Primitive:
          case BinaryType::PrimitiveArray:
            m.primitive = PrimitiveCode("a member's primitive type");
            break;
          case BinaryType::SystemClass:
            m.className = Lps("a member's class name");
            break;
          case BinaryType::Class:
            m.className = Lps("a member's class name");
            m.libraryId = I32("a member's library id");
            break;
          default:
            break;
        }
      }
    }
    if (library) {
      const size_t libAt = pos_;
      info->libraryId = I32("a class record's library id");
      if (!graph_.libraries.count(info->libraryId))
        Fail(libAt, "class '" + Printable(info->name) + "' names library " + std::to_string(info->libraryId) +
                        ", which no earlier record declares");
    }
    if (metadata_.count(info->metadataId)) Fail(at, "object id " + std::to_string(info->metadataId) + " is used twice");
    // Stored before any member value is read, so an object nested in the first instance can
    // already reuse this class through ClassWithId, as in a linked list whose nodes are written
    // inside one another.
    metadata_[info->metadataId] = info;
    return info;
  }

  // One record where a member value or an array item stands.
  Value ReadValueRecord() {
    // Loops because a library record may stand in front of the value. It yields no value itself,
    // so it is stored and the next record is read.
    for (;;) {
      const size_t at = pos_;
      const uint8_t t = U8("a member value");
      switch (static_cast<RecordType>(t)) {
        case RecordType::BinaryLibrary:
          ReadLibrary();
          continue;
        case RecordType::ObjectNull:
          return Null{1};
        case RecordType::ObjectNullMultiple256: {
          const uint8_t n = U8("a null count");
          if (n == 0) Fail(at, "a run of nulls of length 0");
          return Null{n};
        }
        case RecordType::ObjectNullMultiple: {
          const int32_t n = I32("a null count");
          if (n <= 0) Fail(at, "a run of nulls of length " + std::to_string(n));
          return Null{n};
        }
        case RecordType::MemberReference: {
          const int32_t id = I32("a member reference");
          if (id <= 0) Fail(at, "a member reference to id " + std::to_string(id));
          // The target may come later in the stream, so its existence is checked in
          // CheckReferences, using `at` for the message.
          references_.push_back({id, at});
          return Reference{id};
        }
        case RecordType::MemberPrimitiveTyped:
          return ReadPrimitive(PrimitiveCode("a primitive value's type"));
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
        case RecordType::BinaryArray:
          // The nested object goes into the graph and only its id comes back, so inline objects
          // and references look the same to the holder. It needs no entry in references_, being
          // registered already.
          return Reference{ReadObject(static_cast<RecordType>(t), at)};
        default:
          Fail(at, "record type " + std::to_string(t) + " cannot stand as a value");
      }
    }
  }

  // The record of type `t` (its type byte at `at` already read); returns its id.
  int32_t ReadObject(RecordType t, size_t at) {
    // Bounds the recursion through ReadMembers, ReadObjectArray and ReadValueRecord, and with it
    // the call stack. Depth 64 is accepted, 65 fails. Strings and arrays count as a level too,
    // while siblings don't add up because the depth drops again at the end.
    if (++depth_ > kMaxNesting) Fail(at, "objects nest deeper than " + std::to_string(kMaxNesting));
    int32_t id = 0;
    switch (t) {
      case RecordType::ClassWithId: {
        id = ObjectId("an object id");
        const size_t metaAt = pos_;
        const int32_t metaId = I32("a metadata id");
        auto it = metadata_.find(metaId);
        if (it == metadata_.end())
          Fail(metaAt, "object " + std::to_string(id) + " reuses the class of id " + std::to_string(metaId) +
                           ", which no earlier class record describes");
        // ReadMembers keeps a reference to this map entry while nested records may add classes to
        // metadata_. That works because std::map insertions leave existing elements in place; a
        // container that moves its elements would break it.
        Register(id, ReadMembers(it->second), at);
        break;
      }
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: {
        const bool types = t == RecordType::SystemClassWithMembersAndTypes || t == RecordType::ClassWithMembersAndTypes;
        const bool system = t == RecordType::SystemClassWithMembers || t == RecordType::SystemClassWithMembersAndTypes;
        // System classes carry no library id in their record, hence the last argument is !system.
        std::shared_ptr<ClassInfo> info = ReadClassInfo(types, system, !system);
        id = info->metadataId;
        Register(id, ReadMembers(info), at);
        break;
      }
      case RecordType::BinaryObjectString: {
        id = ObjectId("a string's object id");
        Register(id, StringObject{Lps("a string")}, at);
        break;
      }
      case RecordType::ArraySinglePrimitive: {
        id = ObjectId("an array's object id");
        Register(id, ReadPrimitiveArray(), at);
        break;
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        id = ObjectId("an array's object id");
        Register(id, ReadObjectArray(t == RecordType::ArraySingleString), at);
        break;
      }
      // BinaryArray is accepted by both callers and ends up here, so it gets this specific message
      // instead of the general one about misplaced records.
      default:
        Fail(at, "record type " + std::to_string(static_cast<int>(t)) + " (arrays of several dimensions or bounds) is not supported");
    }
    --depth_;
    return id;
  }

  // Fills one value per member, in the order of the names. Members known to be primitive stand as
  // bare values without a type byte; the others, and all members of a class without types, are
  // full records.
  ClassObject ReadMembers(const std::shared_ptr<const ClassInfo>& info) {
    ClassObject object;
    object.info = info;
    const size_t n = info->memberNames.size();
    object.members.resize(n);
    int32_t pendingNulls = 0;
    for (size_t i = 0; i < n; ++i) {
      // Spreads a run of nulls over single slots, so members[i] keeps matching memberNames[i].
      // With 4 members, a run of 3 read at i = 1 fills slot 1, sets pendingNulls to 2, and slots 2
      // and 3 are filled without reading.
      if (pendingNulls > 0) {
        --pendingNulls;
        object.members[i] = Null{1};
        continue;
      }
      if (info->hasTypes && info->memberTypes[i].binary == BinaryType::Primitive) {
        object.members[i] = ReadPrimitive(info->memberTypes[i].primitive);
        continue;
      }
      const size_t at = pos_;
      Value v = ReadValueRecord();
      if (auto* null = std::get_if<Null>(&v)) {
        // The count is at least 1 here, as ReadValueRecord refuses smaller runs, so the cast to
        // size_t cannot turn a negative into a huge number.
        if (static_cast<size_t>(null->count) > n - i)
          Fail(at, "a run of " + std::to_string(null->count) + " nulls is longer than the members left of '" + Printable(info->name) + "'");
        pendingNulls = null->count - 1;
        v = Null{1};
      }
      object.members[i] = std::move(v);
    }
    return object;
  }

  PrimitiveArray ReadPrimitiveArray() {
    PrimitiveArray a;
    const size_t lengthAt = pos_;
    const int32_t length = I32("an array length");
    a.type = PrimitiveCode("an array's item type");
    if (length < 0) Fail(lengthAt, "an array length is negative (" + std::to_string(length) + ")");
    a.length = length;
    const int w = PrimitiveWidth(a.type);
    // Char and Decimal items take at least one byte each, which still ties the length to the bytes
    // left before offsets is reserved.
    const size_t minBytes = w > 0 ? static_cast<size_t>(w) : 1;
    if (static_cast<uint64_t>(length) * minBytes > Left())
      Fail(lengthAt, "an array of " + std::to_string(length) + " items needs more than the " + std::to_string(Left()) +
                         " bytes left");
    if (w > 0) {
      const size_t n = static_cast<size_t>(length) * static_cast<size_t>(w);
      a.raw.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
      pos_ += n;
    } else {
      // Items of varying size are packed back to back and offsets[i] marks where item i starts; it
      // ends at the next offset, or at the end of raw for the last. The decimals 1.5 and 10 give
      // raw "1.510" and offsets 0 and 3.
      a.offsets.reserve(static_cast<size_t>(length));
      for (int32_t i = 0; i < length; ++i) {
        a.offsets.push_back(static_cast<uint32_t>(a.raw.size()));
        const Primitive p = ReadPrimitive(a.type);
        a.raw.insert(a.raw.end(), p.text.begin(), p.text.end());
      }
    }
    return a;
  }

  ObjectArray ReadObjectArray(bool strings) {
    ObjectArray a;
    a.strings = strings;
    const size_t lengthAt = pos_;
    a.length = I32("an array length");
    if (a.length < 0) Fail(lengthAt, "an array length is negative (" + std::to_string(a.length) + ")");
    // Items are read one record at a time (each takes at least one byte); runs of
    // nulls stay one entry, so nothing is sized by the declared length.
    int64_t filled = 0;
    while (filled < a.length) {
      const size_t at = pos_;
      Value v = ReadValueRecord();
      // One entry may stand for many array positions, so items.size() can be smaller than length:
      // a reference followed by a run of 9 nulls fills an array of 10 with 2 entries. An index
      // into items is therefore not an array index.
      const int64_t covers = std::holds_alternative<Null>(v) ? std::get<Null>(v).count : 1;
      if (filled + covers > a.length)
        Fail(at, "a run of " + std::to_string(covers) + " nulls runs past the end of an array of " + std::to_string(a.length));
      filled += covers;
      a.items.push_back(std::move(v));
    }
    return a;
  }

  // Runs at the end record, when all objects are known, so forward references and cycles pass and
  // only ids with no definition fail.
  void CheckReferences() {
    for (const auto& [id, at] : references_)
      if (!graph_.objects.count(id)) Fail(at, "a member refers to object " + std::to_string(id) + ", which the stream never defines");
    if (!graph_.objects.count(graph_.rootId))
      Fail(1, "the root object " + std::to_string(graph_.rootId) + " is not in the stream");
  }

  // A view only: the caller's bytes must outlive the parser. Strings are copied out of it as they
  // are read.
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  int depth_ = 0;
  Graph graph_;
  // Keyed by the object id of the record that described the class. The objects made from it share
  // the same ClassInfo.
  std::map<int32_t, std::shared_ptr<const ClassInfo>> metadata_;
  std::vector<std::pair<int32_t, size_t>> references_;  // id and where the reference stands
};

}  // namespace

ReadResult ReadGraph(std::span<const uint8_t> bytes) {
  ReadResult r;
  try {
    // The graph is assigned only if Run returns, so a failure halfway leaves r.graph empty and no
    // partial graph escapes.
    r.graph = Parser(bytes).Run();
  } catch (const ParseError& e) {
    r.error = e.what();
  }
  return r;
}

}  // namespace tv::nrbf
