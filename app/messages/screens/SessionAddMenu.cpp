#include "app/messages/screens/SessionAddMenu.h"

#include "app/messages/data/MessageCentreModel.h"
#include "app/widgets/PopMenuView.h"
#include "platform/ui/UIButton.h"

const std::vector<std::string>& SessionAddMenu::menuTitles() {
  static const std::vector<std::string> titles = {"通讯录", "发起群聊", "发通知", "发邮件"};
  return titles;
}

void SessionAddMenu::creeatePopMenuView(UIButton& anchor) {
  const CGRect frame = anchor.convertRectToView(anchor.bounds(), nullptr);
  popMenuView_ = PopMenuView::create(menuTitles(), frame, [weak = weak_from_this()](int64_t index) {
    if (const auto menu = weak.lock()) menu->menuEntryChosen(index);
  });
}

void SessionAddMenu::showOrHideSheetView() {
  if (!popMenuView_) return;
  if (popMenuView_->isShowing()) {
    popMenuView_->hidden();
  } else {
    popMenuView_->show();
  }
}

void SessionAddMenu::menuEntryChosen(int64_t index) {
  switch (index) {
    case 0: host_.push("ContactsMainViewController", {{"needBackButton", true}}); break;
    // The picker takes the listed conversations' chatters; the person cache and the
    // rows themselves stay with the tab.
    case 1: host_.push("ChatMemberCategoryViewController", {{"categoryViewType", 2}, {"chatters", host_.chatters()}}); break;
    case 2: host_.push("SendNotificationViewController", Json::object()); break;
    case 3:
      host_.push(MessageCentreModel::mailboxBound() ? "MailWriterViewController" : "MailSettingViewController",
                 Json::object());
      break;
    default: break;
  }
}
