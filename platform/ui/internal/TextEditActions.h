#pragma once

// Private to platform/ui: the edit menu's text actions of the text inputs, on their
// buffer and the general pasteboard. "copy:" and "cut:" need a selection (and are
// off for secure text), "paste:" a text on the pasteboard, "selectAll:" text not
// all selected yet.

#include <string>

#include "platform/ui/NSAttributedString.h"

class TextInputBuffer;

namespace ui_internal {

bool isTextEditAction(const std::string& action);
bool canPerformTextEditAction(const TextInputBuffer& buffer, const std::string& action, bool secure);
// Changes of the text are offered to the buffer's client as typing is; false when
// the action cannot be performed now.
bool performTextEditAction(TextInputBuffer& buffer, const std::string& action, bool secure, const NSAttributes& typing);

}  // namespace ui_internal
