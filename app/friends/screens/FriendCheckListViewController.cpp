/*
 * Lists the user's friend requests in a table and carries the user's answers and deletions to the
 * service. Loading, answering and deleting share one path: values are copied on the main thread,
 * the service is called on a global queue, and an apply method takes the result back on the main
 * thread if the screen still lives. dataArray_ holds the requests, while shownKeys_ remembers the
 * ids the table was last given. showRowsInPlace moves the table from the second to the first, so
 * it has to run after a change of dataArray_. Replies find their request by fcId, because rows can
 * move or vanish while a call is under way.
 */
#include "app/friends/screens/FriendCheckListViewController.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/screens/CountsDrawing.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/widgets/AlertAnswer.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/friends/data/records/FriendCheckInfo.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace friend_check_list_detail {
constexpr const char* kCheckListBackImage = "goback_button_background.png";
constexpr const char* kCheckListRowIdentifier = "FriendCheckTableViewCell";
}  // namespace friend_check_list_detail

FriendCheckListViewController::FriendCheckListViewController() = default;

FriendCheckListViewController::~FriendCheckListViewController() = default;

// Callbacks in this class take a weak_ptr made from this result and lock it when they run. A
// pending request therefore does not keep a closed screen alive, and its late answer is dropped.
std::shared_ptr<FriendCheckListViewController> FriendCheckListViewController::self() {
  return std::static_pointer_cast<FriendCheckListViewController>(sharedController());
}

// The uid in front keeps accounts on one device apart: for uid 42 the key is "42." followed by
// kLatestCheckTimeName. The load reads and writes the time through this one method, so both sides
// agree on the key.
std::string FriendCheckListViewController::latestTimeKey() {
  return stringWithFormat("%@.%@", BaseUserConfigInfo::getUserUID(), std::string(FriendCheckInfo::kLatestCheckTimeName));
}

void FriendCheckListViewController::viewDidLoad() {
  using namespace friend_check_list_detail;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  std::weak_ptr<FriendCheckListViewController> weak = self();
  titleBar_ = ScreenParts::addTitleBar(root, kTitle, kCheckListBackImage, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  const CGFloat barHeight = ScreenParts::barHeight();
  // The table takes what the bar leaves: with bounds 480 high and a bar of 64 it starts at 64 and
  // is 416 high. The flexible mask keeps that fit when the root view changes size.
  table_ = UIMyTableView::create(CGRectMake(0, barHeight, bounds.size.width, bounds.size.height - barHeight), 0);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setRefreshViewType(UIMyTableView::kNone);
  UITableView& table = table_->tableView();
  table.setSeparatorColor(UIColor::colorWithWhite(0.851));
  table.setSeparatorInset(UIEdgeInsetsMake(0, 0, 0, 0));
  // An empty footer stops a plain table from drawing separators for blank rows below the last
  // request.
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(self()));
  // Index 0 puts the table behind the title bar, which was added to the root earlier.
  root.insertSubview(table_, 0);
  // Has to exist before the load starts and before a row can be touched: the answer, deletion and
  // badge paths use hints_ without a null check.
  hints_ = std::make_unique<PersonListViews>(root, barHeight);
  hints_->createMessageView();
  getDataFromServer();
}

// The list and the newest time are worked out on the worker; the main thread stores
// the time, posts the notification and swaps the shown list.
void FriendCheckListViewController::getDataFromServer() {
  std::weak_ptr<FriendCheckListViewController> weak = self();
  // The uid and the stored time are read here and captured by value, so the worker uses no member
  // of the screen.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string stored = NSUserDefaults::standardUserDefaults().stringForKey(latestTimeKey()).value_or("");
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, stored] {
        auto requests = ContactsAPI::getFriendAsks(uid);
        std::string latest = stored;
        // Must come before the move of `requests` below. With no answer or an empty one `latest`
        // stays the stored time, and applyLoad then leaves before using it.
        if (requests && !requests->empty()) latest = FriendCheckInfo::latestInsertTime(*requests, stored);
        return std::make_pair(std::move(requests), latest);
      },
      [weak](auto loaded) {
        if (auto screen = weak.lock()) screen->applyLoad(std::move(loaded.first), loaded.second);
      });
}

