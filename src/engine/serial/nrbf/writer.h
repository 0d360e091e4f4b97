#pragma once
// Writes an object graph in the shapes the class library's formatter uses: a header naming root id 1,
// objects in breadth-first order from the root, one BinaryLibrary before a library's first use, full class
// metadata on a class's first record and ClassWithId after, strings inline, the same object twice as a
// MemberReference, and runs of nulls in arrays folded into ObjectNullMultiple records.
#include <string>

#include "engine/serial/nrbf/graph.h"

namespace engine::nrbf {

class Writer {
 public:
  // SerializationException when a value contradicts its declared type (a primitive member holding another
  // primitive or a reference, a String member holding a non-string).
  std::string Write(const Graph& graph) const;
  // Appends to `out`, so a caller can reuse its buffer.
  void WriteTo(const Graph& graph, std::string& out) const;
};

}  // namespace engine::nrbf
