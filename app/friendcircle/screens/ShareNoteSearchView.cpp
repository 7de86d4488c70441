/*
 * Runs a paged search over shared notes or feed items and shows recent words or results below a
 * title bar. Return, a recent word, typing and the pull gestures lead to getDataWithPage, which
 * loads in the background; pageReplied then merges the page into results_, from which the table
 * takes its rows. loading_ lets one request run at a time, and the page counter names the page to
 * ask for next. keyword_ is the word of the last successful reply, used for the history and for
 * rechecking changed rows. Row taps go to the delegate or to the blocks set on the view.
 */
#include "app/friendcircle/screens/ShareNoteSearchView.h"

#include <algorithm>
#include <cmath>

#include "app/contacts/data/ContactsSqlite.h"
#include "app/focus/data/FocusAPI.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/screens/widgets/TopicSearchParts.h"
#include "app/notes/screens/NoteTool.h"
#include "app/widgets/EndOfListFooter.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

namespace {

// Each identifier stands for one cell class: cellForRowAtIndexPath casts the dequeued cell without
// a check, so the factory registered in build under a name has to make the class expected there.
constexpr const char* kShareNoteSearchNoteCell = "shareNoteCell";
constexpr const char* kShareNoteSearchFeedCell = "friendActivityListCell";

}  // namespace

// build runs after make_shared because it hands out shared and weak pointers to the view, which
// has no shared owner yet inside its constructor.
std::shared_ptr<ShareNoteSearchView> ShareNoteSearchView::create(CGRect frame) {
  auto view = std::make_shared<ShareNoteSearchView>(Passkey{}, frame);
  view->build();
  return view;
}

ShareNoteSearchView::ShareNoteSearchView(Passkey, CGRect frame) : SearchOverlayView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
}

// Callbacks held by child views and by running requests take this weak pointer, so they don't keep
// the view alive and do nothing once it is gone.
std::weak_ptr<ShareNoteSearchView> ShareNoteSearchView::weakView() {
  return std::static_pointer_cast<ShareNoteSearchView>(sharedView());
}

// Reading, saving and deleting recent words go through this one key. The user name stands in when
// there is no uid.
std::string ShareNoteSearchView::userKey() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

void ShareNoteSearchView::build() {
  const CGFloat W = bounds().size.width, H = bounds().size.height, B = ScreenParts::barHeight();
  const auto weak = weakView();
  auto self = std::static_pointer_cast<ShareNoteSearchView>(sharedView());

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, B));
  bar_->setTitle("");
  back_ = ScreenParts::addBackButton(*bar_, [weak] {
    if (auto view = weak.lock()) view->cancelSearch();
  });
  // Leaves 50 points on the left for the back button and 11 on the right: with W = 320 the field
  // runs from 50 to 309. It ends 7 points above the bar's lower edge.
  field_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(50, B - 37, W - 61, 30), kPlaceholder);
  field_->setReturnKeyType(UIReturnKeySearch);
  field_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self));
  field_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->textFieldChanged();
  }, UIControlEventEditingChanged);
  bar_->addSubview(field_);
  addSubview(bar_);

  // Centred, with its lower edge 75 points above the view's: with H = 568 it spans 433 to 493.
  // Both panels are added later and so cover it, until showHint brings it forward.
  hint_ = std::make_shared<MessageCenterView>(CGRectMake((W - 200) / 2, H - 60 - 75, 200, 60));
  hint_->setAlpha(0);
  addSubview(hint_);

  // No tap on the free part of the words: the results come back with the field's return key.
  wordsPanel_ = makeWordsPanel(CGRectMake(0, B, W, H - B), false);
  wordsPanel_->setContentSize(CGSizeMake(W, H - B));
  wordsPanel_->setContentInset(UIEdgeInsetsMake(1, 0, 1, 0));
  auto recent = TopicSearchParts::addRecentWords(
      wordsPanel_, W, kRecentTitle, getDefaultFontWithSize(14),
      [weak] {
        if (auto view = weak.lock()) view->deleteAllRecord();
      },
      std::static_pointer_cast<ChannelBarViewDelegate>(self));
  clear_ = recent.trash;
  chips_ = recent.words;
  addSubview(wordsPanel_);

  // Clear, and in front (empty) until the field is first edited.
  resultTable_ = makeResultTable(CGRectMake(0, B, W, H - B), UIMyTableView::kBoth);
  resultTable_->setBackgroundColor(UIColor::clearColor());
  resultTable_->tableView().setBackgroundColor(UIColor::clearColor());
  resultTable_->tableView().setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  resultTable_->setHidden(false);
  // Pull-up is not turned on here; pageReplied switches it after each successful page, once the
  // number of pages is known.
  resultTable_->enablePullDownRefresh();
  resultTable_->tableView().setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  resultTable_->tableView().registerCellFactory(kShareNoteSearchNoteCell, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(ShareNoteCell::create(identifier));
  });
  resultTable_->tableView().registerCellFactory(kShareNoteSearchFeedCell, [](const std::string& identifier) {
    auto cell = FriendActivityListCell::create(identifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    return std::static_pointer_cast<UITableViewCell>(cell);
  });
  // Lies inside the table and so moves with it. It is for a reply that leaves the list empty;
  // messages beside existing rows go to hint_.
  prompt_ = std::make_shared<QMPromptView>(CGRectMake(0, 0, W, H - B));
  prompt_->setHidden(true);
  resultTable_->addSubview(prompt_);
  addSubview(resultTable_);
}

