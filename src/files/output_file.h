#pragma once
// The files the program writes: pictures, sounds and screen copies. A file is written
// under a temporary name that nobody can guess or plant beforehand, in the folder of its
// target, and renamed over the target only when it is complete, so a failed write leaves
// no partial file and a planted symbolic link is never followed. A target that is not a
// regular file (a device, a named pipe) is written in place; "-" where allowed is the
// standard output.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "state/language.h"

namespace fourierlab {

struct OutputTarget {
  enum class Kind {
    StandardOutput,  // "-"
    NewFile,         // nothing of that name exists yet
    RegularFile,     // replaced by the new file
    InPlace,         // a device or a named pipe, written as it is
  };
  Kind kind = Kind::NewFile;
  std::string path;      // the name as the user gave it, for messages
  std::string resolved;  // the file written: the end of a chain of symbolic links
  std::string folder;    // the folder of `resolved`
  // Equal for two names of the same file.
  std::string identity;
  // The open descriptor a StandardOutput target writes to: 1 for "-", N for /dev/stdout,
  // /dev/stderr, /dev/fd/N and /proc/self/fd/N.
  int descriptor = 1;
  // The language of the messages about this file.
  Language messages = Language::English;
};

// Where a file given as `path` goes, or nullopt with a message in *error. A symbolic link
// is followed to the file it names when the link belongs to the user running the program;
// a link of anyone else is refused, so nobody can turn a name in a shared folder towards
// the user's own files. Folders and sockets are refused. The messages, also those of the
// file opened for it, are in the language `messages`.
std::optional<OutputTarget> ResolveOutputTarget(const std::string& path, bool allowStandardOutput,
                                                std::string* error, Language messages = Language::English);

class OutputFile {
 public:
  // Opens the target for writing: a fresh temporary file beside it, or the target itself.
  // Opening a named pipe waits until something reads from it.
  static std::unique_ptr<OutputFile> Open(const OutputTarget& target, std::string* error);
  // A fresh temporary file in `folder`, for a name that is chosen when it is complete.
  static std::unique_ptr<OutputFile> OpenTemporary(const std::string& folder, std::string* error,
                                                   Language messages = Language::English);

  // Removes the temporary file unless it was committed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Appends bytes. After the first failure every write is ignored and the temporary file
  // is gone at once (a full disk gets its space back); Commit then reports the reason.
  void Write(const void* data, std::size_t size);
  // Hands what is written so far to the system now, so that a reader of a stream sees it;
  // false once writing has failed.
  bool Flush();
  // True when bytes already written can be written again at an offset (WriteAt).
  bool Seekable() const { return seekable_; }
  // Overwrites bytes at `offset` from the start of what this file wrote.
  void WriteAt(long long offset, const void* data, std::size_t size);
  bool Failed() const { return !reason_.empty(); }
  // The system's text for the first failure.
  const std::string& Reason() const { return reason_; }

  // Finishes the file and puts it in place of the target (not for OpenTemporary). False with a message naming
  // the target and the reason in *error.
  bool Commit(std::string* error);

  enum class NewName { Taken, Exists, Failed };
  // Finishes a temporary file under `path`, never replacing anything that exists there,
  // also not something that appears meanwhile.
  NewName CommitAsNewName(const std::string& path, std::string* error);

 private:
  OutputFile() = default;
  void Fail(int errorNumber);
  bool Close();
  std::string Message() const;

  OutputTarget target_;
  int fd_ = -1;
  bool ownsFd_ = true;
  bool seekable_ = false;
  long long startOffset_ = 0;
  std::string temporary_;  // empty when written in place
  unsigned modeBits_ = 0666;
  std::string buffer_;
  std::string reason_;
};

}  // namespace fourierlab
