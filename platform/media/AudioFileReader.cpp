/*
 * Reads sound files of three kinds: the leading tags choose the decoder, and whole files are
 * loaded under a size limit before they are decoded. Errors pass through one optional string, set
 * by the step that failed.
 */
#include "platform/media/AudioFileReader.h"

#include "platform/core/PrivateFile.h"
#include "platform/media/AiffFile.h"
#include "platform/media/AmrCodec.h"
#include "platform/media/WavFile.h"
#include "platform/media/internal/AudioBytes.h"

AudioFileType AudioFileReader::sniff(std::string_view d) {
  // RIFF and FORM are general containers, so the kind at byte 8, behind the 4-byte length, is
  // checked too.
  if (audio_bytes::tagAt(d, 0, "RIFF") && audio_bytes::tagAt(d, 8, "WAVE")) return AudioFileType::Wav;
  if (audio_bytes::tagAt(d, 0, "FORM") && (audio_bytes::tagAt(d, 8, "AIFF") || audio_bytes::tagAt(d, 8, "AIFC"))) {
    return AudioFileType::Aiff;
  }
  if (audio_bytes::tagAt(d, 0, AmrCodec::kMagic)) return AudioFileType::Amr;
  return AudioFileType::Unknown;
}

std::optional<PcmAudio> AudioFileReader::decode(std::string_view bytes, std::string* error) {
  switch (sniff(bytes)) {
    case AudioFileType::Wav: return WavFile::decode(bytes, error);
    case AudioFileType::Aiff: return AiffFile::decode(bytes, error);
    case AudioFileType::Amr: return AmrCodec::decode(bytes, error);
    case AudioFileType::Unknown: break;
  }
  if (error) *error = "not a WAV, AIFF or AMR file";
  return std::nullopt;
}

std::optional<std::string> AudioFileReader::readFile(const std::string& path, std::string* error) {
  std::optional<std::string> bytes = PrivateFile::read(path, kMaxFileBytes);
  // One message covers every cause, a file over the limit included.
  if (!bytes && error) *error = "cannot read " + path;
  return bytes;
}

std::optional<PcmAudio> AudioFileReader::decodeFile(const std::string& path, std::string* error) {
  const std::optional<std::string> bytes = readFile(path, error);
  // readFile has set the error already.
  if (!bytes) return std::nullopt;
  return decode(*bytes, error);
}
