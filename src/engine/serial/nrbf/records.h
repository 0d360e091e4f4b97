#pragma once
// The numbers of the binary object-graph format: record types, member binary types and primitive types.
#include <cstdint>
#include <string_view>

namespace engine::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  None = 0,  // not a primitive; never on the wire
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

bool IsKnownRecordType(std::uint8_t type);
// The record type's name, or "unknown record type" for a number the format does not define.
std::string_view RecordTypeName(std::uint8_t type);
std::string_view BinaryTypeName(BinaryType type);
// The class library's name of a primitive type ("System.Int32"); empty for None, Null, String and unknown numbers.
std::string_view PrimitiveTypeName(PrimitiveType type);
// Whether a value of this type can be held by our value model (everything but Decimal and the markers).
bool IsSupportedPrimitive(PrimitiveType type);
// Bytes of a fixed-size primitive on the wire; 0 for Char (1 to 4 bytes of UTF-8) and unsupported types.
int PrimitiveWireSize(PrimitiveType type);

// DateTime members hold the ticks in the low 62 bits and the kind (0 unspecified, 1 UTC, 2 local) in the top two.
constexpr std::int64_t DateTimeTicks(std::int64_t raw) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(raw) & 0x3FFFFFFFFFFFFFFFull);
}
constexpr int DateTimeKind(std::int64_t raw) { return static_cast<int>(static_cast<std::uint64_t>(raw) >> 62); }
constexpr std::int64_t MakeDateTimeRaw(std::int64_t ticks, int kind) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & 0x3FFFFFFFFFFFFFFFull) |
                                   (static_cast<std::uint64_t>(kind & 3) << 62));
}

}  // namespace engine::nrbf
