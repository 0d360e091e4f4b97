/*
 * Works on UTF-8 text byte by byte with fixed rules and no locale: lowering letters, upper-casing
 * ASCII, replacing substrings and making outside text printable for the log. Lowering decodes a
 * two-byte sequence, maps its code point by range and encodes it again through AppendUtf8. Both
 * public escaping functions go through Escape, which asks ValidUtf8SequenceLength at each position
 * whether to copy a whole sequence or write hex. No state is kept between calls, and malformed
 * input is copied or escaped rather than refused.
 */
#include "engine/clr/strings.h"

namespace engine {
namespace {

// A two-byte code point maps to another two-byte one in each branch, so lowered text keeps its
// length in bytes.
char32_t LowerCodePoint(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // Latin Extended-A pairs: even upper, odd lower, except the run 0x139..0x148 and 0x179..0x17E.
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // In the odd runs 0x139 gives 0x13A; elsewhere 0x100 gives 0x101. A letter of the other parity
    // is already lower case and stays.
    if (oddUpper ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
    return c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  // These sixteen letters have their small forms 80 places on, not 32: U+0401 gives U+0451.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // The lead byte takes the bits above the low six: U+00E9 gives C3 A9.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | ((c >> 18) & 0x07)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string ToLowerInvariant(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      out += static_cast<char>(b0 >= 'A' && b0 <= 'Z' ? b0 + 32 : b0);
      ++i;
      continue;
    }
    // Only two-byte sequences hold the letters we lower; everything else is copied as it stands.
    if ((b0 & 0xE0) == 0xC0 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      const char32_t c = ((b0 & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      // An overlong pair such as C1 81 decodes to 0x41; without this test it would come out as a
      // plain "a" instead of passing through unchanged.
      if (c >= 0x80) {
        AppendUtf8(out, LowerCodePoint(c));
        i += 2;
        continue;
      }
    }
    out += text[i];
    ++i;
  }
  return out;
}

std::string ToUpperInvariantAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  // An empty pattern is found at every position without moving pos on, so the loop below would
  // never end.
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    // The search goes on behind the match and never looks at inserted text: replacing "aa" by "b"
    // in "aaa" gives "ba".
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::size_t ValidUtf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char b0 = p[0];
  if (b0 < 0x80) return 1;
  std::size_t length;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid; this also keeps the reads below
  // in bounds.
  if (text.size() < length) return 0;
  if (p[1] < lo || p[1] > hi) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((p[i] & 0xC0) != 0x80) return 0;
  return length;
}

namespace {
void AppendHexEscape(std::string& out, unsigned char b) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[b >> 4];
  out += kHex[b & 15];
}

// Each byte outside valid UTF-8, and with `controls` each control character too, written as "\xNN".
std::string Escape(std::string_view text, bool controls) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = ValidUtf8SequenceLength(text.substr(i));
    const auto b = static_cast<unsigned char>(text[i]);
    // C0 controls and DEL are one byte; the C1 controls are U+0080 to U+009F, "\xC2\x80" to "\xC2\x9F".
    const bool control = controls && ((length == 1 && (b < 0x20 || b == 0x7F)) ||
                                      (length == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0));
    if (length == 0 || control) {
      // Only one byte is given up when no sequence starts here, so a valid character right after a
      // damaged byte is still recognised.
      const std::size_t n = length == 0 ? 1 : length;
      for (std::size_t k = 0; k < n; ++k) AppendHexEscape(out, static_cast<unsigned char>(text[i + k]));
      i += n;
    } else {
      out.append(text.data() + i, length);
      i += length;
    }
  }
  return out;
}
}  // namespace

std::string EscapeInvalidUtf8(std::string_view text) { return Escape(text, false); }

std::string Excerpt(std::string_view text, std::size_t keep) {
  if (text.size() <= keep) return Escape(text, true);
  // The text is longer than keep here, so text[cut] exists. With keep 3 and the bytes 61 62 C3 A9,
  // the cut moves from 3 to 2.
  std::size_t cut = keep;
  // Back off to the start of a UTF-8 sequence: a continuation byte is 10xxxxxx.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  // The cut comes before escaping, so the result can exceed keep; the length reported is that of
  // the raw text.
  return Escape(text.substr(0, cut), true) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
