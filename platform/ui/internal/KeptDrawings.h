#pragma once

namespace ui_internal {

// Drops the kept drawings of the views that are in no window (a covered screen, a tab
// not shown, a screen gone but still held): each is drawn again when it shows. Called
// once the window has been still for a while, on the main thread.
void releaseDrawingsOutsideWindows();

}  // namespace ui_internal
