#pragma once

#include <optional>
#include <string>

#include "platform/core/CGGeometry.h"

class UIView;

// The edit menu shared by the copyable label, the long-press image view and the
// long-press view: six items on the process-wide menu controller, each shown only
// while its flag is on. The platform's own copy: and delete: never show.
struct QMEditMenuFlags {
  bool copying = false;
  bool deleting = false;
  bool top = false;
  bool cancelTop = false;
  bool edit = false;
  bool report = false;
};

namespace QMEditMenu {

constexpr const char* kCopyItem = "itemCorpyPressed:";
constexpr const char* kEditItem = "itemEditPressed:";
constexpr const char* kDeleteItem = "itemDeletePressed:";
constexpr const char* kTopItem = "itemTopPressed:";
constexpr const char* kCancelTopItem = "itemCancelTopPressed:";
constexpr const char* kReportItem = "itemReportPressed:";
constexpr const char* kCopy = "copy:";
constexpr const char* kDelete = "delete:";
// Posted with no object by lists whose table starts to be dragged: every open menu closes.
constexpr const char* kPopMenuHiddenNotification = "popMenuHiddenNotification";

// Clears the menu controller's items and sets the six.
void installItems();
// The answer for one of the six items or the platform's copy: and delete:; nothing
// for any other action (the widget's base answers).
std::optional<bool> canPerform(const std::string& action, const QMEditMenuFlags& flags);
// itemCorpyPressed: goes on as copy:, itemDeletePressed: as delete:; the others stay.
std::string forwardedAction(const std::string& action);
// Points the menu at the view's bounds and shows it, animated.
void showOver(UIView& view);
void hide();

}  // namespace QMEditMenu
