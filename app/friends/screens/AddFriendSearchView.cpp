#include "app/friends/screens/AddFriendSearchView.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/group/screens/widgets/TopicSearchParts.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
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
  view->buildOverlay(UIMyTableView::kPullUpOnly);
  view->field_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  view->resultTable_->setShowRefreshTimeLable(true);
  view->messageView_ = ScreenParts::addHintBox(*view);
  return view;
}

AddFriendSearchView::AddFriendSearchView(Passkey, CGRect frame) : RecentWordsSearchOverlay(frame, false) {
  searchType = 4;
  setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
}

std::weak_ptr<AddFriendSearchView> AddFriendSearchView::weakView() {
  return std::static_pointer_cast<AddFriendSearchView>(sharedView());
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
  RecentWordsSearchOverlay::showSearchBar();
}

void AddFriendSearchView::cancelled() {
  if (auto host = delegate.lock()) host->dismissSectionSearchWithSearchWords(std::nullopt);
}

void AddFriendSearchView::runSearch(const std::string& words) {
  reset();
  getDataWithPage(words);
  resignAllResponder();
}

void AddFriendSearchView::getDataWithPage(const std::string& words) {
  if (isUpdating_) return;
  isUpdating_ = true;
  const int64_t page = currPage_;
  std::weak_ptr<AddFriendSearchView> weak = weakView();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [words, page] {
        auto answer = ContactsAPI::searchUserV2(words, page, kPageSize);
        std::optional<std::vector<std::shared_ptr<PersonInfo>>> members;
        int64_t totalPage = 0;
        if (answer) {
          members = std::move(answer->members);
          totalPage = answer->totalPage;
        }
        return std::make_pair(std::move(members), totalPage);
      },
      [weak, words](auto page) {
        if (auto view = weak.lock()) view->pageArrived(words, std::move(page.first), page.second);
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
