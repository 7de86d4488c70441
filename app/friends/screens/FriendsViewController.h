#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/friends/data/FriendListRequests.h"
#include "app/friends/screens/FriendListScreen.h"
#include "app/friends/screens/FriendsPicking.h"
#include "app/friends/screens/FriendsSearchViewController.h"
#include "app/friends/screens/PickedChats.h"
#include "app/friends/data/records/FriendsViewControllerDelegate.h"
#include "platform/core/Json.h"

class UIAlertView;
class UIButton;
class UILabel;

// "我的好友": the user's friends in pinyin sections with an index bar. With
// `isFriendFollow` a starred section on top ("好友动态", "特别关注" with the number
// of starred friends) and a star button on every row. By `nextActionType` the same
// list browses (0 the friend's page, 1 the friend's subscriptions, 3 a one-to-one
// chat) or, with `isSelectMode`, picks persons for a chat, a group chat's new
// members, a notebook, a friend group or the notice composer. The list reloads from
// the service every time it is about to show; the ticks of a pick survive reloads.
class FriendsViewController : public FriendListScreen, public UITableViewRowEditing {
 public:
  // A friend group's members changed: share the group's notebook with them (kept by
  // the list's requests).
  using FriendGroupNotebookShare = FriendListRequests::FriendGroupNotebookShare;

  static constexpr const char* kScreen = "FriendsViewController";
  static constexpr const char* kTitle = "我的好友";
  static constexpr const char* kEmptyPrompt = "亲，还没有添加任何人哦，快去添加小伙伴吧";
  static constexpr const char* kActivityRow = "好友动态";
  static constexpr const char* kStarredRow = "特别关注";
  static constexpr const char* kUnstarQuestion = "您确定要取消特别关注？";
  static constexpr const char* kDeleteQuestion = "您确定要删除好友？";
  static constexpr const char* kDeleteButton = "删除好友";
  static constexpr const char* kPrivateSubscriptions = "该好友订阅不公开哦，请查看其他好友的订阅吧";
  static constexpr const char* kNoAnswerText = "网络出错，请稍后再试哦！";
  static constexpr const char* kTransmitTitle = "确定发送给:";
  static constexpr const char* kGroupChatMark = "(群聊)";
  static constexpr const char* kGroupChatTitleFormat = PickedChats::kGroupChatTitleFormat;
  static constexpr const char* kCreatingText = PickedChats::kCreatingText;
  static constexpr const char* kAddingText = PickedChats::kAddingText;
  static constexpr const char* kNoUidText = PickedChats::kNoUidText;
  static constexpr const char* kSelectPersonFinished = "SelectPersonFinished";
  static constexpr long kConfirmButtonTag = 2015102801;
  static constexpr long kTransmitAlertTag = 160121;
  static constexpr long kUnstarAlertTag = 66666;
  static constexpr long kSearchCoverTag = 2015110505;
  static constexpr CGFloat kRowHeight = 60;
  static constexpr CGFloat kSearchRowHeight = FriendListParts::kSearchRowHeight;
  static constexpr CGFloat kSectionHeaderHeight = FriendListParts::kSectionHeaderHeight;

  enum Mode : int64_t {
    kBrowse = 0,
    kSubscriptions = 1,
    kSingleChat = 3,
    kGroupChat = 4,
    kAddChatMembers = 5,
    kNotebookMembers = 6,
    kNewFriendGroupMembers = 7,
    kFriendGroupMembers = 8,
  };

  FriendsViewController();
  ~FriendsViewController() override;

  // What the opener sets before the screen shows.
  bool isFriendFollow = false;
  int64_t nextActionType = kBrowse;
  bool isSelectMode = false;
  Persons selectedListArray;
  bool isFromSendNotification = false;
  std::string friendGroupId;
  std::weak_ptr<FriendsViewControllerDelegate> delegate;
  int64_t viewType = 1;

  static void setFriendGroupNotebookShare(FriendGroupNotebookShare share) {
    FriendListRequests::setFriendGroupNotebookShare(std::move(share));
  }
  static FriendGroupNotebookShare friendGroupNotebookShare() { return FriendListRequests::friendGroupNotebookShare(); }

  // --- the list ---
  void viewDidLoad() override;
  void refreshTableView();
  void getDataWithPage(bool firstPage);
  void updateFlowerConfig() { refreshTableView(); }

  // --- starring and removing ---
  void didAddOrCancelFriendFollow(UIButton& starButton, const NSIndexPath& indexPath) override;
  void changeFriendFollowSucced(int64_t topsign);
  void deleteTip();
  void alertViewClickedButtonAtIndex(UIAlertView& alert, long buttonIndex);

  // The selection and the confirm (pick mode), and the friend search's answers.
  FriendsPicking& picking() const { return *picking_; }

  // --- navigation ---
  void didAddFriend();
  void didShowFriendActivity();
  void goSearchView();

  // --- rows ---
  void selHeadPicAction(const std::shared_ptr<PersonInfo>& person) override;
  void didClickPital(const std::shared_ptr<PersonInfo>& person) override;

  // --- list callbacks ---
  int64_t numberOfSetionsInMyTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle, const NSIndexPath&) override;
  std::vector<std::string> sectionIndexTitlesForMyTableView(UITableView&) override;
  int64_t sectionForSectionIndexTitle(UITableView&, const std::string&, int64_t index) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  void willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return kDeleteButton;
  }
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;

  // --- state, for the opener and tests ---
  int64_t followCount() const { return followCount_; }
  bool isUpdating() const { return isUpdating_; }
  bool hasLoadAll() const { return hasLoadAll_; }
  bool hasStarredSection() const { return isFriendFollow; }
  std::shared_ptr<PersonInfo> personAt(const NSIndexPath& indexPath) const;
  ToolbarWithTitle* titleBar() const { return titleBar_.get(); }
  UIButton* confirmButton() const { return confirmButton_.get(); }
  UIButton* addButton() const { return addButton_.get(); }

 private:
  void listWillAppear() override;
  friend class FriendsPicking;
  std::shared_ptr<FriendsViewController> self();
  void applyLoad(std::optional<Persons> friends, std::optional<int64_t> starred,
                 std::optional<std::vector<std::string>> groupMembers);
  void setFollow(const std::shared_ptr<PersonInfo>& person, int64_t topsign);
  void cancelUserFriend(const std::shared_ptr<PersonInfo>& person);
  void openPersonPage(const PersonInfo& person);
  void showToast(const std::string& text);
  int64_t fixedSections() const { return isFriendFollow ? 1 : 0; }
  void showAlert(const std::string& title, const std::string& message, long tag);

  int64_t followCount_ = 0;
  std::shared_ptr<PersonInfo> followPersonInfo_;
  bool isUpdating_ = false;
  bool hasLoadAll_ = false;
  bool isPushSearch_ = false;
  std::shared_ptr<FriendsPicking> picking_;

  std::shared_ptr<UIButton> confirmButton_;
  std::shared_ptr<UIButton> addButton_;
  std::shared_ptr<UILabel> followCountLabel_;
};