// --- Window, keyboard, recent words ---

void ShareNoteSearchView::didMoveToWindow() {
  // Out of a window the overlay stops watching (its every observer).
  if (!window()) {
    // Cleared so that the next entry into a window registers the observer again.
    watchingNotes_ = false;
  } else if (!watchingNotes_) {
    // The flag keeps a second call within a window from adding a second observer, which would
    // reload the table twice per notification.
    watchingNotes_ = true;
    NSNotificationCenter::defaultCenter().addObserver(
        std::static_pointer_cast<ShareNoteSearchView>(sharedView()), FocusAPI::kReloadNoteData, nullptr,
        [](ShareNoteSearchView& view, const NSNotification&) { view.reloadSearchView(); });
  }
  SearchOverlayView::didMoveToWindow();
}

// The store is read again whenever the words are about to show, so words saved during the last
// search are among them.
void ShareNoteSearchView::overlayWillShowWords() {
  getLocalSearchHistory();
  reloadSearchRecordView();
}

void ShareNoteSearchView::keyboardWillChange(const NSNotification& note, double height) {
  // The lower edge of the chips tells how much room the words take: a bar at y = 40 that is 120
  // high ends at 160.
  const CGRect words = chips_->frame();
  fitWordsPanel(words.origin.y + words.size.height, height, keyboardDuration(note));
}

void ShareNoteSearchView::getLocalSearchHistory() {
  words_ = ContactsSqlite().getSearchRecordWithChannelType(kWordsChannel, userKey());
}

// The chips keep the order of words_, since didChangeChannel uses a chip's index directly as an
// index into words_. Whoever changes words_ has to call this too.
void ShareNoteSearchView::reloadSearchRecordView() {
  chips_->setItems(std::vector<ChannelBarItem>(words_.begin(), words_.end()));
  if (words_.empty()) chips_->setLoadFailedWithTitle(kNoRecordsText);
}

void ShareNoteSearchView::saveSearchRecordWithWords(const std::string& words) {
  // keyword_ is empty until a first page has arrived, and scrolling or going back may come before
  // that.
  if (words.empty()) return;
  // The word that is newest already is not written again (every scroll saves it).
  const std::vector<std::string> stored = ContactsSqlite().getSearchRecordWithChannelType(kWordsChannel, userKey());
  if (!stored.empty() && stored.front() == words) return;
  ContactsSqlite().saveSearchRecord(words, userKey(), kWordsChannel);
}

// The store and the copy in words_ are emptied together; the redraw then finds no words and shows
// kNoRecordsText.
void ShareNoteSearchView::deleteAllRecord() {
  ContactsSqlite().deleteSearchRecordWithChannelType(kWordsChannel, userKey());
  words_.clear();
  reloadSearchRecordView();
}

