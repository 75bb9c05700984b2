#pragma once

#include "engine/application/application.h"

namespace hotupdate {

/// Opens the application's page in the store, and quits.
inline void GotoDownLoadApp() {
  engine::Application::OpenUrl("market://details?id=" + engine::Application::Current().identifier);
  engine::Application::Quit();
}

}  // namespace hotupdate
