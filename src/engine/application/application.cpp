#include "engine/application/application.h"

#include "engine/core/event.h"
#include "engine/core/immortal.h"

namespace engine {

Application& Application::Current() { return Immortal<Application>(); }

void Application::OpenUrl(const std::string& url) { Notify(Current().urlOpener, url); }

}  // namespace engine
