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
      member.value() = MaskSecrets<HXUserInfo>(member.value().get<std::string>());
    } else {
      Mask(member.value());
    }
  }
}

}  // namespace

template <class Record>
std::string MaskSecrets(const engine::Text& json) {
  try {
    Record::FromJson(json);
    Json object = engine::Fields::Parse(json.value_or(""), "").Object();
    Mask(object);
    return engine::CompactJson(object);
  } catch (const engine::FormatError&) {
    return {};
  }
}

template std::string MaskSecrets<HXLoginResult>(const engine::Text& json);
template std::string MaskSecrets<HXUserInfo>(const engine::Text& json);

}  // namespace sdk
