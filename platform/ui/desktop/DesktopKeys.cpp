/*
 * Turns key presses of the desktop window into edits, but only while a text input is active. Ctrl
 * combinations become actions on the first responder, and the plain editing keys go straight to
 * the shared keyboard. The result tells the caller whether the key was used up.
 */
#include "platform/ui/desktop/DesktopKeys.h"

#include <gdk/gdk.h>

#include <string_view>

#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/desktop/DesktopClipboard.h"

namespace {

// The edit action of Ctrl with a letter, or nullptr.
const char* editActionOf(unsigned keyval) {
  // Lowered first, so Ctrl+C still matches when Shift or Caps Lock makes the key value a capital.
  switch (gdk_keyval_to_lower(keyval)) {
    case GDK_KEY_c: return "copy:";
    case GDK_KEY_x: return "cut:";
    case GDK_KEY_v: return "paste:";
    case GDK_KEY_a: return "selectAll:";
    default: return nullptr;
  }
}

void performOnFirstResponder(const char* action) {
  if (UIResponder* responder = UIResponder::currentFirstResponder()) responder->performAction(action, nullptr);
}

}  // namespace

bool sendEditingKey(unsigned keyval, unsigned modifiers, DesktopClipboard& clipboard) {
  UIKeyboard& keyboard = UIKeyboard::shared();
  if (!keyboard.activeInput()) return false;
  const bool control = (modifiers & GDK_CONTROL_MASK) != 0;
  if (control) {
    const char* action = editActionOf(keyval);
    // Ctrl with any other key ends here, so Ctrl+Return does not act as Return below.
    if (!action) return false;
    if (action == std::string_view("paste:")) {
      // The paste runs once the clipboard has answered, on whichever responder is first by then.
      // The captured pointer names a string literal, so it stays valid after this function
      // returns.
      clipboard.takeText([action] { performOnFirstResponder(action); });
    } else {
      performOnFirstResponder(action);
    }
    return true;
  }
  switch (keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: keyboard.pressReturn(); return true;
    case GDK_KEY_BackSpace: keyboard.deleteBackward(); return true;
    case GDK_KEY_Escape: keyboard.dismiss(); return true;
    default: return false;
  }
}
