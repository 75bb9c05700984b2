#pragma once

#include <span>
#include <string_view>

namespace launch {

/// Makes the launcher's own component types, settings types and built-in resources known. An application adds its own
/// resources after this, so that they override these.
void RegisterLauncher();

/// Reads the two configuration resources, and the list of built-in files if there is one, as the launch will, so that
/// an application folder with a missing or malformed one can be refused before anything runs. Throws, naming it.
void CheckConfiguration();

/// Opens the first scene, whose Main begins the launch in the next frame. False, with the reason logged, if it cannot.
bool OpenFirstScene();

struct EmbeddedFile {
  std::string_view name;
  std::string_view bytes;
};

/// The files of resources/, which the build compiles into the library.
std::span<const EmbeddedFile> EmbeddedResources();

}  // namespace launch
