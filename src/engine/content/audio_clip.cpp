/*
 * Turns the bytes of a WAV file into float samples when they or the rate are first asked for, and
 * keeps the result for later calls. The format chunk is checked first, since the frame size used
 * to step through the data chunk comes from it. A failed check throws before anything is kept, so
 * the next call checks again.
 */
#include "engine/content/audio_clip.h"

#include <bit>
#include <cstdint>

#include "engine/core/json.h"

namespace engine {
namespace {

constexpr std::uint32_t kInteger = 1, kFloat = 3, kExtensible = 0xFFFE;

/// Bytes past the end read as zero.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size && offset + i < bytes.size(); ++i) {
    value |= std::uint32_t{static_cast<std::uint8_t>(bytes[offset + i])} << (8 * i);
  }
  return value;
}

std::string_view FindChunk(std::string_view wav, std::string_view id) {
  // Chunks begin after the 12-byte RIFF header. Each has an 8-byte header of its own, and an odd
  // size is followed by one padding byte.
  for (std::size_t at = 12; at + 8 <= wav.size();) {
    const std::size_t size = LittleEndian(wav, at + 4, 4);
    if (wav.substr(at, 4) == id) return wav.substr(at + 8, size);
    at += 8 + size + size % 2;
  }
  return {};
}

float ToSample(std::uint32_t raw, std::uint32_t encoding, std::uint32_t bits) {
  if (encoding == kFloat) return std::bit_cast<float>(raw);
  if (bits == 8) raw ^= 0x80;  // The only width that is stored unsigned.
  // Moving the sign bit up to bit 31 gives all integer widths one scale: 16-bit 0x8000 becomes
  // 0x80000000, which is -1.
  return static_cast<float>(static_cast<std::int32_t>(raw << (32 - bits))) / 0x1p31F;
}

}  // namespace

const AudioClip::Sound& AudioClip::Decoded() const {
  if (_sound) return *_sound;

  const std::string_view format = FindChunk(_wav, "fmt ");
  // An extensible format has its real encoding at byte 24.
  const std::uint32_t encoding = LittleEndian(format, LittleEndian(format, 0, 2) == kExtensible ? 24 : 0, 2);
  const auto sampleRate = static_cast<int>(LittleEndian(format, 4, 4));
  const std::uint32_t bits = LittleEndian(format, 14, 2);
  const std::size_t frameSize = LittleEndian(format, 2, 2) * bits / 8;
  const bool isSupported = encoding == kFloat ? bits == 32 : encoding == kInteger && bits % 8 == 0 && bits <= 32;
  // A width of 0 bits gets past isSupported and is caught by the zero frame size, before the
  // division below.
  if (!_wav.starts_with("RIFF") || !isSupported || frameSize == 0 || sampleRate <= 0) {
    throw FormatError(Name(), "not a WAV file of integer or float samples");
  }

  const std::string_view data = FindChunk(_wav, "data");
  Sound sound{sampleRate, std::vector<float>(data.size() / frameSize)};
  for (std::size_t i = 0; i < sound.samples.size(); ++i) {
    sound.samples[i] = ToSample(LittleEndian(data, i * frameSize, bits / 8), encoding, bits);
  }
  return _sound.emplace(std::move(sound));
}

}  // namespace engine
