#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/contacts/data/records/MyContactsViewDelegate.h"
#include "app/friends/data/records/FriendsViewControllerDelegate.h"
#include "app/group/screens/members/InviteGroupMemberSearchView.h"
#include "app/group/data/InviteSelection.h"
#include "app/widgets/KeyboardWatch.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"

class DepartmentInfo;
class MessageCenterView;
class PersonInfo;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIScrollView;
class UITextField;

// "添加成员": adds people to an existing group. The picked people join a selection
// (newest first, `InviteSelection`) and the whole selection is sent at once; a typed
// name with a mobile number or e-mail address is one more source. Success is announced with
// "InviteGroupMemberFinished" and the screen is left (to the group's page when opened
// from a new group's details, `popLevel` 4).
class InviteGroupMemberViewController : public QMViewController,
                                        public UIAlertViewDelegate,
                                        public MyContactsViewDelegate,
                                        public FriendsViewControllerDelegate,
                                        public InviteGroupMemberSearchViewDelegate {
 public:
  static constexpr const char* kScreen = "InviteGroupMemberViewController";
  static constexpr const char* kTitle = "添加成员";
  static constexpr const char* kFinishedNotice = "InviteGroupMemberFinished";
  static constexpr const char* kGroupPickedNotice = "SelectGroupFinished";
  static constexpr const char* kGroupPage = "EnterSectionViewController";
  static constexpr const char* kPagePostedNotice = "webAppViewControllerPostObjectToParent";
  static constexpr const char* kClassRefreshNotice = "WebRefreshIfNeeded";
  static constexpr const char* kStudentLookupPath = "/teachingClassPhoneManage/phone/fetchStuDetail";
  static constexpr const char* kSendingText = "提交中，请稍候...";
  static constexpr const char* kNoReplyText = "亲，您的网络出错了哦";
  static constexpr const char* kNoContactText = InviteSelection::kNoContactText;
  static constexpr const char* kBadPhoneText = InviteSelection::kBadPhoneText;
  static constexpr const char* kBadMailText = InviteSelection::kBadMailText;
  static constexpr const char* kNamePlaceholder = "输入姓名";
  static constexpr const char* kContactPlaceholder = "输入邮箱/手机号";
  static constexpr double kHintSeconds = 3;
  static constexpr double kLeaveDelay = 1;

  InviteGroupMemberViewController();
  ~InviteGroupMemberViewController() override;

  std::string groupID;
  bool isInviteOnly = false;
  int64_t popLevel = 0;
  // Class mode: students added to the course class `classId` of `courseId`.
  std::string classId;
  std::string courseId;
  bool isClassInvite = false;

  // The student lookup page of a typed contact text (class mode).
  std::string studentLookupLink(const std::string& contact) const;

  void viewDidLoad() override;

  // The merge rules: friends and group members (add), a contacts picker's whole
  // choice (persons, departments first when given). Each merge sends.
  void addPersons(const std::vector<std::shared_ptr<PersonInfo>>& persons);
  void didSelectedFinished(const std::vector<std::shared_ptr<PersonInfo>>& persons) override { addPersons(persons); }
  void didMyContactsAddAllSelectedObject(const std::vector<std::shared_ptr<PersonInfo>>& persons) override;
  void didMyContactsAddAllSelectedInfo(const DepartmentPick& pick) override;
  // The invitation search: its working pick (departments rule, then persons rule),
  // and its close.
  void didMyContactsAddSelectMemberObject(const DepartmentPick& pick) override { didMyContactsAddAllSelectedInfo(pick); }
  void dismissDiscoverySearchViewWithSearchWords1(const std::string& words) override;
  void openSearch();
  // A source row by its title (the pickers, the phone book).
  void openSource(const std::string& title);
  // The entry row's add button, with both texts as typed.
  void addTypedEntry(const std::string& name, const std::string& contact);
  void completeData();
  void backButtonPressed();

  // UIAlertViewDelegate ("重试")
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  // For tests.
  const std::vector<std::shared_ptr<PersonInfo>>& selection() const { return selection_.entries(); }
  bool isSending() const { return sending_; }
  UITextField& nameField() const { return *nameField_; }
  UITextField& contactField() const { return *contactField_; }
  UIButton& addButton() const { return *add_; }
  MessageCenterView& hintBox() const { return *hint_; }
  const std::vector<std::string>& sourceTitles() const { return sourceTitles_; }
  UIButton& searchEntry() const { return *searchEntry_; }
  // The source rows and the entry row below the search band.
  UIScrollView& rowsArea() const { return *rows_; }
  InviteGroupMemberSearchView* searchView() const { return search_.get(); }

 private:
  std::weak_ptr<InviteGroupMemberViewController> weakSelf();
  void buildView();
  // The rows end on the keyboard's top while it is up, the entry row in sight.
  void keyboardWillChange(CGFloat keyboardHeight, const Json& keyboardInfo);
  void setControlsEnabled(bool on);
  using SendAnswer = std::function<void(const std::shared_ptr<InviteGroupMemberViewController>& screen,
                                        const std::optional<Json>& reply)>;
  // Sends the selection by `request` off the main thread with the sending hint shown;
  // once it answers, the spinner stopped and the controls back, `answered`.
  void send(std::function<std::optional<Json>()> request, SendAnswer answered);
  void openPhoneBook();
  void sendSelection();
  void sendClassSelection();
  // The selection, told whether users are one by passport id (class mode).
  InviteSelection& picked();
  void succInvite(const Json& reply);
  void showHint(const std::string& text, double seconds);

  InviteSelection selection_;
  std::vector<std::string> sourceTitles_;
  bool sending_ = false;
  bool observing_ = false;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_;
  std::shared_ptr<UITextField> nameField_;
  std::shared_ptr<UITextField> contactField_;
  std::shared_ptr<UIButton> add_;
  std::vector<std::shared_ptr<UIButton>> sources_;
  std::shared_ptr<UIButton> searchEntry_;
  std::shared_ptr<UIScrollView> rows_;
  std::shared_ptr<UIView> entryRow_;
  KeyboardWatch keyboard_;
  std::shared_ptr<InviteGroupMemberSearchView> search_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIAlertView> retryAlert_;
};
