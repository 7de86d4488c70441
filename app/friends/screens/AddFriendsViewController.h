#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/friends/screens/AddFriendSearchView.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/NSNotificationCenter.h"

class PersonInfo;
class PersonListViews;
class ToolbarWithTitle;
class UIAlertViewDelegate;
class UIButton;
class UITextField;
class UITextFieldDelegate;

// "添加好友": the user search (laid over the screen), the contact sources "加入的小组",
// "单位通讯录", "自建通讯录" and "手机通讯录", and a friend request to the account of a
// typed mobile number or e-mail address.
class AddFriendsViewController : public QMViewController,
                                 public UIMyTableViewDataSource,
                                 public UIMyTableViewDelegate,
                                 public AddFriendSearchViewDelegate {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  static constexpr const char* kScreen = "AddFriendsViewController";
  static constexpr const char* kTitle = "添加好友";
  static constexpr const char* kEntryPlaceholder = "输入手机号/邮箱";
  static constexpr const char* kEmptyEntryText = "亲，还没有输入小伙伴的联系方式哦";
  static constexpr const char* kShortNumberFormat = "亲，%d位的手机号能找到小伙伴吗\n╮(╯▽╰)╭";
  static constexpr const char* kLongNumberFormat = "呀，%d位的手机号还是头一次见呢\n︽⊙＿⊙︽";
  static constexpr const char* kBadNumberText = "亲，请输入正确的手机号哦";
  static constexpr const char* kBadEmailText = "亲，邮箱出错啦╯﹏╰";
  static constexpr const char* kSearchIcon = "contacts_search_icon.png";
  enum Source : int { kJoinedGroups = 0, kUnitContacts = 1, kOwnContacts = 2, kPhoneBook = 3 };
  static const std::vector<std::string>& sourceTitles();

  AddFriendsViewController();
  ~AddFriendsViewController() override;

  void setFriendListArray(const Persons& friends) { friendListArray_ = friends; }
  const Persons& friendListArray() const { return friendListArray_; }

  // The entry check: 1 to send, else the code of its alert (0, -1, -2, -3, 2).
  static int64_t verifyMailPhoneWithText(const std::string& text);
  static bool isAllNum(const std::string& text);
  // The alert text of a code other than 1 for an entry of `length` characters.
  static std::string alertTextFor(int64_t code, int64_t length);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void addButtonPressed();
  void showAlertWithMessage(const std::string& text);
  void addUserFriend(const std::shared_ptr<PersonInfo>& record);
  void needCheckInfo(const std::string& friendId);
  void openSource(int source);
  void showSectionSearchView();
  void resignAllResponder();

  // --- the user search ---
  void dismissSectionSearchWithSearchWords(const std::optional<std::string>& words) override;
  void didSelectInfoWith(const std::shared_ptr<PersonInfo>& person) override;
  void didCheckInfo(const std::string& friendUid) override { needCheckInfo(friendUid); }

  // --- the scrolling area (rows of its own: none) ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return 0; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return nullptr; }
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 0; }

  // --- for tests ---
  UITextField* entryField() const { return entryField_.get(); }
  UIButton* addButton() const { return addButton_.get(); }
  UIButton* searchButton() const { return searchButton_.get(); }
  AddFriendSearchView* searchView() const { return searchView_.get(); }
  PersonListViews* hints() const { return hints_.get(); }
  UIMyTableView* scrollArea() const { return table_.get(); }
  int64_t requestsAnswered() const { return requestsAnswered_; }

 private:
  std::shared_ptr<AddFriendsViewController> self();
  void requestAnswered(const std::optional<Json>& answer);
  void resetScrollViewSize(CGFloat keyboardHeight);

  Persons friendListArray_;
  int64_t requestsAnswered_ = 0;
  std::unique_ptr<PersonListViews> hints_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UITextField> entryField_;
  std::shared_ptr<UITextFieldDelegate> entryAnswer_;
  std::shared_ptr<UIButton> addButton_;
  std::shared_ptr<AddFriendSearchView> searchView_;
  std::shared_ptr<UIAlertViewDelegate> alertAnswer_;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
};
