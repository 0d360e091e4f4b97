#pragma once
// The class library's exception types, so a guarded call logs "<TypeName>: <message>" as the game expects.
#include <stdexcept>
#include <string>

namespace engine {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  virtual const char* TypeName() const noexcept { return "Exception"; }
  std::string Message() const { return what(); }
};

#define ENGINE_EXCEPTION(Name, Base)                                          \
  class Name : public Base {                                                  \
   public:                                                                    \
    explicit Name(const std::string& message = #Name) : Base(message) {}      \
    const char* TypeName() const noexcept override { return #Name; }          \
  };

ENGINE_EXCEPTION(SystemException, Exception)
ENGINE_EXCEPTION(NullReferenceException, SystemException)
ENGINE_EXCEPTION(MissingReferenceException, SystemException)
ENGINE_EXCEPTION(InvalidCastException, SystemException)
ENGINE_EXCEPTION(IndexOutOfRangeException, SystemException)
ENGINE_EXCEPTION(ArgumentException, SystemException)
ENGINE_EXCEPTION(ArgumentNullException, ArgumentException)
ENGINE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException)
ENGINE_EXCEPTION(InvalidOperationException, SystemException)
ENGINE_EXCEPTION(KeyNotFoundException, SystemException)
ENGINE_EXCEPTION(FormatException, SystemException)
ENGINE_EXCEPTION(OverflowException, SystemException)
ENGINE_EXCEPTION(NotSupportedException, SystemException)
ENGINE_EXCEPTION(IOException, SystemException)
ENGINE_EXCEPTION(FileNotFoundException, IOException)
ENGINE_EXCEPTION(SerializationException, SystemException)
// A file that is there but is no file of ours to parse: not a regular file, or far too large.
ENGINE_EXCEPTION(InvalidDataException, SystemException)

#undef ENGINE_EXCEPTION

}  // namespace engine
