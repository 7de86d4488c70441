#pragma once

#include <string>

class UIViewController;

// How an account form leaves (its fields are read with `Strings::trimSpacesAndTabs`):
// by popping itself off a stack of several screens, else by dismissing the stack
// (or itself) it was presented in; otherwise it stays.
void accountLeaveScreen(UIViewController& screen);
