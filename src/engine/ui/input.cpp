#include "engine/ui/input.h"

#include "engine/core/immortal.h"

namespace engine {

Input& Input::Current() { return Immortal<Input>(); }

void Input::EndFrame() {
  mouseWentDown = mouseWentUp = false;
  std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
  for (Touch& touch : touches) touch.phase = TouchPhase::Held;
}

}  // namespace engine
