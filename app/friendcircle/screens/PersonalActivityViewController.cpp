/*
 * Shows the activity of one person, the user or somebody else, chosen by the uid in the request.
 * fromRequest() has to set uid, sex and title before viewDidLoad() turns them into the title bar
 * text and the first request. Replies arrive in getPersonalActivity(), which decides between the
 * rows, a prompt for an empty feed and a full reload view after a failure with nothing to show.
 * Taps in the cells come back as delegate calls, and most of these look at sourceType to choose
 * between the note and the group fields of the record.
 */
#include "app/friendcircle/screens/PersonalActivityViewController.h"

#include "app/focus/data/FocusAPI.h"
#include "app/focus/data/records/PersonalActivityInfo.h"
#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/friendcircle/screens/GroupActivityViewController.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"

std::shared_ptr<PersonalActivityViewController> PersonalActivityViewController::fromRequest(
    const PersonalActivityRequest& request) {
  auto screen = std::make_shared<PersonalActivityViewController>();
  screen->uid = request.uid;
  // Without a sex in the request the screen keeps its own default.
  if (request.sex) screen->sex = *request.sex;
  screen->title = request.title;
  return screen;
}

// Goes from the most certain wording to the least specific: a given title wins, then the user's
// own feed, then the pronoun. For another person a sex of -1 gives "ta的动态", 0 gives "她的动态" and 1
// gives "他的动态".
std::string PersonalActivityViewController::titleFor(const std::string& given, const std::string& person, int64_t sex) {
  if (!given.empty()) return given;
  if (person == BaseUserConfigInfo::getUserUID()) return "我的动态";
  if (sex < 0) return "ta的动态";
  return stringWithFormat("%@的动态", sex == 0 ? "她" : "他");
}

void PersonalActivityViewController::viewDidLoad() {
  FocusFeedScreen::viewDidLoad();
  buildFeedViews(titleFor(title, uid, sex), true);
  buildActivityList(kCell, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(PersonalActivityTableViewCell::create(identifier));
  });
  const CGFloat T = ScreenParts::barHeight();
  // Covers the view from 9 points below the bar to the bottom: with a bar of 64 and a view 568
  // high it starts at 73 and is 495 high.
  reload_ = std::make_shared<LoadView>(CGRectMake(0, T + 9, view()->bounds().size.width, view()->bounds().size.height - T - 9));
  reload_->setBackgroundColor(UIColor::clearColor());
  reload_->noticeLabel().setText(kReloadText);
  reload_->setHidden(true);
  // The screen owns reload_, which owns the recognizer and its handler; holding the screen weakly
  // avoids a cycle.
  std::weak_ptr<PersonalActivityViewController> weak =
      std::static_pointer_cast<PersonalActivityViewController>(sharedController());
  reload_->setUserInteractionEnabled(true);
  reload_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->refreshActivityList();
  }));
  view()->addSubview(reload_);
  NSNotificationCenter::defaultCenter().addObserver(
      std::static_pointer_cast<PersonalActivityViewController>(sharedController()), "UserDidChanged", nullptr,
      [](PersonalActivityViewController& screen, const NSNotification&) { screen.userDidChanged(); });
  MobClick::event("getIntoTrend");
  // Comes after reload_ is made, because the reply handler shows or hides it.
  getPersonalActivity(true);
}

void PersonalActivityViewController::showRefreshView() {
  // Brought forward so that no sibling view covers it or takes the tap meant for it.
  view()->bringSubviewToFront(reload_.get());
  reload_->setHidden(false);
}

void PersonalActivityViewController::hideRefreshView() { reload_->setHidden(true); }

void PersonalActivityViewController::refreshActivityList() {
  if (!reload_->isHidden()) hideRefreshView();
  // While a request is running the tap hides the reload view but starts no second request.
  if (!paging_.loading) getPersonalActivity(true);
}

void PersonalActivityViewController::showAndDismissMessage(const std::string& text) {
  if (text.empty()) return;
  showMessage(text);
  // The delayed call doesn't keep the screen alive: if it is closed within the second, nothing is
  // left to dismiss.
  RunLoop::main().performAfter(1, [weak = std::weak_ptr<PersonalActivityViewController>(
                                       std::static_pointer_cast<PersonalActivityViewController>(sharedController()))] {
    if (auto screen = weak.lock()) screen->dismissMessageView();
  });
}

