#include "highlight/highlighter.h"

#include <algorithm>

namespace tessaly {

void Highlighter::SetStyles(StyleTable styles) {
  styles_ = std::move(styles);
  // A listener may unhook itself or others; walk a snapshot, skipping a registration that
  // is gone, since its context may be gone with it.
  const auto listeners = listeners_;
  for (const auto& listener : listeners) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
    listener.first(listener.second, *this);
  }
}

void Highlighter::HookStyleChange(ChangeCallback callback, void* context) {
  listeners_.emplace_back(callback, context);
}

void Highlighter::UnhookStyleChange(ChangeCallback callback, void* context) {
  std::erase(listeners_, std::pair{callback, context});
}

}  // namespace tessaly
