#pragma once

#include <functional>

class UIView;

// The tap of the course rows that slide open their buttons: a single tap on `tapArea`
// runs `tapped`. Their swipes are their table's (UITableViewCell::openSwipeActions),
// so a row never competes with its table for a finger.
void addRowTapGesture(UIView& tapArea, std::function<void()> tapped);
