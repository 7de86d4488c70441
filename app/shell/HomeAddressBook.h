#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/contacts/data/records/MyContactsViewDelegate.h"
#include "platform/core/Json.h"

class PersonInfo;
class UIViewController;

// The home page's "CLIENT_OPEN_CONTACTS": the phone's address book to pick from
// (showType 0: its persons with a mobile number or an e-mail address), or the
// unit's contacts (showType 1); the picked persons go back to the page: the
// picker is opened with this part as its receiver. The home lends its push and its
// page through a `Host`. Made shared. Main thread.
class HomeAddressBook : public MyContactsViewDelegate, public std::enable_shared_from_this<HomeAddressBook> {
 public:
  static constexpr const char* kContactsAnswer = "CLIENT_OPEN_CONTACTS";

  struct Host {
    std::function<void(const std::shared_ptr<UIViewController>& screen)> push;
    std::function<void(const std::string& name, const Json& userInfo)> postToPage;
  };

  explicit HomeAddressBook(Host host) : host_(std::move(host)) {}

  void showContactsComponentWithUserInfor(const Json& userInfo);
  void getSelectedPersonInforsInLocalAddressBook();
  void didMyContactsAddAllSelectedObject(const std::vector<std::shared_ptr<PersonInfo>>& persons) override;

 private:
  void push(const std::shared_ptr<UIViewController>& screen) const;

  Host host_;
};
