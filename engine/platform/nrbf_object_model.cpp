/*
 * Looks things up in a decoded object graph: members by name, objects by id, and the root as a
 * class of an expected name. The pointers returned lead into the graph, so they hold only while it
 * lives unchanged.
 */
#include "engine/platform/nrbf_object_model.h"

#include <fmt/format.h>

namespace hc::nrbf {

// values runs parallel to info->members, so the index of the name is the index of the value.
const Value* ClassObject::Member(std::string_view name) const {
  for (std::size_t i = 0; i < info->members.size(); ++i) {
    if (info->members[i].name == name) return &values[i];
  }
  return nullptr;
}

const Object* Graph::Find(std::int32_t id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

const Object* Graph::Root() const { return Find(rootId); }

Result<const ClassObject*> Graph::RootClass(std::string_view className) const {
  const Object* root = Root();
  using Found = Result<const ClassObject*>;
  // RootId follows the one-byte record type at the start of the stream, hence byte 1.
  if (root == nullptr) return Found::Failure(fmt::format("byte 1: root object {} is not in the stream", rootId));
  const auto* cls = std::get_if<ClassObject>(&root->body);
  if (cls == nullptr) {
    return Found::Failure(fmt::format("byte {}: root object {} is not a class record", root->offset, rootId));
  }
  if (cls->Name() != className) {
    return Found::Failure(
        fmt::format("byte {}: root object is class '{}', expected '{}'", root->offset, cls->Name(), className));
  }
  return cls;
}

}  // namespace hc::nrbf
