/*
 * Stores position, rotation and scale relative to the parent and works out world values by walking
 * up the parent chain on each read, so no cached world state can go stale. World setters convert
 * through the parent's inverse before storing. Setters stamp the transform from a counter shared
 * by all transforms, which lets a reader detect changes. SetParent updates the parent link and
 * both child lists together.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace hc {

namespace {
std::uint64_t transformStamp = 0;
}

void Transform::Touch() { version_ = ++transformStamp; }

std::uint64_t Transform::latestVersion() { return transformStamp; }

// The newest stamp among this transform and its ancestors, since moving an ancestor moves this one
// too: own stamp 5 under a parent stamped 9 reads 9.
std::uint64_t Transform::version() const {
  std::uint64_t v = version_;
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
  return v;
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  Touch();
}
void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  Touch();
}
void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  Touch();
}

Mat4 Transform::localToWorldMatrix() const {
  // Matrices apply right to left: scale, then rotation, then translation, the same order as
  // TransformPoint.
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  // A per-axis product that ignores rotation: local scale 3 under a parent of 2 gives 6.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

void Transform::setRotation(const Quat& q) {
  // World rotation is parent * local, so the local part is the parent's inverse times q, in that
  // order.
  localRotation_ = glm::normalize(parent_ ? Inverse(parent_->rotation()) * q : q);
  Touch();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  Vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  // Undoes the outermost ancestor first, then this transform's translation, rotation and scale. An
  // axis with zero scale cannot be inverted and yields 0.
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 unrotated = Inverse(localRotation_) * (p - localPosition_);
  return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0.0f,
          localScale_.y != 0 ? unrotated.y / localScale_.y : 0.0f,
          localScale_.z != 0 ? unrotated.z / localScale_.z : 0.0f};
}

Vec3 Transform::TransformVector(const Vec3& local) const {
  // Subtracting the transformed origin cancels the translation and leaves rotation and scale.
  return TransformPoint(local) - TransformPoint(vec3::zero);
}

Vec3 Transform::InverseTransformVector(const Vec3& world) const {
  return InverseTransformPoint(world) - InverseTransformPoint(vec3::zero);
}

void Transform::Translate(const Vec3& delta, Space relativeTo) {
  setPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
  Quat r = Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left to turn about world axes.
    setLocalRotation(localRotation_ * r);
  } else {
    setRotation(r * rotation());
  }
}

void Transform::Rotate(const Vec3& axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self) {
    setLocalRotation(localRotation_ * AngleAxis(degrees, axis));
  } else {
    setRotation(AngleAxis(degrees, axis) * rotation());
  }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat q = AngleAxis(degrees, axis);
  // Swings the offset from the pivot: 180 degrees about y around the origin takes (1, 0, 0) to
  // (-1, 0, 0). The rotation below then turns the object by the same amount.
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  Vec3 dir = worldPoint - position();
  // A target at almost the same position gives no direction, so the current rotation is kept;
  // LookRotation would reset it to identity.
  if (Normalized(dir) == vec3::zero) return;
  setRotation(LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // World values must be read before relinking, because afterwards they would be computed through
  // the new parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : vec3::one;
    // World scale 2 under a parent of scale 4 becomes local 0.5. Where the parent's scale is 0,
    // the world value is stored as it is, avoiding a division by zero.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                   ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                   ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
  }
  Touch();
  GameObject* go = gameObject();
  // A child must share its parent's scene, so the object moves when they differ. Detaching to no
  // parent leaves the scene as it is.
  if (parent_ && parent_->gameObject()->scene() != go->scene()) {
    Engine::Current().MoveToScene(*go, *parent_->gameObject()->scene());
  }
  go->RefreshActiveInHierarchy();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // The index counts positions after removal: moving A to 2 in A, B, C gives B, C, A. Clamping
  // also lets SetAsLastSibling pass the full size.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// Walks one child name per slash-separated part, so "a/b" finds child a, then its child b. The
// first live match at each level is final: if that a has no b, the result is null even if a later
// a has one. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_) {
      if (!c->gameObject()->destroyed() && c->gameObject()->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

void Transform::SetObjectActive(bool active) { gameObject()->SetActive(active); }

void Transform::DetachChildren() {
  // Iterates over a copy because SetParent erases each child from children_.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace hc
