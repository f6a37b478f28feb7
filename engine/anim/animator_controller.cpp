/*
 * Hashes names and finds parameters, layers and states by name or by hash. Each lookup scans its
 * vector from the front and returns the index of the first match, or -1 when nothing matches, so
 * callers must test the result before indexing with it.
 */
#include "engine/anim/animator_controller.h"

#include <bit>
#include <cstdint>

namespace hc {

int StringToHash(std::string_view text) {
  // FNV-1a: stable across runs and platforms, which is all names need.
  std::uint32_t h = 2166136261u;
  for (char c : text) {
    // Going through unsigned char keeps bytes above 127 from being sign-extended where char is
    // signed, which would flip the upper bits and give a different hash there.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return std::bit_cast<std::int32_t>(h);
}

int AnimatorLayer::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorLayer::FindStateByHash(int hash) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].shortNameHash == hash || states[i].fullPathHash == hash)
      return static_cast<int>(i);
  return -1;
}

BoneMask AnimatorLayer::AllBones() {
  BoneMask all;
  all.fill(true);
  return all;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameterByHash(int hash) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace hc
