#include "sdk/bridge/secret_masking.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/json.h"

namespace sdk {
namespace {

using engine::Json;

/// Stems that name a credential wherever they stand in a word.
constexpr std::array<std::string_view, 10> kCredentialStems = {"token",   "passw",      "secret", "session", "ticket",
                                                               "receipt", "credential", "cookie", "jwt",     "bearer"};
/// Words that end in key or begin with auth and name no credential.
constexpr std::array<std::string_view, 7> kInnocentWords = {"monkey", "donkey", "hockey",   "jockey",
                                                            "turkey", "author", "authority"};
/// The beginnings of words that hold sign and name no credential.
constexpr std::array<std::string_view, 6> kInnocentSigns = {"design", "assign", "consign",
                                                            "resign", "ensign", "signal"};
constexpr std::array<std::string_view, 3> kLoggingIn = {"in", "up", "out"};
/// What parts a name from its value in free text: a colon or an equals sign, full-width too, escaped as Java's JSON
/// writers escape them, or encoded as in an address.
constexpr std::array<std::string_view, 11> kSeparators = {":",       "=",   "：",  "\\u003d", "\\u003D", "\\u003a",
                                                          "\\u003A", "%3D", "%3d", "%3A",     "%3a"};
/// The full-width punctuation that ends a value in Chinese text, as a blank does in English.
constexpr std::array<std::string_view, 7> kWideStops = {"，", "；", "。", "、", "（", "）", "："};
/// The schemes that an authorization names before its credential.
constexpr std::array<std::string_view, 7> kSchemes = {"bearer", "basic", "digest", "negotiate",
                                                      "token",  "jwt",   "oauth"};
/// The values of a credential that show only whether there is one.
constexpr std::array<std::string_view, 4> kVisibleValues = {"", "null", "true", "false"};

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

char Lower(char c) { return SortOf(c) == Sort::kUpper ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = Lower(c);
  return lower;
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
    if (sort != Sort::kNone) words.back() += Lower(name[i]);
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
  // Words hold otp in their midst (footprint, hotpot), but none begins or ends with it.
  return word.find("sign") != std::string::npos || word == "pwd" || singular.ends_with("key") ||
         word.starts_with("auth") || word.ends_with("auth") || word.starts_with("otp") || word.ends_with("otp");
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

bool Mask(Json& value);

/// What the log shows of a text that is not `expected`.
std::string LengthOnly(std::size_t size, std::string_view expected) {
  return fmt::format("({} bytes, not {})", size, expected);
}

bool IsNameChar(char c) { return SortOf(c) != Sort::kNone || c == '_' || c == '-' || c == '.'; }

/// The length of the separator at `i` in the text, or 0.
std::size_t SeparatorAt(std::string_view text, std::size_t i) {
  const auto separator =
      std::ranges::find_if(kSeparators, [&](std::string_view it) { return text.substr(i).starts_with(it); });
  return separator == kSeparators.end() ? 0 : separator->size();
}

/// Where a word of free text that begins there ends: at a blank, the `&`, `,` or `;` that ends a parameter, or
/// full-width punctuation.
std::size_t WordEnd(std::string_view text, std::size_t begin) {
  for (std::size_t i = begin; i < text.size(); ++i) {
    if (std::string_view(" \t\r\n&,;").find(text[i]) != std::string_view::npos) return i;
    const std::string_view rest = text.substr(i);
    if (std::ranges::any_of(kWideStops, [&](std::string_view stop) { return rest.starts_with(stop); })) return i;
  }
  return text.size();
}

/// Where the value of a credential that is named in free text lies, from just after its separator and the blanks, line
/// breaks or `>` (of `=>`) after it: in quotes, which may be encoded by backslashes and close with as many; as JSON, if
/// it opens like JSON at or after `jsonFrom` and is; up to the end of its line for a header that may hold several
/// words, a cookie's or an authorization's; else a word, and the word after a scheme such as `Bearer`. What cannot be
/// told runs to the end.
std::pair<std::size_t, std::size_t> ValueAt(std::string_view text, std::size_t from, std::size_t jsonFrom,
                                            bool isLine) {
  const std::size_t begin = std::min(text.find_first_not_of(" \t\r\n>", from), text.size());
  const std::size_t quote = std::min(text.find_first_not_of('\\', begin), text.size());
  if (quote < text.size() && (text[quote] == '"' || text[quote] == '\'') && !isLine) {
    const std::size_t level = quote - begin;
    for (std::size_t i = quote + 1; i < text.size(); ++i) {
      if (text[i] != text[quote]) continue;
      std::size_t slashes = 0;
      while (text[i - slashes - 1] == '\\') ++slashes;
      if (slashes >= level && (slashes - level) % (2 * level + 2) == 0) return {quote + 1, i - level};
    }
    return {quote + 1, text.size()};
  }
  if (begin < text.size() && (text[begin] == '{' || text[begin] == '[') && !isLine) {
    std::size_t end = text.size();
    if (begin < jsonFrom || !engine::TryParseJsonAt(text, begin, end)) end = text.size();
    return {begin, end};
  }
  if (isLine) return {begin, std::min(text.find_first_of("\r\n", begin), text.size())};
  std::size_t end = WordEnd(text, begin);
  const bool isScheme = end - begin <= 9 && end < text.size() && (text[end] == ' ' || text[end] == '\t') &&
                        IsOneOf(Lower(text.substr(begin, end - begin)), kSchemes);
  if (isScheme) end = WordEnd(text, std::min(text.find_first_not_of(" \t", end), text.size()));
  return {begin, end};
}

/// The name that stands before a separator at `i`, and after `from`: past the quotes of `"token": ...` and
/// `'token' => ...`, encoded ones too, past PHP's brackets of `[token] => ...`, and past the index of a list's
/// `tokens[]=` or `token[0]=`.
std::string_view NameBefore(std::string_view text, std::size_t i, std::size_t from) {
  const auto encoded = [&](std::size_t end, std::string_view sign) {
    return end - from >= 3 && text[end - 3] == sign[0] && text[end - 2] == sign[1] && Lower(text[end - 1]) == sign[2];
  };
  for (std::size_t end = i;;) {
    while (end > from) {
      if (std::string_view(" \t\"'\\]").find(text[end - 1]) != std::string_view::npos) {
        --end;
      } else if (encoded(end, "%22") || encoded(end, "%27") || encoded(end, "%5d")) {
        end -= 3;
      } else {
        break;
      }
    }
    // An empty index, `tokens[]`, encoded too.
    if (end > from && text[end - 1] == '[') {
      --end;
      continue;
    }
    if (encoded(end, "%5b")) {
      end -= 3;
      continue;
    }
    std::size_t begin = end;
    while (begin > from && IsNameChar(text[begin - 1]) && !encoded(begin, "%5b")) --begin;
    const std::string_view name = text.substr(begin, end - begin);
    // An index of digits, `token[0]`.
    if (name.find_first_not_of("0123456789") != std::string_view::npos) return name;
    if (begin > from && text[begin - 1] == '[') {
      end = begin - 1;
    } else if (encoded(begin, "%5b")) {
      end = begin - 3;
    } else {
      return name;
    }
  }
}

/// Whether the colon at `i` opens the port of a host, `auth.example.com:8443/`, and no value: the name has two dots at
/// least, unlike a property's `session.id`, the part after its last dot is no credential's, and up to five digits
/// follow.
bool IsPort(std::string_view text, std::size_t i, std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (text[i] != ':' || std::ranges::count(name, '.') < 2 || IsCredential(name.substr(dot + 1))) return false;
  std::size_t end = i + 1;
  while (end < text.size() && end - i <= 5 && SortOf(text[end]) == Sort::kDigit) ++end;
  return end > i + 1 && end - i <= 6 && (end == text.size() || !IsNameChar(text[end]));
}

/// A string may hold JSON of its own, as a login reply holds its account record, or a string that holds JSON in turn,
/// anywhere among its words: "declined [E42]: {...} (retry later)". Each value is masked as a reply. In the words, the
/// value that follows a credential's name and a separator is hidden: `token=...&`, `"token": "..."`,
/// `Authorization: ...`. None if the text opens like JSON and is not: it may hold a part of a credential.
std::optional<std::string> MaskText(std::string_view text, bool isName = false) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  std::string masked;
  std::size_t copied = 0;    // what lies before is in `masked`
  std::size_t jsonFrom = 0;  // JSON was looked for before this
  std::size_t nameFrom = 0;  // a name lies after this; it may be a JSON string: `"token": "..."`
  const auto replace = [&](std::size_t begin, std::size_t end, std::string_view by) {
    masked.append(text.substr(copied, begin - copied)).append(by);
    copied = end;
    jsonFrom = std::max(jsonFrom, end);
  };
  for (std::size_t i = 0; i < text.size(); i = std::max(i + 1, copied)) {
    const char c = text[i];
    std::size_t separator = 0;
    // A bracket right after a name or an index is a list's index, `tokens[]=`, and opens no JSON.
    const bool isIndex = c == '[' && i > 0 && (IsNameChar(text[i - 1]) || text[i - 1] == ']');
    if (i >= jsonFrom && (c == '{' || (c == '[' && !isIndex) || (c == '"' && i == start))) {
      std::size_t end = 0;
      if (std::optional<Json> value = engine::TryParseJsonAt(text, i, end)) {
        // JSON that holds no credential stays as it was written, with its numbers' every digit.
        replace(i, end, Mask(*value) ? engine::CompactJson(*value) : text.substr(i, end - i));
        nameFrom = i;
      } else if (i == start && !isName) {
        return std::nullopt;
      }
      jsonFrom = end;
    } else if ((separator = SeparatorAt(text, i)) > 0) {
      const std::string_view name = NameBefore(text, i, nameFrom);
      nameFrom = i + separator;
      if (name.empty() || IsPort(text, i, name) || !IsCredential(name)) continue;
      const std::string lowerName = Lower(name);
      const bool isLine =
          lowerName.find("cookie") != std::string::npos || lowerName.find("authorization") != std::string::npos;
      const auto [begin, end] = ValueAt(text, i + separator, jsonFrom, isLine);
      if (!IsOneOf(text.substr(begin, end - begin), kVisibleValues)) {
        replace(begin, end, kMasked);
        nameFrom = end;
      }
    }
  }
  masked.append(text.substr(copied));
  return masked;
}

/// The object with the new names where they are given. A name that two members come to share is numbered, so that the
/// log loses no member.
Json Renamed(Json object, const std::vector<std::optional<std::string>>& names) {
  Json renamed = Json::object();
  std::unordered_set<std::string> taken;
  std::unordered_map<std::string, int> numbers;
  std::size_t index = 0;
  for (auto& member : object.items()) {
    const std::string& wanted = names[index++].value_or(member.key());
    std::string name = wanted;
    for (int& number = numbers.try_emplace(wanted, 1).first->second; !taken.insert(name).second;) {
      name = fmt::format("{} ({})", wanted, ++number);
    }
    renamed[name] = std::move(member.value());
  }
  return renamed;
}

/// Whether it hid anything, here and below.
bool MaskWithin(Json& string) {
  const std::string& text = string.get_ref<const std::string&>();
  std::optional<std::string> masked = MaskText(text);
  if (masked == text) return false;
  string = masked ? std::move(*masked) : LengthOnly(text.size(), "JSON");
  return true;
}

bool Hide(Json& member) {
  if (member.is_null() || member.is_boolean() || member == "") return false;
  member = kMasked;
  return true;
}

bool Mask(Json& value) {
  bool isMasked = false;
  if (value.is_string()) return MaskWithin(value);
  if (value.is_array()) {
    for (Json& element : value) isMasked = Mask(element) || isMasked;
  }
  if (value.is_object()) {
    // A name may hold a credential too, as an address with its query does. One that opens like JSON and is not, as
    // "[1-10]" does, is masked as words.
    std::vector<std::optional<std::string>> names;
    bool isRenamed = false;
    for (const auto& member : value.items()) {
      std::optional<std::string> name = MaskText(member.key(), true);
      if (name == member.key()) name.reset();
      isRenamed = name || isRenamed;
      names.push_back(std::move(name));
      isMasked = (IsCredential(member.key()) ? Hide(member.value()) : Mask(member.value())) || isMasked;
    }
    if (isRenamed) value = Renamed(std::move(value), names);
    isMasked = isRenamed || isMasked;
  }
  return isMasked;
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
