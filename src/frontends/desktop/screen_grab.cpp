/*
 * Saves the window's picture as a numbered PNG: it is encoded into a temporary file in the target
 * folder, and only a complete picture is given a GRAB name, the lowest one free. CheckGrabFolder
 * tries a folder out by creating and removing a file, and SaveScreenGrab has it run again after a
 * failed write to find out which fault to report. The functions share no state; an empty directory
 * means the current folder throughout, and GrabNotice puts the outcome into words.
 */
#include "frontends/desktop/screen_grab.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "files/output_file.h"
#include "files/picture_files.h"

namespace fourierlab {
namespace {

// Enough for a lesson with a grab every second for more than two hours.
constexpr int kLastGrabNumber = 9999;

// The fault of a save that failed although the folder took a file at the start.
GrabFault FaultAfterFailedWrite(const std::string& directory) {
  std::string ignored;
  // The message is thrown away because the save sets its own; only the kind of fault counts here.
  const GrabFault folder = CheckGrabFolder(directory, &ignored);
  if (folder != GrabFault::None) return folder;
  struct statvfs space {};
  // Asked separately because an empty probe file can often still be created on a full disk.
  // f_bavail counts the blocks open to ordinary users, without those reserved for root.
  if (::statvfs(directory.empty() ? "." : directory.c_str(), &space) == 0 && space.f_bavail == 0)
    return GrabFault::DiskFull;
  return GrabFault::WriteFailed;
}

}  // namespace

GrabFault CheckGrabFolder(const std::string& directory, std::string* error, Language messages) {
  namespace fs = std::filesystem;
  const Catalogue& texts = messages.texts();
  const fs::path folder = directory.empty() ? fs::path(".") : fs::path(directory);
  std::error_code code;
  // Follows links, so a link to a folder passes as a folder. With `code` given, a failed lookup
  // throws nothing.
  const fs::file_status status = fs::status(folder, code);
  if (!fs::exists(status)) {
    if (error) *error = Filled(texts.grabNoFolder, {{"folder", folder.string()}});
    return GrabFault::FolderMissing;
  }
  if (!fs::is_directory(status)) {
    if (error) *error = Filled(texts.fileNotAFolder, {{"folder", folder.string()}});
    return GrabFault::NotAFolder;
  }
  const std::string probe = (folder / (".fourierlab-probe-" + std::to_string(::getpid()))).string();
  // O_EXCL refuses a name that exists, so the probe never opens or removes a file that was there
  // before; the process number keeps two running programs apart.
  const int file = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file < 0) {
    // Kept before the message is built, since calls made for that may change errno.
    const int cause = errno;
    if (error) *error = Filled(texts.grabCannotWriteInto, {{"folder", folder.string()}, {"reason", std::strerror(cause)}});
    // A used-up quota (EDQUOT) counts as a full disk: for the user the remedy is the same.
    return cause == ENOSPC || cause == EDQUOT ? GrabFault::DiskFull : GrabFault::FolderNotWritable;
  }
  ::close(file);
  ::unlink(probe.c_str());
  return GrabFault::None;
}

std::string GrabNotice(const Catalogue& texts, const std::optional<std::string>& savedPath, GrabFault fault) {
  // A saved path wins over `fault`, and only its last part is shown.
  if (savedPath) return std::filesystem::path(*savedPath).filename().string() + std::string(texts.grabSaved);
  // The catalogue's reasons in order: write error, folder missing, no folder, folder not
  // writable, disk full, no free number.
  std::size_t reason = 0;
  // The numbers are indexes into grabFaults, so a new fault needs its text at the matching place
  // in the catalogue. None and WriteFailed keep 0.
  switch (fault) {
    case GrabFault::FolderMissing: reason = 1; break;
    case GrabFault::NotAFolder: reason = 2; break;
    case GrabFault::FolderNotWritable: reason = 3; break;
    case GrabFault::DiskFull: reason = 4; break;
    case GrabFault::NoFreeName: reason = 5; break;
    case GrabFault::None:
    case GrabFault::WriteFailed: break;
  }
  return std::string(texts.grabNotSaved) + std::string(texts.grabFaults[reason]);
}

std::string GrabFileName(int number) {
  char name[32];
  // 7 gives GRAB_07.png and 9999 gives GRAB_9999.png; 32 bytes hold the longest int.
  std::snprintf(name, sizeof name, "GRAB_%02d.png", number);
  return name;
}

std::optional<std::string> SaveScreenGrab(const std::string& directory, const Canvas& canvas, std::string* error,
                                          GrabFault* fault, Language messages) {
  if (fault) *fault = GrabFault::None;
  const Catalogue& texts = messages.texts();
  namespace fs = std::filesystem;
  const fs::path folder = directory.empty() ? fs::path(".") : fs::path(directory);
  std::string openError;
  const auto file = OutputFile::OpenTemporary(folder.string(), &openError, messages);
  if (!file) {
    if (error) *error = Filled(texts.grabCannotWrite, {{"folder", folder.string()}, {"reason", openError}});
    if (fault) *fault = FaultAfterFailedWrite(directory);
    return std::nullopt;
  }
  // Encoded once, before a number is sought, so trying many names costs no second encoding.
  if (!EncodePng(*file, canvas)) {
    if (error)
      *error = Filled(texts.grabCannotWrite, {{"folder", folder.string()},
                                              {"reason", file->Failed() ? std::string_view(file->Reason())
                                                                        : std::string_view(texts.fileNotEncoded)}});
    if (fault) *fault = FaultAfterFailedWrite(directory);
    return std::nullopt;
  }
  for (int number = 1; number <= kLastGrabNumber; ++number) {
    const std::string path = (folder / GrabFileName(number)).string();
    // Anything of that name counts as taken, a link that points nowhere too.
    struct stat status {};
    // With 01 and 03 present, 02 is chosen. This test only skips names quickly; the commit below
    // decides, as a file may appear in between.
    if (::lstat(path.c_str(), &status) == 0) continue;
    switch (file->CommitAsNewName(path, error)) {
      // Taken means that this save now holds the name; Exists means that another file got there
      // first, so the next number is tried.
      case OutputFile::NewName::Taken:
        return path;
      case OutputFile::NewName::Exists:
        continue;
      case OutputFile::NewName::Failed:
        if (fault) *fault = FaultAfterFailedWrite(directory);
        return std::nullopt;
    }
  }
  if (fault) *fault = GrabFault::NoFreeName;
  if (error)
    *error = Filled(texts.grabNoFreeName,
                    {{"folder", folder.string()}, {"first", GrabFileName(1)}, {"last", GrabFileName(kLastGrabNumber)}});
  return std::nullopt;
}

}  // namespace fourierlab
