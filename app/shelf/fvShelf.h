#pragma once

#include <functional>
#include <optional>
#include <string>

// The process-wide bookshelf screen. For now it holds what the app-state facade
// prepares before a screen pushes the shelf (whose books it shows and whether that
// user is logged in) and the login check the application delegate gives it.
class fvShelf {
 public:
  // Answers the mobile-site domain of the user's area when a user is logged in;
  // otherwise it tells the user (an alert) and answers nothing.
  using CheckLoginBlock = std::function<std::optional<std::string>()>;

  void setUserUUID(const std::string& uuid) { userUUID_ = uuid; }
  const std::string& userUUID() const { return userUUID_; }

  void setUserLoginStatus(bool loggedIn) { userLoginStatus_ = loggedIn; }
  bool userLoginStatus() const { return userLoginStatus_; }

  void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
  bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }

  void setCheckLoginBlock(CheckLoginBlock block) { checkLoginBlock_ = std::move(block); }
  bool hasCheckLoginBlock() const { return static_cast<bool>(checkLoginBlock_); }
  // Runs the login check; nothing without one.
  std::optional<std::string> checkLogin() const {
    return checkLoginBlock_ ? checkLoginBlock_() : std::nullopt;
  }

 private:
  std::string userUUID_;
  bool userLoginStatus_ = false;
  bool hidesBottomBarWhenPushed_ = false;
  CheckLoginBlock checkLoginBlock_;
};
