/*
 * Shows the messages of one category as a paged list and keeps the category's totals for a
 * listener. getMessages() fetches a page in the background, and pageArrived() stores the totals,
 * updates the table and reports. The same rows can also be opened or deleted from a search view
 * laid over the list, whose events are matched to this list by messageId. paging_ and the three
 * totals are shared by these paths and are changed on the main queue, so each change of the items
 * goes together with a table update.
 */
#include "app/messages/screens/MessageListViewController.h"

#include <algorithm>
#include <string>

#include "app/chat/data/records/MessageInfo.h"
#include "app/chat/data/records/MessageScreenRequests.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/messages/screens/MessageCell.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITableView.h"

namespace message_list_screen_detail {

// Both values are in seconds; the fade is used for opening and for closing the search.
constexpr double kMessageListHintSeconds = 1;
constexpr double kMessageListFadeSeconds = 0.25;

}  // namespace message_list_screen_detail

std::shared_ptr<MessageListViewController> MessageListViewController::create() {
  return std::make_shared<MessageListViewController>(Passkey{});
}

void MessageListViewController::install() {
  ScreenMakers::registerRequest<MessageListRequest>([](const MessageListRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = create();
    // The fields have to be set before the view loads: viewDidLoad() puts the title in the bar and
    // sends the first request with the category and the extra parameter.
    screen->messageCategoryId = request.messageCategoryId;
    screen->extend_param = request.extend_param;
    screen->toolbarTitle = request.toolbarTitle;
    return screen;
  });
}

// For closures stored in views and gestures that this screen owns, and for replies; a strong
// pointer in those would keep the screen alive in a cycle.
std::weak_ptr<MessageListViewController> MessageListViewController::weakSelf() {
  return std::static_pointer_cast<MessageListViewController>(sharedController());
}

void MessageListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat W = root.bounds().size.width, H = root.bounds().size.height;
  const CGFloat barHeight = ScreenParts::barHeight();
  const auto weak = weakSelf();
  const auto self = std::static_pointer_cast<MessageListViewController>(sharedController());

  topBar_ = ScreenParts::addTitleBar(root, toolbarTitle, WebAppPageRequest::kBackImageName, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });

  tableView_ = UIMyTableView::create(CGRectMake(0, barHeight, W, H - barHeight));
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(UIColor::whiteColor());
  tableView_->setRefreshViewType(UIMyTableView::kBoth);
  tableView_->setShowRefreshTimeLable(true);
  UITableView& table = tableView_->tableView();
  table.setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table.setSeparatorInset(UIEdgeInsetsZero);
  // An empty footer stops the table from drawing separators for rows that do not exist.
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  // The search button sits in the table's header, so it scrolls away with the rows.
  const MessageSearchView::ListHeader header = MessageSearchView::listHeader(W, kSearchPlaceholder, true, [weak] {
    if (auto screen = weak.lock()) screen->searchBtnAction();
  });
  searchButton_ = header.button;
  table.setTableHeaderView(header.view);
  tableView_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  root.addSubview(tableView_);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((W - 20) / 2, (H - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);

  // Covers the table from 44 points below its top. It takes no touches, so an empty list under the
  // prompt can still be pulled to refresh.
  promptView_ = std::make_shared<QMPromptView>(CGRectMake(0, barHeight + 44, W, H - barHeight - 44));
  promptView_->setUserInteractionEnabled(false);
  promptView_->setHidden(true);
  root.addSubview(promptView_);
  createMessageView();

  backSwipe_ = std::make_shared<UISwipeGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->goBack();
  });
  backSwipe_->setDirection(UISwipeGestureRecognizerDirectionRight);
  root.addGestureRecognizer(backSwipe_);
  // The table's scrolling waits until the swipe is ruled out; otherwise its pan could claim a
  // swipe to the right and the screen would not go back.
  table.panGestureRecognizer().requireGestureRecognizerToFail(backSwipe_);

  // Comes last because it uses the spinner, the prompt and, when the answer arrives, the table and
  // the hint box.
  getMessages(true);
}

void MessageListViewController::createMessageView() {
  UIView& root = *view();
  const CGFloat W = root.bounds().size.width, H = root.bounds().size.height;
  messageView_ = std::make_shared<MessageCenterView>(CGRectMake((W - 200) / 2, H - 135, 200, 60));
  messageView_->setAlpha(0);
  root.addSubview(messageView_);
}

void MessageListViewController::showAndDismissMessage(const std::string& text) {
  // Accepts an empty text, so callers can hand over a reply's message without checking it.
  if (text.empty() || !messageView_) return;
  messageView_->setAlpha(1);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, message_list_screen_detail::kMessageListHintSeconds);
}

