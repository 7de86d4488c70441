/*
 * Shows the user's invite codes in a table over a dimmed panel and lets the user switch to another
 * code or remove one. Placing the panel in a window connects the table and loads the list in the
 * background. A tap on a row sends its code for verification, and verifyEnded turns the answer
 * into a switch, a new login, another screen or a hint. A long press starts editing, where a code
 * can be removed. Replies hold the panel weakly, and the checked row is kept as an index that has
 * to follow every change of the list.
 */
#include "app/subscriptions/screens/InviteCodeHistoryView.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "app/account/data/AccountStore.h"
#include "app/account/data/InviteCodeVerifier.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/account/screens/UserLogout.h"
#include "app/account/data/UserReLogin.h"
#include "app/account/data/AccountNotifications.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

namespace {

constexpr double kListTimeoutSeconds = 15;
constexpr double kQuitTimeoutSeconds = 20;

// The message of a refusal: the answer's "errorMsg", else the fallback.
std::string refusalText(const Json& answer, const char* fallback) {
  const std::string text = DictionaryValues::text(answer, "errorMsg");
  return text.empty() ? std::string(fallback) : text;
}

}  // namespace

// --- the row ---

InviteCodeHistoryCell::InviteCodeHistoryCell(UITableViewCellStyle, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {}

// Called each time a row is handed out, so the guard on tap_ keeps a reused cell from collecting a
// second pair of recognisers. It is separate from the constructor because sharedView() needs a
// cell that a shared pointer already owns.
void InviteCodeHistoryCell::attachRecognizers() {
  if (tap_) return;
  auto self = std::dynamic_pointer_cast<UIGestureRecognizerDelegate>(sharedView());
  longPress_ = std::make_shared<UILongPressGestureRecognizer>([this](UIGestureRecognizer& g) {
    // A long press reports several states while the finger stays down; passing on only the first
    // gives one event per press.
    if (g.state() != UIGestureRecognizerStateBegan) return;
    if (auto d = delegate()) d->didTriggerLongPressEventInCell(*this);
  });
  tap_ = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) {
    if (auto d = delegate()) d->didTriggerSingleTapEventInCell(*this);
  });
  // The tap waits until the long press has failed, so holding a row to start editing does not also
  // count as the tap that ends it.
  tap_->requireGestureRecognizerToFail(longPress_);
  tap_->setDelegate(self);
  contentView().addGestureRecognizer(longPress_);
  contentView().addGestureRecognizer(tap_);
}

// Only the delegate is dropped; the recognisers stay attached. Until cellForRowAtIndexPath sets a
// delegate again, the long press reports to nobody and the tap refuses its touches.
void InviteCodeHistoryCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  delegate_.reset();
}

// The tap takes touches only while the table is being edited. Outside editing it must stay out of
// the way, or it would compete with the table's own row selection, which starts the switch. The
// long press is let through in both states.
bool InviteCodeHistoryCell::shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch&) {
  if (&recognizer != tap_.get()) return true;
  auto d = delegate();
  return d && d->getTableViewEditStatus();
}

// --- the panel ---

InviteCodeHistoryView::InviteCodeHistoryView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(0, 0, 0, 0.5));
  arrListdata_.reserve(20);
  const CGSize size = frame.size;

  // The height starts at zero and showListTable opens the table once there are rows. Until then no
  // point lies inside its frame, so a touch anywhere on the panel counts as background.
  listTableView_ = std::make_shared<UITableView>(CGRectMake(0, 0, size.width, 0), UITableViewStylePlain);
  listTableView_->setBackgroundColor(UIColor::clearColor());
  listTableView_->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  listTableView_->setSectionHeaderHeight(0);
  listTableView_->setSeparatorColor(UIColor::colorWithWhite(0.8, 1));
  listTableView_->setSeparatorInset(UIEdgeInsetsZero);
  listTableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  listTableView_->registerClassForCellReuseIdentifier<InviteCodeHistoryCell>(kCellIdentifier);
  addSubview(listTableView_);

  netIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
  netIndicator_->setCenter(CGPointMake(size.width / 2, size.height / 2));
  netIndicator_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                     UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  netIndicator_->setHidesWhenStopped(true);
  addSubview(netIndicator_);

  messageView_ = MessageView::create(bounds());
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  messageView_->setAlpha(0);
  // The message view covers the whole panel even at alpha 0. With interaction off, touches reach
  // the table beneath it; showMessage turns it on while a request is running.
  messageView_->setUserInteractionEnabled(false);
  addSubview(messageView_);

  backgroundTap_ = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { quiteCodeHistoryView(); });
  addGestureRecognizer(backgroundTap_);
}

