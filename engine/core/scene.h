#pragma once

#include <memory>
#include <string>
#include <vector>

namespace hc {

class GameObject;

// A set of objects loaded together. The engine owns scenes; the scene owns its objects in
// creation order (roots keep that order, children their sibling order).
class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::string& path() const { return path_; }
  void setPath(std::string path) { path_ = std::move(path); }

  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  friend class GameObject;
  std::string name_;
  int buildIndex_;
  std::string path_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace hc
