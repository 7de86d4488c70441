#pragma once

#include <cstdint>
#include <string>

// Short sounds played without a player (a new message, a sent message) and the
// vibration, through the current AudioDevice: a desktop plays the sound and has
// nothing to vibrate; the tests' FileAudioDevice notes both.
using SystemSoundID = uint32_t;
using OSStatus = int32_t;

inline constexpr SystemSoundID kSystemSoundID_Vibrate = 0x00000FFF;
inline constexpr OSStatus kAudioServicesNoError = 0;
inline constexpr OSStatus kAudioServicesBadSpecifierError = -50;      // no file, or one that is no sound
inline constexpr OSStatus kAudioServicesBadSoundIDError = -1500;

// Reads and decodes the sound once (WAV, AIFF or AMR); the id plays it until it
// is disposed of.
OSStatus AudioServicesCreateSystemSoundID(const std::string& path, SystemSoundID* outSystemSoundID);
OSStatus AudioServicesDisposeSystemSoundID(SystemSoundID soundID);
// Returns at once; unknown ids play nothing.
void AudioServicesPlaySystemSound(SystemSoundID soundID);
