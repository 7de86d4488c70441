#pragma once

#include <functional>
#include <memory>
#include <string>

class DXMessageToolBar;
class EMGroup;
class UILabel;
class UITableView;
class UIView;

// The mute state of a chat: a member sees the banner "班级禁言中" over the input
// bar, which then takes no touches (the list grows by what the bar gave up); the
// owner keeps the bar, with a placeholder saying the members are muted.
class ChatSilence : public std::enable_shared_from_this<ChatSilence> {
 public:
  static constexpr long kSilentBannerTag = 20160429;
  static constexpr const char* kSilentBannerText = "班级禁言中";
  static constexpr const char* kOwnerSilentPlaceholder = "%@（你已开启成员禁言）";

  struct Host {
    std::string chatter;
    std::shared_ptr<DXMessageToolBar> bar;
    // The list above the bar, while the screen has one.
    std::function<UITableView*()> table;
    // The group's owner (the teacher) is the user.
    std::function<bool()> isOwner;
    // The group as the server now describes it.
    std::function<void(const std::shared_ptr<EMGroup>&)> groupFetched;
  };

  explicit ChatSilence(Host host) : host_(std::move(host)) {}
  static std::shared_ptr<ChatSilence> make(Host host) { return std::make_shared<ChatSilence>(std::move(host)); }

  void keepSilent();
  void cancelSilent();
  void setSilent(bool silent);
  // The settings' mute switch: the state at once, then the fetched group's word.
  void applySilenceSwitch(bool on);
  bool isSilent() const { return silent_; }
  UIView* silentBanner() const;

 private:
  // The list's height changed by `change` (the bar moved by as much).
  void growList(double change);

  Host host_;
  bool silent_ = false;
  std::shared_ptr<UILabel> silentBanner_;
};