void FriendCheckListViewController::applyLoad(std::optional<Requests> requests, const std::string& latest) {
  // Counted ahead of the early return, so a load without an answer or without requests counts as
  // well.
  ++loadsApplied_;
  if (!requests || requests->empty()) return;  // nothing changes, nothing is said
  // Stored before the notification is posted: observers run during the post, and one that reads
  // the key then already finds the new time.
  NSUserDefaults::standardUserDefaults().setString(latest, latestTimeKey());
  NSNotificationCenter::defaultCenter().postNotificationName(FriendCheckInfo::kNotification);
  dataArray_ = std::move(*requests);
  // The rows appear at once with the counts their requests already carry; the lookup below redraws
  // rows when its records arrive.
  showRowsInPlace();
  std::vector<PetalPublic> users;
  for (const auto& request : dataArray_) users.push_back(PetalPublic{request->otherName, request->other, ""});
  std::weak_ptr<FriendCheckListViewController> weak = self();
  // The records are matched by the other party's uid against dataArray_ as it is when they arrive,
  // not as it was when they were asked for. A request deleted in between is simply no longer
  // visited, and the row lookup gives null for a row past the end.
  TongInfoHelper::getPetalInfoByUidArray(users, [weak](const TongInfoHelper::TongMap& records) {
    auto screen = weak.lock();
    if (!screen) return;
    CountsChange<FriendCheckInfo> change;
    for (const auto& request : screen->dataArray_) change.take(*request, records, request->other);
    change.redraw(screen->table_->tableView(), [&screen](const NSIndexPath& path) -> const FriendCheckInfo* {
      const auto row = static_cast<size_t>(path.row);
      return row < screen->dataArray_.size() ? screen->dataArray_[row].get() : nullptr;
    });
  });
}

// Null when the id is no longer listed, which is normal for a late reply after a deletion or a new
// load. Callers have to check for it.
std::shared_ptr<FriendCheckInfo> FriendCheckListViewController::requestWithId(int64_t fcId) const {
  const auto found = std::find_if(dataArray_.begin(), dataArray_.end(),
                                  [fcId](const auto& request) { return request->fcId == fcId; });
  return found == dataArray_.end() ? nullptr : *found;
}

// --- answering ---

void FriendCheckListViewController::showRowsInPlace() {
  // Requests by id: the list's answer, a decision and its answer redraw the rows in
  // their own cells under a finger that stays on its row.
  std::vector<std::string> keys;
  // The key is the id alone, without the status, so an answered request keeps its key and its
  // cell. Going from {7, 8, 9} to {7, 9} tells the table that only 8 has gone.
  for (const auto& request : dataArray_) keys.push_back(request ? std::to_string(request->fcId) : std::string());
  TableRowChanges::applyKeys(table_->tableView(), {shownKeys_}, {keys});
  // Has to follow the table update: these keys are the starting point of the next comparison and
  // must match the rows now shown.
  shownKeys_ = std::move(keys);
}

void FriendCheckListViewController::didSendAnswer(const std::shared_ptr<FriendCheckInfo>& request) {
  if (!request) return;
  // Both values are copied first because `request` refers to the cell's own dataInfo_, which the
  // redraw below may set anew. The worker also gets plain numbers instead of an object the main
  // thread may change.
  const int64_t fcId = request->fcId;
  const int64_t status = request->status;
  // Usually the listed request is the very object the cell changed, and this writes the same value
  // again. After a new load the list holds another object with the same id, which would otherwise
  // still show as waiting.
  if (auto listed = requestWithId(fcId)) listed->status = status;
  showRowsInPlace();  // "已同意" / "已拒绝" before the service answers
  std::weak_ptr<FriendCheckListViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [fcId, status] { return ContactsAPI::friendAnswer(std::to_string(fcId), std::to_string(status)); },
      [weak, fcId, status](std::optional<Json> answer) {
        if (auto screen = weak.lock()) screen->applyAnswer(fcId, status, answer);
      });
}

// "result" 1 keeps the answer; a refusal gives the row its buttons back with the
// service's text; no answer leaves the row as answered.
void FriendCheckListViewController::applyAnswer(int64_t fcId, int64_t status, const std::optional<Json>& answer) {
  // Counts replies that carried no answer too.
  ++answersApplied_;
  if (!answer) return;
  auto request = requestWithId(fcId);
  const int64_t result = DictionaryValues::integer(*answer, "result");
  if (result == 1) {
    // Set again because a load finished in the meantime may have put a waiting copy of the request
    // into the list.
    if (request) request->status = status;
  } else if (result == 0) {
    // Back in the waiting state, the row shows both buttons when the redraw below reaches
    // setDataInfo. For example, a tap on "同意" set 1, "result" 0 arrives, and the user can choose
    // again.
    if (request) request->status = FriendCheckInfo::kWaiting;
    const std::string text = DictionaryValues::text(*answer, "errorMsg");
    if (!text.empty()) hints_->showAndDismissMessage(text, kToastSeconds);
  }
  showRowsInPlace();
}

// --- deleting ---

