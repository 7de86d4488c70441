/*
 * Shows the user's friends in sections, loads them in the background and turns row taps into
 * browsing, chatting or picking. A load runs from getDataWithPage to applyLoad, which refills
 * engine_; the table callbacks then read sections, rows and index titles from it. When the starred
 * section is present, table sections sit one above engine sections, so callbacks convert through
 * fixedSections(). Picks live in picking_, apart from the person objects, and are put back as
 * ticks after a load. Starring and removing go through a service call, and alert answers are told
 * apart by the alert's tag.
 */
#include "app/friends/screens/FriendsViewController.h"

#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/friends/screens/AddFriendsViewController.h"
#include "app/friends/data/FriendListRequests.h"
#include "app/friends/screens/FriendsSearchViewController.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/CountsDrawing.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/AlertAnswer.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "app/subscriptions/data/records/UserScreenRequests.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewUpdate.h"

namespace friends_list_detail {

constexpr const char* kFriendsBackImage = "goback_button_background.png";

UIColor friendsBlue() { return UIColor::colorWithRed(0, 0.6, 1); }

}  // namespace friends_list_detail

// The helper takes a plain reference because self() has no shared pointer to hand out while the
// screen is still being constructed.
FriendsViewController::FriendsViewController()
    : picking_(std::make_shared<FriendsPicking>(*this)) {}

FriendsViewController::~FriendsViewController() = default;

// The cast has no runtime check. Callbacks keep the result as a weak pointer, so a pending request
// or a button handler does not keep a closed screen alive.
std::shared_ptr<FriendsViewController> FriendsViewController::self() {
  return std::static_pointer_cast<FriendsViewController>(sharedController());
}

// --- set-up ---

