#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

/// Reads little-endian values from bytes that it does not own. Reading past the end throws std::out_of_range.
class BufferReader {
 public:
  explicit BufferReader(std::string_view bytes) : _bytes(bytes) {}

  bool IsValid() const { return !_bytes.empty(); }

  /// Only 1 is true.
  bool ReadBool() { return Read<std::uint8_t>() == 1; }
  std::int16_t ReadInt16() { return Read<std::int16_t>(); }
  std::uint16_t ReadUInt16() { return Read<std::uint16_t>(); }
  std::int32_t ReadInt32() { return Read<std::int32_t>(); }
  std::uint32_t ReadUInt32() { return Read<std::uint32_t>(); }
  std::int64_t ReadInt64() { return Read<std::int64_t>(); }

  // These begin with a 16-bit count.

  std::string ReadUTF8() { return std::string(Take(ReadUInt16())); }

  std::vector<std::string> ReadUTF8Array() {
    std::vector<std::string> texts(CheckCount(ReadUInt16(), sizeof(std::uint16_t)));
    for (auto& text : texts) text = ReadUTF8();
    return texts;
  }

  std::vector<std::int32_t> ReadInt32Array() {
    std::vector<std::int32_t> numbers(CheckCount(ReadUInt16(), sizeof(std::int32_t)));
    for (auto& number : numbers) number = ReadInt32();
    return numbers;
  }

  /// Hands back a count if that many elements can still follow, so that it is safe to reserve room for them.
  std::size_t CheckCount(std::int64_t count, std::size_t leastElementSize) const {
    if (count < 0) throw std::out_of_range("A count is negative !");
    const auto size = static_cast<std::size_t>(count);
    if (size > (_bytes.size() - _index) / leastElementSize) throw std::out_of_range("The data ends too early !");
    return size;
  }

 private:
  std::string_view Take(std::uint16_t size) {
    const std::string_view taken = _bytes.substr(_index, CheckCount(size, 1));
    _index += size;
    return taken;
  }

  template <class Integer>
  Integer Read() {
    std::uint64_t value = 0;
    for (int shift = 0; const char byte : Take(sizeof(Integer))) {
      value |= std::uint64_t{static_cast<std::uint8_t>(byte)} << shift;
      shift += 8;
    }
    return static_cast<Integer>(value);
  }

  std::string_view _bytes;
  std::size_t _index = 0;
};

}  // namespace assets
