/*
 * Searches a group's members in a view laid over another screen, with a field, a panel of recent
 * words and a paged table of matches. A typed or chosen word goes through startSearch, which
 * resets the paging, gives the search a new number and asks for page 1. Each page is fetched on a
 * background queue and returns to pageArrived, which drops answers to older searches, marks
 * friends, appends the rows and asks for badges. While the view is observing, notifications edit
 * the same results and friend ids in place. Row actions are handed to the delegate, which may be
 * gone by then. The view is opened with showOver and taken away with closeOver.
 */
#include "app/group/screens/home/SearchGroupDetailMemberView.h"

#include <algorithm>

#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/group/screens/widgets/TopicSearchParts.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UINavigationController.h"

namespace group_member_search_detail {

constexpr const char* kMemberSearchRowId = "memberSearchCell";
constexpr double kMemberSearchHintSeconds = 3;
constexpr double kMemberSearchSlide = 0.25;

// The key under which recent words are stored: the user id, or the user name while the id is
// empty. Reading, saving and deleting all go through here, so they agree on the key.
std::string memberSearchWordsUser() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

}  // namespace group_member_search_detail

// Built in two steps because sharedView() needs an owning shared pointer, which doesn't exist yet
// inside the constructor. Every view has to pass through here, or it would have no subviews.
std::shared_ptr<SearchGroupDetailMemberView> SearchGroupDetailMemberView::create(CGRect frame) {
  auto view = std::make_shared<SearchGroupDetailMemberView>(Passkey{}, frame);
  view->build();
  return view;
}

SearchGroupDetailMemberView::SearchGroupDetailMemberView(Passkey, CGRect frame)
    : SearchOverlayView(frame, FieldBlanks::whitespace, WindowEntry::nothing) {
  setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
}

SearchGroupDetailMemberView::~SearchGroupDetailMemberView() { stopObserving(); }

std::weak_ptr<SearchGroupDetailMemberView> SearchGroupDetailMemberView::weakView() {
  return std::static_pointer_cast<SearchGroupDetailMemberView>(sharedView());
}

