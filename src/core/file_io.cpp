#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "core/huge_pages.h"

namespace tessaly {
namespace {

std::string ErrnoText(int error) {
  return std::strerror(error);
}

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

constexpr std::size_t kFirstRead = 1 << 16;

// Reads straight into the string: a copy through a small buffer would cost about as much as
// the reading itself. A regular file's size is known up front; one byte more lets the end of
// the file show without growing the string. Other inputs start at 64 KiB, and so does growth:
// a small file costs no more pages than it fills.
std::string ReadAll(int fd, const std::string& path) {
  std::size_t expected = 0;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    expected = static_cast<std::size_t>(info.st_size);
  }
  std::string bytes;
  const std::size_t size = expected > 0 ? expected + 1 : kFirstRead;
  ReserveLarge(bytes, size, size);
  bytes.resize(size);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      const std::size_t grown = std::max(2 * bytes.size(), kFirstRead);
      ReserveLarge(bytes, grown, grown);
      bytes.resize(grown);
    }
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

std::string BaseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Opens where an atomic write of `path` goes: a new temporary file beside the target (named
// in `temp`), or, for a device or pipe, the node itself (`temp` left empty). A device or pipe
// (/dev/null, /dev/stdout) cannot be replaced by a rename, and replacing its node with a
// regular file would break it for everyone.
int OpenReplacement(const std::string& path, std::string& target, std::string& temp) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) throw FileError("write", path, ErrnoText(EISDIR));
    if (!S_ISREG(info.st_mode)) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (fd < 0) throw FileError("write", path, ErrnoText(errno));
      target = path;
      temp.clear();
      return fd;
    }
  }
  target = ResolveLink(path);
  temp = DirectoryOf(target) + "/." + BaseOf(target) + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) throw FileError("write", path, ErrnoText(errno));
  ::fchmod(fd, NewFileMode(target));
  return fd;
}

// Closes the written descriptor and puts a temporary file in its target's place. The data
// reaches the disk before the rename, so a crash leaves the old file or the new one.
void FinishReplacement(int fd, const std::string& path, const std::string& target,
                       const std::string& temp) {
  if (!temp.empty() && ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    throw FileError("write", path, ErrnoText(error));
  }
  if (::close(fd) != 0) throw FileError("write", path, ErrnoText(errno));
  if (!temp.empty() && ::rename(temp.c_str(), target.c_str()) != 0) {
    throw FileError("write", path, ErrnoText(errno));
  }
}

void RemoveTemporary(const std::string& temp) {
  if (!temp.empty()) ::unlink(temp.c_str());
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

std::string ReadStdinBytes() {
  return ReadAll(STDIN_FILENO, "standard input");
}

LineList ReadLineListFile(const std::string& path, Encoding encoding) {
  return SplitLines(DecodeFileText(ReadFileBytes(path), encoding));
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  WriteReplacement(path, bytes).Finish();
}

PendingReplacement::PendingReplacement(int fd, std::string path, std::string target,
                                       std::string temp)
    : fd_(fd), path_(std::move(path)), target_(std::move(target)), temp_(std::move(temp)) {}

PendingReplacement::~PendingReplacement() {
  Abandon();
}

PendingReplacement::PendingReplacement(PendingReplacement&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temp_(std::move(other.temp_)) {}

PendingReplacement& PendingReplacement::operator=(PendingReplacement&& other) noexcept {
  if (this != &other) {
    Abandon();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
  }
  return *this;
}

void PendingReplacement::Finish() {
  if (fd_ < 0) return;
  try {
    FinishReplacement(std::exchange(fd_, -1), path_, target_, temp_);
  } catch (...) {
    RemoveTemporary(temp_);
    throw;
  }
}

void PendingReplacement::Abandon() noexcept {
  if (fd_ < 0) return;
  ::close(std::exchange(fd_, -1));
  RemoveTemporary(temp_);
}

PendingReplacement WriteReplacement(const std::string& path, std::string_view bytes) {
  std::string target;
  std::string temp;
  const int fd = OpenReplacement(path, target, temp);
  PendingReplacement pending(fd, path, std::move(target), std::move(temp));
  WriteAll(fd, bytes, path);
  return pending;
}

void WriteLineListFile(const std::string& path, const LineList& list) {
  WriteFileAtomically(path, JoinLines(list));
}

// The stream's buffer: whole pieces go to the descriptor, and a failed write throws FileError,
// which the stream passes on because it is set to throw on badbit.
class AtomicFileWriter::Buffer : public std::streambuf {
 public:
  Buffer(int fd, std::string path) : fd_(fd), path_(std::move(path)), space_(1 << 16) {
    setp(space_.data(), space_.data() + space_.size());
  }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  // Writes what is pending and gives up the descriptor. What is pending when the buffer goes
  // without a Release belongs to an output that is being thrown away.
  int Release() {
    Flush();
    return fd_.release();
  }

 protected:
  int_type overflow(int_type c) override {
    Flush();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override {
    Flush();
    return 0;
  }
  // A piece that does not fit goes out after what is pending, in one write of its own when it
  // would fill the buffer anyway, rather than cut at the buffer's end into two writes.
  std::streamsize xsputn(const char* data, std::streamsize count) override {
    const auto size = static_cast<std::size_t>(count);
    const auto room = static_cast<std::size_t>(epptr() - pptr());
    if (size <= room) return std::streambuf::xsputn(data, count);
    Flush();
    if (size < space_.size()) return std::streambuf::xsputn(data, count);
    WriteAll(fd_.get(), std::string_view(data, size), path_);
    return count;
  }

 private:
  void Flush() {
    const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(space_.data(), space_.data() + space_.size());
    if (!pending.empty()) WriteAll(fd_.get(), pending, path_);
  }

  Descriptor fd_;
  std::string path_;
  std::vector<char> space_;
};

AtomicFileWriter::AtomicFileWriter(const std::string& path) : path_(path), stream_(nullptr) {
  buffer_ = std::make_unique<Buffer>(OpenReplacement(path, target_, temp_), path);
  stream_.rdbuf(buffer_.get());
  stream_.exceptions(std::ios::badbit);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (!committed_) RemoveTemporary(temp_);
}

void AtomicFileWriter::Commit() {
  Complete().Finish();
}

PendingReplacement AtomicFileWriter::Complete() {
  PendingReplacement pending(buffer_->Release(), path_, target_, temp_);
  committed_ = true;
  return pending;
}

void WriteStdout(std::string_view bytes) {
  WriteAll(STDOUT_FILENO, bytes, "standard output");
}

}  // namespace tessaly