void PersonalActivityViewController::getPersonalActivity(bool refresh) {
  // Both ids are copied before the request, one for whose activity is asked for and one for who is
  // asking.
  const std::string person = uid, me = BaseUserConfigInfo::getUserUID();
  fetchFeedPage<PersonalActivityViewController>(
      refresh, !rows_.empty(), [person, me](int64_t page) { return FocusAPI::getPersonalActivity(person, me, page); },
      [](PersonalActivityViewController& screen, const std::optional<FocusAPI::PersonalActivityReply>& reply) {
        // Success needs a reply whose result is present and not 0; a missing reply and a missing
        // result both count as failure.
        const bool ok = reply && reply->result.value_or(0) != 0;
        const std::string msg = reply ? reply->msg : "";
        // Has to come before the checks below, which judge rows_ and paging_ as they stand after
        // this page.
        screen.endFeedPage(screen.rows_, reply, ok);
        if (ok) {
          screen.hideRefreshView();
          // A successful but empty feed gets a prompt and no reload view. The server's message
          // comes first, then a text that depends on whose feed it is.
          if (screen.rows_.empty() || screen.paging_.totalPage == 0) {
            // Compares with the user at the time of the reply, not with the id captured when the
            // request began.
            const bool own = screen.uid == BaseUserConfigInfo::getUserUID();
            screen.showPromptView(!msg.empty() ? msg : own ? kOwnEmptyText : kOtherEmptyText);
          }
        } else if (screen.rows_.empty()) {
          screen.showAndDismissMessage(!msg.empty() ? msg : kFailedText);
          screen.timeline_->setHidden(true);
          screen.showRefreshView();
        }
        if (!screen.rows_.empty()) screen.showFeedOutcome(true, msg);
      });
}

void PersonalActivityViewController::userDidChanged() {
  restartFeedForUser(rows_, [this] { getPersonalActivity(true); });
}

std::shared_ptr<UITableViewCell> PersonalActivityViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                       const NSIndexPath& path) {
  auto cell = std::static_pointer_cast<PersonalActivityTableViewCell>(table.dequeueReusableCellWithIdentifier(kCell, path));
  // Set on each dequeue; the cell keeps it weakly, so cells don't hold the screen.
  cell->setPersonalDelegate(std::static_pointer_cast<PersonalActivityTableViewCellDelegate>(
      std::static_pointer_cast<PersonalActivityViewController>(sharedController())));
  if (path.row >= 0 && path.row < static_cast<int64_t>(rows_.size()))
    cell->setPersonalActivityInfo(rows_[static_cast<size_t>(path.row)]);
  return cell;
}

CGFloat PersonalActivityViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  // Keeps the index check ahead of the access below; a row outside the list has no height.
  if (path.row < 0 || path.row >= static_cast<int64_t>(rows_.size())) return 0;
  return PersonalActivityTableViewCell::getPersonalActivityTableViewCellHeight(*rows_[static_cast<size_t>(path.row)],
                                                                               table_->frame().size.width);
}

// The note page for a note activity, the topic page for a group one, nothing else.
void PersonalActivityViewController::openItem(const Info& info) {
  // A source that is neither note nor group opens nothing.
  if (info->sourceType == PersonalActivityInfo::kNoteSource) {
    customPushViewController(ScreenMakers::make(NoteReplyRequest{.noteCid = info->noteCId, .uid = info->noteCreaterId}),
                             true);
  } else if (info->sourceType == PersonalActivityInfo::kGroupSource) {
    openTopic(info->groupId, info->topicId);
  }
}

void PersonalActivityViewController::openActionCreaterInfoInPersonalActivityTableViewCell(const Info& info) {
  openPerson(info->actionUserId);
}

void PersonalActivityViewController::openPersonalInPersonalActivityTableViewCell(const Info& info) {
  // A note activity has no group to open, so this link leads to the note page instead.
  if (info->sourceType == PersonalActivityInfo::kNoteSource) openItem(info);
  else if (info->sourceType == PersonalActivityInfo::kGroupSource) openGroup(info->groupId);
}

void PersonalActivityViewController::openTopicCreaterInfoInPersonalActivityTableViewCell(const Info& info) {
  if (info->sourceType == PersonalActivityInfo::kNoteSource)
    openPerson(info->noteRootId < 0 ? info->noteCreaterId : info->noteReplyToId);
  else openPerson(info->topicCreaterId);
}

void PersonalActivityViewController::openTopicInPersonalActivityTableViewCell(const Info& info) { openItem(info); }

// For notes this picks the same person as the topic creator link; the two differ for other
// sources, where this one opens the invitation's creator.
void PersonalActivityViewController::openReplyCreaterInfoInPersonalActivityTableViewCell(const Info& info) {
  if (info->sourceType == PersonalActivityInfo::kNoteSource)
    openPerson(info->noteRootId < 0 ? info->noteCreaterId : info->noteReplyToId);
  else openPerson(info->invitationCreaterId);
}

void PersonalActivityViewController::openReplyInPersonalActivityTableViewCell(const Info& info) { openItem(info); }
