/*
 * Searches persons by word, among the local list and, in some modes, on the network, and lets the
 * user open, pick or follow what is found. A word from the field or the recent words goes through
 * startSearch, which clears the rows, starts a numbered background search and swaps the word panel
 * for the table. Only the answer with the newest number is applied. In pick mode the selection is
 * a working copy that goes back to the opener when the screen is left or confirmed.
 */
#include "app/friends/screens/FriendsSearchViewController.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/AlertAnswer.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/group/screens/widgets/TopicSearchParts.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/friends/screens/SearchTitleBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/subscriptions/data/records/UserScreenRequests.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"

namespace friends_search_detail {

constexpr const char* kFriendsSearchBackImage = "goback_button_background.png";
constexpr const char* kFriendsSearchRow = "FriendsSearchRow";
constexpr CGFloat kFriendsSearchConfirmWidth = 70;

// The field gives up room for the confirm button. At a width of 320 it runs from 45 to 265 without
// the button, and from 45 to 195 with it, where the button starts at 320 - 52 - 70 = 198.
CGRect friendsSearchFieldFrame(CGFloat width, bool confirmShown) {
  const CGFloat barHeight = ScreenParts::barHeight();
  const CGFloat right = 55 + (confirmShown ? kFriendsSearchConfirmWidth : 0);
  return CGRectMake(45, barHeight - 37, width - 45 - right, 30);
}

}  // namespace friends_search_detail

FriendsSearchViewController::FriendsSearchViewController() = default;

FriendsSearchViewController::~FriendsSearchViewController() {
  // The notification centre keeps a block observer until it is removed by its token, so each one
  // is taken out here.
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
}

std::shared_ptr<FriendsSearchViewController> FriendsSearchViewController::self() {
  return std::static_pointer_cast<FriendsSearchViewController>(sharedController());
}

bool FriendsSearchViewController::searchesNetwork(int64_t mode) {
  // Modes 3, 4, 5, 6 and 9 look through the local list alone; any other mode, such as 0 or 7, asks
  // the service too.
  return mode != 3 && mode != 4 && mode != 5 && mode != 6 && mode != 9;
}

void FriendsSearchViewController::viewDidLoad() {
  using namespace friends_search_detail;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  const CGFloat width = bounds.size.width;
  // The handlers below are stored in views this screen owns. Capturing a strong pointer in them
  // would form a cycle and the screen would never be freed.
  std::weak_ptr<FriendsSearchViewController> weak = self();
  SearchTitleBar top = SearchTitleBar::add(
      root, kFriendsSearchBackImage, friendsSearchFieldFrame(width, false), kPlaceholder, 4, weak,
      &FriendsSearchViewController::BtnCancelPressed, &FriendsSearchViewController::searchReturned,
      &FriendsSearchViewController::fieldBeganEditing);
  titleBar_ = top.bar;
  field_ = top.field;
  fieldAnswer_ = top.answer;
  const CGFloat barHeight = ScreenParts::barHeight();

  cancelButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  cancelButton_->setFrame(CGRectMake(width - 52, barHeight - 36, 45, 28));
  cancelButton_->setTitle(std::string(kCancelTitle), UIControlStateNormal);
  cancelButton_->setTitleColor(UIColor::colorWithRGB255(102, 102, 102), UIControlStateNormal);
  cancelButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  cancelButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->BtnCancelPressed();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(cancelButton_);
  confirmButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  confirmButton_->setFrame(CGRectMake(width - 52 - kFriendsSearchConfirmWidth, barHeight - 36, kFriendsSearchConfirmWidth, 28));
  confirmButton_->setTitleColor(UIColor::colorWithRed(0, 0.6, 1), UIControlStateNormal);
  confirmButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  confirmButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->submitInvitePersons();
  }, UIControlEventTouchUpInside, this);
  // Appears only with results in pick mode; showConfirm then narrows the field to make room.
  confirmButton_->setHidden(true);
  titleBar_->addSubview(confirmButton_);

  auto recent = TopicSearchParts::makeRecentWordsPanel(
      CGRectMake(0, barHeight, width, bounds.size.height - barHeight), kRecentTitle, getDefaultFontWithSize(14), [] {},
      [weak] {
        if (auto screen = weak.lock()) screen->deleteSearchRecordAll();
      },
      std::dynamic_pointer_cast<ChannelBarViewDelegate>(self()));
  panel_ = recent.panel;
  wordsBar_ = recent.words;
  root.addSubview(panel_);

  table_ = SearchTitleBar::addResultsTable(root, barHeight, std::dynamic_pointer_cast<UIMyTableViewDataSource>(self()),
                                           std::dynamic_pointer_cast<UIMyTableViewDelegate>(self()));
  table_->tableView().setSeparatorInset(UIEdgeInsetsZero);

  hints_ = std::make_unique<PersonListViews>(root, barHeight);
  hints_->createMessageView();
  hints_->createIndicator();

  if (isSelectMode) {
    // Starts from the opener's picks, so that confirming or cancelling without a change hands the
    // same persons back. The confirm button must exist by now, since the count is its title.
    tempSelPersonArray_ = selectedListArray;
    setSelectedCount(tempSelPersonArray_.size());
  }
  auto& center = NSNotificationCenter::defaultCenter();
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr, [weak](const NSNotification& note) {
    if (auto screen = weak.lock())
      screen->layoutPanel(UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height);
  }));
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr, [weak](const NSNotification&) {
    if (auto screen = weak.lock()) screen->layoutPanel(0);
  }));
  // Fills the word bar before the keyboard comes up.
  readWords();
  // Comes last: beginning to edit runs fieldBeganEditing, which uses the table, the panel and the
  // confirm button.
  field_->becomeFirstResponder();
}

