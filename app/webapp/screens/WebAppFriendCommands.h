#pragma once

#include <atomic>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/contacts/data/records/MyContactsViewDelegate.h"
#include "app/webapp/screens/AddFriendConfirmView.h"
#include "platform/core/Json.h"

class PersonInfo;
class WebAppViewController;
struct NSNotification;

// The web apps' friend and contact commands: "CLIENT_OPERATE_FRIEND" adds a friend
// ("operate" 0; a side that checks friends gets the validation-message screen and
// the page no answer) or, after "您确定要删除好友？", removes one, answering
// {"friendid", "result"}; one operation at a time. "CLIENT_OPEN_CONTACTS" picks
// people of the phone's address book ("showType" 0, answered with "contacts") or
// opens the contacts ("showType" 1); "CLIENT_CHOOSE_CONTACT" opens the contacts as
// a chooser, whose choice comes back through "contactsWebProtocolResult" as
// "CLIENT_CHOOSE_CONTACT_RESULT". The host also offers a resource's author as a
// friend over the window (AddFriendConfirmView): "+好友" asks the service by the
// author's passport uid. One per host (WebAppViewController::friendCommands).
class WebAppFriendCommands : public MyContactsViewDelegate,
                             public AddFriendConfirmDelegate,
                             public std::enable_shared_from_this<WebAppFriendCommands> {
 public:
  static constexpr const char* kDeleteQuestion = "您确定要删除好友？";
  static constexpr const char* kHintTitle = "提示";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kCheckMessageScreen = "SendCheckMessageViewController";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kUnknownErrorText = "未知网络错误!";
  static constexpr double kConfirmFadeSeconds = 0.25;

  struct Passkey {};
  static std::shared_ptr<WebAppFriendCommands> create(const std::shared_ptr<WebAppViewController>& host);
  WebAppFriendCommands(Passkey, std::weak_ptr<WebAppViewController> host);

  static void install();

  // The page's answer to an add from the service's reply; nothing when the page
  // gets none (no reply, a validation screen, an unknown result).
  static std::optional<Json> addAnswer(const std::string& friendId, const std::optional<Json>& reply);
  static std::optional<Json> cancelAnswer(const std::string& friendId, const std::optional<Json>& reply);
  // "CLIENT_CHOOSE_CONTACT_RESULT" of a "contactsWebProtocolResult" broadcast.
  static Json chooseResult(const Json& broadcast);

  void operateFriendWithInfor(const Json& userInfo);
  void deleteFriendConfirmed();
  void showContactsComponentWithUserInfor(const Json& userInfo);
  void showContactsComponentWithResult(bool result, const Json& userInfo);
  void getSelectedPersonInforsInLocalAddressBook();
  void didMyContactsAddAllSelectedObject(const std::vector<std::shared_ptr<PersonInfo>>& persons) override;
  void contactsWebProtocolResult(const NSNotification& note);

  // The author offer ({"resName", "authorName", "authorPUID"}) over the key window.
  void showAddFriendConfirmViewWithDictInfo(const Json& info);
  void didTriggerUserInfoEventInView(AddFriendConfirmView&) override {}
  void didTriggerConfirmEventInView(AddFriendConfirmView& view) override;
  void dismissAddFriendConfirmView(AddFriendConfirmView& view) override;
  AddFriendConfirmView* addFriendConfirmView() const { return confirmView_.get(); }

  bool isAddorCancelFriend() const { return isAddorCancelFriend_.load(); }
  const std::string& operateFriendId() const { return operateFriendId_; }

 private:
  void addUserFriend(const std::string& friendId);
  void cancelUserFriend(const std::string& friendId);
  // `call` on a worker (friend buttons free again once it answered), then `answered`
  // with the host and the reply while both are still there.
  void runFriendCall(std::function<std::optional<Json>()> call,
                     std::function<void(WebAppViewController& host, const std::optional<Json>& reply)> answered);

  std::weak_ptr<WebAppViewController> host_;
  std::atomic<bool> isAddorCancelFriend_{false};
  std::string operateFriendId_;
  std::shared_ptr<AddFriendConfirmView> confirmView_;
};
