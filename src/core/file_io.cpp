#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace tessaly {
namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Reads straight into the string: a copy through a small buffer would cost about as much as
// the reading itself. A regular file's size is known up front; one byte more lets the end of
// the file show without growing the string.
std::string ReadAll(int fd, const std::string& path) {
  std::size_t expected = 0;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    expected = static_cast<std::size_t>(info.st_size);
  }
  std::string bytes(std::max<std::size_t>(expected + 1, 1 << 16), '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(2 * bytes.size());
    const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileError("read", path, ErrnoText(errno));
    }
    used += static_cast<std::size_t>(got);
  }
  bytes.resize(used);
  return bytes;
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      throw FileError("write", path, ErrnoText(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

std::string ResolveLink(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

mode_t NewFileMode(const std::string& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void WriteInPlace(const std::string& path, std::string_view bytes) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) throw FileError("write", path, ErrnoText(errno));
  WriteAll(fd.get(), bytes, path);
  if (::close(fd.release()) != 0) throw FileError("write", path, ErrnoText(errno));
}

}  // namespace

FileError::FileError(std::string action, std::string path, std::string reason)
    : std::runtime_error("cannot " + action + " '" + path + "': " + reason),
      action_(std::move(action)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

std::string ReadFileBytes(const std::string& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw FileError("open", path, ErrnoText(errno));
  struct stat info {};
  if (::fstat(fd.get(), &info) == 0 && S_ISDIR(info.st_mode)) {
    throw FileError("open", path, ErrnoText(EISDIR));
  }
  return ReadAll(fd.get(), path);
}

std::string ReadStdinBytes() { return ReadAll(STDIN_FILENO, "standard input"); }

LineList ReadLineListFile(const std::string& path, Encoding encoding) {
  return SplitLines(DecodeFileText(ReadFileBytes(path), encoding));
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) throw FileError("write", path, ErrnoText(EISDIR));
    // A device or pipe (/dev/null, /dev/stdout) cannot be replaced by a rename, and replacing
    // its node with a regular file would break it for everyone: write into it instead.
    if (!S_ISREG(info.st_mode)) return WriteInPlace(path, bytes);
  }
  const std::string target = ResolveLink(path);
  const std::string dir = DirectoryOf(target);
  const std::string base = target.substr(target.rfind('/') == std::string::npos
                                             ? 0
                                             : target.rfind('/') + 1);
  std::string temp = dir + "/." + base + ".XXXXXX";
  Descriptor fd(::mkstemp(temp.data()));
  if (fd.get() < 0) throw FileError("write", path, ErrnoText(errno));
  try {
    ::fchmod(fd.get(), NewFileMode(target));
    WriteAll(fd.get(), bytes, path);
    if (::fsync(fd.get()) != 0) throw FileError("write", path, ErrnoText(errno));
    if (::close(fd.release()) != 0) throw FileError("write", path, ErrnoText(errno));
    if (::rename(temp.c_str(), target.c_str()) != 0) {
      throw FileError("write", path, ErrnoText(errno));
    }
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

void WriteLineListFile(const std::string& path, const LineList& list) {
  WriteFileAtomically(path, JoinLines(list));
}

void WriteStdout(std::string_view bytes) { WriteAll(STDOUT_FILENO, bytes, "standard output"); }

}  // namespace tessaly
