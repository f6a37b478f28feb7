#include "engine/ui/button.h"

namespace hc {

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace hc
