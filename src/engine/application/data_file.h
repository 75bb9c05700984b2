#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/fields.h"

namespace engine {

/// A JSON object in a file of its own in the data directory, replaced whole on every change. Of processes that share
/// the directory, the last one to replace it wins. Main thread only.
class DataFile {
 public:
  explicit DataFile(const std::string& name);

  /// Hands `read` the file's object, or an empty one if there is no file. If the file is damaged, or `read` refuses it
  /// with a runtime_error, that is logged as a warning after `damaged`, and what `read` had not yet taken is left out.
  void Load(std::string_view damaged, const std::function<void(const Fields&)>& read) const;
  /// On disk when it returns; if it cannot be written, it throws and the file is as it was.
  void Replace(const Json& object) const;

 private:
  std::string _path;
};

}  // namespace engine
