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
// The temporary is made new under a name nobody can guess (TemporaryPathFor), never through a link, and
// the rename replaces whatever stands at path (a planted link included) without following it.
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

// Whether a read goes through a symbolic link at the path. The data folder's files never do: a link
// planted there would show the game another file, and the save that follows would be taken for its own.
enum class Links { Refuse, Follow };

// None when the file is missing. InvalidDataException when the path is not a regular file (a folder, a
// named pipe: opened without waiting for a writer; a symbolic link unless `links` follows them) or holds
// more than maxBytes, which a caller keeps aside like damaged content; IOException when a regular file is
// there but cannot be read (permission, a disk error), which is no sign of damage. Files named by the
// player (content, scripts, a file to copy) follow links.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes = kMaxReadBytes,
                                         Links links = Links::Refuse);

// Makes every ReadFileBytes of exactly this path fail with the given errno (as a permission or disk error
// would) until cleared with an empty path, whoever runs the tests.
void SetReadFaultForTests(const std::string& path, int error);

// What stands at path when it is there but is no regular file ("it is a symbolic link", "it is a folder",
// "it is not a regular file"), for the line that refuses or keeps it aside; empty for a regular file or
// nothing. A link is told as a link, whatever it points to.
std::string OddFile(const std::string& path);

// True for a regular file (or a link to one), as the class library's File.Exists.
bool FileExists(const std::string& path);

// Does nothing when the file is missing; IOException on any other failure.
void DeleteFile(const std::string& path);

// Joins with one separator; a rooted b replaces a, and an empty side gives the other.
std::string PathCombine(const std::string& a, const std::string& b);

// Creates the folder and its parents; IOException when that fails or a file is in the way.
void CreateDirectories(const std::string& path);

// A folder of the data folder (its parent exists): made when missing; IOException when anything but a
// real folder stands there, a symbolic link above all, which is left as it is and never followed.
void CreateRealFolder(const std::string& path);

// Opens a file of the data folder for appending and returns its descriptor (the caller closes it). It is
// never opened through a link: a link, a named pipe or anything else but a regular file or a folder where
// it should be is kept aside (KeepAside, logged) and a new file is made. IOException when it cannot be
// opened, a folder in its place included.
int OpenForAppend(const std::string& path);

// Renames an unreadable file to "<path>.corrupt-YYYYMMDDTHHMMSS" (the wall clock's local time, whatever
// the game's clock says; then "-2", "-3", ... when taken), logs an error naming both paths and the reason,
// remembers the new path for KeptAside() and returns it. Never deletes or overwrites anything; IOException
// when the rename fails.
std::string KeepAside(const std::string& path, const std::string& reason);
// The files kept aside since the process started (or the last reset), oldest first, for the screen.
const std::vector<std::string>& KeptAside();
// Fixes the time KeepAside stamps names with; nullopt restores the wall clock. Also forgets KeptAside().
void SetKeepAsideTimeForTests(std::optional<DateTime> now);

// A new name for a temporary file of path: "<path>.tmp-<process id>-<16 random hex digits>". The process id
// tells a later start whether its writer is gone; the random part keeps anyone from planting a link under
// the name beforehand. Every call gives another name.
std::string TemporaryPathFor(const std::string& path);
// Deletes the temporaries that WriteFileAtomic left in folder when a process died mid-save (a process id
// that no longer runs); returns their names. Files of live processes and anything else stay.
std::vector<std::string> RemoveLeftoverTemporaries(const std::string& folder);

}  // namespace engine
