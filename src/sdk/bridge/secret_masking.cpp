#include "sdk/bridge/secret_masking.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace sdk {
namespace {

using engine::Json;

/// Stems that name a credential wherever they stand in a word.
constexpr std::array<std::string_view, 7> kCredentialStems = {"token",  "passw",   "secret",    "session",
                                                              "ticket", "receipt", "credential"};
/// Words that end in key or begin with auth and name no credential.
constexpr std::array<std::string_view, 7> kInnocentWords = {"monkey", "donkey", "hockey",   "jockey",
                                                            "turkey", "author", "authority"};
/// The beginnings of words that hold sign and name no credential.
constexpr std::array<std::string_view, 6> kInnocentSigns = {"design", "assign", "consign",
                                                            "resign", "ensign", "signal"};
constexpr std::array<std::string_view, 3> kLoggingIn = {"in", "up", "out"};

template <class Record>
constexpr std::string_view kRecordName = "";
template <>
constexpr std::string_view kRecordName<HXLoginResult> = "a login reply";
template <>
constexpr std::string_view kRecordName<HXUserInfo> = "an account record";
template <>
constexpr std::string_view kRecordName<PayResult> = "a purchase reply";

enum class Sort { kNone, kLower, kUpper, kDigit };

Sort SortOf(char c) {
  if (c >= 'a' && c <= 'z') return Sort::kLower;
  if (c >= 'A' && c <= 'Z') return Sort::kUpper;
  if (c >= '0' && c <= '9') return Sort::kDigit;
  return Sort::kNone;
}

/// The words of a name, in lower case.
std::vector<std::string> WordsOf(std::string_view name) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < name.size(); ++i) {
    const Sort sort = SortOf(name[i]);
    const Sort before = i > 0 ? SortOf(name[i - 1]) : Sort::kNone;
    const Sort after = i + 1 < name.size() ? SortOf(name[i + 1]) : Sort::kNone;
    const bool startsWord =
        before != Sort::kNone &&
        ((before == Sort::kDigit) != (sort == Sort::kDigit) || (before == Sort::kLower && sort == Sort::kUpper) ||
         (before == Sort::kUpper && sort == Sort::kUpper && after == Sort::kLower));
    if ((sort == Sort::kNone || startsWord) && !words.back().empty()) words.emplace_back();
    if (sort != Sort::kNone) words.back() += static_cast<char>(sort == Sort::kUpper ? name[i] - 'A' + 'a' : name[i]);
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

bool IsOneOf(std::string_view word, const auto& list) { return std::ranges::find(list, word) != list.end(); }

bool HoldsCredentialStem(std::string_view word) {
  return std::ranges::any_of(kCredentialStems,
                             [&](std::string_view stem) { return word.find(stem) != std::string_view::npos; });
}

/// Whether the word, in lower case, names a credential, given the word after it.
bool IsCredentialWord(const std::string& word, const std::string& next) {
  // A stem split across two words counts too: `passWord`, `pass_wd`.
  if (HoldsCredentialStem(word) || HoldsCredentialStem(word + next)) return true;
  const std::string_view singular = std::string_view(word).substr(0, word.size() - word.ends_with('s'));
  if (IsOneOf(singular, kInnocentWords) || IsOneOf(word, kInnocentWords)) return false;
  if (std::ranges::any_of(kInnocentSigns, [&](std::string_view sign) { return word.starts_with(sign); })) return false;
  // Signing in, up or out is logging in.
  if (word.starts_with("sign") &&
      (IsOneOf(word.substr(4), kLoggingIn) || ((word == "sign" || word == "signed") && IsOneOf(next, kLoggingIn)))) {
    return false;
  }
  return word.find("sign") != std::string::npos || word == "pwd" || singular.ends_with("key") ||
         word.starts_with("auth") || word.ends_with("auth");
}

bool IsCredential(std::string_view name) {
  const std::vector<std::string> words = WordsOf(name);
  std::string joined;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (IsCredentialWord(words[i], i + 1 < words.size() ? words[i + 1] : std::string())) return true;
    joined += words[i];
  }
  return joined == "logindata";
}

void Mask(Json& value);

/// What the log shows of a text that is not `expected`.
std::string LengthOnly(std::size_t size, std::string_view expected) {
  return fmt::format("({} bytes, not {})", size, expected);
}

/// A string may hold JSON of its own, as a login reply holds its account record, from its start or after a few words
/// ("declined: {...}"), or a string that holds JSON in turn. One that opens like JSON and is not may hold a part of a
/// credential, and leaves its length.
void MaskWithin(Json& string) {
  const std::string& text = string.get_ref<const std::string&>();
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return;
  const bool opensLikeJson = text[start] == '{' || text[start] == '[' || text[start] == '"';
  const std::size_t from = opensLikeJson ? start : text.find_first_of("{[", start);
  if (from == std::string::npos) return;
  if (std::optional<Json> value = engine::TryParseJson(std::string_view(text).substr(from))) {
    Mask(*value);
    string = text.substr(0, from) + engine::CompactJson(*value);
  } else if (opensLikeJson) {
    string = LengthOnly(text.size(), "JSON");
  }
}

void Hide(Json& member) {
  if (!member.is_null() && !member.is_boolean() && member != "") member = kMasked;
}

void Mask(Json& value) {
  if (value.is_string()) return MaskWithin(value);
  if (value.is_array()) {
    for (Json& element : value) Mask(element);
  }
  if (value.is_object()) {
    for (const auto& member : value.items()) {
      if (IsCredential(member.key())) {
        Hide(member.value());
      } else {
        Mask(member.value());
      }
    }
  }
}

/// The reply as `read` takes it, masked; or its length, if it is not `expected`.
template <class Read>
std::string Masked(const engine::Text& reply, std::string_view expected, Read read) {
  if (!reply || reply->empty()) return "";
  try {
    Json value = read(*reply);
    Mask(value);
    return engine::CompactJson(value);
  } catch (const engine::FormatError&) {
    return LengthOnly(reply->size(), expected);
  }
}

}  // namespace

std::string MaskSecrets(const engine::Text& reply) {
  return Masked(reply, "JSON", [](const std::string& text) { return engine::ParseJson(text, "A reply"); });
}

template <class Record>
std::string MaskSecrets(const engine::Text& reply) {
  return Masked(reply, kRecordName<Record>, [](const std::string& text) {
    Record::FromJson(text);
    Json object = engine::ParseJson(text, "A reply");
    if constexpr (std::is_same_v<Record, HXLoginResult>) {
      if (const auto user = object.find("user_json"); user != object.end() && user->is_string()) {
        *user = MaskSecrets<HXUserInfo>(user->get<std::string>());
      }
    }
    return object;
  });
}

std::string MaskSecretsWithin(const std::string& text) {
  Json string = text;
  MaskWithin(string);
  return string.get<std::string>();
}

template std::string MaskSecrets<HXLoginResult>(const engine::Text& reply);
template std::string MaskSecrets<HXUserInfo>(const engine::Text& reply);
template std::string MaskSecrets<PayResult>(const engine::Text& reply);

}  // namespace sdk
