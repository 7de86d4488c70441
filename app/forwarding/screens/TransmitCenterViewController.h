/*
 * Declares a table screen driven by one set of item tags: each grid item or recent row carries
 * one, and the two dispatch methods turn it into a picker, a composer, a chat or an outside
 * target. Loading fills rows_, which the table callbacks then read. The picker, the search panel
 * and the alert report back through the delegate interfaces the class implements. The views exist
 * only once viewDidLoad has run.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/forwarding/data/records/TransmitCenterRequest.h"
#include "app/forwarding/screens/TransmitCenterSearchView.h"
#include "app/forwarding/screens/TransmitOutsideTargets.h"
#include "app/forwarding/data/records/TransmitDestinationTypeModel.h"
#include "app/forwarding/data/records/TransmitViewRequest.h"
#include "app/forwarding/screens/rows/TransmitCenterTableViewCell.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"

class MessageCenterView;
class ToolbarWithTitle;
class TransCenterCellInfo;
class TransmitChatInfo;
class UIButton;

// The screen every forward button opens with the item to forward ("转发"): a
// grid of the app's destinations (notebook, group, chat, notice) and the outside
// targets (copy link, WeChat friend and moments: `outside()`), then the destinations
// used most recently. It sends nothing itself for the app's destinations: it opens the
// screen that completes the forward. Opened with `TransmitCenterRequest`.
class TransmitCenterViewController : public QMViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public TransmitCenterTableViewCellDelegate,
                                     public TransmitViewControllerDelegate,
                                     public UIAlertViewDelegate,
                                     public TransmitCenterSearchViewDelegate {
 public:
  static constexpr const char* kScreen = "TransmitCenterViewController";
  static constexpr const char* kTitle = "转发";
  static constexpr const char* kSectionTitle = "转发至";
  static constexpr const char* kRecentSectionTitle = "转发至（最近使用）";
  static constexpr const char* kNoticeScreen = "SendNotificationViewController";
  static constexpr const char* kRefreshNotification = "refreshAllCellData";
  // Tested together with the alert's identity before a chat is opened.
  static constexpr long kChatAlertTag = 100;

  // Item tags.
  enum : int64_t { kCopyLink = 1, kNote, kGroup, kChat, kNotice, kWXFriend, kEMail, kWXCircle, kSinaWeibo, kPhoneMessage };

  // The arguments' form: TransmitCenterRequest::fromJson.
  static std::shared_ptr<TransmitCenterViewController> create(const Json& arguments);
  // Use this rather than the bare constructor: it copies the request and fills in empty user ids.
  static std::shared_ptr<TransmitCenterViewController> create(const TransmitCenterRequest& request);
  static void install();
  TransmitCenterViewController();
  ~TransmitCenterViewController() override;

  // The grid depends on this item's share link, so after a change call refreshAllCellData to bring
  // the rows in line.
  Json transmitedObject = Json::object();
  std::string userUID, userFID;
  // Not taken from the request by create, so it keeps this default unless it is set on the object;
  // the picker receives it.
  int64_t fromType = 4;
  // True makes the picker replace this screen on the navigation stack, false puts it on top.
  bool isJumpBack = true;
  // The opener's tag, handed on to the pickers, composers and search panel; it has nothing to do
  // with the item tags above.
  int64_t tag = -1;

  void viewDidLoad() override;

  void initTransCellInfo();
  void refreshAllCellData();
  // True from the start of a read until its reply has stored the rows.
  bool isLoadingHistory() const { return loadingHistory_; }
  // Empty until a load finishes, then exactly two lists: the grid at 0 and the recent destinations
  // at 1. A refresh empties it again, so don't keep references into it.
  const std::vector<std::vector<std::shared_ptr<TransCenterCellInfo>>>& rows() const { return rows_; }
  std::string getShareLink() const;
  // Null for a kind that is not notebook, group or chat; with empty JSON the model has a type but
  // no destination.
  std::shared_ptr<TransmitDestinationTypeModel> getTransmitTargetTypeModelWithJsonStr(const std::string& json,
                                                                                      int64_t kind) const;
  void pushTransmitViewController(const TransmitDestinationTypeModel& model);
  void toggleTransmitTopicView(const TransmitDestinationTypeModel& model);
  void startIM(const TransmitChatInfo& chat);
  // Records the destination and then reloads the rows, so rows() is empty right after the call.
  void saveDestinationInfos(const TransmitDestination& destination, int64_t kind);
  void backAction();

  // Dispatch by tag: a grid item, and a recent row with its JSON text.
  void didSelectSubItemInTransmitCenterTableCell(int64_t index, const NSIndexPath& indexPath, int64_t tag) override;
  // Not part of the cell delegate: didSelectRowAtIndexPath calls it with the row's own text and
  // tag.
  void didSelectItemInTransmitCenterTableCell(const std::string& jsonInfo, int64_t tag);

  // The targets outside the app.
  TransmitOutsideTargets& outside();

  // --- Parts, for tests ---
  UITableView& tableView() const { return *table_; }
  // Like the table and the search button, this is made in viewDidLoad; calling it earlier
  // dereferences a null pointer.
  MessageCenterView& messageBox() const { return *messageBox_; }
  UIButton& searchButton() const { return *searchButton_; }
  // Null unless a recent chat is waiting for the user's answer.
  UIAlertView* confirmAlert() const { return confirmAlert_.get(); }

  // UITableView
  int64_t numberOfSectionsInTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView& table, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForHeaderInSection(UITableView& table, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView& table, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;

  // The picker holds this screen as its delegate and can have the recent destinations read again
  // through this call.
  void refreshAllCellDataInTransmitViewController() override { refreshAllCellData(); }
  void dismissDiscoverySearchViewWithSearchWords1(const std::string& words) override;
  void openSearch();
  // Null until the first openSearch; after that it stays set even while the panel is off screen.
  TransmitCenterSearchView* searchView() const { return searchView_.get(); }
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::shared_ptr<TransmitCenterViewController> self();
  std::shared_ptr<TransCenterCellInfo> recentRow(const Json& record) const;

  std::vector<std::vector<std::shared_ptr<TransCenterCellInfo>>> rows_;
  bool loadingHistory_ = false;
  // Set together with confirmAlert_ and cleared with it when a button is pressed, so the two
  // always belong to the same question.
  std::shared_ptr<TransmitChatInfo> pendingChat_;
  std::shared_ptr<TransmitOutsideTargets> outside_;
  // Valid only after viewDidLoad; the destructor tests it before removing the observer.
  NSNotificationCenter::ObserverToken refreshObserver_;
  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<UIButton> backButton_, searchButton_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<MessageCenterView> messageBox_;
  std::shared_ptr<UIAlertView> confirmAlert_;
  // Owned here, while the panel points back only weakly.
  std::shared_ptr<TransmitCenterSearchView> searchView_;
};
