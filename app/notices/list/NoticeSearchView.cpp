/*
 * Searches the notices held in mixData by title and text, and shows either the user's earlier
 * search words or the matching rows. Typing searches at once, the return key also stores the word,
 * and tapping a stored word searches for it again. These paths meet in getDataWithPage, which
 * fills data_ for the table. resignAllResponder and hideResultTable fade between the history panel
 * and the table, and showingResults_ records which of them was asked for last. Picking a row or
 * leaving goes through the weakly held delegate. Objects come from create, because build needs the
 * view to be owned by a shared pointer already.
 */
#include "app/notices/list/NoticeSearchView.h"

#include "app/contacts/ContactsSqlite.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/notices/list/NoticeListCell.h"
#include "app/notices/records/NoticeInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"

namespace notice_search_detail {

// The bar's height; the history panel and the table are laid out from it, and keyboardWillChange
// measures with it.
constexpr double kNoticeSearchBar = 64;

// Strips spaces and tabs at both ends, no other characters. For "  ab " the first kept index is 2
// and the last 3, so the length is 3 - 2 + 1 = 2; the early return covers a blank text, where
// there is no such index.
std::string noticeSearchTrimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Ignores case by lowering both sides. An empty key is found in every text, so callers that want
// no result for it must stop earlier.
bool noticeSearchHolds(const std::string& text, const std::string& key) {
  return Strings::lowercase(text).find(Strings::lowercase(key)) != std::string::npos;
}

}  // namespace notice_search_detail

std::shared_ptr<NoticeSearchView> NoticeSearchView::create(CGRect frame, bool backInLeft) {
  auto view = std::make_shared<NoticeSearchView>(Passkey{}, frame, backInLeft);
  view->build();
  return view;
}

NoticeSearchView::NoticeSearchView(Passkey, CGRect frame, bool backInLeft) : UIView(frame), backInLeft_(backInLeft) {}

NoticeSearchView::~NoticeSearchView() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<NoticeSearchView> NoticeSearchView::self() {
  return std::static_pointer_cast<NoticeSearchView>(sharedView());
}

// The history is stored under this key. Reading, saving and deleting all take it from here, so
// they agree even when the user id is empty and the user name stands in.
std::string NoticeSearchView::currentUserUid() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