InviteCodeHistoryView::~InviteCodeHistoryView() = default;

std::shared_ptr<InviteCodeHistoryView> InviteCodeHistoryView::self() {
  return std::static_pointer_cast<InviteCodeHistoryView>(sharedView());
}

// The table and the recogniser hold the panel weakly, which needs the panel's own
// shared pointer: the first placement connects them.
void InviteCodeHistoryView::connect() {
  if (connected_) return;
  connected_ = true;
  auto me = self();
  listTableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
  listTableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
  backgroundTap_->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(me));
}

// Also runs when the panel leaves its window, hence the check. Each new placement loads the list
// again, while connect does its work only the first time.
void InviteCodeHistoryView::didMoveToWindow() {
  if (!superview() || !window()) return;
  connect();
  asyGetCodeInfoList();
}

// The background tap belongs to the whole panel, so touches within the table's frame are refused
// here and left to the rows. Because the table is only as tall as its rows, the area below the
// last one closes the panel.
bool InviteCodeHistoryView::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  return !CGRectContainsPoint(listTableView_->frame(), touch.locationInView(this));
}

// The panel does not take itself off the screen; it asks its delegate to. Without a delegate it
// stays open.
void InviteCodeHistoryView::quiteCodeHistoryView() {
  if (auto d = delegate()) d->dismissCodeHistoryView(*this, true);
}

void InviteCodeHistoryView::showListTable() {
  const CGFloat rows = kRowHeight * static_cast<CGFloat>(arrListdata_.size());
  // The table grows with its rows up to the panel's height and scrolls beyond that. An empty list
  // gives height 0. The animation block holds the table by shared pointer, so it does not depend
  // on the panel.
  const CGFloat height = std::min(rows, bounds().size.height);
  auto table = listTableView_;
  const CGFloat width = bounds().size.width;
  UIView::animateWithDuration(kResizeSeconds, [table, width, height] { table->setFrame(CGRectMake(0, 0, width, height)); });
}

void InviteCodeHistoryView::reloadTableview() {
  showListTable();
  listTableView_->reloadData();
}

// --- loading the list ---

void InviteCodeHistoryView::asyGetCodeInfoList() {
  // One load at a time: a second placement during a load is ignored. listLoaded clears the flag on
  // success and on failure alike.
  if (isNetWorking_) return;
  isNetWorking_ = true;
  bringSubviewToFront(netIndicator_.get());
  netIndicator_->startAnimating();
  const Json query{{"uid", BaseUserConfigInfo::getUserUID()}};
  std::weak_ptr<InviteCodeHistoryView> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [query] {
        const InviteCodeVerifier::Reply reply = InviteCodeVerifier::get(kListPath, query, kListTimeoutSeconds);
        bool succeeded = false;
        std::vector<InviteCodeInfo> entries;
        std::string error;
        // A reply that is not an object leaves succeeded false and the error empty, which
        // listLoaded shows as kReadFailedText.
        if (reply.object.is_object()) {
          succeeded = DictionaryValues::integer(reply.object, "result") == 1;
          if (succeeded) {
            // With result 1, a missing "data" or "list" still counts as success and yields an
            // empty list, not an error.
            const Json data = reply.object.value("data", Json());
            const Json list = data.is_object() ? data.value("list", Json()) : Json();
            if (list.is_array()) {
              for (const auto& item : list) entries.push_back(InviteCodeInfo::fromDictionary(item));
            }
          } else {
            error = DictionaryValues::text(reply.object, "errorMsg");
          }
        }
        return std::make_tuple(succeeded, std::move(entries), error);
      },
      [weak](auto values) {
        auto& [succeeded, entries, error] = values;
        if (auto view = weak.lock()) view->listLoaded(succeeded, std::move(entries), error);
      });
}

