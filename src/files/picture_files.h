#pragma once
// Writing the picture as PNG and the tones as WAV, through OutputFile: a failed write
// leaves no partial file.

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/headless/headless_platform.h"
#include "files/output_file.h"

namespace fourierlab {

// The largest whole-number enlargement of the written pictures (--out-scale).
inline constexpr int kLargestPictureScale = 8;

// The canvas as displayed, 640 x 480 RGB, or `scale` times as wide and high with every
// pixel a sharp square (1 to 8). False with a message in *error on failure.
bool WritePng(const std::string& path, const Canvas& canvas, std::string* error, int scale = 1);
bool WritePng(const OutputTarget& target, const Canvas& canvas, std::string* error, int scale = 1);
// The PNG bytes of the canvas into `file`; false when encoding or writing failed.
bool EncodePng(OutputFile& file, const Canvas& canvas, int scale = 1);

inline constexpr int kWavSampleRate = 44100;
// The WAV file holds at most an hour; a script whose last step comes later is refused
// with --wav before it runs.
inline constexpr double kMaxWavSeconds = 3600;
// What one run may write in pictures: this many at --out-scale 1, a quarter as many at
// scale 2 (pictures times the square of the scale), so a lesson file cannot fill a disk:
// at most 4096 * 640 * 480 pixels, under 700 MB of PNG at four bits a pixel.
inline constexpr long kMaxPictureUnits = 4096;
// A square wave at a third of full scale is loud enough and leaves room for mixing.
inline constexpr std::int16_t kToneLevel = 10000;

// The tones as square waves at their frequencies from their start times, silence
// between, mixed with the clips, 16-bit mono PCM, lasting `lengthSeconds` (at least to the
// end of the last tone or clip).
std::vector<std::int16_t> RenderTones(const std::vector<ToneRecord>& tones, double lengthSeconds,
                                      const std::vector<SoundClip>& clips = {});
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, std::string* error);

}  // namespace fourierlab
