#pragma once

#include <string>

#include "engine/core/event.h"

namespace engine {

/// A line to the development editor. A transport implements Send and raises `received` on the main thread.
class EditorConnection {
 public:
  virtual ~EditorConnection() = default;

  virtual void Send(const std::string& messageId, const std::string& bytes) = 0;

  Event<const std::string& /*messageId*/, const std::string& /*bytes*/> received;
};

}  // namespace engine