void InviteCodeHistoryView::listLoaded(bool succeeded, std::vector<InviteCodeInfo> entries, const std::string& error) {
  netIndicator_->stopAnimating();
  if (succeeded) {
    arrListdata_ = std::move(entries);
    // The old index means nothing in the new list, so it is cleared before the search. If several
    // entries are active the last one wins: with rows 0 and 2 active, row 2 is checked. With none
    // active no row is.
    selectedRow_.reset();
    for (size_t i = 0; i < arrListdata_.size(); ++i) {
      if (arrListdata_[i].activeStatus == 1) selectedRow_ = static_cast<int64_t>(i);
    }
    reloadTableview();
  } else {
    // A failed load leaves the rows and the check mark from before in place.
    displayMessageAtBottom(error.empty() ? std::string(kReadFailedText) : error);
  }
  isNetWorking_ = false;
}

// --- rows ---

std::shared_ptr<UITableViewCell> InviteCodeHistoryView::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<InviteCodeHistoryCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = std::make_shared<InviteCodeHistoryCell>(UITableViewCellStyleDefault, kCellIdentifier);
  cell->setTintColor(UIColor::colorWithRed(0, 0.6, 1));
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  if (path.row >= 0 && path.row < static_cast<int64_t>(arrListdata_.size())) {
    const InviteCodeInfo& entry = arrListdata_[static_cast<size_t>(path.row)];
    cell->textLabel()->setText(entry.displayname);
    cell->textLabel()->setFont(getDefaultFontWithSize(15));
  }
  cell->setSeparatorInset(UIEdgeInsetsZero);
  // Needed on every pass, since prepareForReuse has cleared the delegate.
  cell->setDelegate(std::static_pointer_cast<InviteCodeHistoryCellDelegate>(self()));
  cell->attachRecognizers();
  return cell;
}

void InviteCodeHistoryView::willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath& path) {
  // Set for both cases because a reused cell may still carry the check mark of its former row. An
  // empty selectedRow_ equals no row, so nothing is checked then.
  cell.setAccessoryType(selectedRow_ == path.row ? UITableViewCellAccessoryCheckmark : UITableViewCellAccessoryNone);
}

bool InviteCodeHistoryView::canEditRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  // Only entries whose canDelete is 1 can be removed. The range check comes first and guards the
  // array access; editingStyleForRowAtIndexPath relies on the same answer.
  return path.row >= 0 && path.row < static_cast<int64_t>(arrListdata_.size()) &&
         arrListdata_[static_cast<size_t>(path.row)].canDelete == 1;
}

UITableViewCellEditingStyle InviteCodeHistoryView::editingStyleForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath& path) {
  return canEditRowAtIndexPath(table, path) ? UITableViewCellEditingStyleDelete : UITableViewCellEditingStyleNone;
}

void InviteCodeHistoryView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (path.row < 0 || path.row >= static_cast<int64_t>(arrListdata_.size())) return;
  // The checked row is the unit already in use, so tapping it closes the panel without a request.
  if (selectedRow_ == path.row) return quiteCodeHistoryView();
  triggerVerifyCodeEvent(path.row);
}