void MessageListViewController::goBack() {
  // Does nothing when the screen is not on a navigation stack.
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

// --- Loading ---

void MessageListViewController::getMessages(bool refresh) {
  // An empty result means no request may start now, for a refresh as well as for the next page.
  const auto page = paging_.begin(refresh);
  if (!page) return;
  // With rows on show the small network indicator is enough; the spinner in the middle is kept for
  // an empty list, where it covers nothing.
  if (!paging_.items().empty()) {
    UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  } else {
    spinner_->startAnimating();
  }
  // Removes what an earlier empty answer left behind, so an old prompt does not stand beside the
  // new attempt.
  promptView_->setHidden(true);
  promptView_->setPromptMessageWithIgnorePromptImage("");
  // Copied before the block starts, so the background queue reads no members of the screen.
  const std::string category = std::to_string(static_cast<long long>(messageCategoryId));
  const std::string extend = extend_param, uid = BaseUserConfigInfo::getUserUID();
  const std::string pageText = std::to_string(static_cast<long long>(*page));
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakSelf(),
      [category, extend, uid, pageText] {
        return MessagePage::fromReply(ContactsAPI::messageGetMessageList(
            category, extend, uid, "", pageText, std::to_string(MessagePaging::kPageSize)));
      },
      [weak = weakSelf()](const MessagePage& answer) {
        auto screen = weak.lock();
        if (!screen) return;
        // Stops both indicators, since by now the list may no longer be in the state that decided
        // which one was started.
        screen->spinner_->stopAnimating();
        UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        screen->pageArrived(answer);
      });
}

void MessageListViewController::pageArrived(const MessagePage& page) {
  // A total missing from the answer keeps its old value. This happens before the outcome is known,
  // so even a failed page can bring new totals, and it has to precede the report for page 1.
  if (page.totalCount) allCount_ = *page.totalCount;
  if (page.allNoRead) allNoRead_ = *page.allNoRead;
  if (page.updateTime) updateTime_ = *page.updateTime;
  if (paging_.finish(page) == MessagePaging::Outcome::Failed) {
    tableView_->loadDataFaild();
    showAndDismissMessage(page.msg);
    return;
  }
  // False only reports the totals just stored; true would fetch page 1 again and so repeat without
  // end.
  if (paging_.askedPage() == 1) didRefreshData(false);
  tableView_->reloadData();
  tableView_->loadDataSucceed();
  if (paging_.hasMore()) {
    tableView_->enablePullUpRefresh();
  } else {
    tableView_->cancelPullUpRefresh();
  }
  // The prompt is for a list with no rows at all and needs a text from the service; it is raised
  // because it has to lie above the table.
  if (paging_.items().empty() && !page.msg.empty()) {
    promptView_->setPromptMessageWithIgnorePromptImage(page.msg);
    promptView_->setHidden(false);
    view()->bringSubviewToFront(promptView_.get());
  }
}

// --- Counts ---

void MessageListViewController::report(bool hasMessages) {
  // The listener is held weakly and is optional; without one the totals are still kept here.
  auto listener = delegate.lock();
  if (!listener) return;
  using Keys = MessageListViewControllerDelegate;
  // The category's id goes along so that the listener can tell which category the totals belong
  // to.
  listener->resetMessageCategoryViewWithDictionary(Json{{Keys::kMessageCategoryNoReadCountKey, allNoRead_},
                                                        {Keys::kMessageCategoryUpdateTimeKey, updateTime_},
                                                        {Keys::kHasMessageCategoryKey, hasMessages},
                                                        {Keys::kMessageCategoryIdKey, messageCategoryId}});
}

// True means that the data may have changed and page 1 is needed again; false passes on the totals
// already held.
void MessageListViewController::didRefreshData(bool refresh) {
  if (refresh) {
    getMessages(true);
    return;
  }
  report(allCount_ > 0);
}

void MessageListViewController::didSelectRowWithInfo(const std::shared_ptr<MessageInfo>& message) {
  if (!message) return;
  // A message read before changes no totals, so opening it again does not lower the unread count
  // twice.
  if (message->unread()) {
    // A search result is a different object from the row in this list, so the row is found by id
    // and marked itself. If its page has not been loaded, there is no row to update, but the
    // unread total still drops.
    const auto found = std::find_if(paging_.items().begin(), paging_.items().end(),
                                    [&](const auto& shown) { return shown->messageId == message->messageId; });
    if (found != paging_.items().end()) {
      (*found)->isRead = 1;
      const auto row = static_cast<int64_t>(found - paging_.items().begin());
      tableView_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)},
                                                     UITableViewRowAnimationNone);
    }
    // Stops at 0, because the total comes from the service and may lag behind: 3 becomes 2, and 0
    // stays 0.
    allNoRead_ = std::max<int64_t>(0, allNoRead_ - 1);
    // A message has just been opened, so the category certainly has one, whatever allCount_ says.
    report(true);
  }
  WebAppPageRequest request;
  request.title = message->title;
  request.link = message->desUrl;
  request.toolbarType = 1;
  UINavigationController* stack = navigationController();
  auto page = ScreenMakers::make(request);
  // The message is already marked and reported by now; without a stack or a maker for the page,
  // only the opening is left out.
  if (!stack || !page) return;
  // Has to be set before the push, which is when the navigation controller reads it.
  page->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(page, true);
}

