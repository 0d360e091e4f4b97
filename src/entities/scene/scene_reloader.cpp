/*
 * Loads the active scene again by its own name.
 */
#include "entities/scene/scene_reloader.h"

#include "engine/scene/scene_manager.h"

void SceneReloader::Reload() { engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name); }
