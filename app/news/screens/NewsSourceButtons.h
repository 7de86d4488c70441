#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/resource/data/records/MoveToFolderRequest.h"

class FunctionAccessGate;
class ScreenDispatchHost;
class ToolbarWithTitle;
class UIButton;
class UIViewController;
class rssSiteInfo;

// The news list's title-bar buttons for its source: "订阅" while the source is not
// subscribed (after the login check, the folder picker keeps it in the chosen
// folder, under the market category it was opened from), "讨论" once it is, for a
// user allowed to join, which opens the source's discussion group.
class NewsSourceButtons : public MoveToFolderViewDelegate, public std::enable_shared_from_this<NewsSourceButtons> {
 public:
  static constexpr const char* kSubscribeText = "订阅";
  static constexpr const char* kDiscussText = "讨论";

  struct Host {
    std::shared_ptr<rssSiteInfo> site;
    // The market category the list was opened from.
    std::string cataID;
    // 1: opened from the home page, where the source counts as subscribed.
    int32_t fromMainPage = 0;
    // The screen's dispatch and access gate, which outlive the buttons.
    ScreenDispatchHost* dispatch = nullptr;
    FunctionAccessGate* gate = nullptr;
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
  };

  explicit NewsSourceButtons(Host host) : host_(std::move(host)) {}
  // Adds the buttons to the title bar at its right end and shows the one that applies.
  void build(ToolbarWithTitle& toolbar, CGFloat width);

  UIButton* subscribeButton() const { return subscribeButton_.get(); }
  UIButton* groupButton() const { return groupButton_.get(); }

  void addToRssSubscription();
  void openResGroup();
  // The subscription changed elsewhere (the reader): the buttons follow it.
  void didChangedSubscribeState();
  void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController& picker, int64_t parentFid) override;
  void moveToFolderViewDidTriggerCancelEventWithMsg(MoveToFolderViewController&, const std::string&) override {}

 private:
  void applyButtonRule();

  Host host_;
  std::shared_ptr<UIButton> subscribeButton_;
  std::shared_ptr<UIButton> groupButton_;
};
