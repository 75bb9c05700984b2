#include "engine/ui/screen.h"

#include "engine/core/immortal.h"

namespace engine {

Screen& Screen::Current() { return Immortal<Screen>(); }

}  // namespace engine