void NoticeSearchView::build() {
  using namespace notice_search_detail;
  setBackgroundColor(UIColor::colorWithRGB255(230, 232, 237));
  const CGRect area = bounds();
  // The buttons belong to this view, so their actions hold it weakly; a strong pointer would form
  // a cycle and keep the view alive.
  std::weak_ptr<NoticeSearchView> weak = self();
  const auto tapped = [weak](void (NoticeSearchView::*action)()) {
    return [weak, action](UIControl&, UIEvent*) {
      if (auto view = weak.lock()) ((*view).*action)();
    };
  };

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, kNoticeSearchBar));
  auto leave = UIButton::buttonWithType(UIButtonTypeCustom);
  if (backInLeft_) {
    leave->setFrame(CGRectMake(0, 29, 65, 25));
    leave->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
    leave->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  } else {
    leave->setFrame(CGRectMake(area.size.width - 55, 29, 45, 25));
    leave->setTitle(std::string(kCancelTitle), UIControlStateNormal);
    leave->setTitleColor(UIColor::colorWithRGB255(102, 102, 102), UIControlStateNormal);
    leave->titleLabel()->setFont(getDefaultFontWithSize(14));
    leave->layer().setBorderWidth(1);
    leave->layer().setBorderColor(UIColor::colorWithRGB255(102, 102, 102));
    leave->layer().setCornerRadius(1.5);
  }
  leave->addTarget(tapped(&NoticeSearchView::cancelSearch), UIControlEventTouchUpInside);
  bar_->addSubview(leave);
  // The field makes room for the leave button. At a width of 320 it spans 50 to 309 with the
  // button on the left, and 8 to 257 with the button on the right, which starts at 265.
  const double fieldX = backInLeft_ ? 50 : 8;
  const double fieldWidth = area.size.width - 61 - (backInLeft_ ? 0 : 10);
  searchBar_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(fieldX, 27, fieldWidth, 30), kPlaceholder);
  searchBar_->setReturnKeyType(UIReturnKeySearch);
  searchBar_->setTag(kFieldTag);
  searchBar_->setDelegate(std::dynamic_pointer_cast<UITextFieldDelegate>(self()));
  searchBar_->addTarget(tapped(&NoticeSearchView::textFieldChanged), UIControlEventEditingChanged);
  bar_->addSubview(searchBar_);

  records_ = std::make_shared<UIScrollView>(
      CGRectMake(0, kNoticeSearchBar, area.size.width, area.size.height - kNoticeSearchBar));
  records_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  records_->setShowsVerticalScrollIndicator(false);
  // Added first, so it lies under the caption, the trash button and the words and gets the taps
  // that miss them. Such a tap goes to the results only when the field holds more than blanks.
  auto background = UIButton::buttonWithType(UIButtonTypeCustom);
  background->setFrame(CGRectMake(0, 0, area.size.width, area.size.height - kNoticeSearchBar));
  background->addTarget([weak](UIControl&, UIEvent*) {
    auto view = weak.lock();
    if (view && !noticeSearchTrimmed(view->searchBar_->text()).empty()) view->resignAllResponder();
  }, UIControlEventTouchUpInside);
  records_->addSubview(background);
  auto caption = std::make_shared<UILabel>(CGRectMake(15, 15, 200, 15));
  caption->setText(kRecentTitle);
  caption->setFont(getDefaultFontWithSize(14));
  caption->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  records_->addSubview(caption);
  auto trash = UIButton::buttonWithType(UIButtonTypeCustom);
  trash->setFrame(CGRectMake(area.size.width - 50, 10, 50, 30));
  trash->setImage(UIImage::imageNamed("circle_src_trash.png"), UIControlStateNormal);
  trash->addTarget(tapped(&NoticeSearchView::deleteAllRecord), UIControlEventTouchUpInside);
  records_->addSubview(trash);
  auto line = std::make_shared<UIView>(CGRectMake(10, 40, area.size.width - 20, 1));
  line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  records_->addSubview(line);
  channelBarView_ = ChannelBarView::create(CGRectMake(15, 42, area.size.width - 30, 49), 5);
  channelBarView_->setBackgroundColor(UIColor::clearColor());
  channelBarView_->setOffsetX(10);
  channelBarView_->setBtnUseTitleLength(true);
  channelBarView_->setBarDelegate(std::dynamic_pointer_cast<ChannelBarViewDelegate>(self()));
  records_->addSubview(channelBarView_);
  addSubview(records_);

  // The table starts half a point higher and is that much taller, so its lower edge stays at the
  // view's bottom. The bar is added after it and covers the overlap.
  const double pixel = 1.0 / 2;
  table_ = UIMyTableView::create(
      CGRectMake(0, kNoticeSearchBar - pixel, area.size.width, area.size.height - kNoticeSearchBar + pixel), 0);
  table_->setBackgroundColor(UIColor::whiteColor());
  table_->setRefreshViewType(UIMyTableView::kNone);
  table_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(self()));
  table_->setHidden(true);
  addSubview(table_);
  addSubview(bar_);

  // Added last and without user interaction, so the hint lies on top while touches pass through to
  // the rows below. It starts transparent until showAndDismissMessage is called.
  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((area.size.width - 200) / 2, area.size.height - 75 - 60, 200, 60));
  messageView_->setShowIndicator(false);
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  addSubview(messageView_);
}

// Runs both on entering and on leaving a window. Without a window the keyboard observers are
// removed; observing_ keeps them from being registered twice when the view moves between windows.
// Each arrival rereads the history and opens the keyboard.
void NoticeSearchView::didMoveToWindow() {
  if (!window()) {
    if (observing_) NSNotificationCenter::defaultCenter().removeObserver(this);
    observing_ = false;
    return;
  }
  if (!observing_) {
    auto me = self();
    NSNotificationCenter& centre = NSNotificationCenter::defaultCenter();
    centre.addObserver(me, UIKeyboard::kWillShowNotification, nullptr,
                       [](NoticeSearchView& view, const NSNotification& note) { view.keyboardWillChange(note, true); });
    centre.addObserver(me, UIKeyboard::kWillHideNotification, nullptr,
                       [](NoticeSearchView& view, const NSNotification& note) { view.keyboardWillChange(note, false); });
    observing_ = true;
  }
  getLocalSearchHistory();
  reloadSearchRecordView();
  searchBar_->becomeFirstResponder();
}

void NoticeSearchView::keyboardWillChange(const NSNotification& note, bool showing) {
  using namespace notice_search_detail;
  const double viewHeight = bounds().size.height;
  double height = viewHeight - kNoticeSearchBar;
  if (showing) {
    // The panel shrinks only when the keyboard would reach above 64 + 91 = 155. In a view 320 high
    // with a keyboard of 200 its top is at 120, so the height drops from 256 by 35 to 221; in a
    // view 568 high with a keyboard of 253 the top is at 315 and the height stays 504.
    const double keyboardTop =
        viewHeight - UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height;
    const double barBottom = kNoticeSearchBar + 91;
    if (barBottom > keyboardTop) height -= barBottom - keyboardTop;
  }
  CGRect frame = records_->frame();
  frame.size.height = height;
  records_->setFrame(frame);
}

