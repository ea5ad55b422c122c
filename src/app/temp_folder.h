// The program's private temporary folder.
#pragma once

#include <string>

namespace tessaly {

// $XDG_RUNTIME_DIR/tessaly or <system temp>/tessaly-<uid>, mode 0700, created when missing.
// A fixed name in a shared folder can be planted as a symbolic link by another user, so the
// folder is refused (empty result) when it is a link or belongs to someone else.
std::string PrivateTempFolder();

}  // namespace tessaly
