#pragma once

#include <functional>

#include "engine/content/asset.h"
#include "engine/core/fields.h"
#include "engine/core/type_name.h"

namespace engine {

/// The base of records that are stored as ".settings" files. The file's "type" names the class.
class SettingsObject : public Asset {
 public:
  /// Makes T known under its class name.
  template <class T>
  static void Register() {
    Register(ShortTypeName(typeid(T)), [] { return std::make_shared<T>(); });
  }

  /// Throws a FormatError for an unknown type or a bad field.
  static std::shared_ptr<SettingsObject> FromFields(const Fields& fields);

 protected:
  virtual void Read(const Fields& fields) = 0;

 private:
  static void Register(const std::string& type, std::function<std::shared_ptr<SettingsObject>()> create);
};

}  // namespace engine
