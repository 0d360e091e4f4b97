/*
 * Appends each batch to a file, one hit per line, and first renames a file the batch would push
 * over the limit.
 */
#include "engine/services/analytics/file_hit_sink.h"

#include <filesystem>
#include <fstream>

#include "engine/clr/log.h"

namespace engine {

FileHitSink::FileHitSink(std::string path, std::uintmax_t limitBytes) : path_(std::move(path)), limit_(limitBytes) {}

bool FileHitSink::Send(const std::vector<std::string>& hits) {
  if (hits.empty()) return true;
  std::string batch;
  for (const std::string& hit : hits) batch += hit + "\n";
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path_, error);
  // With a limit of 100, 90 bytes plus 20 roll over, while 80 plus 20 still fit. A missing file
  // sets the error and skips this.
  if (!error && size > 0 && size + batch.size() > limit_) {
    std::filesystem::rename(path_, path_ + ".1", error);
    if (error) Debug::LogWarning("FileHitSink: " + path_ + " does not roll over: " + error.message());
  }
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  out << batch;
  out.flush();
  if (!out) {
    Debug::LogWarning("FileHitSink: the hits were not written to " + path_);
    return false;
  }
  return true;
}

}  // namespace engine