void SearchGroupDetailMemberView::build() {
  const CGFloat W = bounds().size.width, H = bounds().size.height, barHeight = ScreenParts::barHeight();
  const auto self = std::static_pointer_cast<SearchGroupDetailMemberView>(sharedView());
  // Captured by the handlers below in place of `self`: the view owns the controls that hold them,
  // and a strong pointer would keep the view alive through its own buttons.
  const auto weak = weakView();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, barHeight));
  bar_->setTitle("");
  back_ = UIButton::buttonWithType(UIButtonTypeCustom);
  back_->setFrame(CGRectMake(0, barHeight - 35, 65, 25));
  back_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  const CGFloat shift = Device::isIphone6OrLater() ? 12 : 14;
  // Opposite insets on the left and right move the image without resizing it: -12 and 12 shift it
  // 12 points to the left.
  back_->setImageEdgeInsets(UIEdgeInsetsMake(3, -shift, 4, shift));
  // The owner is told last, since it may take the view down in response. The locked pointer keeps
  // the view alive until the handler returns.
  back_->addTarget([weak](UIControl&, UIEvent*) {
    auto view = weak.lock();
    if (!view) return;
    view->stopObserving();
    view->field_->resignFirstResponder();
    if (auto owner = view->delegate.lock()) owner->didDismissSearchViewCompletion();
  }, UIControlEventTouchUpInside, this);
  bar_->addSubview(back_);
  field_ = makeSearchField(CGRectMake(50, barHeight - 37, W - 61, 30), kSearchPlaceholder);
  bar_->addSubview(field_);
  addSubview(bar_);

  wordsPanel_ = makeWordsPanel(CGRectMake(0, barHeight, W, H - barHeight), true);
  auto recent = TopicSearchParts::addRecentWords(
      wordsPanel_, W, "最近搜索", UIFont::systemFontOfSize(14),
      [weak] {
        const std::string user = group_member_search_detail::memberSearchWordsUser();
        // The words are deleted off the main thread and read again only if that worked; after a
        // failure the bar keeps showing what is still stored.
        MainQueueReply::run(
            DispatchQueue::global(DispatchQueue::Priority::High), weak,
            [user] { return GroupSqlite().deleteAllSearchRecordWithUUID(user, GroupSqlite::kMemberSearch); },
            [weak](bool deleted) {
              if (auto view = weak.lock(); view && deleted) view->readWords();
            });
      },
      std::static_pointer_cast<ChannelBarViewDelegate>(self));
  trash_ = recent.trash;
  wordsBar_ = recent.words;
  addSubview(wordsPanel_);

  // Clear over the view's grey where the rows end.
  resultTable_ = makeResultTable(CGRectMake(0, barHeight, W, H - barHeight), UIMyTableView::kPullUpOnly);
  resultTable_->setBackgroundColor(UIColor::clearColor());
  resultTable_->tableView().setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  addSubview(resultTable_);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((W - 20) / 2, (H - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  addSubview(spinner_);
  hint_ = ScreenParts::addHintBox(*this);
  // Fills wordsBar_, so it can't run before the words panel has been built.
  readWords();
}

// --- Showing ---

void SearchGroupDetailMemberView::showSearchBar() {
  // From below the bar into its place there, wherever the last dismissal left it.
  field_->setFrame(CGRectMake(50, ScreenParts::barHeight() - 37, bounds().size.width - 61, 30));
  // The rectangle is the starting place just below the bar, the same one to which dismissSearchBar
  // moves the field.
  slideFieldIn(CGRectMake(10, ScreenParts::barHeight(), bounds().size.width - 20, 30));
  observe();
}

// Moves just the field; fading and removing the view is left to closeOver. The animation holds the
// field itself, so it doesn't depend on the view.
void SearchGroupDetailMemberView::dismissSearchBar() {
  const CGRect below = CGRectMake(10, ScreenParts::barHeight(), bounds().size.width - 20, 30);
  UIView::animateWithDuration(group_member_search_detail::kMemberSearchSlide,
                              [field = field_, below] { field->setFrame(below); });
}

void SearchGroupDetailMemberView::showOver(UIViewController& screen) {
  UIView& root = *screen.view();
  setFrame(root.bounds());
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root.addSubview(sharedView());
  // A swipe back would pop the screen beneath while the search covers it, so the gesture is off
  // until closeOver turns it on again. A host outside a navigation controller is skipped.
  if (UINavigationController* nav = screen.navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(false);
  showSearchBar();
  // The fade is visible when the alpha starts at 0, which is where closeOver leaves it.
  UIView::animateWithDuration(group_member_search_detail::kMemberSearchSlide, [view = weakView()] {
    if (auto shown = view.lock()) shown->setAlpha(1);
  });
}

// The counterpart of showOver. The gesture returns and the view is removed only in the completion,
// so the fade is seen to its end and no swipe can pop the host meanwhile.
void SearchGroupDetailMemberView::closeOver(const std::shared_ptr<UIViewController>& screen) {
  dismissSearchBar();
  UIView::animateWithDuration(
      group_member_search_detail::kMemberSearchSlide,
      [view = weakView()] {
        if (auto shown = view.lock()) shown->setAlpha(0);
      },
      [view = weakView(), owner = std::weak_ptr<UIViewController>(screen)](bool) {
        auto host = owner.lock();
        if (!host) return;
        if (UINavigationController* nav = host->navigationController(); nav && nav->interactivePopGestureRecognizer())
          nav->interactivePopGestureRecognizer()->setEnabled(true);
        // The superview may hold the last reference; the locked pointer keeps the view alive while
        // it is being removed.
        if (auto shown = view.lock()) shown->removeFromSuperview();
      });
}

// words_ and the bar's items are set together and in the same order, because didChangeChannel uses
// the bar's index to look up the word. The notice for an empty list follows setItems.
void SearchGroupDetailMemberView::readWords() {
  words_ = GroupSqlite().getSearchRecordWithUUID(group_member_search_detail::memberSearchWordsUser(),
                                                 GroupSqlite::kMemberSearch);
  wordsBar_->setItems(std::vector<ChannelBarItem>(words_.begin(), words_.end()));
  if (words_.empty()) wordsBar_->setLoadFailedWithTitle(kNoRecordsText);
}

void SearchGroupDetailMemberView::showHint(const std::string& text) {
  hint_->setAlpha(1);
  bringSubviewToFront(hint_.get());
  hint_->showWithMessage(text, group_member_search_detail::kMemberSearchHintSeconds);
}

// --- Searching ---

void SearchGroupDetailMemberView::textFieldDidBeginEditing(UITextField&) { fadeToWords(); }

bool SearchGroupDetailMemberView::textFieldShouldReturn(UITextField&) {
  startSearch(fieldWords());
  return true;
}

void SearchGroupDetailMemberView::didChangeChannel(int64_t index, int64_t) {
  // The index comes from the bar, so it is checked against the words held now before it is used.
  if (index < 0 || index >= static_cast<int64_t>(words_.size())) return;
  const std::string word = words_[static_cast<size_t>(index)];
  field_->setText(word);
  startSearch(word);
}

// The single start for typed and chosen words. The old rows are not cleared here: they stay until
// the first page arrives and pageArrived replaces them.
void SearchGroupDetailMemberView::startSearch(const std::string& word) {
  field_->resignFirstResponder();
  fadeToResults();
  word_ = word;
  pageNum_ = 0;
  totalPage_ = 0;
  totalResult_ = 0;
  loadedAll_ = false;
  // Both this and lowering loading_ must come before loadNextPage. If a page of the last search is
  // still on its way, loadNextPage would otherwise return at its guard and the new word would
  // never be asked for; the raised number makes that old page recognizable when it lands.
  ++search_;
  loading_ = false;
  loadNextPage();
  // An empty word is searched for but not stored, so the recent words are simply read again.
  if (word.empty()) {
    readWords();
    return;
  }
  const std::string user = group_member_search_detail::memberSearchWordsUser();
  // Saving runs beside the page request and doesn't hold it up. The words are read again whether
  // or not the save succeeded.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakView(),
      [user, word] { return GroupSqlite().saveSearchRecordWithUUID(user, word, GroupSqlite::kMemberSearch); },
      [weak = weakView()](bool) {
        if (auto view = weak.lock()) view->readWords();
      });
}

void SearchGroupDetailMemberView::loadNextPage() {
  if (loading_) return;
  loading_ = true;
  spinner_->startAnimating();
  // pageNum_ counts pages that have arrived and is raised in pageArrived, not here. With two pages
  // in, this asks for page 3; if that fails, the next pull asks for page 3 again.
  const int64_t page = pageNum_ + 1;
  const uint64_t search = search_;
  // Friends are fetched along with a page as long as none are known, so a user without friends has
  // them asked for with each page.
  const bool askFriends = friendsData.empty();
  // Copied on the main thread: the worker captures just these locals and never reads the view's
  // fields, which may change while it runs.
  const std::string group = groupID, bbs = bbsid, uid = BaseUserConfigInfo::getUserUID(), word = word_;
  const bool filter = editManagerMode;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakView(),
      [=] {
        return GroupAPI::memberPageWithFriends(uid, askFriends, [&] {
          // Without a group id the members are looked up by the bbs id instead.
          return group.empty() ? GroupAPI::getSearchMemberListInfoWithBBSID(bbs, uid, word, page, filter)
                               : GroupAPI::getSearchMemberListInfo(group, uid, word, page, filter);
        });
      },
      [weak = weakView(), page, search](GroupAPI::MemberPage answer) {
        if (auto view = weak.lock()) view->pageArrived(answer.reply, std::move(answer.friends), page, search);
      });
}

