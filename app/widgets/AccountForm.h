#pragma once

#include <string>

class UIViewController;

// What the account forms share: their fields are read with the leading and
// trailing blanks (spaces and tabs) taken off, and a form leaves by popping
// itself off a stack of several screens, else by dismissing the stack (or
// itself) it was presented in; otherwise it stays.
std::string accountTrimBlanks(const std::string& text);
void accountLeaveScreen(UIViewController& screen);
