#pragma once

#include <string>

namespace player {

/// Makes the application in `folder` the current one: its facts from app.json, its resources and its files. An empty
/// `dataFolder` stands for the user's default. Throws, naming the file that is missing or malformed, or a data
/// directory that is a file or that cannot be made where it is named, through a link to a folder that is not there.
void InstallApplication(const std::string& folder, const std::string& dataFolder);

}  // namespace player