// Brings this list in line with a deletion already made elsewhere and sends nothing to the
// service.
void MessageListViewController::didDeleteRowWithInfo(const std::shared_ptr<MessageInfo>& message) {
  if (!message) return;
  const auto found = std::find_if(paging_.items().begin(), paging_.items().end(),
                                  [&](const auto& shown) { return shown->messageId == message->messageId; });
  if (found != paging_.items().end()) {
    // The row number is worked out first, because erasing makes the iterator invalid.
    const auto row = static_cast<int64_t>(found - paging_.items().begin());
    paging_.items().erase(found);
    tableView_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimationNone);
  }
  // The totals cover the whole category and not just the loaded pages, so they drop even if no row
  // was found. When the last message goes, allCount_ falls from 1 to 0 and the listener is told
  // that the category has none.
  allCount_ = std::max<int64_t>(0, allCount_ - 1);
  if (message->unread()) allNoRead_ = std::max<int64_t>(0, allNoRead_ - 1);
  report(allCount_ > 0);
}

// --- Rows ---

std::shared_ptr<UITableViewCell> MessageListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath& path) {
  auto cell =
      std::dynamic_pointer_cast<MessageCell>(table.dequeueReusableCellWithIdentifier(MessageCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<MessageCell>(UITableViewCellStyleDefault, MessageCell::kReuseIdentifier);
  const auto index = static_cast<size_t>(path.row);
  if (index < paging_.items().size()) cell->configureCell(*paging_.items()[index], table.bounds().size.width);
  return cell;
}

CGFloat MessageListViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const auto index = static_cast<size_t>(path.row);
  // An index past the items gives null, which the height calculation accepts.
  return MessageCell::heigthForCellWithInfo(index < paging_.items().size() ? paging_.items()[index].get() : nullptr,
                                            table.bounds().size.width);
}

void MessageListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  const auto index = static_cast<size_t>(path.row);
  // Takes the same path as a tapped search result, so both mark, count and open alike.
  if (index < paging_.items().size()) didSelectRowWithInfo(paging_.items()[index]);
}

void MessageListViewController::commitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                                   const NSIndexPath& path) {
  if (style != UITableViewCellEditingStyleDelete || static_cast<size_t>(path.row) >= paging_.items().size()) return;
  // Kept until the alert is answered, as the alert itself carries no row.
  deleteIndex_ = static_cast<size_t>(path.row);
  UIAlertView::create("提示", MessageListSearchView::kDeleteQuestion,
                      std::dynamic_pointer_cast<UIAlertViewDelegate>(sharedController()), std::string("取消"),
                      {"确定"})
      ->show();
}

void MessageListViewController::clickedButtonAtIndex(UIAlertView&, long buttonIndex) {
  const auto index = deleteIndex_;
  deleteIndex_.reset();
  // Only button 1 confirms. The index is checked against the present items, since a page may have
  // arrived while the question was on screen.
  if (buttonIndex != 1 || !index || *index >= paging_.items().size()) return;
  const auto message = paging_.items()[*index];
  // Item first, table row second: the table expects the data source to have the reduced count
  // already.
  paging_.items().erase(paging_.items().begin() + static_cast<std::ptrdiff_t>(*index));
  tableView_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(*index), 0)},
                                     UITableViewRowAnimationNone);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakSelf(),
      [address = message->deleteUrl] { return ContactsAPI::messageDelete(address); },
      [weak = weakSelf()](const std::optional<Json>& reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // No reply gives an empty text, for which no hint appears.
        screen->showAndDismissMessage(reply ? DictionaryValues::text(*reply, "msg") : "");
        screen->tableView_->reloadData();
      });
}

// --- Search ---

void MessageListViewController::searchBtnAction() {
  UIView& root = *view();
  // A second call while the search is open reuses the view. After closing, searchView_ is empty,
  // so the next search starts with a fresh field and no old results.
  if (!searchView_) {
    searchView_ = MessageListSearchView::create(root.bounds());
    searchView_->setAlpha(0);
  }
  // Set on each opening and before the view is shown, because its requests read the category and
  // the parameter from these fields.
  searchView_->messageCategoryId = messageCategoryId;
  searchView_->extend_param = extend_param;
  searchView_->setDelegate(std::dynamic_pointer_cast<MessageListSearchViewDelegate>(sharedController()));
  // The list under the search must not react to touches; dismissWithSearchWords() turns this on
  // again, so each opening needs that call.
  tableView_->setUserInteractionEnabled(false);
  root.addSubview(searchView_);
  UIView::animateWithDuration(message_list_screen_detail::kMessageListFadeSeconds,
                              [search = searchView_] { search->setAlpha(1); });
}

void MessageListViewController::dismissWithSearchWords(MessageListSearchView& search, const std::vector<std::string>&) {
  // Keeps the view alive through the fade after the member is reset; the last reference held here
  // goes with the completion block, which takes the view off the screen.
  const auto shown = search.sharedView();
  searchView_.reset();
  tableView_->setUserInteractionEnabled(true);
  UIView::animateWithDuration(message_list_screen_detail::kMessageListFadeSeconds,
                              [shown] { shown->setAlpha(0); },
                              [shown](bool) { shown->removeFromSuperview(); });
}
