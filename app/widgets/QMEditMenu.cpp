#include "app/widgets/QMEditMenu.h"

#include "platform/ui/UIMenuController.h"
#include "platform/ui/UIView.h"

namespace QMEditMenu {

void installItems() {
  UIMenuController& menu = UIMenuController::sharedMenuController();
  menu.setMenuItems({});
  menu.setMenuItems({{"复制", kCopyItem},
                     {"编辑", kEditItem},
                     {"删除", kDeleteItem},
                     {"置顶", kTopItem},
                     {"取消置顶", kCancelTopItem},
                     {"举报", kReportItem}});
}

std::optional<bool> canPerform(const std::string& action, const QMEditMenuFlags& flags) {
  if (action == kCopy || action == kDelete) return false;
  if (action == kCopyItem) return flags.copying;
  if (action == kEditItem) return flags.edit;
  if (action == kDeleteItem) return flags.deleting;
  if (action == kTopItem) return flags.top;
  if (action == kCancelTopItem) return flags.cancelTop;
  if (action == kReportItem) return flags.report;
  return std::nullopt;
}

std::string forwardedAction(const std::string& action) {
  if (action == kCopyItem) return kCopy;
  if (action == kDeleteItem) return kDelete;
  return action;
}

void showOver(UIView& view) {
  UIMenuController& menu = UIMenuController::sharedMenuController();
  menu.setTargetRect(view.bounds(), &view);
  menu.setMenuVisible(true, true);
}

void hide() { UIMenuController::sharedMenuController().setMenuVisible(false, true); }

}  // namespace QMEditMenu
