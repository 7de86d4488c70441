// The messages tab's side of its search and of the category lists it opens: the
// search laid over the tab, the hit it hands back, and a category's counts.
#include <algorithm>

#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/messages/data/SessionPersons.h"
#include "app/messages/data/SessionReminders.h"
#include "app/messages/screens/SimpleSessionViewController.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/UINavigationController.h"

namespace simple_session_search_screen_detail {

constexpr long kSessionSearchTag = 10005;

}  // namespace simple_session_search_screen_detail

// Makes a new list on each tap and fills in its fields before the push, so they are there when its
// view loads. The list reports its counts back through the delegate, which ends in
// resetMessageCategoryViewWithDictionary. Without a stack no list is made.
void SimpleSessionViewController::openMessageCategory(const SessionRemindInfo& row) {
  UINavigationController* stack = navigationController();
  if (!stack) return;
  auto list = MessageListViewController::create();
  list->messageCategoryId = row.messageCategoryId;
  list->extend_param = row.extend_param;
  list->toolbarTitle = row.title;
  list->delegate = std::dynamic_pointer_cast<MessageListViewControllerDelegate>(sharedController());
  list->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(list, true);
}

// Takes the four values out of the list's report by key, stores them with the reminders and then
// shows the rows it already has again, without fetching them anew.
void SimpleSessionViewController::resetMessageCategoryViewWithDictionary(const Json& report) {
  using Keys = MessageListViewControllerDelegate;
  reminders_->applyCategoryReport(DictionaryValues::integer(report, Keys::kMessageCategoryIdKey),
                                  DictionaryValues::integer(report, Keys::kMessageCategoryNoReadCountKey),
                                  DictionaryValues::integer(report, Keys::kMessageCategoryUpdateTimeKey),
                                  DictionaryValues::flag(report, Keys::kHasMessageCategoryKey));
  showRows(tableData_);  // the category's counts, told by its own list
}

void SimpleSessionViewController::showSectionSearchView() {
  namespace detail = simple_session_search_screen_detail;
  UIView& root = *view();
  // Created at the first opening and kept for later ones, so the delegate is set only once.
  if (!sectionSearchView_) {
    sectionSearchView_ = SimpleSessionSearchView::create(root.bounds());
    sectionSearchView_->delegate = std::dynamic_pointer_cast<SimpleSessionSearchViewDelegate>(sharedController());
    sectionSearchView_->setAlpha(0);
  }
  SimpleSessionSearchView& search = *sectionSearchView_;
  // Names and rows are handed over at each opening, since the kept view would otherwise go on
  // searching those of the last one.
  search.personInfoDict = persons_->cache();
  search.mixData = tableData_;
  search.setTag(detail::kSessionSearchTag);
  // In the search view, type 1 turns on both the network search and the loading of further pages.
  search.searchType = 1;
  search.setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // Also turns off touches on the tab's table, which dismissFrom turns on again; the two calls
  // must be given the same list.
  SimpleSessionSearchView::showOver(sectionSearchView_, root, tableView_.get());
}

// The words are ignored. The view leaves the screen but stays in sectionSearchView_ for the next
// opening.
void SimpleSessionViewController::dismissSectionSearchWithSearchWords(const std::optional<std::vector<std::string>>&) {
  if (!sectionSearchView_) return;
  SimpleSessionSearchView::dismissFrom(sectionSearchView_, tableView_.get());
}

// The overlay is not dismissed for any kind of hit, so the results are still there when the user
// comes back from the opened screen.
void SimpleSessionViewController::didSelectInfoWith(const SessionSearchHit& hit) {
  if (const auto* remind = std::get_if<std::shared_ptr<SessionRemindInfo>>(&hit)) {
    openRemindRow(**remind);
    return;
  }
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&hit)) {
    const PersonInfo& found = **person;
    // The chat account is the uid: the person is the user when the uids match.
    auto page = ScreenMakers::make(
        UserInforRequest::person(found.uid, BaseUserConfigInfo::getUserUID(), found.headUrl, found.name));
    if (UINavigationController* stack = navigationController(); stack && page) {
      page->setHidesBottomBarWhenPushed(true);
      stack->pushViewController(page, true);
    }
    return;
  }
  // The true marks the search as the origin, so a one-to-one title skips the nick.
  openConversation(std::get<std::shared_ptr<EMConversation>>(hit), true);
}
