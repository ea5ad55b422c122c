// Where the desktop program finds its help page, both in a build tree or unpacked copy (beside
// the executable) and after installation (in the data folder).
#pragma once

#include <string>

#include "app/desktop.h"

namespace tessaly {

// The folder of the running executable, without a trailing separator; "." when unknown.
std::string ExecutableFolder();

// The installed data folder seen from the executable's folder (<prefix>/share/tessaly for
// <prefix>/bin), whether or not it exists.
std::string InstalledDataFolder(const std::string& executableFolder);

// help.html in the installed data folder, else beside the executable. When neither exists,
// the place where this layout keeps it, so that a message can name it.
std::string HelpFilePath(const std::string& executableFolder);

// "Help Info": opens the help file with the desktop's handler. A missing file, or a handler
// that cannot be started, is said in a message that names the file, so that the user can
// open it by hand or reinstall.
void OpenHelpFile(const std::string& file, Desktop& desktop, const std::string& supportAddress);

}  // namespace tessaly
