// Decodes any bytes as a page the way the reader does: the page parser's whole
// picture (rows, the embedded pictures scaled and mixed over the page) and its raw
// image mode. Nothing may crash, overflow or leak, and no input may cost more than
// its declared size allows (a slow input is a finding: libFuzzer's time-out).
#include <cstdlib>
#include <vector>

#include "app/pagebook/data/pdgparser/CpdgParser.h"
#include "platform/media/ImageLimits.h"
#include "platform/media/KitImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CpdgParser parser;
  KitImage image;
  if (parser.parserPdgEx(data, static_cast<int64_t>(size), image) &&
      !ImageLimits::accept({image.width(), image.height()}))
    std::abort();
  std::vector<uint8_t> raw;
  parser.parserPdgEx(data, static_cast<int64_t>(size), raw);
  return 0;
}
