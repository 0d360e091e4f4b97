#pragma once
// Little-endian cursor and sink for the binary object-graph format. The cursor treats its bytes as untrusted:
// every read is bounds-checked and a failure is a SerializationException naming what was read and where.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/clr/strings.h"

namespace engine::nrbf {

// Throws SerializationException("<message> at byte offset <offset>").
[[noreturn]] void ThrowAt(std::size_t offset, std::string_view message);

bool IsValidUtf8(std::string_view text);
// Appends `text` to `out`, replacing each invalid UTF-8 sequence by U+FFFD as the class library's decoder does.
void AppendUtf8Sanitized(std::string& out, std::string_view text);
using engine::AppendUtf8;

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : data_(bytes) {}

  std::size_t offset() const { return pos_; }
  std::size_t remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ == data_.size(); }

  std::uint8_t ReadByte(const char* what) {
    Need(1, what);
    return static_cast<std::uint8_t>(data_[pos_++]);
  }
  std::uint16_t ReadUInt16(const char* what) { return static_cast<std::uint16_t>(ReadLittle(2, what)); }
  std::uint32_t ReadUInt32(const char* what) { return static_cast<std::uint32_t>(ReadLittle(4, what)); }
  std::uint64_t ReadUInt64(const char* what) { return ReadLittle(8, what); }
  std::int32_t ReadInt32(const char* what) { return static_cast<std::int32_t>(ReadUInt32(what)); }
  // A little-endian unsigned value of 1, 2, 4 or 8 bytes.
  std::uint64_t ReadLittle(int size, const char* what) {
    Need(static_cast<std::size_t>(size), what);
    std::uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&value, data_.data() + pos_, static_cast<std::size_t>(size));
    } else {
      const auto* p = reinterpret_cast<const unsigned char*>(data_.data() + pos_);
      for (int i = size - 1; i >= 0; --i) value = (value << 8) | p[i];
    }
    pos_ += static_cast<std::size_t>(size);
    return value;
  }
  // A count that must lie in [0, limit]; `limit` is usually derived from the bytes left, so a hostile
  // length fails here before anything is allocated for it.
  std::int32_t ReadCount(const char* what, std::size_t limit);
  // A 7-bit length-prefixed UTF-8 string; invalid UTF-8 is replaced, never passed through.
  std::string ReadString(const char* what);
  // The raw bytes of a length-prefixed string, for names compared against an allow-list.
  std::string_view ReadStringBytes(const char* what);
  // A Char member: one UTF-8 encoded character.
  char32_t ReadChar(const char* what);

  [[noreturn]] void Fail(std::string_view message) const { ThrowAt(pos_, message); }
  [[noreturn]] void FailAt(std::size_t at, std::string_view message) const { ThrowAt(at, message); }

 private:
  void Need(std::size_t n, const char* what) const {
    if (n > remaining()) Truncated(n, what);
  }
  [[noreturn]] void Truncated(std::size_t n, const char* what) const;

  std::string_view data_;
  std::size_t pos_ = 0;
};

// Small writes gather in a staging buffer that goes to the string a chunk at a time; Flush when done.
class ByteWriter {
 public:
  explicit ByteWriter(std::string& out) : out_(out) {}
  ByteWriter(const ByteWriter&) = delete;
  ByteWriter& operator=(const ByteWriter&) = delete;

  void WriteByte(std::uint8_t value) {
    if (used_ == sizeof buffer_) Flush();
    buffer_[used_++] = static_cast<char>(value);
  }
  void WriteLittle(std::uint64_t value, int size) {
    if (used_ + 8 > sizeof buffer_) Flush();
    for (int i = 0; i < size; ++i) buffer_[used_ + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    used_ += static_cast<std::size_t>(size);
  }
  void WriteInt32(std::int32_t value) { WriteLittle(static_cast<std::uint32_t>(value), 4); }
  void WriteBytes(std::string_view bytes) {
    if (bytes.size() > sizeof buffer_ - used_) {
      Flush();
      if (bytes.size() > sizeof buffer_) {
        out_.append(bytes);
        return;
      }
    }
    std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  // 7-bit length prefix, then the bytes as they are (our strings are UTF-8 already).
  void WriteString(std::string_view text);
  void WriteChar(char32_t code_point);

  void Flush() {
    out_.append(buffer_, used_);
    used_ = 0;
  }
  std::size_t size() const { return out_.size() + used_; }

 private:
  std::string& out_;
  std::size_t used_ = 0;
  char buffer_[4096];
};

}  // namespace engine::nrbf
