#pragma once

#include <filesystem>

#include "app/epub/data/ePubParser.h"
#include "tests/app/epub/data/engine/EngineTestFonts.h"

namespace epub_test_fonts {

// Puts the reader's Chinese and Latin faces where start-up saves them.
inline void installReaderFonts() {
  std::filesystem::create_directories(ePubParser::fontFolder());
  const auto overwrite = std::filesystem::copy_options::overwrite_existing;
  std::filesystem::copy_file(kChineseFont, ePubParser::fontFolder() + ePubParser::kChineseFontFile, overwrite);
  std::filesystem::copy_file(kLatinFont, ePubParser::fontFolder() + ePubParser::kLatinFontFile, overwrite);
}

}  // namespace epub_test_fonts