// The word bar's lower edge stays above the keyboard.
void FriendsSearchViewController::layoutPanel(CGFloat keyboardHeight) {
  // Example: the view is 568 high and the title bar 64, so the panel's full height is 504. If the
  // word bar ends at 400 in the panel, that is 464 in the view; a keyboard of 216 starts at 352,
  // the overlap is 112 and the panel becomes 392 high.
  const CGFloat top = ScreenParts::barHeight();
  const CGFloat full = view()->bounds().size.height - top;
  CGFloat height = full;
  if (keyboardHeight > 0) {
    const CGRect bar = wordsBar_->frame();
    const CGFloat overlap = top + bar.origin.y + bar.size.height - (view()->bounds().size.height - keyboardHeight);
    // Without an overlap the panel keeps its full height, and a large one can't make the height
    // negative.
    if (overlap > 0) height = std::max<CGFloat>(0, full - overlap);
  }
  UIView::animateWithDuration(UIKeyboard::kAnimationDuration, [panel = panel_, height] {
    CGRect frame = panel->frame();
    frame.size.height = height;
    panel->setFrame(frame);
  });
}

// --- leaving ---

void FriendsSearchViewController::BtnCancelPressed() {
  view()->endEditing(true);
  // Cancelling doesn't drop the picks: the opener receives them as on confirm, and only then does
  // the screen leave.
  if (isSelectMode)
    if (auto opener = delegate.lock()) opener->didSearchContactsAddAllSelected(tempSelPersonArray_);
  leave();
  // Told after leaving has begun, in pick mode or not.
  if (auto opener = delegate.lock()) opener->didDismissViewControllerCompletion();
}

void FriendsSearchViewController::leave() {
  UINavigationController* stack = navigationController();
  if (!stack) return;
  // Alone on its stack, the screen was presented with a navigation controller of its own, so there
  // is nothing to pop to and the whole stack is dismissed.
  if (stack->viewControllers().size() <= 1) stack->dismissViewControllerAnimated(true, nullptr);
  else stack->popViewControllerAnimated(true);
}

// --- recent words ---

void FriendsSearchViewController::readWords() {
  words_ = ContactsSqlite().getSearchRecordWithChannelType(kWordsChannel, ContactsSqlite::searchRecordUser());
  // The bar gets the words in the order of `words_`, because didChangeChannel uses the tapped
  // index to look the word up there.
  wordsBar_->setItems(std::vector<ChannelBarItem>(words_.begin(), words_.end()));
  if (words_.empty()) wordsBar_->setLoadFailedWithTitle(kNoWordsText);
}

void FriendsSearchViewController::deleteSearchRecordAll() {
  ContactsSqlite().deleteSearchRecordWithChannelType(kWordsChannel, ContactsSqlite::searchRecordUser());
  // Read again from the database, so the bar shows its empty text once the words are gone.
  readWords();
}

void FriendsSearchViewController::didChangeChannel(int64_t index, int64_t) {
  // The bar reports a position only; one outside the current words is ignored.
  if (index < 0 || index >= static_cast<int64_t>(words_.size())) return;
  // A copy is needed: startSearch saves the word and reads the list again, which replaces `words_`
  // and would leave a reference dangling.
  const std::string word = words_[static_cast<size_t>(index)];
  field_->setText(word);
  startSearch(word, true);
}

// --- searching ---

void FriendsSearchViewController::searchReturned() { startSearch(Strings::trimWhitespace(field_->text()), true); }