void SearchGroupDetailMemberView::pageArrived(const std::optional<GroupAPIResult>& reply,
                                              std::optional<std::vector<std::string>> friends, int64_t page,
                                              uint64_t search) {
  // Returns before loading_ and the spinner are touched, since they now belong to the newer
  // search: with search_ at 5, a page sent under 4 changes nothing.
  if (search != search_) return;  // an earlier search's page
  loading_ = false;
  spinner_->stopAnimating();
  // Replaced only if a list came; otherwise the known friends stay. This has to precede the loop
  // below, which marks members by it.
  if (friends) friendsData = std::move(*friends);
  // The old rows go even when the first page failed or was empty, so matches of the previous word
  // never stand under the new one.
  if (page == 1) {
    results_.clear();
    totalPage_ = 0;
    totalResult_ = 0;
  }
  // A failed page and an empty one are treated alike. A first page empties the table, while a
  // later one leaves the rows and pageNum_ as they are. The hint depends on the first page's
  // total: with 60 known matches a failed page 3 shows none.
  if (!reply || reply->members.empty()) {
    resultTable_->loadDataFaild();
    if (page == 1) showResults(true);
    if (totalResult_ < 1) showHint(kNoMatchText);
    return;
  }
  if (page == 1) {
    totalPage_ = reply->number("totalPage");
    totalResult_ = reply->number("totalResult");
  }
  const std::string me = BaseUserConfigInfo::getUserUID();
  for (const auto& member : reply->members) {
    const bool isFriend = std::find(friendsData.begin(), friendsData.end(), member->createrId) != friendsData.end();
    // The user's own row is marked like a friend's. Other members keep the value the reply gave
    // them.
    if (isFriend || member->createrId == me) member->attentioned = 1;
    results_.push_back(member);
  }
  ++pageNum_;
  // Either sign ends the paging: the reply says it has everything, or the page count is reached,
  // as when the third of three pages arrives.
  if (reply->hasAll() || pageNum_ == totalPage_) loadedAll_ = true;
  // A new word's first page shows anew; a further page adds its rows in place.
  showResults(page == 1);
  resultTable_->loadDataSucceed({});
  if (loadedAll_) {
    resultTable_->cancelPullUpRefresh();
  } else {
    resultTable_->enablePullUpRefresh();
  }
  loadBadges();
  if (totalResult_ < 1) showHint(kNoMatchText);
}

