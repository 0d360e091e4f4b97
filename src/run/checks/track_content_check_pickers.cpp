/*
 * Reports tap-target pickers that could not show a cell, searching the whole object tree under one
 * root. Each picker gets two independent checks, its marker list and its markers child, so one
 * picker can add several issues.
 */
#include "run/checks/track_content_check_pickers.h"

#include "engine/object/transform.h"
#include "entities/pickers/cell_target_picker.h"

namespace track_check {

void CheckPickers(const engine::Ref<engine::GameObject>& root, const ChunkSite& site,
                  std::vector<engine::ContentIssue>& issues) {
  if (root == nullptr) return;
  for (const auto& picker : root->GetComponentsInChildren<CellTargetPicker>(true)) {
    const std::string name = picker->gameObject()->name();
    // An empty site path means the root is not inside a chunk, so the picker's name stands alone.
    const std::string path = site.path.empty() ? name : site.path + "/" + name;
    if (picker->targets.Empty()) {
      issues.push_back({site.file, path, "targets", "the picker '" + name + "' has no markers to show"});
    } else {
      // Each missing marker gets its own issue with its index, so the content can be corrected
      // entry by entry.
      for (int i = 0; i < picker->targets.Count(); ++i)
        if (picker->targets[i] == nullptr)
          issues.push_back({site.file, path, "targets[" + std::to_string(i) + "]", "missing marker"});
    }
    if (picker->transform()->Find(CellTargetPicker::MarkersRootName) == nullptr)
      issues.push_back({site.file, path, "", "the picker '" + name + "' has no child named '" +
                                              CellTargetPicker::MarkersRootName + "' to hold its markers"});
  }
}

}  // namespace track_check
