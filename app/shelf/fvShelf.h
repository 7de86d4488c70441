#pragma once

#include <string>

// The process-wide bookshelf screen. For now it holds what the app-state facade
// prepares before a screen pushes the shelf: whose books it shows and whether that
// user is logged in.
class fvShelf {
 public:
  void setUserUUID(const std::string& uuid) { userUUID_ = uuid; }
  const std::string& userUUID() const { return userUUID_; }

  void setUserLoginStatus(bool loggedIn) { userLoginStatus_ = loggedIn; }
  bool userLoginStatus() const { return userLoginStatus_; }

  void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
  bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }

 private:
  std::string userUUID_;
  bool userLoginStatus_ = false;
  bool hidesBottomBarWhenPushed_ = false;
};
