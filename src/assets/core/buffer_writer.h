#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/file.h"

namespace assets {

/// Writes what BufferReader reads. Writing past the capacity throws std::out_of_range.
class BufferWriter {
 public:
  explicit BufferWriter(std::size_t capacity) : _capacity(capacity) { _bytes.reserve(capacity); }

  void WriteUInt16(std::uint16_t value) { WriteInteger(value, sizeof value); }
  void WriteUInt64(std::uint64_t value) { WriteInteger(value, sizeof value); }
  void WriteInt64(std::int64_t value) { WriteUInt64(static_cast<std::uint64_t>(value)); }
  void WriteUTF8(std::string_view text);
  void WriteBytes(std::string_view bytes);

  void WriteToStream(engine::File& stream) const { stream.Write(_bytes); }
  void Clear() { _bytes.clear(); }

 private:
  void WriteInteger(std::uint64_t value, std::size_t size);

  std::size_t _capacity;
  std::string _bytes;
};

}  // namespace assets