void NoticeSearchView::showSearchBar() {
  // The present frame is the end of the animation: a field at y 27 is first put at 91, nearly as
  // wide as the view, and then slides back to 27.
  const CGRect target = searchBar_->frame();
  searchBar_->setText("");
  searchBar_->setFrame(CGRectMake(10, target.origin.y + 64, bounds().size.width - 20, 30));
  std::weak_ptr<QMDiscoverySearchBar> field = searchBar_;
  UIView::animateWithDuration(0.25, [field, target] {
    if (auto bar = field.lock()) bar->setFrame(target);
  });
  searchBar_->becomeFirstResponder();
}

void NoticeSearchView::dismissSearchBar() {
  const CGRect frame = searchBar_->frame();
  std::weak_ptr<QMDiscoverySearchBar> field = searchBar_;
  // The field is held weakly, so a running animation does not keep it alive.
  UIView::animateWithDuration(0.25, [field, frame] {
    if (auto bar = field.lock()) bar->setFrame(CGRectMake(8, frame.origin.y + 64, frame.size.width, 30));
  });
  searchBar_->resignFirstResponder();
}

// --- history ---

void NoticeSearchView::getLocalSearchHistory() {
  searchRecordArray_ = ContactsSqlite().getSearchRecordWithChannelType(searchType, currentUserUid());
}

void NoticeSearchView::reloadSearchRecordView() {
  // With no words the strip shows a text instead. Otherwise the items follow the order of
  // searchRecordArray_, which didChangeChannel relies on when it uses the tapped index.
  if (searchRecordArray_.empty()) {
    channelBarView_->setLoadFailedWithTitle(kNoRecords);
    return;
  }
  std::vector<ChannelBarItem> items;
  for (const std::string& word : searchRecordArray_) items.emplace_back(word);
  channelBarView_->setItems(items);
}

void NoticeSearchView::saveSearchRecordWithWords(const std::string& word) {
  if (word.empty()) return;
  // The list is read again after saving instead of being appended to, so that order and repeated
  // words are as the store keeps them.
  ContactsSqlite().saveSearchRecord(word, currentUserUid(), searchType);
  getLocalSearchHistory();
  reloadSearchRecordView();
}

void NoticeSearchView::deleteAllRecord() {
  ContactsSqlite().deleteSearchRecordWithChannelType(searchType, currentUserUid());
  searchRecordArray_.clear();
  reloadSearchRecordView();
}

// --- searching ---

void NoticeSearchView::getDataWithPage(int64_t, const std::string& key, bool) {
  using namespace notice_search_detail;
  // The whole of mixData is filtered anew on each call, so the page number and the last argument
  // have no influence. The key is expected to be trimmed already.
  data_.clear();
  for (const auto& notice : mixData) {
    if (!notice) continue;
    if (noticeSearchHolds(notice->title, key) || noticeSearchHolds(notice->textContent, key)) data_.push_back(notice);
  }
  table_->setHidden(false);
  table_->reloadData();
  if (data_.empty()) {
    // The hint is shown over the emptied table, and there are no titles to mark.
    showAndDismissMessage(kNothingFound);
    return;
  }
  for (const auto& hit : data_) {
    // attributedTitle serves as a mark that the title holds the key in exactly this case. It lives
    // on the shared notice, so a mark from an earlier search has to be cleared first. The key
    // "exam" finds "Exam plan" but leaves it unmarked.
    hit->attributedTitle.clear();
    if (!key.empty() && hit->title.find(key) != std::string::npos) hit->attributedTitle = hit->title;
  }
  // The cells read the mark, so the table is reloaded once the marks are set.
  table_->reloadData();
}

void NoticeSearchView::showAndDismissMessage(const std::string& text) {
  lastHint_ = text;
  messageView_->setAlpha(1);
  bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, 3);
}

// The flag is set before the fade starts and tested when it ends: if hideResultTable ran
// meanwhile, the late completion must not hide the history that is wanted again.
void NoticeSearchView::resignAllResponder() {
  showingResults_ = true;
  searchBar_->resignFirstResponder();
  table_->setHidden(false);
  std::weak_ptr<NoticeSearchView> weak = self();
  UIView::animateWithDuration(
      kFadeSeconds,
      [weak] {
        if (auto view = weak.lock()) {
          view->records_->setAlpha(0);
          view->table_->setAlpha(1);
        }
      },
      [weak](bool) {
        auto view = weak.lock();
        if (view && view->showingResults_) view->records_->setHidden(true);
      });
}

// The counterpart of resignAllResponder. The history is unhidden before the fade so that it can be
// seen coming in, and the table is hidden at the end only if results were not asked for in the
// meantime.
void NoticeSearchView::hideResultTable() {
  showingResults_ = false;
  records_->setHidden(false);
  std::weak_ptr<NoticeSearchView> weak = self();
  UIView::animateWithDuration(
      kFadeSeconds,
      [weak] {
        if (auto view = weak.lock()) {
          view->records_->setAlpha(1);
          view->table_->setAlpha(0);
        }
      },
      [weak](bool) {
        auto view = weak.lock();
        if (view && !view->showingResults_) view->table_->setHidden(true);
      });
}

