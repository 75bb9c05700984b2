/*
 * Reads the width and height of a PNG image from its leading bytes, without decoding pixels or
 * checking the rest.
 */
#include "engine/content/texture.h"

#include "engine/core/json.h"

namespace engine {

Vec2 Texture::Size() const {
  using namespace std::string_view_literals;
  // The sv suffix keeps the embedded zeros, so the header counts 16 bytes, with the width at 16
  // and the height at 20.
  constexpr auto kHeader = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv;
  const auto bigEndianAt = [this](std::size_t offset) {
    std::uint32_t value = 0;
    for (const char byte : _png.substr(offset, 4)) value = value << 8 | static_cast<std::uint8_t>(byte);
    return static_cast<float>(value);
  };
  if (_png.starts_with(kHeader) && _png.size() >= kHeader.size() + 8) {
    const Vec2 size{bigEndianAt(kHeader.size()), bigEndianAt(kHeader.size() + 4)};
    if (size.x > 0 && size.y > 0) return size;
  }
  throw FormatError(Name(), "not a PNG image");
}

}  // namespace engine
