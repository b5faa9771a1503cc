/*
 * Writes output through a buffer to a destination worked out beforehand, so that a named regular
 * file changes only once its new content is complete. ResolveOutputTarget classifies the path, and
 * OutputFile::Open then opens a temporary file beside the destination, or the stream or device
 * itself. After the writes, Commit or CommitAsNewName closes the output and gives a temporary file
 * its final name. The first error is kept as the reason reported, and a temporary file that never
 * got its name is removed.
 */
#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fourierlab {
namespace {

// Longer chains of symbolic links are loops, as the system itself counts them.
constexpr int kMostLinks = 40;
constexpr std::size_t kBufferBytes = 64 * 1024;

// "a/b" gives "a", "/a" gives "/" and a bare "a" gives ".", so the result can always be passed to
// stat and joined with a name.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// N when `path` names the program's open descriptor N.
std::optional<int> DescriptorNamed(const std::string& path) {
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  for (const char* folder : {"/dev/fd/", "/proc/self/fd/"}) {
    const std::string prefix = folder;
    // At most six digits are accepted, so stoi below cannot overflow.
    if (!path.starts_with(prefix) || path.size() == prefix.size() || path.size() > prefix.size() + 6) continue;
    if (path.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
    return std::stoi(path.substr(prefix.size()));
  }
  return std::nullopt;
}

// Device and inode together identify a file, so different spellings of a path to it give the same
// text.
std::string Identity(const struct stat& status) {
  return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

unsigned DefaultMode() {
  // umask returns the old mask only while setting a new one, so it is set to 0 and put back at
  // once. A mask of 022 gives mode 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666u & ~static_cast<unsigned>(mask);
}

}  // namespace

std::optional<OutputTarget> ResolveOutputTarget(const std::string& path, bool allowStandardOutput,
                                                std::string* error, Language messages) {
  const Catalogue& texts = messages.texts();
  auto fail = [&](std::string_view reason) -> std::optional<OutputTarget> {
    if (error) *error = Filled(texts.fileCannotWrite, {{"file", path.empty() ? std::string("''") : path}, {"reason", reason}});
    return std::nullopt;
  };
  if (path.empty()) return fail(texts.fileNameEmpty);
  OutputTarget target;
  target.path = path;
  target.messages = messages;
  // "-", and the names of the program's own open descriptors, are the streams they name
  // (a pipe, a file the shell opened): the links behind /dev/stdout lead to names such as
  // pipe:[N] that cannot be opened again, and belong to root.
  const std::optional<int> descriptor = allowStandardOutput && path == "-" ? std::optional<int>(STDOUT_FILENO)
                                                                           : DescriptorNamed(path);
  if (descriptor) {
    struct stat status {};
    // fstat fails here when the named descriptor is not open.
    if (::fstat(*descriptor, &status) != 0) return fail(std::strerror(errno));
    if (::isatty(*descriptor)) return fail(*descriptor == STDOUT_FILENO ? texts.fileOutputIsTerminal : texts.fileIsTerminal);
    target.kind = OutputTarget::Kind::StandardOutput;
    target.descriptor = *descriptor;
    target.identity = Identity(status);
    return target;
  }
  if (path.back() == '/') return fail(texts.keyFileFolder);
  auto writableFolder = [&](const std::string& folder) -> std::optional<std::string> {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
      return Filled(texts.fileFolderFault, {{"folder", folder}, {"reason", std::strerror(errno)}});
    if (!S_ISDIR(status.st_mode)) return Filled(texts.fileNotAFolder, {{"folder", folder}});
    if (::access(folder.c_str(), W_OK) != 0) return Filled(texts.fileFolderNotWritable, {{"folder", folder}});
    return std::nullopt;
  };
  // Links are followed one at a time rather than by the system, so that the owner of each can be
  // checked before its aim is used.
  std::string current = path;
  for (int links = 0;; ++links) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0) {
      // Only a missing name may become a new file. A dangling link also ends here, with `current`
      // the name it aims at, so the file is created there and the link stays.
      if (errno != ENOENT) return fail(std::strerror(errno));
      target.folder = FolderOf(current);
      if (const auto problem = writableFolder(target.folder)) return fail(*problem);
      struct stat folderStatus {};
      ::stat(target.folder.c_str(), &folderStatus);
      target.kind = OutputTarget::Kind::NewFile;
      // A file that does not exist has no inode yet, so its folder's identity and its name stand
      // in for one.
      target.identity = Identity(folderStatus) + "/" + NameOf(current);
      break;
    }
    if (S_ISLNK(status.st_mode)) {
      // Forty links are followed; the forty-first fails.
      if (links == kMostLinks) return fail(std::strerror(ELOOP));
      // A link of someone else may have been planted to aim the file at one of ours.
      if (status.st_uid != ::geteuid()) return fail(texts.fileForeignLink);
      std::string aim(4096, '\0');
      const ssize_t length = ::readlink(current.c_str(), aim.data(), aim.size());
      if (length < 0) return fail(std::strerror(errno));
      // readlink cuts a long aim without an error, so a completely filled buffer counts as too
      // long.
      if (static_cast<std::size_t>(length) >= aim.size()) return fail(std::strerror(ENAMETOOLONG));
      aim.resize(static_cast<std::size_t>(length));
      if (aim.empty()) return fail(std::strerror(ENOENT));
      // A relative aim starts at the link's own folder: "/a/b" aiming at "../c" becomes "/a/../c".
      current = aim.front() == '/' ? aim : FolderOf(current) + "/" + aim;
      continue;
    }
    if (S_ISDIR(status.st_mode)) return fail(texts.keyFileFolder);
    if (S_ISSOCK(status.st_mode)) return fail(texts.fileIsSocket);
    target.folder = FolderOf(current);
    target.identity = Identity(status);
    if (S_ISREG(status.st_mode)) {
      if (::access(current.c_str(), W_OK) != 0) return fail(std::strerror(errno));
      // The folder matters even for an existing file, because the temporary file is created in it
      // and renamed over the old one.
      if (const auto problem = writableFolder(target.folder)) return fail(*problem);
      target.kind = OutputTarget::Kind::RegularFile;
    } else {
      // Devices and named pipes are written directly; a rename would put a regular file in their
      // place.
      target.kind = OutputTarget::Kind::InPlace;
    }
    break;
  }
  target.resolved = current;
  return target;
}

