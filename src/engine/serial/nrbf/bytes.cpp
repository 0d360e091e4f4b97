/*
 * Reads and writes strings and single characters in binary data, and checks or repairs their
 * UTF-8. A string is its byte length, packed seven bits to a byte with the low group first,
 * followed by its bytes; a character is bare UTF-8 with no length. The reading methods note the
 * position where an item starts before they consume it, so an error can point at the start of the
 * item. Text meant for display or storage goes through the sanitizer, while a single invalid
 * character is refused.
 */
#include "engine/serial/nrbf/bytes.h"

#include <limits>

#include "engine/clr/exceptions.h"

namespace engine::nrbf {

void ThrowAt(std::size_t offset, std::string_view message) {
  // Messages quote names taken from the data: keep them printable and valid UTF-8.
  std::string clean;
  AppendUtf8Sanitized(clean, message);
  std::string text;
  text.reserve(clean.size() + 32);
  for (const char c : clean) {
    const auto b = static_cast<unsigned char>(c);
    // A newline comes out as the four characters \x0a. Bytes from 0x80 up pass through, being
    // parts of sequences already made valid above.
    if (b < 0x20 || b == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      text += "\\x";
      text += kHex[b >> 4];
      text += kHex[b & 15];
    } else {
      text += c;
    }
  }
  text += " at byte offset ";
  text += std::to_string(offset);
  throw SerializationException(text);
}

namespace {

std::size_t ValidSequenceLength(const unsigned char* p, std::size_t left) {
  return ValidUtf8SequenceLength(std::string_view(reinterpret_cast<const char*>(p), left));
}

}  // namespace

// Length of the longest valid UTF-8 prefix, eight ASCII bytes at a time where it can.
static std::size_t ValidPrefixLength(const unsigned char* p, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    if (n - i >= 8) {
      std::uint64_t word;
      // Copied with memcpy because p + i may not be aligned for a 64-bit read.
      std::memcpy(&word, p + i, 8);
      // The mask picks the top bit of all eight bytes, so zero means pure ASCII, whatever the byte
      // order.
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const std::size_t len = ValidSequenceLength(p + i, n - i);
    // Here i is at the first bad byte: "ab\xFFc" gives 2.
    if (len == 0) break;
    i += len;
  }
  return i;
}

bool IsValidUtf8(std::string_view text) {
  return ValidPrefixLength(reinterpret_cast<const unsigned char*>(text.data()), text.size()) == text.size();
}

void AppendUtf8Sanitized(std::string& out, std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  // The longest valid prefix is appended in one go.
  std::size_t i = ValidPrefixLength(p, n);
  out.append(text.data(), i);
  while (i < n) {
    std::size_t len = ValidSequenceLength(p + i, n - i);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so a valid sequence right after it survives. Two bad bytes in a
      // row give two U+FFFD.
      ++i;
    } else {
      out.append(text.data() + i, len);
      i += len;
    }
  }
}

void ByteReader::Truncated(std::size_t n, const char* what) const {
  Fail(std::string("unexpected end of data: ") + what + " needs " + std::to_string(n) + " byte(s), " +
       std::to_string(remaining()) + " left,");
}

std::int32_t ByteReader::ReadCount(const char* what, std::size_t limit) {
  const std::size_t at = pos_;
  const std::int32_t value = ReadInt32(what);
  // Tested before the cast below, which would turn -1 into a huge size and report the wrong error.
  if (value < 0) FailAt(at, std::string("negative ") + what + " " + std::to_string(value));
  if (static_cast<std::size_t>(value) > limit)
    FailAt(at, std::string(what) + " " + std::to_string(value) + " exceeds the " + std::to_string(limit) +
                   " the remaining data can hold");
  return value;
}

// The result is a view into the reader's data, not a copy, and its UTF-8 is unchecked.
std::string_view ByteReader::ReadStringBytes(const char* what) {
  const std::size_t at = pos_;
  if (pos_ < data_.size() && static_cast<unsigned char>(data_[pos_]) < 0x80) {  // the usual one-byte length
    const std::size_t length = static_cast<unsigned char>(data_[pos_]);
    // Strictly less, because remaining() still includes the length byte. If the string doesn't
    // fit, pos_ hasn't moved, and the loop below reads the same byte again and reports the error.
    if (length < remaining()) {
      const std::string_view bytes = data_.substr(pos_ + 1, length);
      pos_ += 1 + length;
      return bytes;
    }
  }
  std::uint32_t length = 0;
  // Bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300; a clear top bit ends the prefix.
  for (int shift = 0;; shift += 7) {
    if (shift == 35) FailAt(at, std::string("length prefix of ") + what + " is longer than 5 bytes");
    const std::uint8_t b = ReadByte(what);
    length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
    // The fifth byte starts at bit 28, so only its low three bits fit below bit 31.
    if (shift == 28 && (b & 0x78) != 0) FailAt(at, std::string("length of ") + what + " exceeds 2^31-1");
    if ((b & 0x80) == 0) break;
  }
  // Needed before substr, which would quietly shorten the view while pos_ ran past the end.
  if (length > remaining())
    FailAt(at, std::string("length ") + std::to_string(length) + " of " + what + " exceeds the " +
                   std::to_string(remaining()) + " byte(s) left");
  std::string_view bytes = data_.substr(pos_, length);
  pos_ += length;
  return bytes;
}

std::string ByteReader::ReadString(const char* what) {
  std::string_view bytes = ReadStringBytes(what);
  std::string out;
  AppendUtf8Sanitized(out, bytes);
  return out;
}

char32_t ByteReader::ReadChar(const char* what) {
  const std::size_t at = pos_;
  Need(1, what);
  const auto* p = reinterpret_cast<const unsigned char*>(data_.data() + pos_);
  // The length is bounded by the bytes left, so the p[1] to p[3] reads below stay inside the data;
  // a character cut off at the end counts as invalid.
  const std::size_t len = ValidSequenceLength(p, remaining());
  if (len == 0) FailAt(at, std::string("invalid UTF-8 in ") + what);
  char32_t c;
  switch (len) {
    case 1: c = p[0]; break;
    // C3 A9 gives (3 << 6) | 0x29 = 233, which is U+00E9.
    case 2: c = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu); break;
    case 3: c = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu); break;
    default: c = ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu); break;
  }
  pos_ += len;
  return c;
}

void ByteWriter::WriteString(std::string_view text) {
  // The same 2^31-1 limit that ReadStringBytes enforces, so a longer prefix is never written.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw SerializationException("string of " + std::to_string(text.size()) + " bytes is too long to write");
  auto length = static_cast<std::uint32_t>(text.size());
  // A do loop, so that an empty string still gets its single zero length byte. For 300 it writes
  // AC, then 02.
  do {
    std::uint8_t b = length & 0x7F;
    length >>= 7;
    if (length != 0) b |= 0x80;
    WriteByte(b);
  } while (length != 0);
  WriteBytes(text);
}

void ByteWriter::WriteChar(char32_t code_point) {
  std::string utf8;
  AppendUtf8(utf8, code_point);
  WriteBytes(utf8);
}

}  // namespace engine::nrbf