void InviteCodeHistoryView::didTriggerSingleTapEventInCell(InviteCodeHistoryCell&) {
  // shouldReceiveTouch lets the tap through only during editing, so this is how a tap on a row
  // leaves the mode that a long press entered.
  if (listTableView_->isEditing()) listTableView_->setEditing(false, true);
}

void InviteCodeHistoryView::didTriggerLongPressEventInCell(InviteCodeHistoryCell&) {
  if (!listTableView_->isEditing()) listTableView_->setEditing(true, true);
}

bool InviteCodeHistoryView::getTableViewEditStatus() { return listTableView_->isEditing(); }

// --- removing a code ---

void InviteCodeHistoryView::commitEditingStyle(UITableView&, UITableViewCellEditingStyle style, const NSIndexPath& path) {
  if (style != UITableViewCellEditingStyleDelete) return;
  if (path.row < 0 || path.row >= static_cast<int64_t>(arrListdata_.size())) return;
  // The code is taken from the shown list here, before the request leaves.
  const std::string code = arrListdata_[static_cast<size_t>(path.row)].dwcode;
  // Stays up, and keeps touches from the rows, until removalEnded replaces or dismisses it.
  showMessage(kWorkingText);
  std::weak_ptr<InviteCodeHistoryView> weak = self();
  // The request carries the code and not the row, because a row number may point elsewhere by the
  // time the answer arrives.
  MainQueueReply::run(
      DispatchQueue::global(),
      [code] {
        const InviteCodeVerifier::Reply reply =
            InviteCodeVerifier::get(kQuitPath, Json{{"invitecode", code}}, kQuitTimeoutSeconds);
        const bool succeeded = reply.object.is_object() && DictionaryValues::integer(reply.object, "result") == 1;
        const std::string error = reply.object.is_object() ? DictionaryValues::text(reply.object, "errorMsg") : "";
        return std::make_tuple(succeeded, error);
      },
      [weak, code](auto values) {
        auto& [succeeded, error] = values;
        if (auto view = weak.lock()) view->removalEnded(code, succeeded, error);
      });
}

// Only the shown list changes: the user, the stored user and the unit in use stay.
void InviteCodeHistoryView::removalEnded(const std::string& code, bool succeeded, const std::string& error) {
  // A refusal keeps the list and the editing mode as they were; displayMessage also gives touches
  // back.
  if (!succeeded) return displayMessage(error.empty() ? std::string(kNetworkErrorText) : error);
  const auto it = std::find_if(arrListdata_.begin(), arrListdata_.end(),
                               [&code](const InviteCodeInfo& entry) { return entry.dwcode == code; });
  // The code may already be gone from the list; then nothing is erased, but the table is still
  // refreshed and editing still ends.
  if (it != arrListdata_.end()) {
    const auto removed = static_cast<int64_t>(it - arrListdata_.begin());
    arrListdata_.erase(it);
    // Keeps the check mark on the same entry. With row 3 checked, removing row 1 moves the index
    // to 2, removing row 3 clears it and removing row 4 leaves it at 3.
    if (selectedRow_ == removed) selectedRow_.reset();
    else if (selectedRow_ && *selectedRow_ > removed) selectedRow_ = *selectedRow_ - 1;
  }
  // Must follow the erase, so that the table height and the reloaded rows agree with the shortened
  // list.
  reloadTableview();
  listTableView_->setEditing(false, false);
  dismissMessageView();
}

// --- switching unit ---

void InviteCodeHistoryView::triggerVerifyCodeEvent(int64_t row) {
  if (row < 0 || row >= static_cast<int64_t>(arrListdata_.size())) return;
  verifyCodeWithParm(Json{{"version", BaseAppConfigInfo::getProductVersion()},
                          {"invitecode", arrListdata_[static_cast<size_t>(row)].dwcode}});
}