std::unique_ptr<OutputFile> OutputFile::Open(const OutputTarget& target, std::string* error) {
  std::unique_ptr<OutputFile> file;
  switch (target.kind) {
    case OutputTarget::Kind::StandardOutput: {
      file.reset(new OutputFile);
      const int fd = target.descriptor;
      file->fd_ = fd;
      // The descriptor belongs to the whole process and must stay open after this object is gone.
      file->ownsFd_ = false;
      const off_t at = ::lseek(fd, 0, SEEK_CUR);
      const int flags = ::fcntl(fd, F_GETFL);
      // A pipe has no position, and with O_APPEND Linux lets pwrite append whatever the offset, so
      // neither can be patched by WriteAt.
      file->seekable_ = at >= 0 && flags >= 0 && !(flags & O_APPEND);
      // Offsets count from where this output began: if the stream already stood at 100, WriteAt(4,
      // ...) writes at 104.
      file->startOffset_ = at;
      break;
    }
    case OutputTarget::Kind::InPlace: {
      // O_NOFOLLOW refuses a link that has appeared at this name since it was resolved, and
      // without O_CREAT a vanished target is an error.
      const int fd = ::open(target.resolved.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) {
        if (error) *error = Filled(target.messages.texts().fileCannotWrite, {{"file", target.path}, {"reason", std::strerror(errno)}});
        return nullptr;
      }
      file.reset(new OutputFile);
      file->fd_ = fd;
      break;
    }
    case OutputTarget::Kind::NewFile:
    case OutputTarget::Kind::RegularFile: {
      std::string openError;
      // The temporary file goes into the destination's folder because rename cannot cross file
      // systems.
      file = OpenTemporary(target.folder, &openError, target.messages);
      if (!file) {
        if (error) *error = Filled(target.messages.texts().fileCannotWrite, {{"file", target.path}, {"reason", openError}});
        return nullptr;
      }
      if (target.kind == OutputTarget::Kind::RegularFile) {
        struct stat status {};
        // A replaced file passes its permission bits on to its successor; if stat fails, the
        // default mode stays.
        if (::stat(target.resolved.c_str(), &status) == 0) file->modeBits_ = status.st_mode & 0777;
      }
      break;
    }
  }
  file->target_ = target;
  return file;
}

std::unique_ptr<OutputFile> OutputFile::OpenTemporary(const std::string& folder, std::string* error,
                                                      Language messages) {
  // Short, so a long file name still fits beside it; mkstemp creates it exclusively.
  std::string name = (folder == "/" ? std::string("/") : folder + "/") + ".fourierlab-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<OutputFile> file(new OutputFile);
  file->fd_ = fd;
  file->seekable_ = true;
  file->temporary_ = name;
  // mkostemp creates the file for its owner only; Close applies this mode once the content is
  // written.
  file->modeBits_ = DefaultMode();
  file->target_.path = folder;
  file->target_.messages = messages;
  return file;
}

