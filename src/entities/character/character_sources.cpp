/*
 * Keeps a character's overlapping effects by source, so they can end in any order. Factors
 * multiply into one product, and a cloak lasts until its last source leaves.
 */
#include <algorithm>

#include "entities/character/character_base.h"

float CharacterBase::SourceFactors::Set(const void* source, float factor) {
  auto it = std::find_if(entries.begin(), entries.end(), [source](const auto& e) { return e.first == source; });
  // A factor of 1 changes nothing, so its entry is dropped: with 2 and 0.5 stored, setting the
  // first to 1 returns 0.5.
  if (factor == 1.0f) {
    if (it != entries.end()) entries.erase(it);
  } else if (it != entries.end()) {
    it->second = factor;
  } else {
    entries.emplace_back(source, factor);
  }
  float product = 1.0f;
  for (const auto& e : entries) product *= e.second;
  return product;
}

bool CharacterBase::AddCloakSource(const void* source) {
  if (std::find(cloakSources_.begin(), cloakSources_.end(), source) != cloakSources_.end()) return false;
  cloakSources_.push_back(source);
  cloakStealth = 2;
  queuePermission = false;
  chargePermission = false;
  return cloakSources_.size() == 1;
}

bool CharacterBase::RemoveCloakSource(const void* source) {
  auto it = std::find(cloakSources_.begin(), cloakSources_.end(), source);
  if (it == cloakSources_.end()) return false;
  cloakSources_.erase(it);
  // True is returned just for the last removal, so a caller ends the cloak once.
  if (!cloakSources_.empty()) return false;
  cloakStealth = 0;
  queuePermission = true;
  chargePermission = true;
  return true;
}
