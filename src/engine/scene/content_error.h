#pragma once
// Load errors of content files. Each names the file, the object (its name path from the root, with the
// component type in brackets) and the field, so a designer can find the fault without a debugger.
#include <string>
#include <vector>

#include "engine/clr/exceptions.h"

namespace engine {

struct ContentIssue {
  std::string file;        // relative to the content folder: "scenes/game.scene.json"
  std::string objectPath;  // "Canvas/Panel/Button [Button]"; empty for the file as a whole
  std::string field;       // "onClick", "position", "format"; empty when no one field is at fault
  std::string message;
  // The issue only says that another file it needs did not load (or names an object of one that did not),
  // so it is never the fault itself: that is in the other file.
  bool knockOn = false;

  // "FILE: OBJECT-PATH: FIELD: message", leaving out the parts that are empty.
  std::string ToString() const;
  bool operator==(const ContentIssue&) const = default;
};

// Appends each issue of `from` that `to` lacks; with faultsOnly, only those that are not knock-ons.
void AppendNewIssues(std::vector<ContentIssue>& to, const std::vector<ContentIssue>& from, bool faultsOnly = false);

// Thrown when content does not load; carries every issue found, the first one in its message.
class ContentError : public Exception {
 public:
  explicit ContentError(std::vector<ContentIssue> issues);
  // The faults first, so the broken file and what is wrong in it lead, then the rest of the chain.
  ContentError(std::vector<ContentIssue> faults, const std::vector<ContentIssue>& issues);
  const char* TypeName() const noexcept override { return "ContentError"; }
  const std::vector<ContentIssue>& issues() const { return issues_; }

 private:
  std::vector<ContentIssue> issues_;
};

}  // namespace engine