void NoticeSearchView::textFieldChanged() {
  using namespace notice_search_detail;
  // An input method's composition is no search yet.
  if (!searchBar_->markedText().empty()) return;
  const std::string key = noticeSearchTrimmed(searchBar_->text());
  // Old rows go before the blank test, so clearing the field also empties the table.
  data_.clear();
  table_->reloadData();
  if (key.empty()) return;
  getDataWithPage(1, key, false);
  // Switches without a fade while typing. Setting the flag keeps a hideResultTable still under way
  // from hiding the table when it ends, and the alpha is restored because that fade takes it to 0.
  showingResults_ = true;
  table_->setHidden(false);
  table_->setAlpha(1);
  records_->setHidden(true);
}

bool NoticeSearchView::textFieldShouldBeginEditing(UITextField&) {
  // Returning to the field brings the history back, even when results are on screen.
  hideResultTable();
  return true;
}

bool NoticeSearchView::textFieldShouldReturn(UITextField& field) {
  using namespace notice_search_detail;
  const std::string key = noticeSearchTrimmed(field.text());
  // A blank word gets an alert and is neither searched nor stored.
  if (key.empty()) {
    UIAlertView::create("", kInvalidWord, {}, std::string(kAlertButton))->show();
    return false;
  }
  getDataWithPage(1, key, false);
  resignAllResponder();
  // The return key is the one path that stores the word; typing would otherwise fill the history
  // with the beginnings of words.
  saveSearchRecordWithWords(key);
  return true;
}

void NoticeSearchView::didChangeChannel(int64_t index, int64_t) {
  // The index comes from the strip and is checked against the present list before use.
  if (index < 0 || index >= static_cast<int64_t>(searchRecordArray_.size())) return;
  const std::string word = searchRecordArray_[static_cast<size_t>(index)];
  // The field is set before the search because the cells take the word to colour from the field,
  // not from the key passed on.
  searchBar_->setText(word);
  getDataWithPage(1, word, false);
  resignAllResponder();
}

void NoticeSearchView::cancelSearch() {
  // Without a living delegate nothing happens, not even the keyboard closes, since there is nobody
  // to remove the search view.
  auto receiver = delegate.lock();
  if (!receiver) return;
  searchBar_->resignFirstResponder();
  receiver->dismissSectionSearchWithSearchWords(nullptr);
}

// --- results ---

int64_t NoticeSearchView::numberOfRowsInSection(UITableView&, int64_t) { return static_cast<int64_t>(data_.size()); }

std::shared_ptr<UITableViewCell> NoticeSearchView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  auto cell =
      std::dynamic_pointer_cast<NoticeListCell>(table.dequeueReusableCellWithIdentifier(NoticeListCell::kReuseIdentifier));
  if (!cell) cell = NoticeListCell::create();
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  const auto& notice = data_.at(static_cast<size_t>(path.row));
  // Fills the whole cell, including one that is reused, so it must come before the coloured title
  // is set over the plain one.
  cell->setNoticeInfo(notice);
  // The word coloured where it stands exactly in the title.
  const std::string key = notice_search_detail::noticeSearchTrimmed(searchBar_->text());
  const size_t at = key.empty() ? std::string::npos : notice->title.find(key);
  if (!notice->attributedTitle.empty() && at != std::string::npos) {
    NSMutableAttributedString title(notice->title, {{NSFontAttributeName, cell->titleLab().font()},
                                                    {NSForegroundColorAttributeName, UIColor::colorWithRGB255(51, 51, 51)}});
    // find counts bytes while the attributed text counts UTF-16 units, so both start and length
    // are converted. In "会议 plan" the key "plan" starts at byte 7 but at unit 3, with a length of
    // 4.
    title.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRed(0, 0.6, 1, 1),
                       NSMakeRange(Strings::byteOffsetToUtf16Index(notice->title, at), Strings::utf16Length(key)));
    cell->titleLab().setAttributedText(NSAttributedString(title));
  }
  return cell;
}

CGFloat NoticeSearchView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return Device::isIphone6OrLater() ? 80 : 66;
}

void NoticeSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  // A tap on a row that data_ no longer holds is ignored.
  if (path.row < 0 || path.row >= static_cast<int64_t>(data_.size())) return;
  if (auto receiver = delegate.lock()) receiver->didSelectInfoWith(data_[static_cast<size_t>(path.row)]);
}

// Scrolling closes the keyboard to give the rows room; the table and the word in the field stay as
// they are.
void NoticeSearchView::TableViewWillBeginDragging(UITableView&) { searchBar_->resignFirstResponder(); }
