/*
 * Formats load issues as text and gathers them into one exception. ContentError passes its list
 * through Describe, whose text leads with the first issue, so the order of the list decides what a
 * designer reads first.
 */
#include "engine/scene/content_error.h"

#include <algorithm>

namespace engine {
namespace {

std::string Describe(const std::vector<ContentIssue>& issues) {
  if (issues.empty()) return "content failed to load";
  std::string text = issues.front().ToString();
  if (issues.size() > 1) text += " (and " + std::to_string(issues.size() - 1) + " more)";
  return text;
}

}  // namespace

std::string ContentIssue::ToString() const {
  std::string out;
  for (const std::string* part : {&file, &objectPath, &field}) {
    if (part->empty()) continue;
    out += *part;
    out += ": ";
  }
  return out + message;
}

void AppendNewIssues(std::vector<ContentIssue>& to, const std::vector<ContentIssue>& from, bool faultsOnly) {
  for (const ContentIssue& issue : from)
    if (!(faultsOnly && issue.knockOn) && std::find(to.begin(), to.end(), issue) == to.end()) to.push_back(issue);
}

// The base is initialised before the member, so Describe reads the list before it is moved away.
ContentError::ContentError(std::vector<ContentIssue> issues) : Exception(Describe(issues)), issues_(std::move(issues)) {}

ContentError::ContentError(std::vector<ContentIssue> faults, const std::vector<ContentIssue>& issues)
    : ContentError([&] {
        // Issues already among the faults are not added a second time.
        AppendNewIssues(faults, issues);
        return std::move(faults);
      }()) {}

}  // namespace engine
