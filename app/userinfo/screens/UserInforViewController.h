#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/CompleteInforPanel.h"
#include "app/userinfo/screens/PersonalCompletionDialog.h"
#include "app/userinfo/screens/PersonalHeadPhoto.h"
#include "app/userinfo/screens/PersonalPageBars.h"
#include "app/userinfo/data/PersonalProfileSave.h"
#include "app/userinfo/screens/PersonalPageForm.h"
#include "app/userinfo/screens/PersonalPageFriendship.h"
#include "app/userinfo/screens/PersonalPageRows.h"
#include "app/userinfo/screens/PersonalPageStatus.h"
#include "app/userinfo/data/PersonalProfileLoad.h"
#include "app/userinfo/data/UserInforProfileCheck.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/account/data/records/User_Infor.h"
#include "app/widgets/QMCopyableLabel.h"
#include "app/widgets/Screen.h"
#include "app/widgets/QMUploadLogoView.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"

class Asyhttp_request;
class LoadView;
class MessageCenterView;
class PetalInfo;
class PetalStarView;
class ToolbarWithTitle;
class UIButton;
class UIImageView;
class UILabel;
class UISwitch;

// "个人信息": one person's page. The own page (opened by the me page) shows the
// user's profile with "编辑" and "退出登录"; another person's page adds the friend
// and star buttons, the note-hiding switch for friends and colleagues, the
// person's special topics and "发消息". The profile loads on a background queue and
// every view change happens on the main thread. The page holds itself while a
// request runs; a reply that arrives after the page was left changes nothing.
//
// The page is built of fixed rows kept by key; which rows show depends on the mode
// (own, editing, another person, a friend or colleague).
class UserInforViewController : public Screen<UserInforViewController, UIViewController>,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public QMCopyableLabelDelegate,
                                public UITextFieldDelegate,
                                public UIAlertViewDelegate {
 public:
  static constexpr const char* kScreen = "UserInforViewController";
  static constexpr const char* kTitle = PersonalPageBars::kTitle;
  static constexpr const char* kEditTitle = PersonalPageBars::kEditTitle;
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kSubmittingText = "资料提交中，请稍候...";
  static constexpr const char* kNotFoundText = PersonalProfileLoad::kNotFoundText;
  static constexpr const char* kLoadFailedText = PersonalProfileLoad::kLoadFailedText;
  static constexpr const char* kEmptyValueText = PersonalPageRows::kEmptyValueText;
  static constexpr const char* kLazyPersonText = "这家伙很懒，啥都没做过！";
  static constexpr const char* kOwnZeroPetalsText =
      "你可以通过订阅专题、小组发话题、写笔记及跟好友聊天，这样您就可以看到您的成长值了";
  static constexpr const char* kNoteHidingFailedText = "啊哦，网络罢工啦！请稍后再试";
  static constexpr const char* kStarFailedText = PersonalPageFriendship::kStarFailedText;
  static constexpr const char* kLogoutQuestion = "退出后不能看到此账户内容啰，真的要退出吗？";
  static constexpr const char* kDeleteFriendQuestion = "您确定要删除好友？";
  static constexpr const char* kCreatingChatText = "正在创建...";
  static constexpr const char* kUpdateUserPath = PersonalProfileSave::kUpdateUserPath;
  static constexpr const char* kUploadHeadPath = PersonalHeadPhoto::kUploadHeadPath;
  static constexpr const char* kUserInfoModified = "UserInfoModified";
  static constexpr const char* kRefreshShareNoteList = "NOTIFICATION_REFRESH_SHARENOTELIST";
  static constexpr const char* kFlowerConfigChanged = "LocalFlowerConfigInfoChanged";
  static constexpr long kLogoutAlertTag = 20150721;
  static constexpr long kDeleteFriendAlertTag = 20151123;
  static constexpr double kSaveTimeoutSeconds = PersonalProfileSave::kSaveTimeoutSeconds;
  static constexpr double kHintSeconds = PersonalPageStatus::kHintSeconds;

  // Row keys.
  static constexpr const char* kHeadRow = PersonalPageRows::kHeadRow;
  static constexpr const char* kNameRow = PersonalPageRows::kNameRow;
  static constexpr const char* kGenderRow = PersonalPageRows::kGenderRow;
  static constexpr const char* kEditGapRow = PersonalPageRows::kEditGapRow;
  static constexpr const char* kMailRow = PersonalPageRows::kMailRow;
  static constexpr const char* kPhoneRow = PersonalPageRows::kPhoneRow;
  static constexpr const char* kUnitRow = PersonalPageRows::kUnitRow;
  static constexpr const char* kDescriptionRow = PersonalPageRows::kDescriptionRow;
  static constexpr const char* kTopicsRow = PersonalPageRows::kTopicsRow;
  static constexpr const char* kGapRow = PersonalPageRows::kGapRow;
  static constexpr const char* kNoteHidingRow = PersonalPageRows::kNoteHidingRow;

  // Field tags.
  static constexpr long kNickTag = PersonalPageRows::kNickTag;
  static constexpr long kNameTag = PersonalPageRows::kNameTag;
  static constexpr long kMailTag = PersonalPageRows::kMailTag;
  static constexpr long kPhoneTag = PersonalPageRows::kPhoneTag;
  static constexpr long kUnitTag = PersonalPageRows::kUnitTag;
  static constexpr long kDescriptionTag = PersonalPageRows::kDescriptionTag;

  // The rows of a mode, in order.
  static std::vector<std::string> rowKeys(bool isSelfInfo, bool isEditing, bool friendOrColleague);
  // The page as its openers ask for it (a request read with faults shows the
  // reload view and loads nothing).
  static std::shared_ptr<UserInforViewController> fromRequest(const UserInforRequest& request);

  // --- properties ---
  bool editBtnHidden = false;
  bool quiteBtnHidden = false;
  bool isSelfInfo = true;
  bool isFromSingleChat = false;
  std::string passportID;
  std::string userUUID;
  std::string userHeadUrl;
  std::string userName;
  int32_t prViewTag = 0;
  std::shared_ptr<User_Infor> userInfo;
  std::shared_ptr<PetalInfo> petalInfo;

  ~UserInforViewController() override;

  // --- the page (this file's .cpp) ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void refreshUserInfo();
  void goBack();
  Json getUserInfoDictionary() const;
  std::vector<std::string> currentRowKeys() const;

  // --- editing and saving (UserInforViewControllerEdit.cpp) ---
  void switchEditStatus();
  void submitInfor();
  void submitCancel();
  // The edit form over the rows' fields.
  PersonalPageForm& form() const { return *form_; }

  // --- friend, star, note hiding, contact (UserInforViewControllerActions.cpp) ---
  // The friend and star states and their buttons.
  PersonalPageFriendship& friendship() const { return *friendship_; }
  void switchAction(bool on);
  void sendmessage();
  void toggleMyCreateZhuanTiView();

  // --- logout (its steps are PersonalPageLogout's) ---
  void userQuitOut();
  void userLogout();

  // --- what tests and the road look at ---
  bool isEditing() const { return isEditing_; }
  bool hasLeft() const { return hasLeft_; }
  bool isSaving() const { return save_->saving(); }
  UITableView* tableView() const { return tableView_.get(); }
  // The hint box and the reload view.
  PersonalPageStatus& status() const { return *status_; }
  // The title bar and the footer with their buttons.
  PersonalPageBars& bars() const { return *bars_; }
  // The rows by key, with their views.
  PersonalPageRows& rows() const { return *rows_; }
  // The profile-completion dialog a save was asked for, once made.
  PersonalCompletionDialog* completion() const { return completion_.get(); }
  // The head photo and its sheet.
  PersonalHeadPhoto& headPhoto() const { return *headPhoto_; }
  UIAlertView* alert() const { return alert_.get(); }

  // --- table ---
  int64_t numberOfSectionsInTableView(UITableView&) override { return 1; }
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t) override { return 0; }
  std::optional<CGFloat> heightForFooterInSection(UITableView&, int64_t) override { return 0; }
  void willDisplayCell(UITableView& table, UITableViewCell& cell, const NSIndexPath& path) override;

  // --- delegates ---
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  bool textFieldShouldReturn(UITextField& field) override;
  void didQMCopyLabelClickedContentWithTag(int64_t tag) override;

 private:
  // Building.
  void createTableCells();
  void createTableView();
  void createToolbar();
  void createFriendship();
  void createHeadPhoto();
  void resetFooterView();
  // Loading.
  void loadUserInfoSucced();
  void loadUserInfoFailed(const std::string& text);
  void get_user_petal_info();
  void petalBadgeTapped();
  bool friendOrColleague() const;
  // Editing.
  void setAllButtonsEnabled(bool enabled);
  void startSave();
  void ModifySucced();
  void ModifyFaild(const std::string& text);
  void showUserCompleteInforView();
  void sendUserInfoModifideNotitication();
  void keyboardWillShow(const NSNotification& notification);
  void keyboardWillHide();
  // Actions.
  void deleteTip();

  bool isEditing_ = false;
  bool requestFaulty_ = false;
  bool hasLeft_ = false;
  std::string nsRegCode_;
  UserInforProfileCheck::Form saved_;

  std::unique_ptr<PersonalPageRows> rows_;
  std::unique_ptr<PersonalPageForm> form_;
  std::shared_ptr<PersonalPageFriendship> friendship_;
  std::shared_ptr<UITableView> tableView_;
  // The table's rows by key: answers and broadcasts redraw them in their own cells.
  TableRowKeys shownRows_;  // made with the view
  std::unique_ptr<PersonalPageBars> bars_;
  PerformToken pendingDismissal_;
  std::unique_ptr<PersonalPageStatus> status_;
  std::shared_ptr<PersonalCompletionDialog> completion_;
  std::shared_ptr<PersonalHeadPhoto> headPhoto_;
  const std::shared_ptr<PersonalProfileSave> save_ = std::make_shared<PersonalProfileSave>();
  std::shared_ptr<UIAlertView> alert_;
  std::vector<NSNotificationCenter::ObserverToken> observerTokens_;
};
