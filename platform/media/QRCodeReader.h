#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PixelView;

// Finds the QR codes in a still picture (through ZBar) and answers their decoded
// texts in the order they were found; empty when there is none or the picture is
// empty. Any thread.
namespace QRCodeReader {

// Grey pixels, one byte each, rows top-down without padding.
std::vector<std::string> decodedTexts(const uint8_t* grey, int width, int height);
// Premultiplied ARGB pixels (a PixelBuffer's view); transparent pixels count as white.
std::vector<std::string> decodedTexts(const PixelView& pixels);

}  // namespace QRCodeReader
