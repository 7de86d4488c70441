#pragma once

// Private to platform/ui: a UIFont as a Pango font description.

#include <pango/pango.h>

#include "platform/ui/UIFont.h"

namespace ui_internal {

// The caller frees the result with pango_font_description_free.
PangoFontDescription* newFontDescription(const UIFont& font);

}  // namespace ui_internal
