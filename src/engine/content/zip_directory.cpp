/*
 * Finds the entries of a ZIP file by working backwards from its end. The end record in the file's
 * tail tells where the central directory lies, if need be by way of the ZIP64 records; the
 * directory lists the entries, and the local header of each one tells where its data starts.
 * Numbers from the file are used as offsets or sizes only through helpers that check them against
 * the bytes at hand, and a failed check throws a FormatError.
 */
#include "engine/content/zip_directory.h"

#include <algorithm>
#include <utility>

#include "engine/core/json.h"

namespace engine {
namespace {

constexpr std::uint64_t EndSignature = 0x06054b50, LargeEndSignature = 0x06064b50,
                        LargeEndLocatorSignature = 0x07064b50, EntrySignature = 0x02014b50,
                        LocalHeaderSignature = 0x04034b50;
constexpr std::size_t EndSize = 22, LargeEndLocatorSize = 20, LargeEndSize = 56, EntrySize = 46, LocalHeaderSize = 30;
/// A 32-bit field with this value has its true value in the entry's ZIP64 extra field.
constexpr std::uint64_t Escaped = 0xFFFFFFFF;

// Holds a view of the origin and a reference to the read function, so it must not outlive the call
// that supplied them.
class DirectoryReader {
 public:
  DirectoryReader(std::string_view origin, std::uint64_t fileSize, const ReadAt& read)
      : _origin(origin), _fileSize(fileSize), _read(read) {}

  ZipDirectory Read() const {
    // The end record is 22 bytes plus a comment of at most 65535, so it must begin within this
    // tail. The min keeps a shorter file from wrapping below zero: 100 bytes give a tail that
    // begins at 0.
    const std::uint64_t tailBegin = _fileSize - std::min<std::uint64_t>(_fileSize, EndSize + 0xFFFF);
    const std::string tail = _read(tailBegin, static_cast<std::size_t>(_fileSize - tailBegin));
    const std::size_t end = FindEnd(tail);

    ZipDirectory directory{.comment = tail.substr(end + EndSize)};
    std::uint64_t count = Field(tail, end + 10, 2), size = Field(tail, end + 12, 4), offset = Field(tail, end + 16, 4);
    // A field filled with ones means that the true numbers are in the ZIP64 end record. Its
    // locator sits directly before the ordinary end record and holds its offset at byte 8.
    if (count == 0xFFFF || size == Escaped || offset == Escaped) {
      const std::uint64_t endOffset = tailBegin + end;
      if (endOffset < LargeEndLocatorSize) Fail();
      const std::string locator =
          Expect(endOffset - LargeEndLocatorSize, LargeEndLocatorSize, LargeEndLocatorSignature);
      const std::string largeEnd = Expect(Field(locator, 8, 8), LargeEndSize, LargeEndSignature);
      count = Field(largeEnd, 32, 8), size = Field(largeEnd, 40, 8), offset = Field(largeEnd, 48, 8);
    }
    const std::string entries = Within(offset, size);
    // A count larger than the directory holds ends in Fail, as the next Field would reach past the
    // entries.
    for (std::size_t at = 0; directory.entries.size() < count;) {
      if (Field(entries, at, 4) != EntrySignature) Fail();
      ZipDirectoryEntry& entry = directory.entries.emplace_back();
      entry.method = static_cast<std::uint16_t>(Field(entries, at + 10, 2));
      entry.compressedSize = Field(entries, at + 20, 4);
      entry.size = Field(entries, at + 24, 4);
      entry.begin = Field(entries, at + 42, 4);
      const std::size_t nameSize = Field(entries, at + 28, 2), extraSize = Field(entries, at + 30, 2);
      entry.path = Slice(entries, at + EntrySize, nameSize);
      // This must come before the local header is read, because the offset in entry.begin may
      // itself still be escaped.
      ReadLargeFields(Slice(entries, at + EntrySize + nameSize, extraSize), entry);
      at += EntrySize + nameSize + extraSize + Field(entries, at + 32, 2);

      const std::string local = Expect(entry.begin, LocalHeaderSize, LocalHeaderSignature);
      // The local header has name and extra sizes of its own, which may differ from those in the
      // directory. With begin 100, a name of 5 bytes and no extra field, the data starts at 135;
      // 20 compressed bytes then make the end 155.
      const std::uint64_t data = entry.begin + LocalHeaderSize + Field(local, 26, 2) + Field(local, 28, 2);
      if (data > _fileSize || entry.compressedSize > _fileSize - data) Fail();
      entry.end = data + entry.compressedSize;
    }
    return directory;
  }