// The word isn't stored here. Once its page has arrived it is keyword_, and scrolling, choosing a
// row or going back saves it.
void ShareNoteSearchView::didChangeChannel(int64_t index, int64_t) {
  if (index < 0 || index >= static_cast<int64_t>(words_.size())) return;
  const std::string word = words_[static_cast<size_t>(index)];
  field_->setText(word);
  getDataWithPage(true, word);
  showResults();
}

// --- Panels ---

void ShareNoteSearchView::showRecentWords() { fadeToWords(); }
void ShareNoteSearchView::showResults() { fadeToResults(); }
void ShareNoteSearchView::hideResultTable() { showRecentWords(); }

// Puts the keyboard away and turns to the results, without starting a request.
void ShareNoteSearchView::resignAllResponder() {
  field_->resignFirstResponder();
  showResults();
}

// The focus sits in the field, not in this view, so the field has to give it up first; the
// returned value is the view's own.
bool ShareNoteSearchView::resignFirstResponder() {
  field_->resignFirstResponder();
  return UIView::resignFirstResponder();
}

// Without a delegate nobody could take the view down, so nothing happens at all. The word saved is
// the last one that brought a reply, which may differ from what the field holds.
void ShareNoteSearchView::cancelSearch() {
  auto owner = delegate_.lock();
  if (!owner) return;
  field_->resignFirstResponder();
  saveSearchRecordWithWords(keyword_);
  owner->searchViewDismissWithSearchWords(*this);
}

void ShareNoteSearchView::showHint(const std::string& text) {
  if (text.empty()) return;
  bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, 3);
}

// --- Typing ---

bool ShareNoteSearchView::textFieldShouldBeginEditing(UITextField&) {
  // Editing turns back to the recent words; results_ and keyword_ stay as they are.
  showRecentWords();
  return true;
}

bool ShareNoteSearchView::textFieldShouldReturn(UITextField&) {
  const std::string word = fieldWords();
  // A refused word starts no request, isn't stored and leaves the focus in the field.
  if (refusedBlankWords(word)) return false;
  getDataWithPage(true, word);
  showResults();
  // Stored at once, without waiting for the reply, unlike a word searched for while typing.
  saveSearchRecordWithWords(word);
  field_->resignFirstResponder();
  return true;
}

void ShareNoteSearchView::textFieldChanged() {
  const std::string word = fieldWords();
  // An emptied field clears the list without a request.
  if (word.empty()) {
    results_.clear();
    resultTable_->loadDataSucceed();
    return;
  }
  if (!field_->markedText().empty()) return;  // the input method is composing
  getDataWithPage(true, word);
  showResults();
}

// --- Searching ---

void ShareNoteSearchView::getDataWithPage(bool restart, const std::string& words) {
  // A call during a running request is dropped, not queued. This comes before the page reset, so
  // the counter still names the requested page when the reply arrives.
  if (loading_) return;
  if (restart) currentShareNotePage_ = 1;
  const int64_t page = currentShareNotePage_;
  // With 3 pages in all, the counter stands at 4 after the last one, and 3 < 4 ends the paging. A
  // restart passes regardless, because the total may still belong to an earlier word.
  if (totalShareNotePage_ < page && !restart) return;
  loading_ = true;
  prompt_->setHidden(true);
  // Everything the load needs is gathered here by value, so the background work doesn't read the
  // view's fields.
  ShareNoteItems::Query query;
  query.type = static_cast<int64_t>(type);
  query.selectType = static_cast<int64_t>(selectType);
  query.uid = BaseUserConfigInfo::getUserUID();
  query.page = page;
  query.keywords = words;
  // 74 points in screen pixels: 148 at scale 2, 222 at scale 3.
  query.maxW = static_cast<int64_t>(UIScreen::mainScreen().scale() * 74);
  // The words travel with the request, since the field may hold something else by the time the
  // reply comes. pageReplied highlights with them and makes them keyword_.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakView(), [query] { return ShareNoteItems::load(query); },
      [weak = weakView(), words](ShareNotePage reply) {
        if (auto view = weak.lock()) view->pageReplied(std::move(reply), words);
      });
}

