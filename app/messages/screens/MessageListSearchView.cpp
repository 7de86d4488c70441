/*
 * Runs a keyword search over one message category and shows the answers as a paged table on top of
 * the recent words panel. A typed word or a tapped recent word goes through startSearch() to
 * getDataWithPage(), which fetches on a background queue and returns to pageArrived() on the main
 * queue. paging_ holds the rows and the page state that the table callbacks read, so a change to
 * its items has to be followed by a matching table update. Opening, deleting, refreshing and
 * closing are passed on to a weakly held delegate, and the view works on without one.
 */
#include "app/messages/screens/MessageListSearchView.h"

#include <string>

#include "app/chat/data/records/MessageInfo.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/screens/ContactsRowTexts.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/messages/screens/MessageCell.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"

namespace message_list_search_detail {

constexpr double kMessageSearchHintSeconds = 3;

// Null for an empty text makes MessageCell fall back to the plain string.
std::shared_ptr<NSAttributedString> messageSearchMarked(const std::string& text, const std::string& word) {
  if (text.empty()) return nullptr;
  return ContactsRowTexts::getAttributedString(text, word);
}

}  // namespace message_list_search_detail

// Building is kept out of the constructor so that a shared_ptr already owns the view when build()
// runs; an object cannot hand out shared or weak pointers to itself while it is being constructed.
std::shared_ptr<MessageListSearchView> MessageListSearchView::create(CGRect frame) {
  auto view = std::make_shared<MessageListSearchView>(Passkey{}, frame);
  view->build();
  return view;
}

MessageListSearchView::MessageListSearchView(Passkey, CGRect frame) : MessageSearchView(frame) {}

std::weak_ptr<MessageListSearchView> MessageListSearchView::weakView() {
  return std::static_pointer_cast<MessageListSearchView>(sharedView());
}

void MessageListSearchView::build() {
  buildLayer();
  const CGFloat W = bounds().size.width, H = bounds().size.height, barHeight = ScreenParts::barHeight();
  searchTableView_ = UIMyTableView::create(CGRectMake(0, barHeight, W, H - barHeight));
  searchTableView_->setBackgroundColor(UIColor::clearColor());
  UITableView& table = searchTableView_->tableView();
  table.setBackgroundColor(UIColor::clearColor());
  table.setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table.setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  searchTableView_->setRefreshViewType(UIMyTableView::kBoth);
  searchTableView_->setShowRefreshTimeLable(true);
  // Nothing has been searched yet, so the table starts hidden and transparent; startSearch()
  // brings it up through the layer.
  searchTableView_->setHidden(true);
  searchTableView_->setAlpha(0);
  addResultTable(searchTableView_);

  // Centred horizontally, with its top 135 points above the bottom edge: in a view of 375 by 667
  // the box starts at x 87.5 and y 532 and ends at y 592.
  hint_ = std::make_shared<MessageCenterView>(CGRectMake((W - 200) / 2, H - 135, 200, 60));
  hint_->setAlpha(0);
  addSubview(hint_);
}

// --- Hint box ---

void MessageListSearchView::showAndDismissMessage(const std::string& text) {
  flashHint(text, message_list_search_detail::kMessageSearchHintSeconds);
}

// Differs from showAndDismissMessage() only in the delay, which is the hint box's own default and
// not the 3 seconds used for search answers.
void MessageListSearchView::displayMessage(const std::string& text) {
  flashHint(text, MessageCenterView::kFadeOutAfterDelay);
}

// Passes no delay, unlike the two calls above; dismissMessageView() is the counterpart that takes
// the box away.
void MessageListSearchView::showMessage(const std::string& text) {
  hint_->setAlpha(1);
  bringSubviewToFront(hint_.get());
  hint_->setMessage(text);
  hint_->show();
}

void MessageListSearchView::dismissMessageView() { hint_->dismiss(); }

// --- Window, field and words ---

void MessageListSearchView::didMoveToWindow() {
  inWindow_ = window() != nullptr;
  MessageSearchView::didMoveToWindow();
}

void MessageListSearchView::textFieldDidBeginEditing(UITextField&) { layer_.showPanel(*searchTableView_); }

void MessageListSearchView::textChanged() {
  // Only an emptied field matters here, since a search starts on return and not while typing. The
  // old results are dropped at once, and the reload must follow because the row count is read
  // straight from the items.
  if (!fieldWords().empty()) return;
  paging_.items().clear();
  searchTableView_->reloadData();
}

