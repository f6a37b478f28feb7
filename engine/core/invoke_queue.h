#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace hc {

class Component;

// Delayed calls of a component's registered no-argument operations, by name, in game time.
class InvokeQueue {
 public:
  void Add(Component& owner, const std::string& operation, double due, double repeat);
  void Cancel(const Component& owner, const std::string& operation);
  void CancelAll(const Component& owner);
  bool Pending(const Component& owner, const std::string& operation) const;
  // Frame step 3: calls every delayed call that is due, in due order.
  void RunDue(double now);

 private:
  struct Call {
    Ref<Component> owner;
    const Component* ownerKey;
    std::string operation;
    double due;
    double repeat;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
};

}  // namespace hc
