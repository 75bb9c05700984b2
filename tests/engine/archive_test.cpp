/*
 * Checks that Archive opens zip files from many writers and refuses overlapping, encrypted or
 * wrongly sized entries. The archives come from an embedded Python script, which uses zipfile or
 * packs the bytes by hand, and from command-line archivers run on one small tree. Each goes
 * through both OpenZipFile and OpenZipInMemory, since the two must agree on contents and on the
 * reason for a refusal. Python 3 has to be present, while a missing archiver only turns its test
 * into a skip.
 */
#include "engine/content/archive.h"

#include "engine/core/file.h"
#include "support/engine_test.h"
#include "support/process.h"

namespace tests {
namespace {

using ArchiveTest = EngineTest;

/// Writes into the folder of its first argument either archives that must open ("good": Python's zipfile's own, and the
/// layouts of other archivers, made by hand) or bombs ("bombs").
constexpr const char* MakeArchives = R"py(
import bz2, os, struct, sys, zipfile, zlib

folder, which = sys.argv[1], sys.argv[2]
def path(name): return os.path.join(folder, name)

def deflate(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(data) + packer.flush()

def local_header(name, method, crc, body, size):
    return struct.pack('<IHHHHHIIIHH', 0x04034B50, 20, 0, method, 0, 0x21, crc, len(body), size, len(name), 0) + name

def central_header(name, method, crc, body, size, offset, extra=b''):
    return struct.pack('<IHHHHHHIIIHHHHHII', 0x02014B50, 20, 20, 0, method, 0, 0x21, crc, len(body), size, len(name),
                       len(extra), 0, 0, 0, 0, offset) + name + extra

def end_record(count, size, offset, comment):
    return struct.pack('<IHHHHIIH', 0x06054B50, 0, 0, count, count, size, offset, len(comment)) + comment

def by_hand(file, comment, name, data, method=0, body=None, size=None, extra=b'', tail=b''):
    body = body if body is not None else deflate(data) if method == 8 else data
    size = len(data) if size is None else size
    crc = zlib.crc32(data)
    entry = local_header(name, method, crc, body, size) + body
    central = central_header(name, method, crc, body, size, 0, extra)
    archive = entry + central + end_record(1, len(central), len(entry), comment)
    open(path(file), 'wb').write(archive + tail(len(archive)) if callable(tail) else archive + tail)

def many(file, count):
    with zipfile.ZipFile(path(file), 'w') as archive:
        archive.comment = b'many'
        for i in range(count): archive.writestr('e%05d' % i, str(i))

class Unseekable:
    """A pipe, as far as zipfile can tell: it writes data descriptors."""
    def __init__(self, file): self.file, self.written = file, 0
    def write(self, data): self.written += len(data); return self.file.write(data)
    def tell(self): return self.written
    def seek(self, *_): raise OSError('unseekable')
    def flush(self): self.file.flush()

if which == 'good':
    many('entries-65535.zip', 65535)
    many('entries-65536.zip', 65536)
    with zipfile.ZipFile(path('nul-in-comment.zip'), 'w') as archive:
        archive.comment = b'ui\0\0\0\0'
        archive.writestr('a', 'aaa')
    with open(path('data-descriptors.zip'), 'wb') as file:
        with zipfile.ZipFile(Unseekable(file), 'w', zipfile.ZIP_DEFLATED) as archive:
            archive.comment = b'streamed'
            archive.writestr('a', 'aaa' * 100)
            with archive.open('b', 'w') as entry: entry.write(b'bbb' * 100)
    with zipfile.ZipFile(path('zip64-forced.zip'), 'w', zipfile.ZIP_DEFLATED) as archive:
        archive.comment = b'large'
        with archive.open('a', 'w', force_zip64=True) as entry: entry.write(b'aaa' * 100)
    by_hand('zero-padded.zip', b'padded', b'a', b'aaa', tail=lambda size: bytes(-size % 10240))
    cp437, utf8 = 'café.txt'.encode('cp437'), 'café.txt'.encode()
    by_hand('unicode-path.zip', b'windows', cp437, b'cafe',
            extra=struct.pack('<HHBI', 0x7075, 5 + len(utf8), 1, zlib.crc32(cp437)) + utf8)
    by_hand('padded-extra.zip', b'aligned', b'a', b'aaa', extra=struct.pack('<HHBI', 0x5455, 5, 1, 10**9) + bytes(3))

if which == 'bombs':
    zeros = bytes(16 << 20)
    by_hand('states-1000.zip', b'b', b'zeros', zeros, method=8, size=1000)
    by_hand('states-0.zip', b'b', b'zeros', zeros, method=8, size=0)
    by_hand('bzip2.zip', b'b', b'a', b'aaa' * 100, method=12, body=bz2.compress(b'aaa' * 100))
    # Fifty copies of one deflate stream, which the plain directory lists apart and the ZIP64 one all at the first.
    body, crc = deflate(zeros), zlib.crc32(zeros)
    entries, plain, large = b'', b'', b''
    for i in range(50):
        name = b'zeros%02d' % i
        plain += central_header(name, 8, crc, body, len(zeros), len(entries))
        large += central_header(name, 8, crc, body, len(zeros), 0)
        entries += local_header(name, 8, crc, body, len(zeros)) + body
    large_at = len(entries) + len(plain)
    large_end_at = large_at + len(large)
    large_end = struct.pack('<IQHHIIQQQQ', 0x06064B50, 44, 45, 45, 0, 0, 50, 50, len(large), large_at)
    locator = struct.pack('<IIQI', 0x07064B50, 0, large_end_at, 1)
    open(path('zip64-elsewhere.zip'), 'wb').write(
        entries + plain + large + large_end + locator + end_record(50, len(plain), len(entries), b'b'))
    # The second entry's local header is the last bytes of the first entry's data; libzip reads it for the second.
    second = local_header(b'b', 0, zlib.crc32(b'bbb'), b'bbb', 3)
    first = b'a' * 100 + second
    entries = local_header(b'a', 0, zlib.crc32(first), first, len(first)) + first + b'bbb'
    central = central_header(b'a', 0, zlib.crc32(first), first, len(first), 0) + \
        central_header(b'b', 0, zlib.crc32(b'bbb'), b'bbb', 3, len(entries) - len(b'bbb') - len(second))
    open(path('header-in-data.zip'), 'wb').write(entries + central + end_record(2, len(central), len(entries), b'b'))
)py";

/// Writes the archives of one kind into the folder.
void Make(const std::string& folder, const std::string& which) {
  std::filesystem::create_directories(folder);
  // With -c Python puts "-c" in sys.argv[0], so the folder and the kind arrive as argv[1] and
  // argv[2], where the script reads them.
  Process python({"python3", "-c", MakeArchives, folder, which}, "", folder + "-python");
  // Throws with the script's own log, so that a failure there is not taken for an archive that
  // does not open.
  if (python.Wait() != 0) throw std::runtime_error(python.Log());
}

// One row of a table: an archive, its expected name, which comes from the zip comment and is empty
// without one, and entries to look for.
struct Opens {
  std::string file;
  std::string name;
  /// Some of its entries, with what they hold.
  sample::Files entries;
  // Zero leaves the number of paths unchecked.
  std::size_t count = 0;
};

/// Opens the archive both from its file and from memory, and checks what it holds.
void ExpectOpens(const std::string& path, const Opens& row) {
  for (const bool inMemory : {false, true}) {
    SCOPED_TRACE(inMemory ? "in memory" : "from its file");
    std::shared_ptr<Archive> archive;
    // A failed ASSERT leaves this helper but not the test, so the remaining rows still run.
    ASSERT_NO_THROW(archive = inMemory ? Archive::OpenZipInMemory(ReadFile(path)) : Archive::OpenZipFile(path));
    EXPECT_EQ(archive->Name(), row.name);
    if (row.count) EXPECT_EQ(archive->Paths().size(), row.count);
    for (const auto& [entry, content] : row.entries) {
      const auto& paths = archive->Paths();
      // Archivers that are given "." may store paths as ./tiny, so both spellings count.
      const auto found =
          std::ranges::find_if(paths, [&](std::string_view p) { return p == entry || p == "./" + entry; });
      // Stops before the end iterator would be turned into an index past the last path.
      ASSERT_NE(found, paths.end()) << entry;
      EXPECT_EQ(archive->Read(found - paths.begin()), content) << entry;
    }
  }
}

TEST_F(ArchiveTest, ArchivesThatPythonAndOtherArchiversWriteOpen) {
  const std::string folder = Path("good");
  Make(folder, "good");
  // 65535 is the largest count that fits the end record's 16-bit field, and also the marker for
  // ZIP64; 65536 no longer fits. Data descriptors put the sizes after the data. zero-padded.zip is
  // 34 + 47 + 28 = 109 bytes, followed by 10131 zeros up to 10240. The raw name in
  // unicode-path.zip is cp437, and the UTF-8 one comes from its extra field. padded-extra.zip ends
  // its extra data with three bytes, too few for a field header.
  const std::vector<Opens> rows = {
      {"entries-65535.zip", "many", {{"e65534", "65534"}}, 65535},
      {"entries-65536.zip", "many", {{"e65535", "65535"}}, 65536},
      // A bundle's name ends at the first NUL of its comment.
      {"nul-in-comment.zip", "ui", {{"a", "aaa"}}},
      {"data-descriptors.zip", "streamed", {{"a", std::string(300, 'a')}, {"b", std::string(300, 'b')}}},
      {"zip64-forced.zip", "large", {{"a", std::string(300, 'a')}}},
      {"zero-padded.zip", "padded", {{"a", "aaa"}}},
      {"unicode-path.zip", "windows", {{"café.txt", "cafe"}}},
      {"padded-extra.zip", "aligned", {{"a", "aaa"}}},
  };
  for (const Opens& row : rows) {
    SCOPED_TRACE(row.file);
    ExpectOpens(folder + "/" + row.file, row);
  }
}

TEST_F(ArchiveTest, ArchivesThatZipBsdtar7zAndJarWriteOpenUnlessTheyAreEncrypted) {
  std::string big;
  // 180000 bytes of repeated text give the archivers something to deflate, unlike the tiny and
  // empty entries.
  for (int i = 0; i < 20000; ++i) big += "launcher ";
  const sample::Files tree = {{"ui/big.txt", big}, {"ui/面板/图标.txt", "icon"}, {"tiny", "t"}, {"empty", ""}};
  sample::WriteFiles(Path("tree"), tree);
  struct Row {
    std::string file, command;
    /// What an archive that does not open is refused with.
    std::string refusal;
  };
  // Commands run inside the tree and write to its parent, so that no archive packs itself. A pipe
  // through cat keeps the archiver from seeking back, so sizes have to follow the data. In the
  // encrypted rows AES shows as method 99 for full and empty entries alike, while the older
  // encryption leaves the real method visible: 8 for the deflated text, 0 for the stored empty
  // file.
  const std::vector<Row> rows = {
      {"zip.zip", "zip -qr ../zip.zip ."},
      {"zip-piped.zip", "zip -qr - . | cat > ../zip-piped.zip"},
      {"zip64.zip", "zip -qr -fz ../zip64.zip ."},
      {"bsdtar.zip", "bsdtar --format zip -cf ../bsdtar.zip ."},
      {"bsdtar-piped.zip", "bsdtar --format zip -cf - . | cat > ../bsdtar-piped.zip"},
      {"7z.zip", "7z a -tzip ../7z.zip ."},
      {"jar.jar", "jar cf ../jar.jar ."},
      // Encrypted entries, deflated and empty ones.
      {"7z-aes.zip", "7z a -tzip -psecret -mem=AES256 ../7z-aes.zip ui/big.txt",
       "ui/big.txt: is encrypted (AES, method 99)"},
      {"7z-aes-empty.zip", "7z a -tzip -psecret -mem=AES256 ../7z-aes-empty.zip empty",
       "empty: is encrypted (AES, method 99)"},
      {"7z-zipcrypto.zip", "7z a -tzip -psecret -mem=ZipCrypto ../7z-zipcrypto.zip ui/big.txt",
       "ui/big.txt: is encrypted (traditional PKWARE encryption, method 8)"},
      {"7z-zipcrypto-empty.zip", "7z a -tzip -psecret -mem=ZipCrypto ../7z-zipcrypto-empty.zip empty",
       "empty: is encrypted (traditional PKWARE encryption, method 0)"},
      {"zip-encrypted.zip", "zip -q -e -P secret ../zip-encrypted.zip ui/big.txt",
       "ui/big.txt: is encrypted (traditional PKWARE encryption, method 8)"},
      {"zip-encrypted-empty.zip", "zip -q -e -P secret ../zip-encrypted-empty.zip empty",
       "empty: is encrypted (traditional PKWARE encryption, method 0)"},
  };
  std::string missing;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    // The tool is the text up to the first space, such as bsdtar.
    const std::string tool = row.command.substr(0, row.command.find(' '));
    // command -v exits with an error when the shell finds no such tool; the row is then noted and
    // passed over.
    if (Process({"sh", "-c", "command -v " + tool}, "", Path("which")).Wait() != 0) {
      missing += " " + tool;
      continue;
    }
    // Without a UTF-8 locale bsdtar cannot write the Chinese name.
    Process made({"sh", "-c", "export LC_ALL=C.UTF-8 && cd '" + Path("tree") + "' && " + row.command}, "",
                 Path(row.file));
    ASSERT_EQ(made.Wait(), 0) << made.Log();
    if (row.refusal.empty()) {
      ExpectOpens(Path(row.file), {.entries = tree});
    } else {
      EXPECT_ERROR(Archive::OpenZipFile(Path(row.file)), Path(row.file) + ": " + row.refusal);
      // An archive in memory has no path, so only the reason is expected here.
      EXPECT_ERROR(Archive::OpenZipInMemory(ReadFile(Path(row.file))), row.refusal);
    }
  }
  // Comes last, so that the rows of the installed tools have been checked by then. A tool is named
  // once for each of its rows.
  if (!missing.empty()) GTEST_SKIP() << "Not installed:" << missing;
}

TEST_F(ArchiveTest, BombsAreRefusedWithWhatIsWrongWithThem) {
  const std::string folder = Path("bombs");
  Make(folder, "bombs");
  // All fifty ZIP64 entries point at offset 0, so the first two collide. In header-in-data.zip, a
  // covers bytes 0 to 161 (31 of header, 131 of data) and b's header starts at 131. The states
  // rows hold 16 MiB of zeros but declare 1000 or 0 bytes, so the data outgrows its declared size,
  // and a declared 0 must not pass as unchecked.
  const std::vector<std::pair<std::string, std::string>> rows = {
      // libzip reads the ZIP64 directory whenever there is one.
      {"zip64-elsewhere.zip", "zeros00 and zeros01 overlap"},
      {"header-in-data.zip", "a and b overlap"},
      {"states-1000.zip", "zeros: inflates past the 1000 bytes that it states"},
      {"states-0.zip", "zeros: inflates past the 0 bytes that it states"},
      {"bzip2.zip", "a: compression method 12 is not supported"},
  };
  for (const auto& [file, error] : rows) {
    SCOPED_TRACE(file);
    const std::string path = folder + "/" + file;
    // The error must come from opening itself, before an entry is read.
    EXPECT_ERROR(Archive::OpenZipFile(path), path + ": " + error);
    EXPECT_ERROR(Archive::OpenZipInMemory(ReadFile(path)), error);
  }
}

}  // namespace
}  // namespace tests