void FriendsViewController::viewDidLoad() {
  using namespace friends_list_detail;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  // The handlers below end up in views this screen owns; capturing a strong pointer in them would
  // form a cycle and the screen would not be freed.
  std::weak_ptr<FriendsViewController> weak = self();

  titleBar_ = ScreenParts::addTitleBar(root, kTitle, kFriendsBackImage, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  const CGFloat barHeight = ScreenParts::barHeight();
  if (isSelectMode) {
    confirmButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    // The frame ends at the right edge: on a 320 point wide view x is 245 and 245 + 75 = 320. The
    // flexible left margin keeps it there when the width changes. Its bottom sits 2 points above
    // the bar's end.
    confirmButton_->setFrame(CGRectMake(bounds.size.width - 75, barHeight - 42, 75, 40));
    confirmButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    confirmButton_->setTag(kConfirmButtonTag);
    confirmButton_->setTitleColor(friendsBlue(), UIControlStateNormal);
    confirmButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
    confirmButton_->addTarget([weak](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->picking_->submitInvitePersons();
    }, UIControlEventTouchUpInside, this);
    titleBar_->addSubview(confirmButton_);
  } else {
    addButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    addButton_->setFrame(CGRectMake(bounds.size.width - 50, barHeight - 42, 50, 40));
    addButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    addButton_->setImage(UIImage::imageNamed("global_add_cross.png"), UIControlStateNormal);
    // Compares mode numbers, so the order of the Mode values matters: 0, 1 and 3 show the add
    // button, while 4 to 8 hide it.
    addButton_->setHidden(nextActionType >= kGroupChat);
    addButton_->addTarget([weak](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->didAddFriend();
    }, UIControlEventTouchUpInside, this);
    titleBar_->addSubview(addButton_);
  }

  table_ = FriendListParts::friendTable(CGRectMake(0, barHeight, bounds.size.width, bounds.size.height - barHeight), self());
  table_->setBackgroundColor(UIColor::clearColor());
  UITableView& table = table_->tableView();
  // Index 0 puts the table behind the title bar, which was added earlier.
  root.insertSubview(table_, 0);

  hints_ = PersonListViews::forList(root, barHeight, kEmptyPrompt, [weak] {
    if (auto screen = weak.lock()) screen->updateFlowerConfig();
  });

  table.setTableHeaderView(FriendListParts::searchRow(bounds.size.width, [weak] {
    if (auto screen = weak.lock()) screen->goSearchView();
  }));

  if (isSelectMode) {
    // The opener's picks have to be in place before a load is applied, because applyLoad decides
    // from this array which rows get a tick.
    picking_->tempSelPersonArray = selectedListArray;
    picking_->setSelectedCount(picking_->tempSelPersonArray.size());
  }
}

void FriendsViewController::listWillAppear() {
  // Coming back from the search, the grey cover that goSearchView laid over the list has to go, or
  // it would hide the rows.
  if (isPushSearch_) {
    if (UIView* cover = view()->viewWithTag(kSearchCoverTag)) cover->removeFromSuperview();
    isPushSearch_ = false;
  }
  refreshTableView();
}

// --- loading ---

void FriendsViewController::refreshTableView() { getDataWithPage(true); }

// The page argument is ignored: the query carries no page, so a call asks for the list afresh.
void FriendsViewController::getDataWithPage(bool) {
  // One load at a time. A call made while another is running returns without effect, and applyLoad
  // clears the flag on success and on failure.
  if (isUpdating_) return;
  hints_->hidePromptView();
  isUpdating_ = true;
  hasLoadAll_ = false;
  // The screen's state is copied into the query here, so the background closure works on its own
  // copy and does not touch the screen.
  FriendListRequests::Query query;
  query.starred = isFriendFollow;
  query.subscriptionCounts = nextActionType == kSubscriptions;
  query.groupMembers = nextActionType == kFriendGroupMembers;
  query.uid = BaseUserConfigInfo::getUserUID();
  query.friendGroupId = friendGroupId;
  query.unit = BaseUserConfigInfo::getppFidString();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), [query] { return FriendListRequests::load(query); },
      [weak = std::weak_ptr<FriendsViewController>(self())](const FriendListRequests::Loaded& loaded) {
        auto screen = weak.lock();
        if (!screen) return;
        // An error does not end the reply: applyLoad still has to run to clear isUpdating_,
        // otherwise later loads would be turned away.
        if (!loaded.error.empty()) screen->showToast(loaded.error);
        screen->applyLoad(loaded.friends, loaded.starred, loaded.members);
      });
}

// A missing friends value means the load failed and the old rows stay; an empty list is a success
// that replaces them. The star count is taken over in both cases.
void FriendsViewController::applyLoad(std::optional<Persons> friends, std::optional<int64_t> starred,
                                      std::optional<std::vector<std::string>> groupMembers) {
  if (starred) followCount_ = *starred;
  if (friends) {
    data_ = std::move(*friends);
    if (groupMembers) {
      // The group's present members become the default selection and join the picks. The lookup in
      // the picks keeps a later load from adding a member twice, and a member uid that matches
      // nobody in the list adds no pick.
      picking_->defaultSeletedUids = *groupMembers;
      for (const auto& person : data_) {
        const bool member =
            std::find(groupMembers->begin(), groupMembers->end(), person->uid) != groupMembers->end();
        if (member && picking_->isContainsObjectInTemp(person) == PersonInfo::kNotFound)
          picking_->tempSelPersonArray.push_back(person);
      }
    }
    // The order matters: clear the old sections, hand over the new persons, then sort. The loop
    // below reads personSectionArray, which has to describe the new data by then.
    engine_->clear();
    engine_->personListArray = data_;
    engine_->startArraySort();
    // A load brings new person objects without the user's ticks, so the ticks are restored from
    // the picks before the table draws the rows.
    for (const auto& section : engine_->personSectionArray)
      for (const auto& person : section)
        if (picking_->isContainsObjectInTemp(person) != PersonInfo::kNotFound) person->hasSelected = true;
    if (isSelectMode) {
      picking_->resetPersonObjects(picking_->tempSelPersonArray);
      picking_->setSelectedCount(picking_->tempSelPersonArray.size());
    }
    isUpdating_ = false;
    // Passed on to the pull-up handling; an empty result does not count as fully loaded.
    hasLoadAll_ = !data_.empty();
    table_->reloadData();
    // The row statistics are requested after the reload, so the names do not wait for them.
    requestRowStatistics(*engine_, self(), &FriendsViewController::table_);
  } else {
    isUpdating_ = false;
    table_->loadDataFaild();
  }
  // Runs after a failure too. If earlier rows are still held, data_ is not empty and the prompt
  // stays hidden.
  if (data_.empty()) hints_->showPromptView();
}

void FriendsViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  if (FriendListParts::pullDownReloads(*table_, !data_.empty())) getDataWithPage(true);
}

bool FriendsViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  return hints_->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table, hasLoadAll_);
}

// --- the list's sections and rows ---

std::shared_ptr<PersonInfo> FriendsViewController::personAt(const NSIndexPath& indexPath) const {
  // Converts a table section to an engine section. With the starred section on top, table section
  // 3 is engine section 2; without it the numbers are equal. Callers deal with the fixed section
  // before coming here.
  return engine_->personAt(indexPath.section - fixedSections(), indexPath.row);
}

int64_t FriendsViewController::numberOfSetionsInMyTableView(UITableView&) {
  // With five index titles the table has six sections when the starred section is present,
  // otherwise five.
  return fixedSections() + static_cast<int64_t>(engine_->indexArray.size());
}

int64_t FriendsViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  if (section < fixedSections()) return 2;
  return engine_->rowCount(section - fixedSections());
}

// Builds one of two kinds of cell: the plain rows of the starred section, or a person row whose
// look depends on the mode. Cells are reused, so whatever differs between rows has to be set again
// or taken away.
std::shared_ptr<UITableViewCell> FriendsViewController::cellForRowAtIndexPath(UITableView& table,
                                                                            const NSIndexPath& indexPath) {
  if (indexPath.section < fixedSections()) {
    auto cell = table.dequeueReusableCellWithIdentifier("particularConcernCell");
    if (!cell) {
      cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "particularConcernCell");
      cell->textLabel()->setFont(getDefaultFontWithSize(16));
      auto accessory = std::make_shared<UIImageView>(UIImage::imageNamed("global_table_accessory.png"));
      accessory->setFrame(CGRectMake(0, 0, 14, 14));
      cell->setAccessoryView(accessory);
    }
    cell->textLabel()->setText(indexPath.row == 0 ? kActivityRow : kStarredRow);
    if (indexPath.row == 1) {
      // A single count label serves the list. It is created on first use and then moved to
      // whichever cell currently shows the second row.
      if (!followCountLabel_) {
        followCountLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, 100, 15));
        followCountLabel_->setTextColor(UIColor::colorWithWhite(0.6));
        followCountLabel_->setTextAlignment(NSTextAlignmentRight);
        followCountLabel_->setFont(getDefaultFontWithSize(14));
      }
      // Leaves room on the right for the 14 point arrow and its gaps: with a 320 point table x is
      // 184, the label ends at 284 and y is 22.5 in a 60 point row.
      followCountLabel_->setFrame(
          CGRectMake(table.bounds().size.width - 12 - 14 - 10 - 100, (kRowHeight - 15) / 2, 100, 15));
      followCountLabel_->setText(followCount_ != 0 ? stringWithFormat("%d", followCount_) : "");
      cell->contentView().addSubview(followCountLabel_);
    } else if (followCountLabel_ && followCountLabel_->superview() == &cell->contentView()) {
      followCountLabel_->removeFromSuperview();
    }
    return cell;
  }
  auto cell = FriendsTableViewCell::dequeue(table, "FriendsTableViewCell",
                                            std::dynamic_pointer_cast<FriendsTableViewCellDelegate>(self()));
  cell->isFriendFollow = isFriendFollow;
  // A reused cell keeps its arrow, so a new one is made just for a cell that has none.
  if (nextActionType == kSubscriptions && !cell->accessoryView()) {
    auto accessory = std::make_shared<UIImageView>(UIImage::imageNamed("global_table_accessory.png"));
    accessory->setFrame(CGRectMake(0, 0, 14, 14));
    cell->setAccessoryView(accessory);
  }
  const auto person = personAt(indexPath);
  if (!person) return cell;
  cell->indexPath = indexPath;
  // Set before setDataInfo, so the cell is filled from a person already marked this way.
  person->attentioned = 1;
  cell->viewAttentionBtn = false;
  // The count label is shown in subscriptions mode alone.
  cell->countLabHidden = nextActionType != kSubscriptions;
  cell->setDataInfo(person, isSelectMode);
  cell->setAvatar();
  return cell;
}

