#pragma once

// A small screen set for the desktop window: a navigation stack with a pushed
// screen and an alert over it. Makes and shows its own key window.
void showDesktopDemo();
