#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/chat/data/records/SimpleChatRequest.h"
#include "app/forwarding/screens/TransmitListRegistry.h"
#include "app/forwarding/screens/TransmitSearch.h"
#include "app/forwarding/data/records/TransmitViewRequest.h"
#include "app/friends/screens/FriendsTableViewCell.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/Screen.h"
#include "platform/ui/UITableView.h"

class MessageCenterView;
class PersonInfo;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class TransmitChatInfo;
class TransmitSending;
class UIActivityIndicatorView;
class UIButton;
class UILabel;

// The screen on which the user picks where an item goes among the destinations
// of one kind (notebooks, groups with their folders, chats). It loads them
// through the kind's list operation, shows them, and on a tap asks and forwards
// into a notebook, hands the item to the topic composer, or opens the chat the
// item is sent into (the asking and sending are `TransmitSending`'s). A search
// (`TransmitSearch`) filters the destinations (and, for chats, finds people of the
// contacts cache). Made with create.
class TransmitViewController : public Screen<TransmitViewController>,
                               public UITableViewDataSource,
                               public UITableViewDelegate,
                               public NoteSyncManageDelegate,
                               public FriendsTableViewCellDelegate,
                               public TransmitViewControllerDelegate {
 public:
  static constexpr const char* kScreen = TransmitViewRequest::kScreen;
  static constexpr const char* kNotebookTitle = "转发笔记";
  static constexpr const char* kTitle = "转发";
  static constexpr const char* kAddContactText = "添加联系人";
  static constexpr const char* kRecentChatsText = "最近聊天";
  static constexpr const char* kEmptyFolderText = "亲，文件夹还没有内容哦";
  static constexpr const char* kConfirmTitle = "确定发送给:";
  static constexpr const char* kNotebookQuestion = "确认转发至“%@”？";
  static constexpr const char* kGroupChatCount = "(%ld人)";
  static constexpr const char* kSubmittingText = "提交中，请稍候...";
  static constexpr const char* kNewNotebookFailedText = "新建失败";
  static constexpr const char* kNoSearchResultText = TransmitSearch::kNoSearchResultText;
  static constexpr const char* kSearchPlaceholder = TransmitSearch::kSearchPlaceholder;
  static constexpr const char* kMemberPickerScreen = "ChatMemberCategoryViewController";
  static constexpr const char* kMemberPickerTitle = "选择联系人";
  static constexpr const char* kChatScreen = SimpleChatRequest::kScreen;
  static constexpr double kRowHeight = 65;

  static std::shared_ptr<TransmitViewController> create(const TransmitViewRequest& request);
  // Registers the screen with the screen makers.
  static void install();
  explicit TransmitViewController(TransmitViewRequest request);
  ~TransmitViewController() override;

  const TransmitViewRequest& settings() const { return request_; }
  const std::vector<TransmitDestination>& listData() const { return list_; }
  const std::vector<std::string>& listUUIDs() const { return uuids_; }
  const std::vector<std::shared_ptr<GroupInfo>>& allGroupListArray() const { return allGroups_; }
  bool isLoading() const { return loading_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void refreshListData();
  void backToSourceController();
  // The outcome broadcasts' source id of an item.
  static std::string transmitSourceId(const Json& transmitedObject);
  // The question of a chat destination: its subject, and the member count of a group chat.
  static std::string chatConfirmText(const TransmitChatInfo& chat);

  // The search, and the confirmation and sending (with the single chats the search opens).
  TransmitSearch& search() const { return *search_; }
  TransmitSending& sending() const { return *sending_; }

  // --- Parts, for tests ---
  ToolbarWithTitle& topBar() const { return *topBar_; }
  UIButton& backButton() const { return *backButton_; }
  UIButton* addButton() const { return addButton_.get(); }
  UITableView& tableView() const { return *table_; }
  UILabel& emptyLabel() const { return *emptyLabel_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  MessageCenterView& messageBox() const { return *messageBox_; }

  // UITableViewDataSource / UITableViewDelegate
  int64_t numberOfSectionsInTableView(UITableView& table) override;
  int64_t numberOfRowsInSection(UITableView& table, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForHeaderInSection(UITableView& table, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView& table, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;

  void didFinishUploadNoteBook(bool success) override;
  void didClickPital(const std::shared_ptr<PersonInfo>& person) override;
  void refreshAllCellDataInTransmitViewController() override;

 private:
  bool isChatPicker() const { return request_.transmitDestinationType == TransmitDestinationTypeModel::kChats; }
  bool isNotebookPicker() const {
    return request_.transmitDestinationType == TransmitDestinationTypeModel::kNotebooks;
  }
  bool isGroupPicker() const { return request_.transmitDestinationType == TransmitDestinationTypeModel::kGroups; }
  void buildTopBar();
  void buildList();
  void applyLists(const std::optional<TransmitDestinationLists>& lists);
  void setList(std::vector<TransmitDestination> list);
  void updateSearchRow();
  void tapDestination(const TransmitDestination& destination, const std::string& uuid);
  void openFolder(const std::shared_ptr<GroupFolderInfo>& folder);
  void openComposer();
  void openMemberPicker();
  void topBarBack();

  TransmitViewRequest request_;
  std::vector<TransmitDestination> list_;
  std::vector<std::string> uuids_;
  std::vector<std::shared_ptr<GroupFolderInfo>> folders_;
  std::vector<TransmitDestination> topList_;
  std::vector<std::shared_ptr<GroupInfo>> allGroups_;
  bool loading_ = false;
  int32_t prViewTag_ = 0;
  std::shared_ptr<TransmitSearch> search_;
  std::shared_ptr<TransmitSending> sending_;

  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<UIButton> backButton_, addButton_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UILabel> emptyLabel_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> messageBox_;
};
