#include "app/check_content.h"

#include <filesystem>

#include "app/content_types.h"
#include "engine/scene/content_loader.h"

namespace app {

int CheckContent(const std::string& dir, std::ostream& out) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    out << dir << ": not a content folder\n";
    return 1;
  }
  RegisterContentTypes(engine::TypeRegistry::Global());
  const engine::ContentReport report = engine::ContentLoader::Validate(dir);
  for (const engine::ContentIssue& issue : report.issues) out << issue.ToString() << "\n";
  if (!report.ok()) return 1;
  out << "content OK (" << report.files << " files)\n";
  return 0;
}

}  // namespace app