// Bytes still in the buffer are dropped, not written. A committed file survives because committing
// empties `temporary_`.
OutputFile::~OutputFile() {
  if (fd_ >= 0 && ownsFd_) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::Fail(int errorNumber) {
  // Later errors are often consequences of the first, so the first reason stays.
  if (reason_.empty()) reason_ = std::strerror(errorNumber);
  buffer_.clear();
  if (!temporary_.empty()) {
    ::close(fd_);
    // Keeps the destructor from closing the same number again, which might by then belong to
    // another file.
    fd_ = -1;
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

bool OutputFile::Flush() {
  std::size_t done = 0;
  while (!Failed() && done < buffer_.size()) {
    const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as an I/O error, since retrying it could loop forever.
    if (written <= 0) {
      Fail(written < 0 ? errno : EIO);
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  buffer_.clear();
  return !Failed();
}

void OutputFile::Write(const void* data, std::size_t size) {
  if (Failed()) return;
  buffer_.append(static_cast<const char*>(data), size);
  if (buffer_.size() >= kBufferBytes) Flush();
}

void OutputFile::WriteAt(long long offset, const void* data, std::size_t size) {
  // Flushing first puts the buffered bytes in their place before the patch. pwrite does not move
  // the file position, so later writes still continue at the end. Where the output cannot seek,
  // the call does nothing.
  if (Failed() || !seekable_ || !Flush()) return;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t written = ::pwrite(fd_, static_cast<const char*>(data) + done, size - done,
                                     static_cast<off_t>(startOffset_ + offset + static_cast<long long>(done)));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      Fail(written < 0 ? errno : EIO);
      return;
    }
    done += static_cast<std::size_t>(written);
  }
}

bool OutputFile::Close() {
  // A repeated call just reports the earlier outcome, which lets the commit methods follow an
  // explicit Close.
  if (fd_ < 0) return !Failed();
  if (!Flush()) return false;
  // The mode is set before the rename, so the file has its final permissions when it appears under
  // its name.
  if (!temporary_.empty() && ::fchmod(fd_, static_cast<mode_t>(modeBits_)) != 0) {
    Fail(errno);
    return false;
  }
  if (ownsFd_) {
    // A file system may report a full disk only now.
    const int closed = ::close(fd_);
    fd_ = -1;
    // After EINTR, Linux has already released the descriptor, so closing again would be wrong.
    if (closed != 0 && errno != EINTR) {
      Fail(errno);
      return false;
    }
  }
  fd_ = -1;
  return true;
}

std::string OutputFile::Message() const {
  return Filled(target_.messages.texts().fileCannotWrite, {{"file", target_.path}, {"reason", reason_}});
}

// For streams and devices closing is the whole commit. For a temporary file the rename swaps old
// for new in one step, so a reader sees one or the other, never a mixture.
bool OutputFile::Commit(std::string* error) {
  if (Close() && !temporary_.empty()) {
    if (std::rename(temporary_.c_str(), target_.resolved.c_str()) != 0) {
      Fail(errno);
    } else {
      temporary_.clear();
    }
  }
  if (Failed()) {
    if (error) *error = Message();
    return false;
  }
  return true;
}

// Exists leaves the finished temporary file in place, so the caller can try again with another
// name; Failed removes it.
OutputFile::NewName OutputFile::CommitAsNewName(const std::string& path, std::string* error) {
  auto failed = [&](int errorNumber) {
    Fail(errorNumber);
    if (error) *error = Filled(target_.messages.texts().fileCannotWrite, {{"file", path}, {"reason", reason_}});
    return NewName::Failed;
  };
  // Fail keeps a reason already recorded, so EIO is reported only where there was none.
  if (!Close() || temporary_.empty()) return failed(EIO);
  // A hard link takes the name only if it is still free, so nothing is ever replaced.
  if (::link(temporary_.c_str(), path.c_str()) == 0) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return NewName::Taken;
  }
  if (errno == EEXIST) return NewName::Exists;
  // These errors can mean that a hard link is not possible here, so the rename below gets a try;
  // other errors are final.
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS) return failed(errno);
#ifdef RENAME_NOREPLACE
  // File systems without hard links: a rename that fails where the name exists.
  if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
    temporary_.clear();
    return NewName::Taken;
  }
  if (errno == EEXIST) return NewName::Exists;
  return failed(errno);
#else
  return failed(errno);
#endif
}

}  // namespace fourierlab
