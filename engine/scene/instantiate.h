#pragma once

#include <string>

#include "engine/core/game_object.h"

namespace hc {

// Copies of object trees at run time. The copy's references into its own tree point at the
// copy; its components wake up as a new object's do. A copy that cannot be built is reported
// and nothing is made (null).
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
// A template from templates/<name>.json, placed at a world position and rotation.
GameObject* InstantiateTemplate(const std::string& name, const Vec3& position, const Quat& rotation,
                                Transform* parent = nullptr);

}  // namespace hc
