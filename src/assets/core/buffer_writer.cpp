#include "assets/core/buffer_writer.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

namespace assets {

void BufferWriter::WriteUTF8(std::string_view text) {
  constexpr auto kMaxLength = std::numeric_limits<std::uint16_t>::max();
  if (text.size() > kMaxLength) {
    throw std::length_error(fmt::format("Write string length cannot be greater than {} !", kMaxLength));
  }
  WriteUInt16(static_cast<std::uint16_t>(text.size()));
  WriteBytes(text);
}

void BufferWriter::WriteBytes(std::string_view bytes) {
  if (bytes.size() > _capacity - _bytes.size()) throw std::out_of_range("The buffer is full !");
  _bytes += bytes;
}

void BufferWriter::WriteInteger(std::uint64_t value, std::size_t size) {
  std::string bytes;
  for (; bytes.size() < size; value >>= 8) bytes += static_cast<char>(value);
  WriteBytes(bytes);
}

}  // namespace assets
