#pragma once
// Sound files given on the command line: --wave-file FILE.wav is read and its period found
// before the program starts, so that a file without a usable sound stops the start with
// one line instead of a screen.

#include <optional>
#include <string>

#include "drawing/sound_in.h"
#include "state/language.h"

namespace fourierlab {

// WAV files larger than this are refused before they are read: a minute of 8-channel
// 32-bit sound at 192 kHz fits, a disk image named .wav does not.
inline constexpr std::size_t kMaxWaveFileBytes = 512u * 1024 * 1024;

// The line that names what is wrong with a sound ("the file is silent"), in `messages`.
std::string SoundFaultText(const SoundFault& fault, Language messages = Language::English);

// One period of the sound of the WAV file at `path`, or nullopt with a line in *error
// that names the file and what was wrong with it, in the language `messages`.
std::optional<SoundPeriod> ReadWaveFilePeriod(const std::string& path, std::string* error,
                                              Language messages = Language::English);

}  // namespace fourierlab
