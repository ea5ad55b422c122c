// Reading and writing whole files, with errors that name the file and the reason.
#pragma once

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/encoding.h"
#include "core/line_list.h"

namespace tessaly {

// A failed file operation. what() reads like "cannot open 'x.html': No such file or
// directory"; the parts are kept for callers that word their own message.
class FileError : public std::runtime_error {
 public:
  FileError(std::string action, std::string path, std::string reason);
  const std::string& action() const { return action_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string action_;
  std::string path_;
  std::string reason_;
};

// Reads a regular file (or a FIFO/character device such as /dev/stdin) whole. A directory is
// refused with "Is a directory".
std::string ReadFileBytes(const std::string& path);

// Reads all of standard input.
std::string ReadStdinBytes();

// Reads a text file into a line list in the working encoding.
LineList ReadLineListFile(const std::string& path, Encoding encoding);

// Writes the bytes whole or not at all: a temporary file beside the target is written and
// then renamed over it, so a failure leaves any existing file as it was. The file keeps the
// permissions of the file it replaces; a symbolic link is followed and its target replaced.
// A device or pipe that exists at the path is written in place.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// A written temporary file that has still to reach the disk and take its target's place: the
// slow end of an atomic write, which a batch runs on another thread while it converts the next
// input. Dropped unfinished, the temporary file is removed and the target stays as it was.
class PendingReplacement {
 public:
  PendingReplacement() = default;  // nothing to finish
  PendingReplacement(int fd, std::string path, std::string target, std::string temp);
  ~PendingReplacement();
  PendingReplacement(PendingReplacement&& other) noexcept;
  PendingReplacement& operator=(PendingReplacement&& other) noexcept;

  // Syncs the data, closes the file and renames it over the target; throws FileError.
  void Finish();

 private:
  void Abandon() noexcept;

  int fd_ = -1;
  std::string path_;
  std::string target_;
  std::string temp_;  // empty when the target is written in place
};

// WriteFileAtomically up to the sync and rename, which are left to the caller.
PendingReplacement WriteReplacement(const std::string& path, std::string_view bytes);

void WriteLineListFile(const std::string& path, const LineList& list);

// An output file written piece by piece and yet whole or not at all, as WriteFileAtomically
// writes it: the pieces go to a temporary file beside the target, which replaces the target
// on Commit. Without a Commit (an error on the way) the temporary file is removed and the
// target stays as it was. A failed write throws FileError from the stream with its reason.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::string& path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  std::ostream& stream() { return stream_; }
  void Commit();
  // Writes what is pending and hands over the sync and rename instead of running them.
  PendingReplacement Complete();

 private:
  class Buffer;
  std::string path_;
  std::string target_;
  std::string temp_;  // empty when the target is written in place
  std::unique_ptr<Buffer> buffer_;
  std::ostream stream_;
  bool committed_ = false;
};

// Writes bytes to standard output; throws FileError naming "standard output" on failure.
void WriteStdout(std::string_view bytes);

}  // namespace tessaly
