#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"

class UIButton;
class UIViewController;

// Another person's friend and star states on the personal page: what the service
// said when the page opened, "+好友" (a friend at once, or the validation-message
// screen when the person checks requests), "已是好友" (a removal once confirmed),
// and "特别关注" / "取消关注", which only a friend's page shows. Each change asks
// the contacts service off the main thread; an answer after the page was left
// changes nothing.
class PersonalPageFriendship : public std::enable_shared_from_this<PersonalPageFriendship> {
 public:
  static constexpr const char* kStarFailedText = "网络出错，请稍后再试哦！";
  static constexpr const char* kFriendRequestScreen = "SendCheckMessageViewController";

  struct Host {
    bool ownPage = true;
    // The person's uid as known now.
    std::function<std::string()> friendUid;
    // The title bar's and the head row's buttons.
    UIButton* addFriend = nullptr;
    UIButton* isFriend = nullptr;
    UIButton* star = nullptr;
    UIButton* unstar = nullptr;
    std::function<void(const std::string&)> hint;
    // The rows drawn again (a friend's page has more).
    std::function<void()> reload;
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
    // Asks "您确定要删除好友？"; a yes comes back as `deleteConfirmed`.
    std::function<void()> askToDelete;
    std::function<bool()> left;
  };

  explicit PersonalPageFriendship(Host host) : host_(std::move(host)) {}

  void friendStateArrived(bool isFriend, bool isStarred);
  void addToMyFriends();
  void cancelUserFriend();
  void deleteConfirmed();
  void addconcern();
  void cancelconcern();
  // 1: a friend (the star buttons follow), else not.
  void updateViewState(int64_t state);
  // 1: starred, else not.
  void updateConcernState1(int64_t state);
  bool isAttentioned() const { return isAttentioned_; }
  bool isConcern() const { return isConcern_; }

 private:
  void starRequest(const std::string& topsign);
  // Runs `request` off the main thread and hands its reply to `answer` on it while
  // the page is there.
  void request(std::function<std::optional<Json>()> request,
               std::function<void(PersonalPageFriendship&, const std::optional<Json>&)> answer);

  Host host_;
  bool isAttentioned_ = false;
  bool isConcern_ = false;
};
