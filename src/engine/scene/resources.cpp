/*
 * Answers a path from the mounted library: an entry in state Failed throws its collected issues,
 * other states return whatever object it holds.
 */
#include "engine/scene/resources.h"

#include "engine/scene/content_library.h"

namespace engine {

Ref<Object> Resources::Load(const std::string& path) {
  ContentLibrary* library = ContentLibrary::Mounted();
  if (!library) return Ref<Object>();
  const ContentLibrary::Entry& entry = library->Load(path);
  if (entry.state == ContentLibrary::State::Failed) throw ContentError(entry.causes, entry.issues);
  return entry.object;
}

}  // namespace engine