void ShareNoteSearchView::highlight(const ShareNoteItem& item, const std::string& words) const {
  // Both kinds of record have these four fields, so one generic lambda serves them. The item is
  // const but holds a pointer: the highlighted texts are written into the record itself.
  std::visit([&](const auto& record) {
    if (!record->title.empty()) record->attributedTitle = NoteTool::getAttributedString(record->title, words);
    if (!record->content.empty()) record->attributedContent = NoteTool::getAttributedString(record->content, words);
  }, item);
}

void ShareNoteSearchView::pageReplied(ShareNotePage reply, const std::string& words) {
  // A reply without a total leaves the known one in force.
  if (reply.totalPage) totalShareNotePage_ = *reply.totalPage;
  // An empty page before the last is skipped: if page 1 of 3 is empty, page 2 is asked for
  // straight away. loading_ has to be cleared first, or getDataWithPage would turn the call away.
  // An empty last page goes on below as a normal reply.
  if (reply.data && reply.data->empty() && currentShareNotePage_ < totalShareNotePage_) {
    loading_ = false;
    ++currentShareNotePage_;
    getDataWithPage(false, words);
    return;
  }
  loading_ = false;
  // On failure the counter, results_ and keyword_ stay untouched, so the next pull-up asks for the
  // same page again.
  if (!reply.data) {
    resultTable_->loadDataFaild();
    showHint(reply.msg);
    return;
  }
  keyword_ = words;
  // Must precede the filtering, which compares the new items with what results_ still holds.
  if (currentShareNotePage_ == 1) results_.clear();
  for (const ShareNoteItem& item : ShareNoteItems::filterDuplicateObject(results_, *reply.data)) {
    highlight(item, words);
    results_.push_back(item);
  }
  // From here on the counter means the next page. After page 2 of 2 it is 3, and 2 < 3 turns
  // pull-up off.
  ++currentShareNotePage_;
  resultTable_->loadDataSucceed();
  if (totalShareNotePage_ < currentShareNotePage_) resultTable_->cancelPullUpRefresh();
  else resultTable_->enablePullUpRefresh();
  if (reply.msg.empty()) return;
  // With rows on screen the message floats over them for a while; with none it takes the place of
  // the list.
  if (!results_.empty()) {
    showHint(reply.msg);
  } else {
    prompt_->setPromptMessageWithIgnorePromptImage(reply.msg);
    prompt_->setHidden(false);
  }
}

// --- Keeping results current ---

void ShareNoteSearchView::refreshSingleNewestTopicOrNote(const NSNotification& note) {
  // A running search may be about to replace the rows, so nothing is refreshed meanwhile.
  if (loading_) return;
  // The notification's name decides both the kind of item and the key its id stands under.
  const bool topic = note.name == "NOTIFICATION_REFRESH_SINGLE_TOPIC";
  const std::string id = DictionaryValues::text(note.userInfo, topic ? "topicId" : "noteCid");
  std::shared_ptr<FriendActivityViewModel> old;
  for (const ShareNoteItem& item : results_) {
    const auto* feed = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&item);
    // Kind and id must both agree, so a topic and a note with equal ids aren't mixed up.
    // Shared-note records in the list are passed over.
    if (feed && (*feed)->isTopic == topic && (*feed)->viewModelId == id) {
      old = *feed;
      break;
    }
  }
  if (!old) return;
  ShareNoteItems::updateNewestTopicOrNote(id, topic ? FocusAPI::kUpdateTopicType : FocusAPI::kUpdateNoteType,
                          [weak = weakView(), old](std::shared_ptr<FriendActivityViewModel> fresh) {
                            auto view = weak.lock();
                            if (!view) return;
                            view->highlight(fresh, view->keyword_);
                            auto& list = view->results_;
                            // The list may have changed while the item was loading, so the row is
                            // looked up again by the identity of the old record, not by a
                            // remembered index. If it has gone, the fresh record is dropped.
                            const auto at = std::find_if(list.begin(), list.end(), [&](const ShareNoteItem& item) {
                              const auto* feed = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&item);
                              return feed && *feed == old;
                            });
                            if (at == list.end()) return;
                            // These two are carried over from the old record before it is
                            // replaced.
                            fresh->petalInfo = old->petalInfo;
                            fresh->isMyFriend = old->isMyFriend;
                            *at = fresh;
                            const bool named = !view->keyword_.empty() &&
                                               NoteTool::getStirngWithString(fresh->name).find(view->keyword_) !=
                                                   std::string::npos;
                            const bool titled = fresh->attributedTitle && fresh->attributedTitle->length() > 0;
                            const bool bodied = fresh->attributedContent && fresh->attributedContent->length() > 0;
                            // The changed item stays if the word still occurs in its title,
                            // content or name. With keyword_ "tea", a note retitled from "Green
                            // tea" to "Coffee" leaves the list unless its content or name has the
                            // word.
                            const bool matches =
                                (titled && fresh->title.find(view->keyword_) != std::string::npos) ||
                                (bodied && fresh->content.find(view->keyword_) != std::string::npos) || named;
                            if (!matches) view->reloadDataAndDeleteNote(old->viewModelId);
                            else view->reloadSearchView();
                          });
}

