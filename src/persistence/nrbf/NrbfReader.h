// Reads a whole binary object stream into its object graph, or says why it can't.
// Every count, length and id is checked against the bytes that remain before
// anything is allocated for it, so a damaged or hostile stream costs at most a
// few times its own size in memory and ends in a message, never a crash.
//
//   nrbf::ReadResult r = nrbf::ReadGraph(bytes);
//   if (!r.graph) Log::Warning("cloud record: " + r.error);
//   else if (r.graph->endOffset != bytes.size()) ...  // bytes after the end record
//
// The reader knows the record kinds such streams use: the header, libraries,
// class records with and without member types (and with the metadata of an
// earlier class), strings, primitives, member references, single-dimension
// arrays of primitives, objects and strings, the three null markers and the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "persistence/nrbf/NrbfFormat.h"

namespace tv::nrbf {

struct ReadResult {
  std::optional<Graph> graph;  // empty on failure
  std::string error;           // why, with the byte offset; empty on success
};

inline constexpr int kMaxNesting = 64;  // objects inside objects, counted from the top level

// Reads from the header up to and including the end record; bytes after it are
// left to the caller (Graph::endOffset says where the stream ended).
ReadResult ReadGraph(std::span<const uint8_t> bytes);

}  // namespace tv::nrbf