bool MessageListSearchView::textFieldShouldReturn(UITextField&) {
  const std::string word = fieldWords();
  // A refused word is neither searched nor saved among the recent words.
  if (refusedBlankWords(word)) return false;
  startSearch(word);
  MessageSearchLayer::saveWord(word, kWordsChannel);
  return true;
}

void MessageListSearchView::didChangeChannel(int64_t index, int64_t) {
  if (index < 0 || index >= static_cast<int64_t>(words_.size())) return;
  const std::string word = words_[static_cast<size_t>(index)];
  // The field has to take over the tapped word, because later pulls and refreshSearchView() read
  // their search key from it.
  layer_.field().setText(word);
  startSearch(word);
}

void MessageListSearchView::startSearch(const std::string& word) {
  // Returns without waiting for the service, so the results table comes up before the answer is
  // in.
  getDataWithPage(true, word);
  layer_.field().resignFirstResponder();
  layer_.showResults(*searchTableView_);
}

void MessageListSearchView::cancelSearch() {
  layer_.field().resignFirstResponder();
  // The view does not remove itself; without a living delegate this only puts the keyboard away.
  if (auto delegate = delegate_.lock()) delegate->dismissWithSearchWords(*this, {});
}

// --- Pages ---

void MessageListSearchView::refreshSearchView() { getDataWithPage(true, layer_.field().text()); }

void MessageListSearchView::getDataWithPage(bool restart, const std::string& searchKey) {
  // No page number means that paging_ does not allow a request now. Nothing is sent then, and
  // lastSearchKey_ keeps the key of the last request that did start.
  const auto page = paging_.begin(restart);
  if (!page) return;
  lastSearchKey_ = searchKey;
  if (!paging_.items().empty()) UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  // The request's values are copied on the calling thread, so the background block never has to
  // touch the view.
  const std::string category = std::to_string(static_cast<long long>(messageCategoryId));
  const std::string extend = extend_param, uid = BaseUserConfigInfo::getUserUID();
  const std::string pageText = std::to_string(static_cast<long long>(*page));
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakView(),
      [category, extend, uid, searchKey, pageText] {
        const auto reply = ContactsAPI::messageGetMessageList(category, extend, uid, searchKey, pageText,
                                                              std::to_string(MessagePaging::kPageSize));
        MessagePage answer = MessagePage::fromReply(reply);
        // A failed request counts as an empty page.
        if (!reply) answer.data.emplace();
        return answer;
      },
      [weak = weakView(), searchKey](const MessagePage& answer) {
        // The reply holds the view weakly, so a search closed in the meantime is not kept alive
        // and its answer is dropped.
        auto view = weak.lock();
        if (!view) return;
        UIApplication& application = UIApplication::sharedApplication();
        if (application.isNetworkActivityIndicatorVisible()) application.setNetworkActivityIndicatorVisible(false);
        // The word travels with the request, so the rows are marked with what was searched even if
        // the field has changed since.
        view->pageArrived(answer, searchKey);
      });
}

void MessageListSearchView::pageArrived(const MessagePage& page, const std::string& word) {
  // A failure leaves early, so the rows are not marked or reloaded and the delegate is not told of
  // a refresh.
  if (paging_.finish(page) == MessagePaging::Outcome::Failed) {
    searchTableView_->loadDataFaild();
    if (!page.msg.empty()) showAndDismissMessage(page.msg);
    return;
  }
  const auto self = std::static_pointer_cast<MessageListSearchView>(sharedView());
  // Reported for the first page alone; reporting later pages too would make the owner restart its
  // list each time the user loads more.
  if (paging_.askedPage() == 1) {
    if (auto delegate = delegate_.lock()) delegate->didRefreshData(*this, true);
  }
  const auto& listed = paging_.items();
  // Marks just the rows this page added: with 40 listed and 20 added, rows 20 to 39. Earlier rows
  // keep the marking they got on arrival. This has to precede the reload, because the cells take
  // their text from these fields.
  for (size_t row = listed.size() - paging_.lastAdded(); row < listed.size(); ++row) {
    namespace detail = message_list_search_detail;
    MessageInfo& added = *listed[row];
    added.attributedTitle = detail::messageSearchMarked(added.title, word);
    added.attributedContent = detail::messageSearchMarked(added.content(), word);
  }
  searchTableView_->reloadData();
  searchTableView_->loadDataSucceed();
  if (paging_.hasMore()) {
    searchTableView_->enablePullUpRefresh();
  } else {
    searchTableView_->cancelPullUpRefresh();
  }
  // An empty result would otherwise give no explanation, so the service's own message is shown if
  // it sent one.
  if (paging_.items().empty() && !page.msg.empty()) showAndDismissMessage(page.msg);
}

