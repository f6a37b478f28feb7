/*
 * Gives each object a rising id and clears its life token on destruction.
 */
#include "engine/core/object.h"

namespace hc {

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), instanceId_(nextInstanceId++) {
  life_->target = this;
}

Object::~Object() { life_->target = nullptr; }

}  // namespace hc
