#pragma once

#include <functional>
#include <memory>
#include <string>

class EMGroup;
class UISwitch;
class UIViewController;

// The two switches of a course chat's settings: "全员禁言", kept in the group's
// description by the service and then told to the chat by a "silentTalk" command,
// and "消息免打扰", the kit's push setting of the group. A change stands only once it
// was taken; otherwise the switch goes back and "设置失败" is shown. The screen says
// what the group is and keeps its rows through `Host`; nothing is answered once the
// part is gone.
class CourseChatSwitches : public std::enable_shared_from_this<CourseChatSwitches> {
 public:
  struct Host {
    std::function<std::shared_ptr<EMGroup>()> group;
    // A change was taken: the silent switch's (true) or the push switch's.
    std::function<void(bool silent, bool on)> taken;
  };
  static std::shared_ptr<CourseChatSwitches> create(UIViewController& screen, std::string groupId, Host host);

  void silentSwitchAction(UISwitch& control);
  void pushSwitchAction(UISwitch& control);

  struct Passkey {};
  CourseChatSwitches(Passkey, std::weak_ptr<UIViewController> screen, std::string groupId, Host host);

 private:
  std::weak_ptr<UIViewController> screen_;
  std::string groupId_;
  Host host_;
};
