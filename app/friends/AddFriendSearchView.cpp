#include "app/friends/AddFriendSearchView.h"

#include <algorithm>

#include "app/contacts/ContactsAPI.h"
#include "app/contacts/ContactsSqlite.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/group/topic/TopicSearchParts.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

namespace add_friend_search_detail {
constexpr const char* kUserSearchRow = "FriendsTableViewCell";
}  // namespace add_friend_search_detail

std::shared_ptr<AddFriendSearchView> AddFriendSearchView::create(CGRect frame) {
  auto view = std::make_shared<AddFriendSearchView>(Passkey{}, frame);
  view->build();
  return view;
}

AddFriendSearchView::AddFriendSearchView(Passkey, CGRect frame) : SearchOverlayView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
}

std::weak_ptr<AddFriendSearchView> AddFriendSearchView::weakView() {
  return std::static_pointer_cast<AddFriendSearchView>(sharedView());
}

void AddFriendSearchView::build() {
  using namespace add_friend_search_detail;
  const CGFloat W = bounds().size.width, H = bounds().size.height;
  const CGFloat barHeight = ScreenParts::barHeight();
  const auto weak = weakView();
  auto self = std::static_pointer_cast<AddFriendSearchView>(sharedView());

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, barHeight));
  bar_->setTitle("");
  back_ = UIButton::buttonWithType(UIButtonTypeCustom);
  back_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->cancelSearch();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(back_);
  field_ = makeSearchField(CGRectZero, kPlaceholder);
  field_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  bar_->addSubview(field_);
  setBackInLeft(true);
  addSubview(bar_);

  auto recent = TopicSearchParts::makeRecentWordsPanel(
      CGRectMake(0, barHeight, W, H - barHeight), kRecentTitle, UIFont::systemFontOfSize(14),
      [weak] {
        if (auto view = weak.lock(); view && !view->fieldWords().empty()) view->resignAllResponder();
      },
      [weak] {
        if (auto view = weak.lock()) view->clearWords();
      },
      std::static_pointer_cast<ChannelBarViewDelegate>(self));
  wordsPanel_ = recent.panel;
  channelBarView_ = recent.words;
  addSubview(wordsPanel_);

  resultTable_ = makeResultTable(CGRectMake(0, barHeight, W, H - barHeight), UIMyTableView::kPullUpOnly);
  resultTable_->setBackgroundColor(std::nullopt);
  resultTable_->setShowRefreshTimeLable(true);
  resultTable_->tableView().setBackgroundColor(UIColor::whiteColor());
  addSubview(resultTable_);

  messageView_ = ScreenParts::addHintBox(*this);
}

void AddFriendSearchView::setBackInLeft(bool on) {
  backInLeft_ = on;
  TopicSearchParts::placeBarButton(*back_, *field_, on, bounds().size.width, ScreenParts::barHeight(), kCancelTitle,
                                   UIFont::systemFontOfSize(14));
}

void AddFriendSearchView::reset() {
  currPage_ = 1;
  totalPage_ = 1;
  data_.clear();
  resultTable_->reloadData();
}

void AddFriendSearchView::showSearchBar() {
  reset();
  slideFieldIn(CGRectMake(10, ScreenParts::barHeight(), bounds().size.width - 20, 30));
  showHistory();
}

void AddFriendSearchView::dismissSearchBar() {
  const CGRect below = CGRectMake(10, ScreenParts::barHeight(), bounds().size.width - 20, 30);
  const CGRect inBar = field_->frame();
  field_->resignFirstResponder();
  UIView::animateWithDuration(kSlideDuration, [field = field_, below] { field->setFrame(below); },
                              [field = field_, inBar](bool) { field->setFrame(inBar); });
}

void AddFriendSearchView::cancelSearch() {
  auto host = delegate.lock();
  if (!host) return;
  field_->resignFirstResponder();
  host->dismissSectionSearchWithSearchWords(std::nullopt);
}

// The history area is shortened while the keyboard shows, by as much as the word
// bar's bottom would reach under it.
void AddFriendSearchView::keyboardWillChange(const NSNotification&, double height) {
  fitWordsPanel(CGRectGetMaxY(channelBarView_->frame()), height, UIKeyboard::kAnimationDuration);
}

// --- recent words ---

void AddFriendSearchView::readWords() {
  searchRecordArray_ = ContactsSqlite().getSearchRecordWithChannelType(searchType, ContactsSqlite::searchRecordUser());
  channelBarView_->setItems(std::vector<ChannelBarItem>(searchRecordArray_.begin(), searchRecordArray_.end()));
  if (searchRecordArray_.empty()) channelBarView_->setLoadFailedWithTitle(kNoRecordsText);
}

void AddFriendSearchView::clearWords() {
  ContactsSqlite().deleteSearchRecordWithChannelType(searchType, ContactsSqlite::searchRecordUser());
  readWords();
}

// --- searching ---

