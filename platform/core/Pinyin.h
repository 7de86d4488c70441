#pragma once

#include <string>
#include <string_view>

// Chinese to pinyin through ICU's "Han-Latin" transliterator: each Chinese
// character becomes its syllable, syllables separated by one blank ("张三" gives
// "zhāng sān"); other characters stay as they are. Safe for use by several threads.
class Pinyin {
 public:
  enum class Tones { Marked, Stripped };

  // Lower-case pinyin; with Tones::Stripped the tone marks go ("zhang san") while
  // "ü" stays ("lü").
  static std::string fromChinese(std::string_view text, Tones tones = Tones::Stripped);
  // The first letter of each syllable or word of the stripped pinyin ("张三" gives "zs").
  static std::string initials(std::string_view text);
};