 private:
  /// The end record is the last one whose comment reaches the end of the file.
  std::size_t FindEnd(std::string_view tail) const {
    // Here `at` is where the fixed part of a candidate ends. In a tail of 100 bytes with a 10-byte
    // comment, the record matches at 90, as 90 + 10 = 100, and begins at 68. Signature bytes that
    // occur by chance are passed over unless their comment size fits too.
    for (std::size_t at = tail.size(); at >= EndSize; --at) {
      const std::size_t end = at - EndSize;
      if (Field(tail, end, 4) == EndSignature && at + Field(tail, end + 20, 2) == tail.size()) return end;
    }
    throw FormatError(_origin, "Not a zip archive");
  }

  /// The little-endian number of `width` bytes at `at`.
  std::uint64_t Field(std::string_view bytes, std::size_t at, std::size_t width) const {
    const std::string_view field = Slice(bytes, at, width);
    std::uint64_t value = 0;
    // Goes from the last byte to the first, so the bytes 50 4B 05 06 give 0x06054b50.
    for (std::size_t i = width; i-- > 0;) value = value << 8 | static_cast<unsigned char>(field[i]);
    return value;
  }

  std::string_view Slice(std::string_view bytes, std::size_t at, std::size_t size) const {
    // Compares by subtraction, since at + size could overflow and slip past the check.
    if (at > bytes.size() || size > bytes.size() - at) Fail();
    return bytes.substr(at, size);
  }

  /// The bytes of the file there, which must be all within it.
  std::string Within(std::uint64_t offset, std::uint64_t size) const {
    if (offset > _fileSize || size > _fileSize - offset) Fail();
    return _read(offset, static_cast<std::size_t>(size));
  }

  /// The bytes of a record, which must start with the signature.
  std::string Expect(std::uint64_t offset, std::size_t size, std::uint64_t signature) const {
    std::string record = Within(offset, size);
    // Field also fails if the read gave fewer than four bytes.
    if (Field(record, 0, 4) != signature) Fail();
    return record;
  }

  /// Sizes and an offset too large for their fields follow in the ZIP64 extra field, in this order.
  void ReadLargeFields(std::string_view extra, ZipDirectoryEntry& entry) const {
    // The extra field is a row of blocks, each with a 2-byte id, a 2-byte size and its data; id 1
    // is ZIP64.
    for (std::size_t at = 0; at < extra.size(); at += 4 + Field(extra, at + 2, 2)) {
      if (Field(extra, at, 2) != 1) continue;
      std::size_t field = at + 4;
      for (std::uint64_t* value : {&entry.size, &entry.compressedSize, &entry.begin}) {
        // Only escaped values are present in the block, so the position moves on only for those.
        // If just the offset is escaped, it is the first 8 bytes.
        if (*value == Escaped) *value = Field(extra, std::exchange(field, field + 8), 8);
      }
    }
  }

  [[noreturn]] void Fail() const { throw FormatError(_origin, "The central directory is malformed"); }

  std::string_view _origin;
  std::uint64_t _fileSize;
  const ReadAt& _read;
};

}  // namespace

ZipDirectory ReadZipDirectory(std::string_view origin, std::uint64_t fileSize, const ReadAt& read) {
  return DirectoryReader(origin, fileSize, read).Read();
}

}  // namespace engine
