/*
 * Searches one group's members on a worker and shows the matches as person rows. search() numbers
 * each request; applyResults() ignores all but the newest, takes over the rows and asks the
 * delegate which of them are picked. The delegate is held weakly and owns the selection, so taps,
 * cancelling, submitting and friend actions are all passed on to it.
 */
#include "app/friends/screens/groups/GMemberSearchView.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/screens/groups/GMemberPages.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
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
#include "platform/ui/UILabel.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScrollView.h"

namespace {
constexpr const char* kGMemberSearchRow = "GMemberSearchCell";
}  // namespace

// Finishes what the constructor leaves undone: the overlay's parts and messageView_, which
// applyResults uses without a null check.
std::shared_ptr<GMemberSearchView> GMemberSearchView::create(CGRect frame, bool isSelectMode) {
  auto view = std::make_shared<GMemberSearchView>(frame, isSelectMode);
  view->buildOverlay();
  view->messageView_ = ScreenParts::addHintBox(*view);
  return view;
}

GMemberSearchView::GMemberSearchView(CGRect frame, bool isSelectMode) : RecentWordsSearchOverlay(frame, isSelectMode) {
  setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
}

std::weak_ptr<GMemberSearchView> GMemberSearchView::weakView() {
  return std::static_pointer_cast<GMemberSearchView>(sharedView());
}

void GMemberSearchView::cancelled() {
  // Cancelling carries no words, and nullopt keeps that distinct from an empty string.
  if (auto host = delegate.lock()) host->dismissSectionSearchWithSearchWords(std::nullopt);
}

void GMemberSearchView::submitted() {
  if (auto host = delegate.lock()) host->didSubmit();
}

// Each search has its generation: an older answer that arrives late is dropped.
void GMemberSearchView::search(const std::string& words) {
  // Blank words return before the generation goes up, so a search already running can still
  // deliver its answer.
  if (Strings::trimWhitespace(words).empty()) return;
  const uint64_t generation = ++searchGeneration_;
  // Group and user ids are copied before the work starts, so the worker reads no member of the
  // view.
  const std::string group = groupID;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  std::weak_ptr<GMemberSearchView> weak = weakView();
  resignAllResponder();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [words, group, uid] {
        // Three outcomes are kept apart: nullopt when the service gave no answer, an empty list
        // when nobody matched, and the rows found.
        std::optional<std::vector<std::shared_ptr<PersonInfo>>> results;
        if (auto answer = GroupAPI::getSearchMemberListInfo(group, uid, words, 1, false)) {
          // rowsOf builds new PersonInfo objects, so changing a mark on a result leaves the member
          // list's own rows untouched.
          results = GMemberPages::rowsOf(answer->members);
          // Cutting to 20 before the friends are compared keeps that nested loop short.
          if (results->size() > kMaxResults) results->resize(kMaxResults);
          if (auto friends = ContactsAPI::getFriends(0))
            for (const auto& friendInfo : *friends)
              for (const auto& person : *results)
                if (friendInfo && person->uid == friendInfo->uid) {
                  person->attentioned = 1;
                  break;
                }
        }
        return results;
      },
      [weak, generation](std::optional<std::vector<std::shared_ptr<PersonInfo>>> results) {
        if (auto view = weak.lock()) view->applyResults(generation, std::move(results));
      });
}

void GMemberSearchView::applyResults(uint64_t generation,
                                     std::optional<std::vector<std::shared_ptr<PersonInfo>>> results) {
  // If search 3 starts while search 2 is running, answer 2 no longer equals the current generation
  // and is ignored, whichever arrives first.
  if (generation != searchGeneration_) return;
  ++answersApplied_;
  // Cleared for a failed search as well, so rows found for other words do not stay on screen.
  data_.clear();
  if (results) {
    data_ = std::move(*results);
    auto host = delegate.lock();
    for (const auto& person : data_) person->hasSelected = host && host->searchHasSelected(person->uid);
  }
  resultTable_->setHidden(false);
  resultTable_->loadDataSucceed();
  resultTable_->reloadData();
  // Only a search that was answered and matched nobody shows the toast; one without an answer just
  // leaves the table empty.
  if (results && data_.empty()) {
    // The table has just been made visible, so the toast is raised above it.
    bringSubviewToFront(messageView_.get());
    messageView_->setAlpha(1);
    messageView_->showWithMessage(kNothingFoundText, 3);
  } else {
    messageView_->setAlpha(0);  // an earlier search's toast goes with its results
  }
}

void GMemberSearchView::refreshUI(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  for (const auto& result : data_)
    if (result->uid == person->uid) {
      result->attentioned = 0;
      break;
    }
  // The cells are filled from data_, so the table has to reload before the mark changes on screen.
  resultTable_->reloadData();
}

// --- Rows ---

std::shared_ptr<UITableViewCell> GMemberSearchView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<PersonTableViewCell>(table.dequeueReusableCellWithIdentifier(kGMemberSearchRow));
  if (!cell) cell = std::make_shared<PersonTableViewCell>(0, kGMemberSearchRow);
  cell->delegate = std::static_pointer_cast<PersonTableViewCellDelegate>(
      std::static_pointer_cast<GMemberSearchView>(sharedView()));
  cell->searchKey = field_->text();
  // A row outside data_ leaves the cell unfilled instead of reading past the end.
  if (path.row >= 0 && path.row < static_cast<int64_t>(data_.size()))
    cell->setDataInfo(data_[static_cast<size_t>(path.row)], isSelectMode_);
  cell->setAvatar();
  return cell;
}

void GMemberSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(data_.size())) return;
  // This copy of the pointer keeps the person alive even if the delegate's handler leads to data_
  // being replaced.
  const auto person = data_[static_cast<size_t>(path.row)];
  // Flipped before the delegate is called, so the record it receives already carries the new
  // state. Outside select mode the flag is left alone.
  if (isSelectMode_) person->hasSelected = !person->hasSelected;
  if (auto host = delegate.lock()) host->didSelectInfoWith(person, isSelectMode_);
  table.reloadData();
}

void GMemberSearchView::didAddOrCancelFriend(const PersonRowRecord& record) {
  // The record can hold another type than a person; get_if then gives null and the action is
  // dropped.
  const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record);
  if (!person || !*person) return;
  if (auto host = delegate.lock()) host->didOperation(*person);
}