CGFloat FriendsViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  return section < fixedSections() ? 0 : kSectionHeaderHeight;
}

std::shared_ptr<UIView> FriendsViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  // For the starred section the index becomes 0 - 1 = -1, which the range check turns into no
  // header view, in step with its header height of 0.
  const int64_t index = section - fixedSections();
  if (index < 0 || index >= static_cast<int64_t>(engine_->indexArray.size())) return nullptr;
  return FriendListParts::sectionHeader(table.bounds().size.width, engine_->indexArray[static_cast<size_t>(index)]);
}

void FriendsViewController::willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath&) {
  cell.setSeparatorInset(UIEdgeInsetsZero);
}

std::vector<std::string> FriendsViewController::sectionIndexTitlesForMyTableView(UITableView&) {
  return engine_->indexArray;
}

int64_t FriendsViewController::sectionForSectionIndexTitle(UITableView&, const std::string&, int64_t index) {
  // The index bar lists letter sections without the starred one, so a position has to be shifted:
  // with that section on top, the title at position 2 belongs to table section 3.
  return PersonListEngine::sectionForSectionIndexTitle(index, fixedSections());
}

bool FriendsViewController::canEditRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  // The two fixed rows cannot be removed, and neither can friends while the list serves a chat or
  // a pick. editingStyleForRowAtIndexPath relies on the same test.
  return indexPath.section >= fixedSections() && (nextActionType == kBrowse || nextActionType == kSubscriptions);
}

UITableViewCellEditingStyle FriendsViewController::editingStyleForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& indexPath) {
  return canEditRowAtIndexPath(table, indexPath) ? UITableViewCellEditingStyleDelete : UITableViewCellEditingStyleNone;
}

void FriendsViewController::commitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                               const NSIndexPath& indexPath) {
  if (style != UITableViewCellEditingStyleDelete) return;
  // Nothing is removed yet. The path waits here until the alert is answered, and
  // alertViewClickedButtonAtIndex reads it then.
  deleteIndexPath_ = indexPath;
  deleteTip();
}

// --- taps ---

void FriendsViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  if (indexPath.section < fixedSections()) {
    if (indexPath.row == 0) didShowFriendActivity();
    else if (auto stack = navigationController()) stack->pushViewController(ScreenMakers::make(ParticularConcernRequest{}), true);
    return;
  }
  const auto person = personAt(indexPath);
  if (!person) return;
  if (isSelectMode) {
    // Persons marked alwaysSelected keep their state; a tap on them changes neither the row nor
    // the picks.
    if (person->alwaysSelected) return;
    // The tick is flipped before the person goes to picking_, which therefore sees the new state.
    // Reloading this one row is enough to redraw it.
    person->hasSelected = !person->hasSelected;
    picking_->setSelectedPerson(person);
    table.reloadRowsAtIndexPaths({indexPath}, UITableViewRowAnimationNone);
    return;
  }
  switch (nextActionType) {
    case kBrowse:
      openPersonPage(*person);
      break;
    case kSubscriptions: {
      // The rights arrive as text; empty or non-numeric text becomes 0 and passes. Bit 8 blocks
      // the page: "12" is 8 + 4 and shows the toast, while "7" lacks the bit and opens the
      // subscriptions.
      const int64_t rights = std::atoll(person->rights.c_str());
      if (rights & 8) {
        showToast(kPrivateSubscriptions);
        break;
      }
      if (auto stack = navigationController()) {
        auto screen = ScreenMakers::make(
            UserSubscribedResRequest{person->name.empty() ? person->nick : person->name, person->uid});
        screen->setHidesBottomBarWhenPushed(true);
        stack->pushViewController(screen, true);
      }
      break;
    }
    case kSingleChat:
      picking_->createSingleChat(person);
      break;
    // Modes 4 to 8 give a tap no meaning unless isSelectMode is set, and that case has returned
    // above.
    default:
      break;
  }
}

void FriendsViewController::openPersonPage(const PersonInfo& person) { FriendListParts::openPersonPage(*this, person); }

void FriendsViewController::selHeadPicAction(const std::shared_ptr<PersonInfo>& person) {
  if (person) openPersonPage(*person);
}

void FriendsViewController::didClickPital(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  // Everyone on this list is a friend.
  PersonListEngine friends;
  // A temporary engine carries the list because applyLoad fills personListArray in engine_, not
  // friendListArray.
  friends.friendListArray = data_;
  hints_->didClickPital(person, friends, self());
}

void FriendsViewController::didAddFriend() {
  if (auto stack = navigationController()) {
    auto screen = std::make_shared<AddFriendsViewController>();
    screen->setFriendListArray(data_);
    screen->setHidesBottomBarWhenPushed(true);
    stack->pushViewController(screen, true);
  }
}

void FriendsViewController::didShowFriendActivity() {
  if (auto stack = navigationController()) stack->pushViewController(ScreenMakers::make(GroupActivityRequest{}), true);
}

void FriendsViewController::goSearchView() {
  UINavigationController* stack = navigationController();
  // Leaves before the cover is added; without a navigation stack no search would open, and the
  // cover would stay over the list.
  if (!stack) return;
  // The tag check prevents a second cover if the search row is tapped again. The cover starts
  // below the search row, which stays visible while the rows are hidden.
  if (!view()->viewWithTag(kSearchCoverTag)) {
    const CGRect list = table_->frame();
    auto cover = std::make_shared<UIView>(
        CGRectMake(0, list.origin.y + kSearchRowHeight, list.size.width, list.size.height - kSearchRowHeight));
    cover->setTag(kSearchCoverTag);
    cover->setBackgroundColor(UIColor::colorWithRed(0.922, 0.925, 0.929));
    view()->addSubview(cover);
  }
  // Tells listWillAppear to take the cover away when this screen returns.
  isPushSearch_ = true;
  auto screen = std::make_shared<FriendsSearchViewController>();
  screen->isSelectMode = isSelectMode;
  screen->nextActionType = nextActionType;
  // The search gets the current picks to start with and reports to picking_, so choices made there
  // join the same selection as taps here.
  screen->delegate = std::static_pointer_cast<FriendsSearchViewDelegate>(picking_);
  screen->selectedListArray = picking_->tempSelPersonArray;
  screen->setLoacalDataWithArr(data_);
  screen->friendListArray = data_;
  screen->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(screen, false);
}

void FriendsViewController::showToast(const std::string& text) { hints_->showAndDismissMessage(text); }

void FriendsViewController::showAlert(const std::string& title, const std::string& message, long tag) {
  std::weak_ptr<FriendsViewController> weak = self();
  // One answer handler is created on first use and shared by later alerts. It cannot know which
  // question was asked, so the tag set below has to identify it.
  if (!alertAnswer_) {
    alertAnswer_ = std::make_shared<AlertAnswer>([weak](UIAlertView& alert, long index) {
      if (auto screen = weak.lock()) screen->alertViewClickedButtonAtIndex(alert, index);
    });
  }
  auto alert = UIAlertView::create(title, message, alertAnswer_, std::string("取消"), {"确定"});
  alert->setTag(tag);
  alert->show();
}

