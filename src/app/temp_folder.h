// The program's private temporary folder.
#pragma once

#include <chrono>
#include <string>

namespace tessaly {

// $XDG_RUNTIME_DIR/tessaly or <system temp>/tessaly-<uid>, mode 0700, created when missing.
// A fixed name in a shared folder can be planted as a symbolic link by another user, so the
// folder is refused (empty result) when it is a link or belongs to someone else.
std::string PrivateTempFolder();

// Removes the regular files of `folder` last changed more than `age` ago: a run that crashed
// or was killed leaves its work files behind, and nothing else writes there. Sockets, links
// and folders stay.
void RemoveStaleTempFiles(const std::string& folder, std::chrono::seconds age);

}  // namespace tessaly
