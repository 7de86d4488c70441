#pragma once

#include <memory>
#include <string>

#include "app/forwarding/data/records/ShareSheetRequest.h"
#include "platform/core/Json.h"

class UIViewController;
class WebAppViewController;

// The web-app host's share panel: "CLIENT_SHARE_ITEM" lays the share sheet (by its
// request) over the host's whole view and raises its panel over a half-dark
// background; this object is the sheet's host: it closes it, pushes and pops the
// sheet's account pages on the host's stack and presents and dismisses its
// composers. Made by the host (which it holds weakly); main thread.
class WebAppShareCommands : public ShareListViewDelegate, public std::enable_shared_from_this<WebAppShareCommands> {
  struct Passkey {};

 public:
  static constexpr double kSlideSeconds = 0.25;

  static std::shared_ptr<WebAppShareCommands> create(const std::shared_ptr<WebAppViewController>& host);
  WebAppShareCommands(Passkey, std::weak_ptr<WebAppViewController> host);

  // Sets the command's entry in WebAppCommandTable (once).
  static void install();
  static void reinstall();

  // A page address with the product and share ids: "&…" when its query follows its
  // last path segment, else "?…"; the ids go as query components.
  static std::string linkWithShareIds(const std::string& url, const std::string& productId,
                                      const std::string& shareId);
  // The sheet's inputs for a payload ("type"; for 5 "title", "content", "imgUrl", "url").
  static ShareSheetRequest requestFor(const Json& userInfo);

  void showShareControllerWithUserInfor(const Json& userInfo);
  // The sheet while it is up.
  UIViewController* shareListController() const { return sheet_.get(); }

  void triggerShareListQuiteEvent() override;
  void pushShareComponentViewController(std::shared_ptr<UIViewController> screen) override;
  void popShareComponentViewController() override;
  void presentShareComponentViewController(std::shared_ptr<UIViewController> screen) override;
  void dismissShareComponentViewController() override;

 private:
  std::weak_ptr<WebAppViewController> host_;
  std::shared_ptr<UIViewController> sheet_;
  std::weak_ptr<UIViewController> pushed_;
  std::weak_ptr<UIViewController> presented_;
};