// --- starring ---

void FriendsViewController::didAddOrCancelFriendFollow(UIButton&, const NSIndexPath& indexPath) {
  if (indexPath.section < fixedSections()) return;
  auto person = personAt(indexPath);
  if (!person) return;
  // Remembered for the alert answer, which receives no person. Removing a star asks first, while
  // adding one is sent at once.
  followPersonInfo_ = person;
  if (person->friendFollow == 1) showAlert("提示", kUnstarQuestion, kUnstarAlertTag);
  else setFollow(person, 1);
}

// A topsign of 1 adds the star and 0 removes it. The closures hold the person by shared pointer,
// so it outlives a reload of the list during the request.
void FriendsViewController::setFollow(const std::shared_ptr<PersonInfo>& person, int64_t topsign) {
  std::weak_ptr<FriendsViewController> weak = self();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [person, topsign, uid] { return ContactsAPI::setFriendFollow(uid, person->uid, topsign); },
      [weak, person, topsign](std::optional<Json> answer) {
        auto screen = weak.lock();
        const auto outcome = FriendListRequests::starred(answer, kNoAnswerText);
        // Without an outcome the reply ends silently; an outcome that is not done still shows its
        // text but leaves the star as it was.
        if (!screen || !outcome) return;
        if (outcome->done) {
          // Changed after the service has agreed and before the table reload in
          // changeFriendFollowSucced, so the row is drawn with its new star.
          person->friendFollow = topsign;
          screen->changeFriendFollowSucced(topsign);
        }
        screen->showToast(outcome->text);
      });
}

void FriendsViewController::changeFriendFollowSucced(int64_t topsign) {
  // Adjusts the count without asking the service: from 5, a new star gives 6 and a removed one
  // gives 4. The next load that brings a count replaces it.
  followCount_ += topsign == 1 ? 1 : -1;
  table_->reloadData();
}

// --- removing ---

void FriendsViewController::deleteTip() { showAlert("提示", kDeleteQuestion, 0); }

void FriendsViewController::alertViewClickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // The answer for sending to a group chat belongs to picking_ and returns early, leaving the
  // removal path and the table alone. Button 1 is the confirm button; 0 is cancel.
  if (alert.tag() == kTransmitAlertTag) {
    if (buttonIndex == 1) picking_->createGroupChat();
    return;
  }
  if (alert.tag() == kUnstarAlertTag) {
    if (buttonIndex == 1 && followPersonInfo_) setFollow(followPersonInfo_, 0);
  } else if (buttonIndex == 1 && deleteIndexPath_) {
    if (auto person = personAt(*deleteIndexPath_)) cancelUserFriend(person);
  }
  // The path is dropped after cancel as well as after confirm, so a later answer cannot act on an
  // old row.
  if (alert.tag() != kUnstarAlertTag) deleteIndexPath_.reset();
  table_->loadDataSucceed();
}

void FriendsViewController::cancelUserFriend(const std::shared_ptr<PersonInfo>& person) {
  std::weak_ptr<FriendsViewController> weak = self();
  // Read before the work is queued, so the request keeps the uid of the user who confirmed it.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [person, uid] { return ContactsAPI::cancelUserFriend(uid, person->uid); },
      [weak](std::optional<Json> answer) {
        auto screen = weak.lock();
        const auto outcome = FriendListRequests::removed(answer);
        if (!screen || !outcome) return;
        // Removal changes sections and index titles as well as a row, so the list is loaded again
        // instead of being edited in place.
        if (outcome->done) screen->refreshTableView();
        screen->showToast(outcome->text);
      });
}