// An empty word is searched too, but never saved.
void FriendsSearchViewController::startSearch(const std::string& word, bool save) {
  // Cleared before the search starts, so the old word's rows don't stand under the new one and
  // goSearchPerson, seeing no results, starts the indicator.
  results_.clear();
  showResultsAnew();
  goSearchPerson(word);
  if (save && !word.empty()) {
    ContactsSqlite().saveSearchRecord(word, ContactsSqlite::searchRecordUser(), kWordsChannel);
    // Brings the saved word into the panel for the next time the field is edited.
    readWords();
  }
  view()->endEditing(true);
  showResults(true);
  if (isSelectMode) {
    // Takes back the picks fieldBeganEditing put aside, so a selection made under one word is kept
    // under the next.
    tempSelPersonArray_ = selectedListArray;
    setSelectedCount(tempSelPersonArray_.size());
  }
}

void FriendsSearchViewController::fieldBeganEditing() {
  showResults(false);
  // Puts the current picks aside; startSearch restores them from here when the next word is
  // searched.
  if (isSelectMode) selectedListArray = tempSelPersonArray_;
  // While a word is being typed there is no result to confirm, and the field gets its full width
  // back.
  showConfirm(false);
}

void FriendsSearchViewController::showResults(bool on) {
  // Exactly one of the two is visible, as they take up the same area below the title bar.
  table_->setHidden(!on);
  panel_->setHidden(on);
}

// Each search on its own thread, with the generation it answers for: a later word's
// search makes an earlier answer stale.
void FriendsSearchViewController::goSearchPerson(const std::string& word) {
  // For example, "a" gets 1 and "ab" gets 2; if the answer to 1 arrives late, it no longer equals
  // the current 2 and is dropped.
  const uint64_t generation = ++generation_;
  if (results_.empty()) hints_->startIndicator();
  std::weak_ptr<FriendsSearchViewController> weak = self();
  // The background work goes through its own copy of the list, so the screen may change its array
  // meanwhile. The persons themselves are shared.
  const Persons list = localListArray_;
  const bool network = searchesNetwork(nextActionType);
  MainQueueReply::run(
      DispatchQueue::global(),
      [word, list, network] {
        Persons found;
        for (const auto& person : list)
          if (person && person->matchesWord(word)) found.push_back(person);
        if (network) {
          // When the service gives no answer, the local matches still stand as the result.
          if (auto users = ContactsAPI::searchUser(word, 1, kNetworkPageSize)) {
            // Network users are compared with the local matches by uid, so a friend found in both
            // places appears once, as the local entry, ahead of the network ones.
            const Persons local = found;
            for (auto& user : *users) {
              const bool listed =
                  std::any_of(local.begin(), local.end(), [&user](const auto& mine) { return mine->uid == user->uid; });
              if (user && !listed) found.push_back(std::move(user));
            }
          }
        }
        return found;
      },
      [weak, generation](Persons found) {
        // A screen closed before the answer came is gone by now, and the answer is discarded.
        auto screen = weak.lock();
        if (!screen) return;
        // No match and a failed request both end up here as an empty list and are shown the same
        // way.
        if (found.empty())
          screen->getPersonListFailed(generation);
        else
          screen->getPersonListSucceed(generation, std::move(found));
      });
}

// One key for each row, in row order; a null person gives an empty key so that the count still
// equals the number of rows.
std::vector<std::string> FriendsSearchViewController::resultKeys() const {
  std::vector<std::string> keys;
  for (const auto& person : results_) keys.push_back(person ? person->uid : std::string());
  return keys;
}

void FriendsSearchViewController::showResultsAnew() {
  table_->reloadData();
  // Recorded right after the reload, because showRowsInPlace needs to know which rows the table is
  // showing.
  shownKeys_ = resultKeys();
}

void FriendsSearchViewController::showRowsInPlace() {
  // Persons by id: the counts' and the follow's answers, and a selection, redraw the
  // rows in their own cells under a finger that stays on its row.
  std::vector<std::string> keys = resultKeys();
  // Works out the changes from the keys shown to the new ones, as a single section. If
  // `shownKeys_` were out of step with the table, the changes would be applied to the wrong rows.
  TableRowChanges::applyKeys(table_->tableView(), {shownKeys_}, {keys});
  shownKeys_ = std::move(keys);
}

