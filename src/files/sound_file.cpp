/*
 * Turns a WAV file on disk into one period of its sound, or into a line saying why it cannot.
 * ReadWaveFilePeriod examines the path, reads the whole file into memory and hands the bytes to
 * PeriodOfWave. A fault found there gets its words from SoundFaultText, and each failure leaves
 * through the lambda fail, which joins the reason to the path.
 */
#include "files/sound_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace fourierlab {

std::string SoundFaultText(const SoundFault& fault, Language messages) {
  const Catalogue& texts = messages.texts();
  using Detail = SoundFault::Detail;
  switch (fault.detail) {
    case Detail::NoRiffHeader: return std::string(texts.soundFileNoHeader);
    case Detail::NoFormatChunk: return std::string(texts.soundFileNoFormat);
    case Detail::NoDataChunk: return std::string(texts.soundFileNoData);
    case Detail::SampleFormat:
      return Filled(texts.soundFileSampleFormat,
                    {{"format", std::to_string(fault.format)}, {"bits", std::to_string(fault.bits)}});
    case Detail::ChannelCount: return Filled(texts.soundFileChannels, {{"channels", std::to_string(fault.channels)}});
    case Detail::SampleRate: return Filled(texts.soundFileRate, {{"rate", std::to_string(fault.rate)}});
    case Detail::TooShort: return std::string(texts.soundFileTooShort);
    case Detail::ShortSteadyTone: return std::string(texts.soundFileShortTone);
    case Detail::NoClearPeriod: return std::string(texts.soundFileNoPeriod);
    case Detail::Silent: return std::string(texts.soundFileSilent);
  }
  // Every case above returns, so this serves a detail outside the list; without a default, a
  // compiler can warn when a new Detail has no case.
  return std::string(texts.soundFileNoPeriod);
}

std::optional<SoundPeriod> ReadWaveFilePeriod(const std::string& path, std::string* error, Language messages) {
  const Catalogue& texts = messages.texts();
  auto fail = [&](std::string_view why) -> std::optional<SoundPeriod> {
    if (error) *error = Filled(texts.waveFileFault, {{"path", path}, {"why", why}});
    return std::nullopt;
  };
  struct stat info {};
  // stat follows links, so a link to a plain file is accepted. A named pipe is turned away before
  // the open below, which could wait for a writer.
  if (::stat(path.c_str(), &info) != 0) return fail(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return fail(texts.keyFileFolder);
  if (!S_ISREG(info.st_mode)) return fail(texts.waveFileNotPlain);
  if (static_cast<std::size_t>(info.st_size) > kMaxWaveFileBytes)
    return fail(Filled(texts.waveFileTooLarge, {{"megabytes", std::to_string(kMaxWaveFileBytes / (1024 * 1024))}}));
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail(std::strerror(errno));
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) return fail(texts.keyFileReadError);
  // The file may have grown since stat measured it, so the bytes actually read are held to the
  // same limit.
  if (bytes.size() > kMaxWaveFileBytes) return fail(texts.keyFileGrew);
  PeriodFinding found = PeriodOfWave(bytes);
  if (!found.period) return fail(SoundFaultText(found.fault, messages));
  return found.period;
}

}  // namespace fourierlab
