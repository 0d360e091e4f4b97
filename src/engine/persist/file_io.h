#pragma once
// Files the game saves and reads back. Every save is atomic, and an unreadable file is moved aside,
// never overwritten, so a crash or a bad disk never costs the player more than the last change.
#include <optional>
#include <string>
#include <string_view>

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

// None when the file is missing; IOException when it is there but cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// True for a regular file (or a link to one), as the class library's File.Exists.
bool FileExists(const std::string& path);

// Does nothing when the file is missing; IOException on any other failure.
void DeleteFile(const std::string& path);

// Joins with one separator; a rooted b replaces a, and an empty side gives the other.
std::string PathCombine(const std::string& a, const std::string& b);

// Creates the folder and its parents; IOException when that fails or a file is in the way.
void CreateDirectories(const std::string& path);

// Renames an unreadable file to "<path>.corrupt-YYYYMMDDTHHMMSS" (local time, then "-2", "-3", ... when
// taken), logs an error naming both paths and the reason, and returns the new path. Never deletes or
// overwrites anything; IOException when the rename fails.
std::string KeepAside(const std::string& path, const std::string& reason);

}  // namespace engine
