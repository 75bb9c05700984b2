#include "sdk/bridge/secret_masking.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/json.h"

namespace sdk {
namespace {

// What makes a name a credential's. Every word is in lower case; a name's words are split where its case changes, at
// each character that is no ASCII letter, and around digits, which count for nothing.

/// Words that make a name a credential's wherever they stand in it, even within a word: `accesstoken`, `userPwd`.
constexpr std::array<std::string_view, 10> kStrongWords = {"token",  "password",   "passwd", "passphrase", "pwd",
                                                           "secret", "credential", "bearer", "jwt",        "cookie"};
/// Words that make a name a credential's only when the name is about them: when they end its last word, or the word
/// before a qualifier. `sessionId`, `apiKey`, `paysign` and `OTP code` count; `sessionCount` and `signDays` do not.
constexpr std::array<std::string_view, 13> kWeakWords = {
    "session", "sessid", "sig",           "sign",           "key",       "auth",  "otp",
    "receipt", "ticket", "authorization", "authentication", "signature", "signed"};
/// Weak words that count only as a whole word, since others end like them: `bssid`.
constexpr std::array<std::string_view, 1> kWholeWeakWords = {"sid"};
constexpr std::array<std::string_view, 5> kQualifiers = {"id", "code", "key", "value", "data"};
/// Words that end like a weak word and are none, and the words that hold them: `redesigned`, `possessions`.
constexpr std::array<std::string_view, 15> kLookAlikes = {"monkey",  "donkey", "hockey", "jockey",     "turkey",
                                                          "whiskey", "design", "assign", "consign",    "resign",
                                                          "ensign",  "cosign", "unsign", "possession", "obsession"};
/// Names of the host's records whose words say nothing of their secret.
constexpr std::array<std::string_view, 1> kRecordSecrets = {"logindata"};
/// A place in code is no credential: an exception or a source file's line, `TokenStore.java:88`.
constexpr std::array<std::string_view, 2> kFailureWords = {"exception", "error"};
constexpr std::array<std::string_view, 25> kSourceFiles = {
    "php", "rb", "tsx", "jsx",   "mjs", "cjs", "gd", "java", "kt", "c",  "cc",  "cpp", "h",
    "hpp", "m",  "mm",  "swift", "cs",  "js",  "ts", "py",   "go", "rs", "lua", "dart"};
/// The value of a header runs to the end of its line, since it may hold several words: `Cookie: a=1; b=2`.
constexpr std::array<std::string_view, 2> kLineWords = {"authorization", "cookie"};
/// The schemes that an authorization names before its credential. Of these, a word of a credential's shape after
/// `Bearer` or `Basic` is one wherever it stands.
constexpr std::array<std::string_view, 8> kSchemes = {"bearer",    "basic", "token", "digest",
                                                      "negotiate", "jwt",   "oauth", "mac"};
constexpr std::array<std::string_view, 2> kShapeSchemes = {"bearer", "basic"};
/// The values of a credential that show only whether there is one.
constexpr std::array<std::string_view, 6> kVisibleValues = {"", "null", "true", "false", "[]", "{}"};
/// A free text's name is its last few words: `Server auth code:`.
constexpr int kNameWords = 3;
/// How much of a name is kept: its end, which holds its last words.
constexpr std::size_t kNameBytes = 256;

template <class Record>
constexpr std::string_view kRecordName = "";
template <>
constexpr std::string_view kRecordName<HXLoginResult> = "a login reply";
template <>
constexpr std::string_view kRecordName<HXUserInfo> = "an account record";
template <>
constexpr std::string_view kRecordName<PayResult> = "a purchase reply";

bool IsOneOf(std::string_view word, const auto& list) { return std::ranges::find(list, word) != list.end(); }

bool IsLower(char32_t c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(char32_t c) { return IsLower(c) || IsUpper(c); }
bool IsAlnum(char32_t c) { return IsLetter(c) || IsDigit(c); }
char Lower(char c) { return IsUpper(static_cast<unsigned char>(c)) ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string text) {
  for (char& c : text) c = Lower(c);
  return text;
}

// ---------------------------------------------------------------------------------------------------------------------
// Names

/// The words of a name, in lower case, without its digits.
std::vector<std::string> WordsOf(std::string_view name) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char32_t c = static_cast<unsigned char>(name[i]);
    const char32_t before = i > 0 ? static_cast<unsigned char>(name[i - 1]) : 0;
    const char32_t after = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
    const bool startsWord = (IsLower(before) && IsUpper(c)) || (IsUpper(before) && IsUpper(c) && IsLower(after));
    if ((!IsLetter(c) || startsWord) && !words.back().empty()) words.emplace_back();
    if (IsLetter(c)) words.back() += Lower(static_cast<char>(c));
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

bool HoldsStrongWord(std::string_view word) {
  return std::ranges::any_of(kStrongWords, [&](std::string_view strong) { return word.find(strong) != word.npos; });
}

bool EndsInWeakWord(std::string_view word) {
  if (IsOneOf(word, kWholeWeakWords)) return true;
  if (std::ranges::any_of(kLookAlikes, [&](std::string_view look) { return word.find(look) != word.npos; })) {
    return false;
  }
  return std::ranges::any_of(kWeakWords, [&](std::string_view weak) { return word.ends_with(weak); });
}

/// Whether a name whose last word this is is about a credential: `token`, `apikey`, `receipts`, `sessionid`.
bool IsCredentialWord(std::string_view word) {
  const std::string_view singular = word.size() > 3 && word.ends_with('s') ? word.substr(0, word.size() - 1) : word;
  if (HoldsStrongWord(word) || EndsInWeakWord(singular)) return true;
  return std::ranges::any_of(kQualifiers, [&](std::string_view qualifier) {
    return singular.size() > qualifier.size() && singular.ends_with(qualifier) &&
           EndsInWeakWord(singular.substr(0, singular.size() - qualifier.size()));
  });
}

/// Capitalised words written as one, as a class is named: `TokenStore`, `PassWord`.
bool IsClass(std::string_view word) {
  return !word.empty() && IsUpper(static_cast<unsigned char>(word[0])) && WordsOf(word).size() >= 2 &&
         std::ranges::all_of(word, [](char c) { return IsAlnum(static_cast<unsigned char>(c)); });
}

/// A place in code, which names no credential: a source file, `TokenStore.java`, an exception, and a class or a method
/// under its namespace, `java.security.InvalidKeyException`, `Game.Auth.Session` or `TokenManager.refresh`.
bool IsPlaceInCode(std::string_view name, const std::vector<std::string>& words) {
  const std::size_t dot = name.rfind('.');
  if (dot != name.npos && IsOneOf(Lower(std::string(name.substr(dot + 1))), kSourceFiles)) return true;
  if (IsOneOf(words.back(), kFailureWords)) return true;
  int parts = 0;
  bool isCapitalised = false;
  bool hasClass = false;
  for (std::size_t begin = 0, end; begin <= name.size(); begin = end + 1, ++parts) {
    end = std::min(name.find('.', begin), name.size());
    const std::string_view part = name.substr(begin, end - begin);
    isCapitalised = isCapitalised || (!part.empty() && IsUpper(static_cast<unsigned char>(part[0])));
    hasClass = hasClass || IsClass(part);
  }
  return (parts >= 2 && hasClass) || (parts >= 3 && isCapitalised);
}

/// A name, or one part of one that brackets part: `user`, `pwd` and `0` of `user[pwd][0]`. A name of several words,
/// `Server auth code` or `Your password is`, is about its last word, and holds a strong word in any. A name in free
/// text may name code; a quoted one is a member's, `"PasswordHash"`.
bool IsCredentialPart(std::string_view name, bool isQuoted) {
  const std::vector<std::string> words = WordsOf(name);
  if (words.empty()) return false;
  const std::string_view lastWord = name.substr(name.rfind(' ') + 1);
  if (!isQuoted && !WordsOf(lastWord).empty() && IsPlaceInCode(lastWord, WordsOf(lastWord))) return false;
  const std::size_t last = words.size() - 1;
  if (IsCredentialWord(words[last]) ||
      (last > 0 && IsOneOf(words[last], kQualifiers) && IsCredentialWord(words[last - 1]))) {
    return true;
  }
  for (std::size_t begin = 0, end; begin < name.size(); begin = end + 1) {
    end = std::min(name.find(' ', begin), name.size());
    const std::string_view word = name.substr(begin, end - begin);
    std::string joined;
    for (const std::string& part : WordsOf(word)) joined += part;
    // A scheme before its parameters names none of them: `Bearer realm="api"`.
    if (joined.empty() || (end < name.size() && IsOneOf(joined, kShapeSchemes))) continue;
    if (IsOneOf(joined, kRecordSecrets)) return true;
    // A stem split between words counts too: `pass_word`. Of a class, `PassWord` but not `TokenStore`.
    const bool isClass = !isQuoted && IsClass(word);
    if (isClass
            ? end == name.size() &&
                  std::ranges::any_of(kStrongWords, [&](std::string_view strong) { return joined.ends_with(strong); })
            : HoldsStrongWord(joined)) {
      return true;
    }
  }
  return false;
}

/// The last few words of a phrase: a name may be several words in free text, and a sentence before it says nothing.
std::string_view LastWords(std::string_view phrase) {
  while (phrase.ends_with(' ')) phrase.remove_suffix(1);
  std::size_t begin = phrase.size();
  for (int words = 0; words < kNameWords && begin > 0; ++words) {
    begin = phrase.rfind(' ', begin - 1);
    if (begin == phrase.npos) return phrase;
  }
  return phrase.substr(begin + (begin < phrase.size()));
}

/// Whether the name names a credential. Brackets part a word, and any part counts: `token[a]`, `user[pwd]`, PHP's
/// `[token]`. A bracketed word before others is a tag, and none: `[Session] restored`.
bool IsCredential(std::string_view phrase, bool isQuoted) {
  const std::string_view name = LastWords(phrase);
  const std::size_t blank = name.rfind(' ');
  std::string words;
  if (blank != name.npos) {
    for (std::size_t i = 0, depth = 0; i < blank; ++i) {
      depth += (name[i] == '[') - (depth > 0 && name[i] == ']');
      if (depth == 0 && name[i] != ']') words += name[i];
    }
    words += ' ';
  }
  std::string_view word = name.substr(blank + 1);
  for (std::size_t end; !word.empty(); word.remove_prefix(std::min(end + 1, word.size()))) {
    end = std::min(word.find_first_of("[]"), word.size());
    if (IsCredentialPart(words + std::string(word.substr(0, end)), isQuoted)) return true;
    words.clear();
  }
  return false;
}

/// Whether the credential's name, before a colon, is a header's, whose value runs to the end of its line: a name of
/// words joined by dashes, `X-Auth-Token` or `Stripe-Signature`, or an authorization's or a cookie's.
bool IsLine(std::string_view phrase) {
  const std::string_view name = LastWords(phrase);
  const std::string_view last = name.substr(name.rfind(' ') + 1);
  const std::size_t dash = last.find('-');
  if (dash != last.npos && dash > 0 && dash + 1 < last.size() &&
      std::ranges::all_of(last, [](char c) { return IsAlnum(static_cast<unsigned char>(c)) || c == '-'; })) {
    return true;
  }
  const std::vector<std::string> words = WordsOf(last);
  if (words.empty()) return false;
  const std::string& head = words.back();
  return IsOneOf(head.ends_with('s') ? head.substr(0, head.size() - 1) : head, kLineWords);
}

// ---------------------------------------------------------------------------------------------------------------------
// Reading

/// How a character was written in the source.
enum class Encoding : std::uint8_t { kRaw, kBackslash, kUnicode, kPercent, kEntity };

/// A character as the text means it, and where it stands in the source.
struct Char {
  char32_t code = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
  /// How many times it has been escaped by backslashes: 1 for `\"`, 2 for `\\\"`, as JSON in a string in a string.
  int depth = 0;
  Encoding encoding = Encoding::kRaw;
  /// The backslashes before a quote.
  std::size_t backslashes = 0;

  /// A quote that opens or closes a JSON string at its depth.
  bool IsStringQuote() const { return code == '"' && (encoding == Encoding::kRaw || encoding == Encoding::kBackslash); }
  bool IsQuote() const { return code == '"' || code == '\''; }
  bool IsBlank() const { return code == ' ' || code == '\t'; }
  bool IsLineBreak() const { return code == '\n' || code == '\r'; }
  bool IsSpace() const { return IsBlank() || IsLineBreak(); }
  /// The `:` or `=` between a name and its value, full-width too.
  bool IsSeparator() const { return code == ':' || code == '=' || code == U'：' || code == U'＝'; }
  bool IsNameChar() const { return IsAlnum(code) || code == '_' || code == '-' || code == '.'; }
  /// What ends a value that is a word: a blank, the end of a parameter or of what holds it, full-width punctuation,
  /// or an encoded quote. A bar does not, since tokens hold them: `12|Hq8f...`.
  bool EndsWord() const {
    static constexpr std::u32string_view kStops = U" \t\r\n&,;)]}<>，；。、（）";
    return kStops.find(code) != kStops.npos || (code == '"' && !IsStringQuote());
  }
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The number that `count` hexadecimal digits at `at` give, or none.
std::optional<char32_t> HexAt(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  char32_t value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<char32_t>(digit);
  }
  return value;
}

/// Reads a text character by character as it means them. Each call reads a bounded stretch of it, except a run of
/// backslashes, which is read once, so that any text is read in linear time.
class Reader {
 public:
  explicit Reader(std::string_view text) : _text(text) {}

  bool AtEnd() const { return _at >= _text.size(); }

  Char Next() {
    const std::size_t at = _at;
    std::optional<Char> c;
    if (_text[at] == '\\') c = Escaped(at);
    if (_text[at] == '%') c = Percent(at);
    if (_text[at] == '&') c = Entity(at);
    if (!c) c = Utf8(at);
    _at = c->end;
    return *c;
  }

 private:
  /// A run of backslashes and what it escapes. Decoding a string once halves each run and takes one backslash off an
  /// odd one: a quote behind b backslashes is escaped as often as b has trailing ones in binary, and `n`, `u` or `/`
  /// behind an even run becomes an escape again once the run is halved.
  std::optional<Char> Escaped(std::size_t at) const {
    const std::size_t next = std::min(_text.find_first_not_of('\\', at), _text.size());
    const std::size_t run = next - at;
    if (next == _text.size()) return Char{'\\', at, next};
    int depth = 1;
    for (std::size_t halved = run; halved % 2 == 0; halved /= 2) ++depth;
    const char c = _text[next];
    if (c == '"' || c == '\'') {
      const int escapes = std::countr_one(static_cast<std::uint64_t>(run));
      // The backslashes before those that escape the quote are the text's own: `"C:\\temp\\"`.
      const std::size_t own = run - ((std::size_t{1} << std::min(escapes, 63)) - 1);
      if (own > 0 && c == '"') return Char{'\\', at, at + own};
      return Char{
          static_cast<char32_t>(c), at, next + 1, escapes, escapes ? Encoding::kBackslash : Encoding::kRaw, run};
    }
    if (c == 'u') {
      if (const auto code = HexAt(_text, next + 1, 4)) return Char{*code, at, next + 5, depth, Encoding::kUnicode};
    }
    static constexpr std::string_view kLetters = "nrtbf/";
    static constexpr std::u32string_view kMeanings = U"\n\r\t\b\f/";
    if (const std::size_t letter = kLetters.find(c); letter != kLetters.npos) {
      return Char{kMeanings[letter], at, next + 1, depth, Encoding::kBackslash};
    }
    return Char{'\\', at, next};
  }

  /// `%3D`, and `%253D` for an address encoded twice or more.
  std::optional<Char> Percent(std::size_t at) const {
    std::size_t end = at + 1;
    std::optional<char32_t> code;
    for (int layers = 0; layers < 4; ++layers) {
      const auto byte = HexAt(_text, end, 2);
      if (!byte) break;
      code = byte;
      end += 2;
      if (*byte != '%') break;
    }
    if (!code) return std::nullopt;
    return Char{*code, at, end, 0, Encoding::kPercent};
  }

  /// `&quot;`, `&amp;`, `&#39;` and the like, as HTML and XML write them.
  std::optional<Char> Entity(std::size_t at) const {
    static constexpr std::array<std::pair<std::string_view, char32_t>, 6> kNames = {
        {{"quot", '"'}, {"apos", '\''}, {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"nbsp", ' '}}};
    const std::size_t semicolon = _text.substr(at, 12).find(';');
    if (semicolon == _text.npos) return std::nullopt;
    const std::string_view name = _text.substr(at + 1, semicolon - 1);
    const std::size_t end = at + semicolon + 1;
    for (const auto& [spelling, code] : kNames) {
      if (name == spelling) return Char{code, at, end, 0, Encoding::kEntity};
    }
    if (!name.starts_with('#') || name.size() < 2) return std::nullopt;
    const bool isHex = name[1] == 'x' || name[1] == 'X';
    char32_t code = 0;
    for (const char c : name.substr(isHex ? 2 : 1)) {
      const int digit = HexDigit(c);
      if (digit < 0 || (!isHex && digit > 9)) return std::nullopt;
      code = code * (isHex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    return Char{code, at, end, 0, Encoding::kEntity};
  }

  /// A character of UTF-8; a byte that is none stands for itself.
  Char Utf8(std::size_t at) const {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(_text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80         ? 1
                               : lead >> 5 == 0x6  ? 2
                               : lead >> 4 == 0xE  ? 3
                               : lead >> 3 == 0x1E ? 4
                                                   : 0;
    if (length <= 1 || at + length > _text.size()) return Char{lead, at, at + 1};
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = at + 1; i < at + length; ++i) {
      if (byte(i) >> 6 != 0x2) return Char{lead, at, at + 1};
      code = code << 6 | (byte(i) & 0x3F);
    }
    return Char{code, at, at + length};
  }

  std::string_view _text;
  std::size_t _at = 0;
};

// ---------------------------------------------------------------------------------------------------------------------
// Masking

/// The stretches of the source that the log hides, in any order and overlapping.
class Masks {
 public:
  void Add(std::size_t begin, std::size_t end) {
    if (begin < end) _spans.emplace_back(begin, end);
  }

  /// The source with each stretch, or run of overlapping ones, replaced by `***`.
  std::string Apply(std::string_view source) {
    if (_spans.empty()) return std::string(source);
    std::ranges::sort(_spans);
    std::string masked;
    std::size_t copied = 0;
    for (const auto& [begin, end] : _spans) {
      if (end <= copied) continue;
      if (begin >= copied) masked.append(source.substr(copied, begin - copied)).append(kMasked);
      copied = end;
    }
    return masked.append(source.substr(copied));
  }

 private:
  std::vector<std::pair<std::size_t, std::size_t>> _spans;
};

/// The JSON strings that are open where the text has been read to: a set of depths, since a string opened at one
/// depth holds strings of the depths beyond it.
class Strings {
 public:
  /// The depth of the innermost open string; -1 outside of all.
  int Innermost() const { return _open ? 63 - std::countl_zero(_open) : -1; }

  /// A quote closes the strings of its depth and deeper, or opens one at its depth.
  void Quote(int depth) {
    const int bit = std::min(depth, 63);
    _open &= bit == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (bit + 1)) - 1;
    _open ^= std::uint64_t{1} << bit;
  }

 private:
  std::uint64_t _open = 0;
};

/// Whether the character ends the JSON string at `depth` that holds the text, or what holds it.
bool EndsString(const Char& c, int depth) { return c.IsStringQuote() && depth >= 0 && c.depth <= depth; }

/// The value that follows a credential's name and its separator, found as the text is read.
class Value {
 public:
  bool IsOpen() const { return _mode != Mode::kNone; }

  /// `separator` parts the value from its name; `string` is the depth of the string that the value stands in.
  void Open(bool isLine, const Char& separator, int string) {
    *this = Value();
    _mode = Mode::kStart;
    _isLine = isLine;
    _isColon = separator.code == ':' || separator.code == U'：';
    _isEncoded = separator.encoding == Encoding::kPercent;
    _string = string;
  }

  /// Whether the value took the character; one that it did not take is read as the text around it.
  bool Feed(const Char& c, Masks& masks) {
    switch (_mode) {
      case Mode::kNone: return false;
      case Mode::kStart: return Start(c);
      case Mode::kSlash:
        if (c.code == '/') return _mode = Mode::kNone, false;
        _mode = _isLine ? Mode::kLine : Mode::kWord;
        return Feed(c, masks);
      case Mode::kQuoted:
        if (std::exchange(_mayCloseString, false) &&
            (c.IsSpace() || std::u32string_view(U",}]:").find(c.code) != std::u32string_view::npos)) {
          _mode = Mode::kNone;
          return false;
        }
        if (Closes(c)) {
          Close(masks);
          return true;
        }
        // A quote that is not closed ends with the string that holds it, or with its line.
        if (EndsString(c, _string) || (c.IsLineBreak() && c.depth <= _quote.depth)) return Close(masks), false;
        return Take(c);
      case Mode::kBracket: return Bracket(c, masks);
      case Mode::kLine:
        if (IsData(c)) return Take(c);
        if (c.IsLineBreak() || EndsString(c, _string)) return Close(masks), false;
        return Take(c);
      case Mode::kWord:
        if (IsData(c)) return Take(c);
        if (c.IsBlank() && !_isSchemeWord && IsOneOf(Lower(_head), kSchemes) && _length == _head.size()) {
          _isSchemeWord = true;
          _mode = Mode::kSchemeGap;
          return true;
        }
        if (c.EndsWord() || EndsString(c, _string)) return Close(masks), false;
        return Take(c);
      case Mode::kSchemeGap:
        if (c.IsBlank()) return true;
        if (c.EndsWord() || EndsString(c, _string)) return Close(masks), false;
        _mode = Mode::kWord;
        return Take(c);
    }
    return false;
  }

  /// At the end of the text.
  void End(Masks& masks) {
    if (_mode == Mode::kBracket) CloseOpenBrackets(masks);
    if (IsOpen()) Close(masks);
  }

 private:
  enum class Mode : std::uint8_t { kNone, kStart, kSlash, kQuoted, kBracket, kLine, kWord, kSchemeGap };
  /// Enough of its beginning to tell the longest scheme.
  static constexpr std::size_t kHeadBytes = 10;

  /// The first character after the separator, the blanks after it, the `>` of `=>` and the `=` of `:=`. A value is on
  /// its name's line: the next line holds names of its own, as YAML's `auth:\n  token: ...`.
  bool Start(const Char& c) {
    const bool isFirst = !_hasSkipped;
    const bool isSkipped =
        c.IsBlank() || (isFirst && ((c.code == '>' && !_isColon) || (c.IsSeparator() && !IsColon(c))));
    if (isSkipped) {
      _hasSkipped = true;
      return true;
    }
    // A quote of the string that holds the value opens a quoted one, as in `"token": "..."`, unless it turns out to
    // close the string, as in `"...token="}`: the next character tells.
    if ((c.IsQuote() || c.code == '<') && !(c.IsStringQuote() && c.depth < _string)) {
      _mode = Mode::kQuoted;
      _mayCloseString = c.IsStringQuote() && c.depth == _string;
      _quote = c;
      _begin = _end = c.end;
      return true;
    }
    // The colon of `https://` parts no name from a value.
    if (c.code == '/' && isFirst && _isColon) {
      _mode = Mode::kSlash;
      _begin = c.begin;
      return Take(c);
    }
    // `Token::Refresh` is code, and `::` no separator.
    if ((isFirst && IsColon(c)) || EndsString(c, _string) || c.EndsWord()) {
      _mode = Mode::kNone;
      return false;
    }
    _begin = c.begin;
    if (c.code == '{' || c.code == '[') {
      _mode = Mode::kBracket;
      _brackets = 1;
      return Take(c);
    }
    _mode = _isLine ? Mode::kLine : Mode::kWord;
    return Take(c);
  }

  bool IsColon(const Char& c) const { return _isColon && c.code == ':'; }

  /// A character encoded as in an address, where the separator was not, is the value's: `password=Tr0ub%26dor`.
  bool IsData(const Char& c) const { return c.encoding == Encoding::kPercent && !_isEncoded; }

  /// Whether the character closes the quoted value. JSON escapes no apostrophe, so that of `'it\'s'` is escaped in the
  /// text that the strings around it hold, whose backslashes each string doubles.
  bool Closes(const Char& c) const {
    if (_quote.IsStringQuote()) return c.IsStringQuote() && c.depth <= _quote.depth;
    const char32_t closing = _quote.code == '<' ? '>' : _quote.code;
    if (c.code != closing) return false;
    if (_quote.encoding != Encoding::kRaw) return c.encoding == _quote.encoding;
    const std::size_t strings = static_cast<std::size_t>(std::clamp(_string + 1, 0, 63));
    return (c.encoding == Encoding::kRaw || c.encoding == Encoding::kBackslash) && (c.backslashes >> strings) % 2 == 0;
  }

  /// A value in brackets runs to the bracket that closes it, outside of the strings in it. The first quote after a
  /// bracket, a comma or a colon opens one of those, and tells their depth; one of a lesser depth ends the string that
  /// holds the value.
  bool Bracket(const Char& c, Masks& masks) {
    // A string of Python's or JavaScript's printing, `{'password': 'p}ss'}`, in which JSON has none.
    if (c.code == '\'' && !_isInString && (c.encoding == Encoding::kRaw || c.encoding == Encoding::kBackslash) &&
        (c.backslashes >> std::clamp(_string + 1, 0, 63)) % 2 == 0) {
      _isInApostrophes = !_isInApostrophes;
    }
    // An apostrophe that is not closed, `{'`, ends with the string that holds it.
    if (_isInApostrophes && EndsString(c, _string)) return CloseOpenBrackets(masks), false;
    if (c.IsStringQuote() && !_isInApostrophes) {
      const bool opensInner = _inner < 0 && std::u32string_view(U"[{,: ").find(_last) != std::u32string_view::npos;
      if (_inner < 0 && !opensInner && c.depth <= _string) return Close(masks), false;
      if (_inner < 0 && c.depth <= _string) _unsure = c.begin;
      if (_inner < 0) _inner = c.depth;
      if (c.depth < _inner) return CloseOpenBrackets(masks), false;
      _isInString = c.depth == _inner ? !_isInString : _isInString;
    }
    if (!_isInString && !_isInApostrophes) {
      _brackets += (c.code == '{' || c.code == '[') - (c.code == '}' || c.code == ']');
    }
    Take(c);
    if (_brackets == 0) Close(masks);
    return true;
  }

  /// Brackets that never close, `"Cookie = {"}`, had the quote after them close the string that holds them.
  void CloseOpenBrackets(Masks& masks) {
    if (_unsure) _end = *_unsure;
    Close(masks);
  }

  bool Take(const Char& c) {
    if (_head.size() < kHeadBytes) _head += c.code < 0x80 ? static_cast<char>(c.code) : '\x80';
    ++_length;
    _last = c.code;
    // A word's last stop or quote is the sentence's, until more of the word follows: `code: 482913.`
    static constexpr std::u32string_view kTrailing = U".'`”’」』";
    if (_mode != Mode::kWord || kTrailing.find(c.code) == std::u32string_view::npos) _end = c.end;
    return true;
  }

  void Close(Masks& masks) {
    if (_length > _head.size() || !IsOneOf(_head, kVisibleValues)) masks.Add(_begin, _end);
    _mode = Mode::kNone;
  }

  Mode _mode = Mode::kNone;
  bool _isLine = false;
  bool _isColon = false;
  bool _isEncoded = false;
  bool _hasSkipped = false;
  bool _mayCloseString = false;
  bool _isSchemeWord = false;
  int _string = -1;
  Char _quote;
  int _brackets = 0;
  int _inner = -1;  // the depth of the strings in brackets
  /// Where a quote in brackets stood that may have closed the string around them.
  std::optional<std::size_t> _unsure;
  bool _isInString = false;
  bool _isInApostrophes = false;
  std::size_t _begin = 0;
  std::size_t _end = 0;
  /// The first characters, which tell null, true and false, and a scheme.
  std::string _head;
  std::size_t _length = 0;
  char32_t _last = 0;
};

/// The name that the text has read since its last stop, to be judged at a separator.
class Name {
 public:
  /// Whether the character is a separator after a credential's name; `isLine` then says how far its value runs.
  bool Feed(const Char& c, bool& isLine) {
    if (c.IsSeparator()) {
      const bool isCredential = IsCredential(_phrase, _isQuoted);
      // A header's, `Cookie: a=1; b=2`, and not a member's, `"cookie": false`, or a map's, `{cookie=a=1, b=2}`.
      isLine = isCredential && !_isQuoted && c.code != '=' && c.code != U'＝' && IsLine(_phrase);
      Clear();
      return isCredential;
    }
    if (c.IsNameChar() || IsBracket(c.code)) {
      // What follows a quoted name that no separator followed is another: `name="password" type=`.
      if (_isQuoted) Clear();
      Append(IsBracket(c.code) ? (c.code == '[' || c.code == '<' ? '[' : ']') : static_cast<char>(c.code));
    } else if (c.IsBlank()) {
      if (!_phrase.empty() && !_phrase.ends_with(' ')) Append(' ');
    } else if (c.IsQuote()) {
      // Quotes stand around a name, `"token": ...`; anything else ends it.
      _isQuoted = _isQuoted || !_phrase.empty();
    } else {
      Clear();
    }
    return false;
  }

  void Clear() {
    _phrase.clear();
    _isQuoted = false;
  }

 private:
  /// Brackets part a name: `user[pwd]`, and the backing field of a property, `<Token>k__BackingField`.
  static bool IsBracket(char32_t c) { return c == '[' || c == ']' || c == '<' || c == '>'; }

  /// Keeps the end of a long name, in amortised constant time.
  void Append(char c) {
    if (_phrase.size() == 2 * kNameBytes) _phrase.erase(0, kNameBytes);
    _phrase += c;
  }

  std::string _phrase;
  bool _isQuoted = false;
};

bool IsBase64Url(char32_t c) { return IsAlnum(c) || c == '-' || c == '_'; }

/// A JSON Web Token wherever it stands: a header of base64url that begins `eyJ`, and two parts or more after it, with
/// dots between them, as a signed token has three and an encrypted one five.
class JwtShape {
 public:
  void Feed(const Char& c, char32_t before, Masks& masks) {
    if (_state == State::kPrefix) {
      _state = c.code != U"eyJ"[_part] ? State::kNone : ++_part == 3 ? State::kBody : State::kPrefix;
      _end = c.end;
    } else if (_state == State::kBody && IsBase64Url(c.code)) {
      ++_part;
      _end = c.end;
    } else if (_state == State::kBody && c.code == '.' && (_dots > 0 || _part >= kHeader)) {
      ++_dots;
      _part = 0;
    } else if (_state == State::kBody) {
      End(masks);
    }
    if (_state == State::kNone && c.code == 'e' && !IsBase64Url(before)) {
      _state = State::kPrefix;
      _begin = c.begin;
      _part = 1;
      _dots = 0;
    }
  }

  void End(Masks& masks) {
    if (_state == State::kBody && _dots >= 2) masks.Add(_begin, _end);
    _state = State::kNone;
  }

 private:
  enum class State : std::uint8_t { kNone, kPrefix, kBody };
  /// The shortest header, `{"alg":"none"}`, in base64url.
  static constexpr std::size_t kHeader = 16;
  State _state = State::kNone;
  std::size_t _part = 0;  // its characters so far
  int _dots = 0;
  std::size_t _begin = 0;
  std::size_t _end = 0;  // of its last character of base64url: a dot after it ends a sentence
};

/// The word after `Bearer` or `Basic` and blanks, when it has a credential's shape, which a word of prose has not: a
/// digit, a sign, a capital letter after its first, or sixteen letters.
class SchemeShape {
 public:
  void Feed(const Char& c, char32_t before, Masks& masks) {
    const bool isToken = IsAlnum(c.code) || std::u32string_view(U"-._~+/=|:").find(c.code) != std::u32string_view::npos;
    switch (_state) {
      case State::kToken:
        if (isToken) {
          ++_length;
          _isCredential = _isCredential || !IsLetter(c.code) || IsUpper(c.code) || _length >= kLongestWord;
          _end = c.end;
          return;
        }
        End(masks);
        break;
      case State::kGap:
        if (c.IsBlank()) return;
        _state = State::kNone;
        if (isToken) {
          _state = State::kToken;
          _begin = c.begin;
          _end = c.end;
          _isCredential = !IsLetter(c.code);
          _length = 1;
          return;
        }
        break;
      case State::kWord:
        if (IsLetter(c.code) && _word.size() < 8) {
          _word += Lower(static_cast<char>(c.code));
          return;
        }
        _state = c.IsBlank() && IsOneOf(_word, kShapeSchemes) ? State::kGap : State::kNone;
        if (_state == State::kGap) return;
        break;
      case State::kNone: break;
    }
    if (IsLetter(c.code) && !IsAlnum(before)) {
      _state = State::kWord;
      _word = Lower(static_cast<char>(c.code));
    }
  }

  void End(Masks& masks) {
    if (_state == State::kToken && _isCredential && _length >= kShortest) masks.Add(_begin, _end);
    _state = State::kNone;
  }

 private:
  enum class State : std::uint8_t { kNone, kWord, kGap, kToken };
  /// Shorter words after a scheme are words of prose: `Bearer JWT`, `Basic I/O`.
  static constexpr std::size_t kShortest = 8;
  /// Longer than the words of prose.
  static constexpr std::size_t kLongestWord = 16;
  State _state = State::kNone;
  std::size_t _length = 0;
  std::string _word;
  bool _isCredential = false;
  std::size_t _begin = 0;
  std::size_t _end = 0;
};

/// A PEM block, from its `-----BEGIN` line to the end of its `-----END` line, or of the string that holds it.
class PemShape {
 public:
  void Feed(const Char& c, int innermost, Masks& masks) {
    if (_state != State::kNone && EndsString(c, _string)) {
      masks.Add(_begin, c.begin);
      _state = State::kNone;
    }
    const std::string_view word = _state == State::kNone ? "BEGIN" : "END";
    if (c.code == '-') {
      _dashBegins[_dashes++ % 5] = c.begin;
      _letters = 0;
      if (_state == State::kTrailer && _dashes == 5) {
        masks.Add(_begin, c.end);
        _state = State::kNone;
        _dashes = 0;
      }
      return;
    }
    if (_state == State::kTrailer) {
      _dashes = 0;
      return;
    }
    if (_dashes >= 5 && _letters < word.size() && c.code == static_cast<unsigned char>(word[_letters])) {
      if (++_letters < word.size()) return;
      if (_state == State::kNone) {
        _state = State::kBody;
        _begin = _dashBegins[_dashes % 5];
        _string = innermost;
      } else {
        _state = State::kTrailer;
      }
    }
    _dashes = 0;
    _letters = 0;
  }

  void End(std::size_t size, Masks& masks) {
    if (_state != State::kNone) masks.Add(_begin, size);
  }

 private:
  enum class State : std::uint8_t { kNone, kBody, kTrailer };
  State _state = State::kNone;
  std::size_t _dashes = 0;
  std::array<std::size_t, 5> _dashBegins{};
  std::size_t _letters = 0;
  std::size_t _begin = 0;
  int _string = -1;
};

/// The authority of an address, after `scheme://`: its password, `user:password@`, is a credential, and a colon in
/// it parts no name from a value, `host:8443`.
class AddressShape {
 public:
  bool InAuthority() const { return _state == State::kAuthority; }

  void Feed(const Char& c, char32_t before, Masks& masks) {
    if (_state == State::kAuthority && TakesInAuthority(c, masks)) return;
    if (c.code == ':' && IsLetter(before)) {
      _state = State::kColon;
    } else if (c.code == '/' && (_state == State::kColon || _state == State::kSlash)) {
      _state = _state == State::kColon ? State::kSlash : State::kAuthority;
      _encoding = c.encoding;
      _passwordBegin.reset();
      _isPort = false;
    } else {
      _state = State::kNone;
    }
  }

 private:
  enum class State : std::uint8_t { kNone, kColon, kSlash, kAuthority };

  /// Whether the authority goes on with the character. The password runs from its colon to the last `@` before the
  /// host's end, `postgres://game:P@ss!@db`, and may hold the signs that parts of an address do not, `pa,ss;w(0)rd`; a
  /// character that is encoded in it where the address is not is data, `ann:p%2Fss@host`.
  bool TakesInAuthority(const Char& c, Masks& masks) {
    const bool isData = c.encoding != _encoding && c.encoding != Encoding::kRaw;
    // After a colon, digits may be a port, which an encoded stop ends: `host:443%2Fpay`.
    const bool isPassword = _passwordBegin && !_isPort;
    if (c.code == ':') {
      if (!_passwordBegin && !isData) _passwordBegin = c.end;
      _isPort = true;
    } else if (c.code == '@') {
      if (_passwordBegin && !isData) masks.Add(*_passwordBegin, c.begin);
    } else if (!c.IsNameChar() && std::u32string_view(U"~!$*+%").find(c.code) == std::u32string_view::npos &&
               !(isPassword && (std::u32string_view(U"=&,;()'").find(c.code) != std::u32string_view::npos ||
                                (isData && c.encoding == Encoding::kPercent)))) {
      _state = State::kNone;
    }
    _isPort = _isPort && (c.code == ':' || IsDigit(c.code));
    return _state == State::kAuthority;
  }

  State _state = State::kNone;
  Encoding _encoding = Encoding::kRaw;
  std::optional<std::size_t> _passwordBegin;
  bool _isPort = false;
};

/// The text with every credential in it masked, in one pass.
std::string MaskText(std::string_view text) {
  Reader reader(text);
  Masks masks;
  Strings strings;
  Value value;
  Name name;
  JwtShape jwt;
  SchemeShape scheme;
  PemShape pem;
  AddressShape address;
  char32_t before = 0;
  while (!reader.AtEnd()) {
    const Char c = reader.Next();
    const bool isTaken = value.Feed(c, masks);
    if (c.IsStringQuote()) strings.Quote(c.depth);
    jwt.Feed(c, before, masks);
    scheme.Feed(c, before, masks);
    pem.Feed(c, strings.Innermost(), masks);
    address.Feed(c, before, masks);
    before = c.code;
    if (isTaken || value.IsOpen()) continue;
    if (address.InAuthority()) {
      name.Clear();
      continue;
    }
    bool isLine = false;
    if (name.Feed(c, isLine)) value.Open(isLine, c, strings.Innermost());
  }
  value.End(masks);
  jwt.End(masks);
  scheme.End(masks);
  pem.End(text.size(), masks);
  return masks.Apply(text);
}

/// What the log shows of a text that is not `expected`.
std::string LengthOnly(std::size_t size, std::string_view expected) {
  return fmt::format("({} bytes, not {})", size, expected);
}

/// Whether the reply decodes as its record.
template <class Record>
bool Decodes(const std::string& reply) {
  try {
    const Record record = Record::FromJson(reply);
    if constexpr (std::is_same_v<Record, HXLoginResult>) {
      if (record.user_json && !record.user_json->empty()) HXUserInfo::FromJson(record.user_json);
    }
    return true;
  } catch (const engine::FormatError&) {
    return false;
  }
}

}  // namespace

std::string MaskSecrets(const engine::Text& reply) {
  if (!reply || reply->empty()) return "";
  return engine::Json::accept(*reply) ? MaskText(*reply) : LengthOnly(reply->size(), "JSON");
}

template <class Record>
std::string MaskSecrets(const engine::Text& reply) {
  if (!reply || reply->empty()) return "";
  return Decodes<Record>(*reply) ? MaskText(*reply) : LengthOnly(reply->size(), kRecordName<Record>);
}

std::string MaskSecretsWithin(const std::string& text) { return MaskText(text); }

template std::string MaskSecrets<HXLoginResult>(const engine::Text& reply);
template std::string MaskSecrets<HXUserInfo>(const engine::Text& reply);
template std::string MaskSecrets<PayResult>(const engine::Text& reply);

}  // namespace sdk