std::string AddFriendSearchView::fieldWords() const { return Strings::trimWhitespace(field_->text()); }

bool AddFriendSearchView::textFieldShouldReturn(UITextField&) {
  const std::string words = fieldWords();
  if (refusedBlankWords(words)) return false;
  startSearch(words);
  ContactsSqlite().saveSearchRecord(words, ContactsSqlite::searchRecordUser(), searchType);
  readWords();
  return true;
}

// A tapped word searches without being saved again.
void AddFriendSearchView::didChangeChannel(int64_t index, int64_t) {
  if (index < 0 || index >= static_cast<int64_t>(searchRecordArray_.size())) return;
  const std::string words = searchRecordArray_[static_cast<size_t>(index)];
  field_->setText(words);
  startSearch(words);
}

void AddFriendSearchView::startSearch(const std::string& words) {
  reset();
  getDataWithPage(words);
  resignAllResponder();
}

void AddFriendSearchView::getDataWithPage(const std::string& words) {
  if (isUpdating_) return;
  isUpdating_ = true;
  const int64_t page = currPage_;
  std::weak_ptr<AddFriendSearchView> weak = weakView();
  DispatchQueue::global(DispatchQueue::Priority::High).async([weak, words, page] {
    auto answer = ContactsAPI::searchUserV2(words, page, kPageSize);
    std::optional<std::vector<std::shared_ptr<PersonInfo>>> members;
    int64_t totalPage = 0;
    if (answer) {
      members = std::move(answer->members);
      totalPage = answer->totalPage;
    }
    DispatchQueue::main().async([weak, words, members = std::move(members), totalPage]() mutable {
      if (auto view = weak.lock()) view->pageArrived(words, std::move(members), totalPage);
    });
  });
}

// A page that did not come leaves the page number, so the next pull asks it again.
void AddFriendSearchView::pageArrived(const std::string& words, std::optional<std::vector<std::shared_ptr<PersonInfo>>> members,
                                      int64_t totalPage) {
  isUpdating_ = false;
  ++answersApplied_;
  if (members) {
    Persons local;
    if (searchType == 5)
      for (const auto& friendInfo : friendListArray)
        if (friendInfo && friendInfo->matchesWord(words)) local.push_back(friendInfo);
    if (currPage_ == 1) data_ = local;
    ++currPage_;
    for (auto& member : *members) {
      if (!member) continue;
      const bool listed = std::any_of(local.begin(), local.end(), [&member](const auto& mine) { return mine->uid == member->uid; });
      if (!listed) data_.push_back(std::move(member));
    }
    totalPage_ = totalPage;
  }
  showHistory();
  resignAllResponder();
  for (const auto& friendInfo : friendListArray) {
    const auto match = std::find_if(data_.begin(), data_.end(), [&friendInfo](const auto& person) { return person->uid == friendInfo->uid; });
    if (match != data_.end()) (*match)->attentioned = 1;
  }
  resultTable_->loadDataSucceed();
  if (data_.empty()) {
    bringSubviewToFront(messageView_.get());
    messageView_->setAlpha(1);
    messageView_->showWithMessage(kNothingFoundText, 3);
  }
  if (totalPage_ < currPage_) resultTable_->hasLoadAll();
}

void AddFriendSearchView::resignAllResponder() {
  field_->resignFirstResponder();
  fadeToResults();
}

bool AddFriendSearchView::textFieldShouldBeginEditing(UITextField&) {
  showHistory();
  return true;
}

void AddFriendSearchView::showHistory() { fadeToWords(); }

void AddFriendSearchView::DidPullUpTriggerRefreshInTableView(UITableView&) {
  const std::string words = fieldWords();
  if (words.empty()) {
    resultTable_->loadDataFaild();
    return;
  }
  getDataWithPage(words);
}

// --- rows ---

std::shared_ptr<UITableViewCell> AddFriendSearchView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  using namespace add_friend_search_detail;
  auto cell = std::dynamic_pointer_cast<FriendsTableViewCell>(table.dequeueReusableCellWithIdentifier(kUserSearchRow));
  if (!cell) cell = std::make_shared<FriendsTableViewCell>(0, kUserSearchRow);
  cell->delegate = std::dynamic_pointer_cast<FriendsTableViewCellDelegate>(
      std::static_pointer_cast<AddFriendSearchView>(sharedView()));
  cell->searchKey = field_->text();
  cell->viewAttentionBtn = false;
  if (indexPath.row >= 0 && indexPath.row < static_cast<int64_t>(data_.size()))
    cell->setDataInfo(data_[static_cast<size_t>(indexPath.row)], false);
  cell->setAvatar();
  return cell;
}

void AddFriendSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, false);
  if (indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(data_.size())) return;
  selectedIndex_ = indexPath.row;
  if (auto host = delegate.lock()) host->didSelectInfoWith(data_[static_cast<size_t>(indexPath.row)]);
}