void FriendCheckListViewController::commitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                                       const NSIndexPath& indexPath) {
  if (style != UITableViewCellEditingStyleDelete) return;
  // Nothing is deleted yet: the path is only kept until the question is answered.
  deleteIndexPath_ = indexPath;
  // One answer object serves all later questions and is owned by this screen, so it is still there
  // when a button is tapped. It holds the screen weakly, as a strong pointer would make the two
  // own each other.
  if (!alertAnswer_) {
    std::weak_ptr<FriendCheckListViewController> weak = self();
    alertAnswer_ = std::make_shared<AlertAnswer>([weak](UIAlertView& alert, long index) {
      if (auto screen = weak.lock()) screen->alertViewClickedButtonAtIndex(alert, index);
    });
  }
  // The cancel button has index 0 and "确定" index 1, the value the answer is compared with.
  UIAlertView::create("提示", kDeleteQuestion, alertAnswer_, std::string("取消"), {"确定"})->show();
}

void FriendCheckListViewController::alertViewClickedButtonAtIndex(UIAlertView&, long buttonIndex) {
  table_->setEditing(false, true);
  // Copied before the reset, so the kept path serves one answer only and cannot lead to a second
  // deletion.
  const auto at = deleteIndexPath_;
  deleteIndexPath_.reset();
  if (buttonIndex == 1 && at) cancelAsk(*at);
  else showRowsInPlace();
}

void FriendCheckListViewController::cancelAsk(const NSIndexPath& indexPath) {
  if (indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(dataArray_.size())) return;
  // The row is turned into an id before the call, and only the id travels to the service and back.
  const int64_t fcId = dataArray_[static_cast<size_t>(indexPath.row)]->fcId;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  std::weak_ptr<FriendCheckListViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, fcId] { return ContactsAPI::cancelAsk(uid, std::to_string(fcId)); },
      [weak, fcId](std::optional<Json> answer) {
        if (auto screen = weak.lock()) screen->applyDeletion(fcId, answer);
      });
}

// The row goes by its request, not by a place that may have moved meanwhile.
void FriendCheckListViewController::applyDeletion(int64_t fcId, const std::optional<Json>& answer) {
  ++deletionsAnswered_;
  if (!answer) return;
  const int64_t result = DictionaryValues::integer(*answer, "result");
  if (result == 1) {
    hints_->showAndDismissMessage(DictionaryValues::text(*answer, "msg"), kToastSeconds);
    dataArray_.erase(std::remove_if(dataArray_.begin(), dataArray_.end(),
                                    [fcId](const auto& request) { return request->fcId == fcId; }),
                     dataArray_.end());
  } else if (result == 0) {
    hints_->showAndDismissMessage(DictionaryValues::text(*answer, "errorMsg"), kToastSeconds);
  }
  // Runs after a failure as well, drawing the row again where it was.
  showRowsInPlace();
}

// --- rows ---

void FriendCheckListViewController::didClickPital(const std::shared_ptr<FriendCheckInfo>& request) {
  if (request) hints_->didClickPital(request->tongInfo, request->dictionary(), self());
}

std::shared_ptr<UITableViewCell> FriendCheckListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                      const NSIndexPath& indexPath) {
  using namespace friend_check_list_detail;
  // The cast gives null both when no cell is waiting for reuse and when it is of another type; a
  // new one is made in either case.
  auto cell = std::dynamic_pointer_cast<FriendCheckTableViewCell>(table.dequeueReusableCellWithIdentifier(kCheckListRowIdentifier));
  if (!cell) cell = std::make_shared<FriendCheckTableViewCell>(0, kCheckListRowIdentifier);
  cell->delegate = std::dynamic_pointer_cast<FriendCheckTableViewCellDelegate>(self());
  if (indexPath.row >= 0 && indexPath.row < static_cast<int64_t>(dataArray_.size()))
    cell->setDataInfo(dataArray_[static_cast<size_t>(indexPath.row)], false);
  return cell;
}

CGFloat FriendCheckListViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  // A row outside the list gets the bare height without a message, here 60.
  if (dataArray_.empty() || indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(dataArray_.size()))
    return FriendCheckTableViewCell::kBaseHeight;
  return FriendCheckTableViewCell::heightFor(*dataArray_[static_cast<size_t>(indexPath.row)], table.bounds().size.width);
}

void FriendCheckListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(dataArray_.size())) return;
  const FriendCheckInfo& request = *dataArray_[static_cast<size_t>(indexPath.row)];
  // The request knows only these three things about the other user, so the person page starts from
  // a partly filled record.
  PersonInfo person;
  person.uid = request.other;
  person.headUrl = request.headPic;
  person.name = request.otherName;
  FriendListParts::openPersonPage(*this, person);
}

bool FriendCheckListViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  return hints_->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table, !dataArray_.empty());
}

// Null when the row is not on screen, since the table keeps cells only for visible rows. The table
// owns the cell, so the pointer should not be stored.
FriendCheckTableViewCell* FriendCheckListViewController::rowAt(int64_t row) {
  return dynamic_cast<FriendCheckTableViewCell*>(table_->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
}
