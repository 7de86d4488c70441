/*
 * Recognises a picture by its first bytes, has the kit decode it and copies size, palette and rows
 * into an engine image. ReadImage picks its decoder through GetImageType and leaves width, height
 * and depth in the members, which the copying steps then use. The caller's slot is touched after
 * the size check has passed, and not at all for infoOnly.
 */
#include "app/epub/engine/CReadImageFile.h"

#include <algorithm>
#include <cstring>

#include "app/epub/engine/SZImage.h"
#include "platform/media/ImageLimits.h"
#include "platform/media/KitImage.h"

int CReadImageFile::GetImageType(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return kBmp;
  if (bytes.size() >= 2 && bytes[0] == 0xFF) {
    switch (bytes[1]) {
      case 0xC0: case 0xC4: case 0xD8: case 0xD9: case 0xDA: case 0xFE:
        return kJpeg;
      default:
        break;
    }
  }
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) return kPng;
  if (bytes.size() >= 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F') return kGif;
  return kOther;
}

int CReadImageFile::ReadImage(std::span<const uint8_t> bytes, std::unique_ptr<SZImageBase>& slot, bool infoOnly) {
  if (bytes.empty()) return -1;
  KitImageType type = KitImageType::Detect;
  switch (GetImageType(bytes)) {
    case kBmp: type = KitImageType::Bmp; break;
    case kJpeg: type = KitImageType::Jpeg; break;
    case kPng: type = KitImageType::Png; break;
    case kGif: type = KitImageType::Gif; break;
    // Unknown leading bytes keep Detect, which leaves the choice of decoder to the kit.
    default: break;
  }
  // The kit's decoders refuse a picture beyond the pixel cap before they allocate.
  const KitImage image = KitImage::decode(bytes, type);
  if (!image.isValid() || !ImageLimits::accept({image.width(), image.height()})) return -1;
  m_width = image.width();
  m_height = image.height();
  m_bitCount = image.bitsPerPixel();
  if (infoOnly) return 0;

  // When MakeImageOfDepth gives nothing for the depth, an image already in the slot is reused; an
  // empty slot then fails with -1.
  if (std::unique_ptr<SZImageBase> fresh = SZImageBase::MakeImageOfDepth(m_bitCount)) slot = std::move(fresh);
  if (!slot || slot->Init(m_width, m_height) != 1) return -1;
  // Depths below 24 bring a palette of 2^depth entries, 256 for 8 bits.
  if (m_bitCount < 24) {
    for (int i = 0; i < (1 << m_bitCount); ++i) {
      const KitImage::PaletteEntry entry = image.paletteEntry(i);
      slot->SetGrayPalette(i, SZImageBase::MakeRGBQuad(entry.red, entry.green, entry.blue));
    }
  }
  // Row by row: the slot's rows and the kit's have the same layout, but a slot of
  // another depth has rows of its own length.
  const size_t rowBytes = std::min<size_t>(image.rowLength(), slot->GetStride());
  for (int row = 0; row < m_height && row < slot->GetHeight(); ++row) {
    slot->SetBits(image.row(row), size_t(row) * slot->GetStride(), rowBytes);
  }
  return 0;
}
