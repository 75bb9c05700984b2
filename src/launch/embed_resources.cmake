# Writes OUTPUT, a source file that defines launch::EmbeddedResources() as the files in FOLDER.
file(GLOB paths "${FOLDER}/*")
foreach(path IN LISTS paths)
  cmake_path(GET path FILENAME name)
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  string(APPEND rows "      {\"${name}\", \"${escaped}\"sv},\n")
endforeach()

file(WRITE "${OUTPUT}" "#include \"launch/boot.h\"

std::span<const launch::EmbeddedFile> launch::EmbeddedResources() {
  using namespace std::string_view_literals;
  static constexpr EmbeddedFile kFiles[] = {
${rows}  };
  return kFiles;
}
")
