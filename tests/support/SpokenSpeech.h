#pragma once

#include <optional>
#include <string>

#include "platform/media/PcmAudio.h"

// Speech fixtures spoken by espeak-ng (installed by scripts/setup), for the tests
// of the speech kit.
namespace spoken_speech {

// `text` spoken by espeak-ng with the voice, as mono PCM at the voice's rate
// (22,050 Hz); nothing when espeak-ng fails.
std::optional<PcmAudio> speak(const std::string& text, const std::string& voice = "cmn");
// The sound with silence before and after it (audio_test::tone makes silence alone).
PcmAudio withSilence(const PcmAudio& sound, double before, double after);
// Seconds from the start to the first and to the end of the last sample whose size
// is above `threshold`; -1 when there is none.
double firstLoudSecond(const PcmAudio& sound, int threshold = 300);
double lastLoudSecond(const PcmAudio& sound, int threshold = 300);

}  // namespace spoken_speech
