#pragma once

class DesktopClipboard;

// The keys that edit the first responder in the desktop window: Ctrl+C, Ctrl+X,
// Ctrl+V and Ctrl+A send the edit actions "copy:", "cut:", "paste:" and "selectAll:"
// (a paste takes the desktop clipboard's text first), Return and the keypad's Enter
// are the keyboard's return key, Backspace deletes backward and Escape ends editing.
// False for any other key, and for those keys while no text input has the keyboard.
bool sendEditingKey(unsigned keyval, unsigned modifiers, DesktopClipboard& clipboard);
