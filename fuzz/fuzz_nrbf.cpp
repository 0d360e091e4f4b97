// libFuzzer target: arbitrary bytes through the progress file's reader. A read either fails with the
// class library's serialization or cast error or succeeds; a success must write and read back to the
// same records. Anything else (another exception, a sanitizer report) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/progress/progress_records.h"
#include "engine/clr/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::Ptr<PlayerProgressData> progress;
  try {
    progress = ReadProgressFile(bytes);
  } catch (const engine::SerializationException&) {
    return 0;
  } catch (const engine::InvalidCastException&) {
    return 0;
  }
  const std::string copy = WriteProgressFile(*progress);
  if (DumpProgress(*ReadProgressFile(copy)) != DumpProgress(*progress)) std::abort();
  return 0;
}
