/*
 * Converts voice clips in memory and wraps both directions in one file routine: read, convert,
 * write atomically. The converters fill in the result, the error on failure or the duration on
 * success, and convertFile passes it on unless the write fails.
 */
#include "platform/media/AmrConversion.h"

#include <cmath>

#include "platform/core/PrivateFile.h"
#include "platform/media/AmrCodec.h"
#include "platform/media/AudioFileReader.h"
#include "platform/media/AudioResampler.h"
#include "platform/media/WavFile.h"

namespace amr_conversion {

// Marks success once the bytes exist in memory, before any file is written; convertFile takes it
// back when the write fails.
void setDuration(AmrConversionResult& result, double seconds) {
  result.succeeded = true;
  result.duration = seconds;
  // A few microseconds below a whole second still count as that second.
  result.durationSeconds = static_cast<int>(std::floor(seconds + 1e-6));
}

using Converter = std::optional<std::vector<uint8_t>> (*)(std::string_view, AmrConversionResult*);

AmrConversionResult convertFile(const std::string& from, const std::string& to, Converter convert) {
  AmrConversionResult result;
  const std::optional<std::string> bytes = AudioFileReader::readFile(from, &result.error);
  if (!bytes) return result;
  const std::optional<std::vector<uint8_t>> converted = convert(*bytes, &result);
  // The converter has already put its error into the result.
  if (!converted) return result;
  if (!PrivateFile::writeAtomically(to, std::string_view(reinterpret_cast<const char*>(converted->data()), converted->size()))) {
    // The converter has set success and a duration by now, so the whole result is cleared before
    // the error goes in.
    result = AmrConversionResult{};
    result.error = "cannot write " + to;
  }
  return result;
}

}  // namespace amr_conversion

std::optional<std::vector<uint8_t>> AmrConversion::encodeWavToAmr(std::string_view wav, AmrConversionResult* result) {
  AmrConversionResult local;
  // Without a caller's result the values go to a local one, so the code below needs no null
  // checks.
  AmrConversionResult& out = result ? *result : local;
  std::optional<PcmAudio> audio = WavFile::decode(wav, &out.error);
  if (!audio) return std::nullopt;
  const PcmAudio voice = AudioResampler::convert(*audio, AmrCodec::kSampleRate, 1);
  std::vector<uint8_t> amr = AmrCodec::encode(voice.samples);
  // Counts whole frames as the encoder does, so the duration includes the silence that fills the
  // last one: 8,100 samples make 51 frames, 8,160 samples, 1.02 s instead of 1.0125.
  const size_t frames = (voice.samples.size() + AmrCodec::kFrameSamples - 1) / AmrCodec::kFrameSamples;
  amr_conversion::setDuration(out, static_cast<double>(frames * AmrCodec::kFrameSamples) / AmrCodec::kSampleRate);
  return amr;
}

std::optional<std::vector<uint8_t>> AmrConversion::decodeAmrToWav(std::string_view amr, AmrConversionResult* result) {
  AmrConversionResult local;
  AmrConversionResult& out = result ? *result : local;
  const std::optional<PcmAudio> audio = AmrCodec::decode(amr, &out.error);
  if (!audio) return std::nullopt;
  amr_conversion::setDuration(out, audio->duration());
  return WavFile::encode(*audio);
}

AmrConversionResult AmrConversion::wavToAmr(const std::string& wavPath, const std::string& amrPath) {
  return amr_conversion::convertFile(wavPath, amrPath, &AmrConversion::encodeWavToAmr);
}

AmrConversionResult AmrConversion::amrToWav(const std::string& amrPath, const std::string& wavPath) {
  return amr_conversion::convertFile(amrPath, wavPath, &AmrConversion::decodeAmrToWav);
}
