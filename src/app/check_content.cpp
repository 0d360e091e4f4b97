#include "app/check_content.h"

#include <filesystem>

#include "app/content_types.h"
#include "engine/clr/strings.h"
#include "engine/scene/content_loader.h"
#include "run/checks/track_content_check.h"

namespace app {

int CheckContent(const std::string& dir, std::ostream& out) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    out << dir << ": not a content folder\n";
    return 1;
  }
  RegisterContentTypes(engine::TypeRegistry::Global());
  engine::ContentReport report = engine::ContentLoader::Validate(dir);
  // The game's own rules for the track's chunks, levels and sets, on top of the files being well formed.
  for (engine::ContentIssue& issue : TrackContentCheck::Run(dir)) report.issues.push_back(std::move(issue));
  for (const engine::ContentIssue& issue : report.issues) out << engine::EscapeInvalidUtf8(issue.ToString()) << "\n";
  if (!report.ok()) return 1;
  out << "content OK (" << report.files << " files)\n";
  return 0;
}

}  // namespace app