void InviteCodeHistoryView::verifyCodeWithParm(const Json& params) {
  const std::string code = DictionaryValues::text(params, "invitecode");
  // The row is found from the code, the last match winning. A code outside the list gives -1 and
  // is verified all the same; moveCheckMarkTo later ignores that row.
  int64_t row = -1;
  for (size_t i = 0; i < arrListdata_.size(); ++i) {
    if (arrListdata_[i].dwcode == code) row = static_cast<int64_t>(i);
  }
  showMessage(kVerifyingText);
  std::weak_ptr<InviteCodeHistoryView> weak = self();
  InviteCodeVerifier::verifyInBackground(params, [weak, row, code](const InviteCodeVerifier::Reply& reply) {
    if (auto view = weak.lock()) view->verifyEnded(row, code, reply.reached, reply.object);
  });
}

// The check mark moves only once the service has accepted the switch.
void InviteCodeHistoryView::moveCheckMarkTo(int64_t row) {
  // With a row out of range the old check mark stays, yet switchAccepted goes on to announce the
  // change and close the panel.
  if (row < 0 || row >= static_cast<int64_t>(arrListdata_.size())) return;
  if (selectedRow_) {
    // The table has a cell only for rows on screen. For the others the new selectedRow_ is enough,
    // as willDisplayCell sets the mark when they scroll in.
    if (auto* old = listTableView_->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(*selectedRow_, 0)))
      old->setAccessoryType(UITableViewCellAccessoryNone);
  }
  selectedRow_ = row;
  if (auto* chosen = listTableView_->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)))
    chosen->setAccessoryType(UITableViewCellAccessoryCheckmark);
}

void InviteCodeHistoryView::switchAccepted(int64_t row) {
  moveCheckMarkTo(row);
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  quiteCodeHistoryView();
}

// A branch that shows a hint of its own puts it in place of the lasting one;
// the others fade the lasting hint out.
void InviteCodeHistoryView::verifyEnded(int64_t row, const std::string& code, bool reached, const Json& answer) {
  if (!reached) return displayMessageAtBottom(kNoServerText);
  if (!answer.is_object()) return displayMessageAtBottom(kUnreadableText);
  // The "result" decides first; values other than 1 to 4 fall through to "errorCode". An answer
  // with result 0 and errorCode -4, for example, ends in the alert.
  switch (DictionaryValues::integer(answer, "result")) {
    case 1:
      dismissMessageView();
      // Kept in the stored user as well, so the next start stays in the new unit.
      AppState::shared().updateUserInfor([&code](User_Infor& user) { user.inviteCode = code; });
      AccountStore::storeUser(*AppState::shared().userInfor());
      return switchAccepted(row);
    case 2: {
      dismissMessageView();
      const Json data = answer.value("data", Json());
      // Here the answer's "data" is kept whole as dictCodeInfo and inviteCode is left alone,
      // unlike result 1. Storing comes after the update so that the saved user includes it.
      AppState::shared().updateUserInfor([&data](User_Infor& user) { user.dictCodeInfo = data; });
      AccountStore::storeUser(*AppState::shared().userInfor());
      return switchAccepted(row);
    }
    case 3:
      // The switch needs a new login. If that cannot be done silently, the hint goes away, no
      // switch takes place and the list stays open.
      if (!BaseUserConfigInfo::canReLoginSilently()) return dismissMessageView();
      showMessage(kLoggingInText);
      return logInAgain(row);
    case 4: {
      const Json data = answer.value("data", Json());
      // More details are wanted from the user. The next screen gets the description, the field and
      // the code, and the delegate pushes it; the check mark does not move.
      UserInfoInputRequest request{DictionaryValues::text(data, "des"), DictionaryValues::text(data, "field"), code};
      if (auto d = delegate()) d->triggerPushEventInInviteCodeHistoryViewWithViewController(ScreenMakers::make(request), true);
      return dismissMessageView();
    }
    default:
      break;
  }
  switch (DictionaryValues::integer(answer, "errorCode")) {
    case -4:
      dismissMessageView();
      return showAlertWithMessage(refusalText(answer, kAccountInfoText));
    case -3:
      // The device is logged out: everybody hears of it, the list stays open.
      UserLogout::userLogout();
      AccountNotifications::post(AccountNotifications::kUserDidChanged);
      return displayMessageAtBottom(refusalText(answer, kAccountLoggedOutText));
    case -2: {
      const Json msg = answer.value("msg", Json());
      // Without a "msg" object there is nothing to build the screen from. The empty text still
      // replaces the lasting hint and lets touches through again.
      if (!msg.is_object()) return displayMessageAtBottom("");
      dismissMessageView();
      if (auto d = delegate())
        d->triggerPushEventInInviteCodeHistoryViewWithViewController(ScreenMakers::make(AccountVerificationRequest{msg, true}),
                                                                     true);
      return;
    }
    default:
      return displayMessageAtBottom(refusalText(answer, kVerifyFailedText));
  }
}