// Stops at the first matching item and redraws that row alone. The praise is copied before the
// reload, because the cell is configured from the record.
void ShareNoteSearchView::refreshPraiseCountWithModel(const ShareNotePraiseModel& model) {
  for (size_t i = 0; i < results_.size(); ++i) {
    if (!ShareNoteItems::praiseMatches(results_[i], model)) continue;
    ShareNoteItems::copyPraise(results_[i], model);
    resultTable_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 0)},
                                               UITableViewRowAnimationNone);
    return;
  }
}

void ShareNoteSearchView::refreshSomeData(const std::string& uid) {
  // One person may have several results, so the loop doesn't stop at the first; the whole table is
  // then redrawn.
  for (const ShareNoteItem& item : results_)
    if (ShareNoteItems::createrOf(item) == uid) ShareNoteItems::setMyFriend(item);
  resultTable_->reloadData();
}

void ShareNoteSearchView::reloadDataAndDeleteNote(const std::string& id) {
  const auto at = std::find_if(results_.begin(), results_.end(),
                               [&](const ShareNoteItem& item) { return ShareNoteItems::idOf(item) == id; });
  if (at == results_.end()) return;
  // The row number is taken before erase, which invalidates the iterator. results_ shrinks before
  // the table is told, because its row count comes from there: removing row 4 of 10 must find 9
  // rows. An unknown id changes nothing.
  const auto row = static_cast<int64_t>(at - results_.begin());
  results_.erase(at);
  resultTable_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimationNone);
}

void ShareNoteSearchView::reloadSearchView() { resultTable_->reloadData(); }

// --- The list ---