// Asks for all results held, not just the page that came last. The answer is matched by member id,
// because rows may have been added or removed while the request ran; a member without an entry has
// the badge cleared.
void SearchGroupDetailMemberView::loadBadges() {
  std::vector<PetalPublic> users;
  for (const auto& member : results_) users.push_back(PetalPublic{member->realName, member->createrId, member->puid});
  TongInfoHelper::getPetalInfoByUidArray(users, [weak = weakView()](const TongInfoHelper::TongMap& counts) {
    auto view = weak.lock();
    if (!view) return;
    for (const auto& member : view->results_) {
      const auto found = counts.find(member->createrId);
      member->tongInfo = found == counts.end() ? nullptr : found->second;
    }
    view->showResults(false);
  });
}

// A full reload for a fresh list, otherwise a comparison of the ids shown last with the present
// ones, so that just the differences are applied. With 25 ids shown and 50 held, the 25 further
// rows are added.
void SearchGroupDetailMemberView::showResults(bool anew) {
  std::vector<std::string> ids;
  for (const auto& member : results_) ids.push_back(member->createrId);
  if (anew) resultTable_->reloadData();
  else TableRowChanges::applyKeys(resultTable_->tableView(), {shownIds_}, {ids});
  // Stored after the comparison, which still needs the ids from the previous call.
  shownIds_ = std::move(ids);
}

void SearchGroupDetailMemberView::DidPullUpTriggerRefreshInTableView(UITableView&) {
  // With no rows there is no search to continue, so the pull is ended without a request.
  if (results_.empty()) {
    resultTable_->loadDataFaild();
    return;
  }
  loadNextPage();
}

// --- Rows ---

std::shared_ptr<UITableViewCell> SearchGroupDetailMemberView::cellForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& path) {
  namespace detail = group_member_search_detail;
  auto cell = std::dynamic_pointer_cast<GroupDetailInfoMemberCell>(
      table.dequeueReusableCellWithIdentifier(detail::kMemberSearchRowId));
  if (!cell) {
    cell = std::make_shared<GroupDetailInfoMemberCell>(UITableViewCellStyleDefault, detail::kMemberSearchRowId);
    cell->setBackgroundColor(UIColor::whiteColor());
    // sharedView() gives the base view, which is unrelated to the cell's delegate interface; the
    // pointer has to pass through this class to reach it.
    cell->delegate = std::static_pointer_cast<GroupDetailInfoMemberCellDelegate>(
        std::static_pointer_cast<SearchGroupDetailMemberView>(sharedView()));
  }
  const auto index = static_cast<size_t>(path.row);
  // A reused cell still carries the values of its former row, so the path and the delete rights
  // are set on every pass, unlike the colour and delegate above.
  cell->indexPath = path;
  cell->canDeleteMember = canDeleteMember;
  cell->canDeleteAdmin = canDeleteAdmin;
  // A row past the end gets null content instead of a read outside the results.
  cell->setContent(index < results_.size() ? results_[index] : nullptr);
  return cell;
}

CGFloat SearchGroupDetailMemberView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return Device::isIphone6plus() ? 70 : 60;
}

void SearchGroupDetailMemberView::didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) {
  const auto index = static_cast<size_t>(indexPath.row);
  // The path was stored in the cell earlier and rows may have gone since: with 4 results left, a
  // path with row 4 is ignored.
  if (index >= results_.size()) return;
  if (auto owner = delegate.lock()) owner->didSearchAddFriendWithMember(results_[index]);
}

int64_t SearchGroupDetailMemberView::OPLevelForUser() {
  auto owner = delegate.lock();
  return owner ? owner->OPLevelForUser() : 0;
}

// Asking has an effect: closeOpenRows runs on the table, and the answer is no when it returns
// true.
bool SearchGroupDetailMemberView::canShowEditStatus() {
  return !GroupDetailInfoMemberCell::closeOpenRows(*resultTable_);
}

void SearchGroupDetailMemberView::didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  if (auto owner = delegate.lock()) owner->didSearchSubmitDeleteMember(member);
}