void InviteCodeHistoryView::logInAgain(int64_t row) {
  std::weak_ptr<InviteCodeHistoryView> weak = self();
  // The login may outlast the panel. Storing the user, logging out and posting the notification
  // therefore happen with or without it, and only the steps on the view are guarded.
  UserReLogin::startWithUrl(UserAuthorityActions::reValidationUrl(), [weak, row](bool succeeded) {
    auto view = weak.lock();
    if (succeeded) {
      if (view) {
        // Removed without a fade because the panel is asked to close a moment later.
        view->dismissMessageWithNoAnimate();
        view->moveCheckMarkTo(row);
      }
      AccountStore::storeUser(*AppState::shared().userInfor());
    } else {
      UserLogout::userLogout();
      if (view) view->displayMessageAtBottom(kLoginFailedText);
    }
    // Posted for both outcomes, and only after the user has been stored or logged out, so
    // listeners see the final state.
    AccountNotifications::post(AccountNotifications::kUserDidChanged);
    if (view) view->quiteCodeHistoryView();
  });
}

void InviteCodeHistoryView::showAlertWithMessage(const std::string& text) {
  // lastMessage_ follows the alert as it does the hints: each showing method records its text and
  // both dismissing methods clear it.
  lastMessage_ = text;
  alert_ = UIAlertView::create("", text, {}, "确定");
  alert_->show();
}

// --- hints ---

void InviteCodeHistoryView::displayMessage(const std::string& text) {
  // Meant for outcomes: interaction goes off, so the list can be used while the text is still
  // visible. This also ends the blocking that showMessage began.
  lastMessage_ = text;
  messageView_->setUserInteractionEnabled(false);
  bringSubviewToFront(messageView_.get());
  messageView_->displayMessage(text);
}

void InviteCodeHistoryView::displayMessageAtBottom(const std::string& text) {
  lastMessage_ = text;
  messageView_->setUserInteractionEnabled(false);
  bringSubviewToFront(messageView_.get());
  messageView_->displayMessageAtBottom(text);
}

void InviteCodeHistoryView::showMessage(const std::string& text) {
  lastMessage_ = text;
  // Has to lie above the table to catch its touches; otherwise a second row could be picked while
  // a request is under way. Every path out must call a display or dismiss method to release them.
  bringSubviewToFront(messageView_.get());
  messageView_->setUserInteractionEnabled(true);  // touches wait for the outcome
  messageView_->showMessageAtBottom(text);
}

void InviteCodeHistoryView::dismissMessageView() {
  lastMessage_.clear();
  messageView_->setUserInteractionEnabled(false);
  messageView_->dismissMessageView();
}

void InviteCodeHistoryView::dismissMessageWithNoAnimate() {
  lastMessage_.clear();
  messageView_->setUserInteractionEnabled(false);
  // The same clean-up as dismissMessageView without the fade; logInAgain uses it on success.
  messageView_->dismissMessageViewWithoutAnimation();
}
