#include "engine/ui/ui_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"

namespace hc {

void RegisterUiTypes() {
  TypeBuilder<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Op("Click", &Button::Click)
      .Register();
}

}  // namespace hc
