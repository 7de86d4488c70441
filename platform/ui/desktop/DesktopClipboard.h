#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/NSNotificationCenter.h"

typedef struct _GtkClipboard GtkClipboard;

// The desktop's clipboard (GTK's CLIPBOARD selection) behind the general pasteboard
// while the window runs: what the application puts on the pasteboard (a text or a
// picture) goes onto the desktop's clipboard, and a text another program copies
// comes onto the pasteboard. Without the window the pasteboard stays the process's.
// Main thread (GTK's); pasteboard changes on other threads are taken over there.
class DesktopClipboard : public std::enable_shared_from_this<DesktopClipboard> {
 public:
  static std::shared_ptr<DesktopClipboard> install();
  ~DesktopClipboard();
  DesktopClipboard(const DesktopClipboard&) = delete;
  DesktopClipboard& operator=(const DesktopClipboard&) = delete;

  // Reads the desktop's clipboard now (its owner may not have said it changed yet),
  // puts its text on the pasteboard and then runs `then` inside GTK's loop; `then`
  // runs also when the clipboard holds no text.
  void takeText(std::function<void()> then);

 private:
  struct Private {};

 public:
  explicit DesktopClipboard(Private);

 private:
  static void onOwnerChange(GtkClipboard* clipboard, void* event, void* data);
  void publish();
  void receive(const char* text);

  GtkClipboard* clipboard_ = nullptr;
  NSNotificationCenter::ObserverToken observer_;
  // Set while a text of the desktop is put on the pasteboard, so it is not sent back.
  bool receiving_ = false;
};
