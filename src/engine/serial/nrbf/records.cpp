/*
 * Classifies the one-byte tags of the serialized stream: record types, binary types and primitive
 * types. The functions hold no state and report unmatched values through their return value,
 * without throwing. Names come back as views of string literals, so they stay valid for the whole
 * run. The primitive functions are linked: whether a type is supported is derived from whether it
 * has a name, while its size comes from a separate switch.
 */
#include "engine/serial/nrbf/records.h"

namespace engine::nrbf {

// Takes the raw byte, so it can be asked before any cast to the enum. The accepted values have a
// gap: 17 and 21 pass, 18 to 20 and 23 upwards do not.
bool IsKnownRecordType(std::uint8_t type) { return type <= 17 || type == 21 || type == 22; }

// Accepts any byte, known or not: a value that matches no case leaves the switch and gets the
// fallback text, so the result is never empty.
std::string_view RecordTypeName(std::uint8_t type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::SerializedStreamHeader: return "SerializedStreamHeader";
    case RecordType::ClassWithId: return "ClassWithId";
    case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
    case RecordType::ClassWithMembers: return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString: return "BinaryObjectString";
    case RecordType::BinaryArray: return "BinaryArray";
    case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case RecordType::MemberReference: return "MemberReference";
    case RecordType::ObjectNull: return "ObjectNull";
    case RecordType::MessageEnd: return "MessageEnd";
    case RecordType::BinaryLibrary: return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject: return "ArraySingleObject";
    case RecordType::ArraySingleString: return "ArraySingleString";
    case RecordType::MethodCall: return "MethodCall";
    case RecordType::MethodReturn: return "MethodReturn";
  }
  return "unknown record type";
}

std::string_view BinaryTypeName(BinaryType type) {
  switch (type) {
    case BinaryType::Primitive: return "Primitive";
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass: return "SystemClass";
    case BinaryType::Class: return "Class";
    case BinaryType::ObjectArray: return "ObjectArray";
    case BinaryType::StringArray: return "StringArray";
    case BinaryType::PrimitiveArray: return "PrimitiveArray";
  }
  return "unknown binary type";
}

// Unlike the other two name functions, this one returns an empty view when there is no name, and
// IsSupportedPrimitive depends on that. Placeholder text here would make None, Null and String
// count as supported.
std::string_view PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "System.Boolean";
    case PrimitiveType::Byte: return "System.Byte";
    case PrimitiveType::Char: return "System.Char";
    case PrimitiveType::Decimal: return "System.Decimal";
    case PrimitiveType::Double: return "System.Double";
    case PrimitiveType::Int16: return "System.Int16";
    case PrimitiveType::Int32: return "System.Int32";
    case PrimitiveType::Int64: return "System.Int64";
    case PrimitiveType::SByte: return "System.SByte";
    case PrimitiveType::Single: return "System.Single";
    case PrimitiveType::TimeSpan: return "System.TimeSpan";
    case PrimitiveType::DateTime: return "System.DateTime";
    case PrimitiveType::UInt16: return "System.UInt16";
    case PrimitiveType::UInt32: return "System.UInt32";
    case PrimitiveType::UInt64: return "System.UInt64";
    case PrimitiveType::None:
    case PrimitiveType::Null:
    case PrimitiveType::String: break;
  }
  return {};
}

// Decimal has a name and so must be excluded explicitly. Int32 passes, String fails for its empty
// name, and Decimal fails on the first test. Naming a further type above also makes it supported
// here.
bool IsSupportedPrimitive(PrimitiveType type) {
  return type != PrimitiveType::Decimal && !PrimitiveTypeName(type).empty();
}

// Bytes one value takes in the stream, so ten Int32 values take 40.
int PrimitiveWireSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    // Zero means no fixed size, not an empty value. Char lands here although it is supported,
    // because its encoded length varies, so callers must handle 0 before dividing by the result or
    // using it to bound a count.
    default: return 0;
  }
}

}  // namespace engine::nrbf
