#pragma once
// The WAV file of a run, written while the script runs: the sound of the past is
// rendered and written as virtual time moves on, so a run of an hour holds no more than a
// few blocks of it. Sample for sample the same as RenderTones of the whole run.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/loop_voice.h"
#include "files/output_file.h"

namespace fourierlab {

// The 44-byte header of a 16-bit mono PCM file of `sampleCount` samples at
// kWavSampleRate; a count beyond the format's reach writes the largest sizes, as streams
// of unknown length do.
void WriteWavHeader(OutputFile& file, std::size_t sampleCount);

class WavStream : public SoundRecorder {
 public:
  // Writes the header at once; the sizes follow in Finish where the file can seek.
  explicit WavStream(std::unique_ptr<OutputFile> file);

  void AddTone(const ToneRecord& tone) override;
  void AddClip(double startSeconds, std::vector<float> samples) override;
  void AddLoop(double startSeconds, std::vector<float> period) override;
  void Advance(double nowSeconds) override;

  // Writes the rest, lasting `lengthSeconds` (at least to the end of the last tone or
  // clip, at most an hour), and puts the file in place. False with a message in *error.
  bool Finish(double lengthSeconds, std::string* error);

 private:
  void RenderTo(std::size_t endSample);
  void FinishClip(const SoundClip& clip);

  std::unique_ptr<OutputFile> file_;
  std::vector<ToneRecord> tones_;  // tones not yet written to their end
  std::vector<SoundClip> clips_;   // clips not yet written to their end
  LoopVoice loop_;                 // continuous listening, mixed over the clips
  std::vector<float> loopBlock_;
  std::size_t written_ = 0;        // samples written
  double endSeconds_ = 0;          // the end of the latest tone or finished clip
  std::vector<std::int16_t> block_;
  std::vector<unsigned char> bytes_;
};

}  // namespace fourierlab
