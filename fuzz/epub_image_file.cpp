// Reads any bytes as a picture of a book and as a BMP background. A bitmap that comes
// out must be a whole BMP file image whose every pixel can be read; nothing may crash,
// leak or overflow.
#include "app/epub/data/engine/CReadImageFile.h"
#include "app/epub/data/engine/SZImage.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void readAll(const SZImageBase& image) {
  const uint8_t* block = image.GetBMP();
  if (block == nullptr) std::abort();
  uint32_t fileSize = 0;
  std::memcpy(&fileSize, block + 2, 4);
  if (fileSize != image.GetSize()) std::abort();
  // Every pixel of a small picture, the edges and a grid of a large one, and beyond.
  const int stepX = image.GetWidth() > 256 ? image.GetWidth() / 64 : 1;
  const int stepY = image.GetHeight() > 256 ? image.GetHeight() / 64 : 1;
  uint32_t sum = 0;
  for (int y = -1; y <= image.GetHeight(); y += y < 1 || y >= image.GetHeight() - 1 ? 1 : stepY) {
    for (int x = -1; x <= image.GetWidth(); x += x < 1 || x >= image.GetWidth() - 1 ? 1 : stepX) {
      sum += image.GetOriPixel(x, y);
    }
  }
  volatile uint32_t keep = sum;
  (void)keep;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  CReadImageFile::GetImageType(bytes);
  CReadImageFile reader;
  std::unique_ptr<SZImageBase> slot;
  const int info = reader.ReadImage(bytes, slot, true);
  if (slot) std::abort();  // information only
  if (reader.ReadImage(bytes, slot, false) == 0) {
    if (info != 0 || !slot || slot->GetWidth() != reader.GetWidth() || slot->GetHeight() != reader.GetHeight()) {
      std::abort();
    }
    readAll(*slot);
  }
  if (const std::unique_ptr<SZImageBase> background = SZImageBase::FromBMPFile(bytes)) {
    if (background->GetSize() != size) std::abort();
    readAll(*background);
  }
  return 0;
}
