#pragma once
// Reads a serialized object graph from untrusted bytes. Only the classes of the schema (and List`1/Queue`1
// of their types) are accepted; every count is bounded by the bytes left, every allocation by one memory
// budget for the whole stream, nesting is capped without recursion, and anything wrong is a
// SerializationException naming what and the byte offset.
#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/serial/nrbf/graph.h"
#include "engine/serial/nrbf/schema.h"

namespace engine::nrbf {

struct ReadOptions {
  // Deepest nesting accepted, both of records written inside records and of the resolved object graph
  // (the progress file needs 5, the mission file 6).
  int max_depth = 64;
  // The most memory one read may allocate: this many bytes per byte of input, plus memory_base. Every
  // allocation is charged against this one total first, so arrays nested in arrays (or runs of nulls)
  // cannot each claim the whole input again.
  std::size_t memory_per_input_byte = 12;
  std::size_t memory_base = std::size_t{1} << 20;
};

// What one read allocated, as the reader counts it: its own tables and the graph it returns.
struct ReadStats {
  std::size_t charged = 0;  // bytes charged against the budget, however the read ended
  std::size_t budget = 0;
};

class Reader {
 public:
  // ArgumentException when the schema names a type it does not hold.
  explicit Reader(Schema schema, ReadOptions options = {});
  ~Reader();
  Reader(Reader&&) noexcept;
  Reader& operator=(Reader&&) noexcept;

  // The graph's class members are in the schema's order, whatever order the file used.
  Graph Read(std::string_view bytes, ReadStats* stats = nullptr) const;

  const Schema& schema() const { return schema_; }

 private:
  struct Compiled;
  class Session;

  Schema schema_;
  ReadOptions options_;
  std::unique_ptr<const Compiled> compiled_;
};

}  // namespace engine::nrbf