void FriendsSearchViewController::getPersonListSucceed(uint64_t generation, Persons persons) {
  // The indicator is left running, as it now belongs to the later search.
  if (generation != generation_) return;  // a later word is being searched
  ++answersApplied_;
  hints_->stopIndicator();
  results_ = std::move(persons);
  // Marks the results that are among the opener's friends; didClickPital later reads this mark.
  for (const auto& person : results_)
    if (std::any_of(friendListArray.begin(), friendListArray.end(),
                    [&person](const auto& friendInfo) { return friendInfo && friendInfo->uid == person->uid; }))
      person->attentioned = 1;
  std::vector<PetalPublic> users;
  for (const auto& person : results_) users.push_back(PetalPublic{person->name, person->uid, person->puid});
  std::weak_ptr<FriendsSearchViewController> weak = self();
  TongInfoHelper::getPetalInfoByUidArray(users, [weak, generation](const TongInfoHelper::TongMap& records) {
    auto screen = weak.lock();
    // Checked again, since a new search may have begun while this second request was under way,
    // and its rows must not be given these records.
    if (!screen || generation != screen->generation_) return;
    for (const auto& person : screen->results_) {
      const auto found = records.find(person->uid);
      // A person without a record has any earlier one cleared.
      person->tongInfo = found == records.end() ? nullptr : found->second;
    }
    screen->showRowsInPlace();
  });
  // A full reload, as these rows answer another word; later changes to the same rows go through
  // showRowsInPlace.
  showResultsAnew();  // the new word's answer
  if (isSelectMode) showConfirm(!results_.empty());
}

void FriendsSearchViewController::getPersonListFailed(uint64_t generation) {
  // A stale failure must neither stop the later search's indicator nor show its message.
  if (generation != generation_) return;
  ++answersApplied_;
  hints_->stopIndicator();
  if (results_.empty()) hints_->showAndDismissMessage(kNothingFoundText);
  showConfirm(false);
}

// The button appears or disappears at once, while the field slides to its new width over a quarter
// of a second.
void FriendsSearchViewController::showConfirm(bool on) {
  const CGRect frame = friends_search_detail::friendsSearchFieldFrame(view()->bounds().size.width, on);
  confirmButton_->setHidden(!on);
  UIView::animateWithDuration(0.25, [field = field_, frame] { field->setFrame(frame); });
}

// --- picking ---

// Looked up by uid alone, however the entry was picked.
void FriendsSearchViewController::setSelectedPerson(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  const auto found = std::find_if(tempSelPersonArray_.begin(), tempSelPersonArray_.end(),
                                  [&person](const auto& chosen) { return chosen && chosen->uid == person->uid; });
  // Expects hasSelected to have been flipped already. Ticked and absent means append, unticked and
  // present means erase; otherwise the selection stays as it is and only the count is written
  // again.
  if (found == tempSelPersonArray_.end() && person->hasSelected) tempSelPersonArray_.push_back(person);
  else if (found != tempSelPersonArray_.end() && !person->hasSelected) tempSelPersonArray_.erase(found);
  setSelectedCount(tempSelPersonArray_.size());
}

void FriendsSearchViewController::setSelectedCount(size_t count) {
  const std::string title = count != 0 ? stringWithFormat("确定(%d)", count) : std::string("    确定");
  confirmButton_->setTitle(title, UIControlStateNormal);
}

void FriendsSearchViewController::submitInvitePersons() {
  view()->endEditing(true);
  // The strong pointer keeps the opener alive through the pop, after which it is called once more.
  auto opener = delegate.lock();
  // The picks must arrive before the confirm below, since the opener acts on its own selection.
  if (opener) opener->didSearchContactsAddAllSelected(tempSelPersonArray_);
  UINavigationController* stack = navigationController();
  if (nextActionType == 4 || nextActionType == 5) {
    // Popped without animation, so the list is the top screen again before it confirms, which may
    // show an alert or open a chat from there.
    if (stack) stack->popViewControllerAnimated(false);
    if (opener) opener->searchDidConfirmPick();
    return;
  }
  if (!stack) return;
  // If the group inviter is on the stack, the screens above it are left in one go; otherwise only
  // this one is.
  for (const auto& screen : stack->viewControllers()) {
    if (ScreenMakers::nameOf(*screen) == kGroupInviter) {
      stack->popToViewController(screen.get(), true);
      return;
    }
  }
  stack->popViewControllerAnimated(true);
}

// --- rows ---

