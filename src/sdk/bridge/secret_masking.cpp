#include "sdk/bridge/secret_masking.h"

#include <nlohmann/json.hpp>

#include "engine/core/fields.h"

namespace sdk {
namespace {

using engine::Json;

void Mask(Json& value) {
  if (!value.is_structured()) return;
  for (const auto& member : value.items()) {
    if (member.key() == "token" || member.key() == "loginData") {
      member.value() = kMasked;
    } else if (member.key() == "user_json" && member.value().is_string()) {
      member.value() = MaskSecrets(member.value().get<std::string>());
    } else {
      Mask(member.value());
    }
  }
}

}  // namespace

std::string MaskSecrets(const engine::Text& json) {
  try {
    Json object = engine::Fields::Parse(json.value_or(""), "").Object();
    Mask(object);
    return engine::CompactJson(object);
  } catch (const engine::FormatError&) {
    return {};
  }
}

}  // namespace sdk
