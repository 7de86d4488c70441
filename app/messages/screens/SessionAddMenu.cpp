/*
 * Opens a four-entry pop-up menu and turns the chosen index into a screen pushed through the host.
 * Titles and switch cases are tied only by position, so reordering or inserting an entry needs the
 * same change in both. The pop-up has to be created before it can be toggled.
 */
#include "app/messages/screens/SessionAddMenu.h"

#include "app/chat/data/records/ChatMemberCategoryRequest.h"
#include "app/contacts/data/records/ContactsScreenRequests.h"
#include "app/mail/data/records/MailScreenRequests.h"
#include "app/messages/data/MessageCentreModel.h"
#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIButton.h"

const std::vector<std::string>& SessionAddMenu::menuTitles() {
  static const std::vector<std::string> titles = {"通讯录", "发起群聊", "发通知", "发邮件"};
  return titles;
}

void SessionAddMenu::creeatePopMenuView(UIButton& anchor) {
  const CGRect frame = anchor.convertRectToView(anchor.bounds(), nullptr);
  // The callback holds the menu weakly, because the menu owns the view and a strong capture would
  // make a cycle. weak_from_this also needs the menu to be owned by a shared_ptr; otherwise lock()
  // yields null and choices do nothing.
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
    case 0: {
      ContactsMainRequest contacts;
      contacts.needBackButton = true;
      host_.push(ScreenMakers::make(contacts));
      break;
    }
    // The picker takes the listed conversations' chatters; the person cache and the
    // rows themselves stay with the tab.
    case 1: {
      ChatMemberCategoryRequest picker{.categoryViewType = ChatMemberCategoryRequest::kGroupChat};
      // The type is checked before get, which throws on a non-string value.
      for (const Json& chatter : host_.chatters())
        if (chatter.is_string() && !chatter.get<std::string>().empty()) picker.chatters.push_back(chatter.get<std::string>());
      host_.push(ScreenMakers::make(picker));
      break;
    }
    case 2: host_.push(ScreenMakers::make(NoticeComposerRequest{})); break;
    case 3:
      host_.push(MessageCentreModel::mailboxBound() ? ScreenMakers::make(MailWriterRequest{})
                                                    : ScreenMakers::make(MailSettingRequest{}));
      break;
    default: break;
  }
}
