// libFuzzer target: arbitrary bytes through the mission file's reader. A read either fails with the errors
// the reader names (serialization, or a root of another record as a cast error) or succeeds; a success
// must write and read back to the same missions. Anything else (another exception, a sanitizer report)
// is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/clr/exceptions.h"
#include "progression/missions/mission_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  MissionSaveData missions;
  try {
    missions = ReadMissionFile(bytes);
  } catch (const engine::SerializationException&) {
    return 0;
  } catch (const engine::InvalidCastException&) {
    return 0;
  }
  const std::string copy = WriteMissionFile(missions);
  if (DumpMissions(ReadMissionFile(copy)) != DumpMissions(missions)) std::abort();
  return 0;
}