std::shared_ptr<UITableViewCell> ShareNoteSearchView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // A row outside results_ gets a blank cell here and height 0 in heightForRowAtIndexPath.
  if (path.row < 0 || path.row >= static_cast<int64_t>(results_.size()))
    return std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  const ShareNoteItem& item = results_[static_cast<size_t>(path.row)];
  if (const auto* feed = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&item)) {
    auto cell = std::static_pointer_cast<FriendActivityListCell>(
        table.dequeueReusableCellWithIdentifier(kShareNoteSearchFeedCell, path));
    // This cell's taps go straight to the delegate; the shared-note cell below also uses the
    // view's blocks.
    cell->setDelegate(std::static_pointer_cast<FriendActivityListCellDelegate>(delegate_.lock()));
    cell->configCellWithInfo(*feed, resultTable_->frame().size.width);
    return cell;
  }
  const auto note = std::get<std::shared_ptr<ShareNoteInfo>>(item);
  auto cell = std::static_pointer_cast<ShareNoteCell>(table.dequeueReusableCellWithIdentifier(kShareNoteSearchNoteCell, path));
  cell->setDelegate(std::static_pointer_cast<ShareNoteCellDelegate>(delegate_.lock()));
  cell->configureCell(note, resultTable_->bounds().size.width, 0);
  const auto weak = weakView();
  // Makes a tap handler that looks up the view's block at the moment of the tap, so a block set
  // later still counts and an unset one does nothing. The note is captured, so the tap concerns
  // the record this cell was filled with.
  const auto run = [weak, note](std::function<void(const std::shared_ptr<ShareNoteInfo>&)> ShareNoteSearchView::*member) {
    return [weak, note, member] {
      auto view = weak.lock();
      if (view && (view.get()->*member)) (view.get()->*member)(note);
    };
  };
  // Set at each configuration, as a reused cell would otherwise keep the handlers of its former
  // note.
  cell->ownerBtnActionBlock = run(&ShareNoteSearchView::ownerBtnActionBlock);
  cell->notebooknameBtnActionBlock = run(&ShareNoteSearchView::notebooknameBtnActionBlock);
  cell->praiseBtnActionBlock = run(&ShareNoteSearchView::praiseBtnActionBlock);
  cell->replyBtnActionBlock = run(&ShareNoteSearchView::replyBtnActionBlock);
  cell->transmitContentWithQuote = [weak](const Json& quote, int64_t kind) {
    auto view = weak.lock();
    if (view && view->transmitContentWithQuote) view->transmitContentWithQuote(quote, kind);
  };
  cell->transmitSourceWithQuote = [weak](const Json& quote, int64_t kind) {
    auto view = weak.lock();
    if (view && view->transmitSourceWithQuote) view->transmitSourceWithQuote(quote, kind);
  };
  return cell;
}

CGFloat ShareNoteSearchView::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  // The widths below have to be the ones cellForRowAtIndexPath configures with (frame for feed
  // rows, bounds for shared notes), or the height wouldn't fit the laid-out text.
  if (path.row < 0 || path.row >= static_cast<int64_t>(results_.size())) return 0;
  const ShareNoteItem& item = results_[static_cast<size_t>(path.row)];
  if (const auto* feed = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&item))
    return FriendActivityListCell::heightForCellWithInfo(**feed, resultTable_->frame().size.width);
  return ShareNoteCell::heigthForCellWithInfo(*std::get<std::shared_ptr<ShareNoteInfo>>(item), resultTable_->bounds().size.width, 0);
}

void ShareNoteSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= static_cast<int64_t>(results_.size())) return;
  saveSearchRecordWithWords(keyword_);
  // A copy, not a reference: the delegate may change results_ during the call, and the item has to
  // outlive that.
  const ShareNoteItem item = results_[static_cast<size_t>(path.row)];
  if (auto owner = delegate_.lock()) owner->searchViewDidSelectRowWithInfo(*this, item);
}

void ShareNoteSearchView::TableViewDidScroll(UITableView&) {
  field_->resignFirstResponder();
  saveSearchRecordWithWords(keyword_);
}

bool ShareNoteSearchView::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  if (results_.empty()) return false;
  // The footer needs both the last page loaded and the end of the content in view. With a table
  // 500 high and content of 1200, offset 650 leaves 550 and isn't enough; offset 720 leaves 480
  // and is.
  if (!(totalShareNotePage_ < currentShareNotePage_) ||
      !(table.bounds().size.height > table.contentSize().height - table.contentOffset().y))
    return false;
  // Made once, with the table's width at that time, and used again afterwards.
  if (!footer_) footer_ = EndOfListFooter::make(table.bounds().size.width);
  table.setTableFooterView(footer_);
  return true;
}

void ShareNoteSearchView::DidPullDownTriggerRefreshInTableView(UITableView&) {
  // No request starts for this pull, so it would get no reply of its own; the table is answered at
  // once.
  if (loading_) {
    resultTable_->loadDataFaild();
    return;
  }
  getDataWithPage(true, field_->text());
}

// A pull during a request or beyond the last page is turned away in getDataWithPage.
void ShareNoteSearchView::DidPullUpTriggerRefreshInTableView(UITableView&) { getDataWithPage(false, field_->text()); }

