/*
 * Tries the light PingFang face first, then the system font.
 */
#include "app/foundation/BaseChangeDefaultFont.h"

UIFontPtr getDefaultFontWithSize(double size) {
  if (UIFontPtr font = UIFont::fontWithName("PingFangSC-Light", size)) return font;
  return UIFont::systemFontOfSize(size);
}