void SearchGroupDetailMemberView::didTriggerSetAdminEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  if (auto owner = delegate.lock()) owner->didSearchSetAdminMember(member);
}

void SearchGroupDetailMemberView::didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  // A tap for which closeOpenRows returned true ends here and doesn't select the member.
  if (!canShowEditStatus()) return;
  if (auto owner = delegate.lock()) owner->didSearchGroupMemberSelected(member);
}

void SearchGroupDetailMemberView::didClickStarFlower(const std::shared_ptr<MemberInfo>& member) {
  if (auto owner = delegate.lock()) owner->didSearchClickStarFlower(member);
}

// --- The owner's changes and the keyboard ---

std::optional<size_t> SearchGroupDetailMemberView::rowOf(const std::string& uid) const {
  // Compares ids, not pointers, because a notification may carry a different object for the same
  // person. The first match is taken.
  for (size_t i = 0; i < results_.size(); ++i)
    if (results_[i]->createrId == uid) return i;
  return std::nullopt;
}

// Registers the three notifications that change members elsewhere. The sender's object is cast to
// MemberInfo without a check, so these names must be posted with a member or null; null is
// ignored.
void SearchGroupDetailMemberView::observe() {
  // Showing the view again while it still observes must not register twice, or each change would
  // be handled twice.
  if (!observers_.empty()) return;
  auto& center = NSNotificationCenter::defaultCenter();
  const auto weak = weakView();
  // The member changed is the notification's object (read during the post).
  const auto memberOf = [](const NSNotification& note) { return static_cast<const MemberInfo*>(note.object); };
  observers_.push_back(center.addObserverForName(
      "SetGroupManagerTypeSuccessFinished", nullptr, [weak, memberOf](const NSNotification& note) {
        auto view = weak.lock();
        const auto changed = memberOf(note);
        if (!view || !changed) return;
        if (const auto row = view->rowOf(changed->createrId)) {
          // The sender puts the new type in newManageType; it is copied into the field the results
          // use, and just that row is redrawn.
          view->results_[*row]->memberManageType = changed->newManageType;
          view->resultTable_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(*row), 0)},
                                                           UITableViewRowAnimationNone);
        }
      }));
  // The member is the object, the new state is userInfo's "state" (1 now a friend).
  observers_.push_back(center.addObserverForName(
      "FriendStateChangedInGroupInfo", nullptr, [weak, memberOf](const NSNotification& note) {
        auto view = weak.lock();
        const auto* changed = memberOf(note);
        if (!view || !changed) return;
        const std::string uid = changed->createrId;
        const bool isFriend = DictionaryValues::integer(note.userInfo, "state") == 1;
        auto& friends = view->friendsData;
        // Removing the id before adding it keeps it in the list once at most, even if the same
        // state is posted twice. This happens for people outside the results too, since later
        // pages are marked from friendsData; if the list becomes empty, the next page asks for
        // friends again.
        friends.erase(std::remove(friends.begin(), friends.end(), uid), friends.end());
        if (isFriend) friends.push_back(uid);
        if (const auto row = view->rowOf(uid)) {
          view->results_[*row]->attentioned = isFriend ? 1 : 0;
          view->resultTable_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(*row), 0)},
                                                           UITableViewRowAnimationNone);
        }
      }));
  observers_.push_back(center.addObserverForName(
      "DeleteGroupMemberSuccessFinished", nullptr, [weak, memberOf](const NSNotification& note) {
        auto view = weak.lock();
        const auto removed = memberOf(note);
        if (!view || !removed) return;
        if (const auto row = view->rowOf(removed->createrId)) {
          // The member has to leave the results before the table deletes its row, because the
          // table checks its new row count against the data.
          view->results_.erase(view->results_.begin() + static_cast<std::ptrdiff_t>(*row));
          view->resultTable_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(*row), 0)},
                                               UITableViewRowAnimationFade);
        }
      }));
}

// Clearing the tokens is what lets observe() register again, as its guard tests for an empty list.
// A second call, such as the destructor's after the back button, finds nothing to remove.
void SearchGroupDetailMemberView::stopObserving() {
  auto& center = NSNotificationCenter::defaultCenter();
  for (const auto& token : observers_) center.removeObserver(token);
  observers_.clear();
}

void SearchGroupDetailMemberView::keyboardWillChange(const NSNotification& note, double height) {
  // The duration is read from the notification so that the panel moves in step with the keyboard.
  fitWordsPanel(CGRectGetMaxY(wordsBar_->frame()), height, keyboardDuration(note));
}