std::shared_ptr<UITableViewCell> FriendsSearchViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& indexPath) {
  using namespace friends_search_detail;
  auto cell = std::dynamic_pointer_cast<FriendsTableViewCell>(table.dequeueReusableCellWithIdentifier(kFriendsSearchRow));
  // Nothing to reuse, so a new cell is made under the same identifier, which lets the table hand
  // it out again later.
  if (!cell) cell = std::make_shared<FriendsTableViewCell>(0, kFriendsSearchRow);
  cell->isFriendFollow = false;
  cell->delegate = std::dynamic_pointer_cast<FriendsTableViewCellDelegate>(self());
  // Assigned, like the other settings, on every use, since a reused cell still carries those of
  // its last row.
  cell->searchKey = field_->text();
  // True for modes below 3 and above 6: mode 2 gives true, mode 5 false.
  cell->viewAttentionBtn = nextActionType < 3 || nextActionType > 6;
  // A row beyond the results, possible while they are being replaced, gets no data instead of
  // reading past the end.
  if (indexPath.row >= 0 && indexPath.row < static_cast<int64_t>(results_.size()))
    cell->setDataInfo(results_[static_cast<size_t>(indexPath.row)], isSelectMode);
  cell->setAvatar();
  return cell;
}

void FriendsSearchViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  if (indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(results_.size())) return;
  const auto person = results_[static_cast<size_t>(indexPath.row)];
  if (isSelectMode) {
    // A person picked for good can't be unticked by a tap.
    if (person->alwaysSelected) return;
    // Flipped first, because setSelectedPerson goes by the new value.
    person->hasSelected = !person->hasSelected;
    setSelectedPerson(person);
    (void)table;
    showRowsInPlace();
    return;
  }
  switch (nextActionType) {
    case 0:
    case 9:
      FriendListParts::openPersonPage(*this, *person);
      break;
    case 1: {
      // Tests one bit of the number: rights of 12 (8 + 4) contain it and end with the message,
      // while 7 (4 + 2 + 1) doesn't and the page opens.
      if (Strings::integerValue(person->rights) & 8) {
        hints_->showAndDismissMessage(kPrivateSubscriptions);
        break;
      }
      if (UINavigationController* stack = navigationController()) {
        auto screen = ScreenMakers::make(
            UserSubscribedResRequest{person->name.empty() ? person->nick : person->name, person->uid});
        screen->setHidesBottomBarWhenPushed(true);
        stack->pushViewController(screen, true);
      }
      break;
    }
    case 3:
      // The opener handles the chosen person; this screen doesn't leave the stack by itself.
      if (auto opener = delegate.lock()) opener->searchDidChooseChatPerson(person);
      break;
    default:
      break;
  }
}

// The friend mark decides "isFriend": a user found on the network is no friend.
void FriendsSearchViewController::didClickPital(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  Json info = person->dictionary();
  // Written into this dictionary just before it is passed on, in place of any value it already had
  // under that key.
  info["isFriend"] = person->attentioned == 1;
  hints_->didClickPital(person->tongInfo, info, self());
}

void FriendsSearchViewController::didAddOrCancelFriendFollow(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  // Remembered for the alert, whose answer comes after this method has returned.
  followPerson_ = person;
  // Starring is done at once; only taking the star away asks first.
  if (person->friendFollow != 1) {
    setFollow(person, 1);
    return;
  }
  std::weak_ptr<FriendsSearchViewController> weak = self();
  // Kept in a member so that it is still there when the user answers.
  alertAnswer_ = std::make_shared<AlertAnswer>([weak](UIAlertView&, long index) {
    auto screen = weak.lock();
    // Index 1 is the confirming button; cancel is 0 and changes nothing.
    if (screen && index == 1 && screen->followPerson_) screen->setFollow(screen->followPerson_, 0);
  });
  UIAlertView::create("提示", kUnstarQuestion, alertAnswer_, std::string("取消"), {"确定"})->show();
}

void FriendsSearchViewController::setFollow(const std::shared_ptr<PersonInfo>& person, int64_t topsign) {
  std::weak_ptr<FriendsSearchViewController> weak = self();
  // Read before the work is queued, so the request goes out for the user of the moment of the tap.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(),
      [person, topsign, uid] { return ContactsAPI::setFriendFollow(uid, person->uid, topsign); },
      [weak, person, topsign](std::optional<Json> answer) {
        auto screen = weak.lock();
        // Without an answer the person's mark stays as it was.
        if (!screen || !answer) return;
        if (DictionaryValues::integer(*answer, "result") == 1) {
          // Changed only once the service has accepted it, so the row never shows a star that was
          // refused; the redraw then picks up the new value.
          person->friendFollow = topsign;
          screen->showRowsInPlace();
        } else {
          // The refusal is explained in the service's own words.
          screen->hints_->showAndDismissMessage(DictionaryValues::text(*answer, "errorMsg"));
        }
      });
}
