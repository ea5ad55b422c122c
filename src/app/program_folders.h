// Where the desktop program finds its own files: the help page and the colour scheme folder,
// both in a build tree or unpacked copy (beside the executable) and after installation.
#pragma once

#include <string>

namespace tessaly {

// The folder of the running executable, without a trailing separator; "." when unknown.
std::string ExecutableFolder();

// The installed data folder seen from the executable's folder (<prefix>/share/tessaly for
// <prefix>/bin), whether or not it exists.
std::string InstalledDataFolder(const std::string& executableFolder);

// True when the program runs from an installation: its data folder exists beside its bin/.
bool IsInstalled(const std::string& executableFolder);

// The user's own data folder for the program: $XDG_DATA_HOME/tessaly, or
// $HOME/.local/share/tessaly when that variable is unset or not an absolute path.
std::string UserDataFolder(const char* xdgDataHome, const char* home);
std::string UserDataFolder();

// help.html in the installed data folder, else beside the executable. When neither exists,
// the place where this layout keeps it, so that a message can name it.
std::string HelpFilePath(const std::string& executableFolder);

// "ColorSchemes" beside the executable when that folder exists or can be made there and is
// writable (a build tree or unpacked copy); in the user's data folder for an installed program
// or a read-only one, so that nothing is ever written into a system folder. The folder is
// created when missing; a failure to create it is left to the file dialogs.
std::string SchemeFolder(const std::string& executableFolder, const std::string& userData);

}  // namespace tessaly
