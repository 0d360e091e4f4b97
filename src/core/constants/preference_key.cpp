/*
 * Builds lesson keys by appending the index, so 2 gives "lessonFlag2".
 */
#include "core/constants/preference_key.h"

std::string PreferenceKey::LessonFlag(int index) { return "lessonFlag" + std::to_string(index); }