// --- Rows ---

std::shared_ptr<UITableViewCell> MessageListSearchView::cellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<MessageCell>(table.dequeueReusableCellWithIdentifier(MessageCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<MessageCell>(UITableViewCellStyleDefault, MessageCell::kReuseIdentifier);
  const auto index = static_cast<size_t>(path.row);
  // A path beyond the current items still gets a cell, only an unfilled one, because the table
  // needs a cell in return.
  if (index < paging_.items().size()) cell->configureCell(*paging_.items()[index], table.bounds().size.width);
  return cell;
}

CGFloat MessageListSearchView::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const auto index = static_cast<size_t>(path.row);
  return MessageCell::heigthForCellWithInfo(index < paging_.items().size() ? paging_.items()[index].get() : nullptr,
                                            table.bounds().size.width);
}

void MessageListSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  const auto index = static_cast<size_t>(path.row);
  if (index >= paging_.items().size()) return;
  // Holds its own reference, so the message outlives whatever the delegate does to the list.
  const auto message = paging_.items()[index];
  // The delegate goes first because it may test unread() to lower its unread count; with isRead
  // already set, that test would miss this message.
  if (auto delegate = delegate_.lock()) delegate->didSelectRowWithInfo(*this, message);
  if (!message->unread()) return;
  message->isRead = 1;
  table.reloadRowsAtIndexPaths({path}, UITableViewRowAnimationNone);
}

void MessageListSearchView::commitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                               const NSIndexPath& path) {
  if (style != UITableViewCellEditingStyleDelete) return;
  if (static_cast<size_t>(path.row) >= paging_.items().size()) return;
  // The alert answers later, so the row is remembered until clickedButtonAtIndex() picks it up.
  deleteIndex_ = static_cast<size_t>(path.row);
  UIAlertView::create("提示", kDeleteQuestion, std::static_pointer_cast<UIAlertViewDelegate>(std::static_pointer_cast<MessageListSearchView>(sharedView())),
                      std::string("取消"), {"确定"})
      ->show();
}

void MessageListSearchView::clickedButtonAtIndex(UIAlertView&, long buttonIndex) {
  // Taken and cleared whatever the answer is, so a cancelled question leaves no row pending.
  // Button 1 is the confirming one, after the cancel button at 0, and the range is checked again
  // because the rows may have changed while the alert was open.
  const auto index = deleteIndex_;
  deleteIndex_.reset();
  if (buttonIndex != 1 || !index || *index >= paging_.items().size()) return;
  const auto message = paging_.items()[*index];
  // The item goes before the table row: the table compares its row count with the data source when
  // it deletes.
  paging_.items().erase(paging_.items().begin() + static_cast<std::ptrdiff_t>(*index));
  searchTableView_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(*index), 0)},
                                           UITableViewRowAnimationNone);
  deleteMessage(message);
}

// Called once the row is already gone from the list. The service's message is shown for success
// and refusal alike, but the delegate hears only of a deletion whose reply has a true result.
void MessageListSearchView::deleteMessage(const std::shared_ptr<MessageInfo>& message) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakView(),
      [address = message->deleteUrl] { return ContactsAPI::messageDelete(address); },
      [weak = weakView(), message](const std::optional<Json>& reply) {
        auto view = weak.lock();
        if (!view) return;
        const std::string text = reply ? DictionaryValues::text(*reply, "msg") : "";
        if (!text.empty()) view->showAndDismissMessage(text);
        if (reply && DictionaryValues::flag(*reply, "result")) {
          if (auto delegate = view->delegate_.lock()) delegate->didDeleteRowWithInfo(*view, message);
        } else {
          view->searchTableView_->reloadData();
        }
      });
}

// --- Scrolling and pulls ---

void MessageListSearchView::TableViewDidScroll(UITableView&) { layer_.field().resignFirstResponder(); }
void MessageListSearchView::TableViewWillBeginDragging(UITableView&) { layer_.field().resignFirstResponder(); }

void MessageListSearchView::DidPullDownTriggerRefreshInTableView(UITableView&) {
  getDataWithPage(true, layer_.field().text());
}

// Asks for the next page with the field's present text, whereas a pull down starts again from the
// beginning.
void MessageListSearchView::DidPullUpTriggerRefreshInTableView(UITableView&) {
  getDataWithPage(false, layer_.field().text());
}
