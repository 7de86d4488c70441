#pragma once

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIFont.h"

// The line height of the client's default font at a size, as the topic rows lay
// their texts out.
inline double lineAt(double size) { return getDefaultFontWithSize(size)->lineHeight(); }
