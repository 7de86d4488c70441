/*
 * Picks the reader's colours from fixed day and night values and keeps no state, so a caller has
 * to ask again after day and night switch. Page colours also come as plain Rgb numbers, while the
 * list and popover colours come only as UIColor.
 */
#include "app/epub/screens/EpubReaderColors.h"

namespace EpubReaderColors {

namespace {
UIColor epubColor(bool night, Rgb day, Rgb dark) {
  const Rgb c = night ? dark : day;
  return UIColor::colorWithRGB255(c.red, c.green, c.blue);
}
}  // namespace

Rgb pageText(bool night) { return night ? Rgb{87, 87, 87} : Rgb{0, 0, 0}; }
// Facing pages matter only at night, when each channel is 16 instead of 25; by day both cases give
// 247.
Rgb pageBackground(bool night, bool facingPages) {
  if (!night) return {247, 247, 247};
  return facingPages ? Rgb{16, 16, 16} : Rgb{25, 25, 25};
}
// Built from pageBackground(), so the view behind a page keeps the same colour as the page.
UIColor pageViewBackground(bool night, bool facingPages) {
  const Rgb c = pageBackground(night, facingPages);
  return UIColor::colorWithRGB255(c.red, c.green, c.blue);
}
UIColor spinnerLine(bool night) { return night ? UIColor::colorWithRGB255(87, 87, 87) : UIColor::darkGrayColor(); }

UIColor tableBackground(bool night) { return epubColor(night, {255, 255, 255}, {51, 51, 51}); }
UIColor border(bool night) { return epubColor(night, {166, 155, 138}, {64, 64, 64}); }
UIColor title(bool night) { return epubColor(night, {51, 51, 51}, {93, 93, 93}); }
UIColor cellBackground(bool night) { return epubColor(night, {255, 255, 255}, {51, 51, 51}); }
UIColor cellSelectedBackground(bool night) { return epubColor(night, {219, 217, 208}, {58, 58, 58}); }
UIColor switchOn(bool night) { return epubColor(night, {14, 111, 231}, {0, 0, 0}); }
UIColor switchTint(bool night) { return epubColor(night, {204, 204, 204}, {26, 26, 26}); }
UIColor switchThumb(bool night) { return epubColor(night, {255, 255, 255}, {51, 51, 51}); }

}  // namespace EpubReaderColors
