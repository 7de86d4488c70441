#pragma once

#include <functional>

class UIView;

// The gestures of the course rows that slide open their buttons: a left or right
// swipe on `panel` runs `swiped` (true for left), and a single tap on `tapArea`
// that is no swipe runs `tapped`.
void addRowSwipeGestures(UIView& panel, UIView& tapArea, std::function<void(bool left)> swiped,
                         std::function<void()> tapped);
