#pragma once
// Reads a serialized object graph from untrusted bytes. Only the classes of the schema (and List`1/Queue`1
// of their types) are accepted; every count is bounded by the bytes left, nesting is capped without
// recursion, and anything wrong is a SerializationException naming what and the byte offset.
#include <memory>
#include <string_view>

#include "engine/serial/nrbf/graph.h"
#include "engine/serial/nrbf/schema.h"

namespace engine::nrbf {

struct ReadOptions {
  // Deepest nesting accepted, both of records written inside records and of the resolved object graph
  // (the progress file needs 5, the mission file 6).
  int max_depth = 64;
};

class Reader {
 public:
  // ArgumentException when the schema names a type it does not hold.
  explicit Reader(Schema schema, ReadOptions options = {});
  ~Reader();
  Reader(Reader&&) noexcept;
  Reader& operator=(Reader&&) noexcept;

  // The graph's class members are in the schema's order, whatever order the file used.
  Graph Read(std::string_view bytes) const;

  const Schema& schema() const { return schema_; }

 private:
  struct Compiled;
  class Session;

  Schema schema_;
  ReadOptions options_;
  std::unique_ptr<const Compiled> compiled_;
};

}  // namespace engine::nrbf
