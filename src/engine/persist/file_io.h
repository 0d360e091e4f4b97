#pragma once
// Files the game saves and reads back. Every save is atomic, and an unreadable file is moved aside,
// never overwritten, so a crash or a bad disk never costs the player more than the last change.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clr/date_time.h"

namespace engine {

// Writes a temporary file in the same folder, syncs it, renames it over path and syncs the folder.
// Throws IOException naming the path; on failure the old file is untouched and no temporary is left.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Makes the next WriteFileAtomic (only that one) fail at the chosen stage.
enum class WriteFault {
  None,
  BeforeWrite,  // the temporary file exists, nothing written yet
  AfterWrite,   // the temporary file is written and synced, not yet renamed
};
void SetWriteFaultForTests(WriteFault fault);

// The largest file a read accepts: far beyond any save or content file the game writes.
inline constexpr std::size_t kMaxReadBytes = 16u << 20;

// None when the file is missing. InvalidDataException when the path is not a regular file (a folder, a
// named pipe: opened without waiting for a writer) or holds more than maxBytes, which a caller keeps aside
// like damaged content; IOException when a regular file is there but cannot be read (permission, a disk
// error), which is no sign of damage.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes = kMaxReadBytes);

// Makes every ReadFileBytes of exactly this path fail with the given errno (as a permission or disk error
// would) until cleared with an empty path, whoever runs the tests.
void SetReadFaultForTests(const std::string& path, int error);

// True for a regular file (or a link to one), as the class library's File.Exists.
bool FileExists(const std::string& path);

// Does nothing when the file is missing; IOException on any other failure.
void DeleteFile(const std::string& path);

// Joins with one separator; a rooted b replaces a, and an empty side gives the other.
std::string PathCombine(const std::string& a, const std::string& b);

// Creates the folder and its parents; IOException when that fails or a file is in the way.
void CreateDirectories(const std::string& path);

// Renames an unreadable file to "<path>.corrupt-YYYYMMDDTHHMMSS" (the wall clock's local time, whatever
// the game's clock says; then "-2", "-3", ... when taken), logs an error naming both paths and the reason,
// remembers the new path for KeptAside() and returns it. Never deletes or overwrites anything; IOException
// when the rename fails.
std::string KeepAside(const std::string& path, const std::string& reason);
// The files kept aside since the process started (or the last reset), oldest first, for the screen.
const std::vector<std::string>& KeptAside();
// Fixes the time KeepAside stamps names with; nullopt restores the wall clock. Also forgets KeptAside().
void SetKeepAsideTimeForTests(std::optional<DateTime> now);

// The temporary file WriteFileAtomic writes for path in this process.
std::string TemporaryPathFor(const std::string& path);
// Deletes the temporaries that WriteFileAtomic left in folder when a process died mid-save (a process id
// that no longer runs); returns their names. Files of live processes and anything else stay.
std::vector<std::string> RemoveLeftoverTemporaries(const std::string& folder);

}  // namespace engine
