#pragma once

#include "platform/ui/UIFont.h"

// Category BaseChangeDefaultFont of the font type: the app font, "PingFangSC-Light"
// at the size, or the system font of that size when that face cannot be made.
// Never nullptr.
UIFontPtr getDefaultFontWithSize(double size);
