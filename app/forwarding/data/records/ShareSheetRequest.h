#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Json.h"

class UIViewController;

// What the screen that lays the share sheet over itself (its host) does for it.
// Every operation does nothing unless the host overrides it; the sheet stays open
// after a failure unless the host says it closes then.
class ShareListViewDelegate {
 public:
  virtual ~ShareListViewDelegate() = default;
  virtual void triggerShareListQuiteEvent() {}
  // Whether the host closes the sheet after a failure.
  virtual bool closesShareListWhenShareFailed() const { return false; }
  virtual void triggerShareListQuiteEventWhenShareFailed() {}
  virtual void pushShareComponentViewController(std::shared_ptr<UIViewController>) {}
  virtual void popShareComponentViewController() {}
  virtual void presentShareComponentViewController(std::shared_ptr<UIViewController>) {}
  virtual void dismissShareComponentViewController() {}
};

// The sheet's panel as its host moves it, inside the host's own animation.
class ShareSheetPanel {
 public:
  virtual ~ShareSheetPanel() = default;
  virtual void showPanalView() = 0;
  virtual void hidePanalView() = 0;
};

// The share sheet for one item, as a host of another area asks for it: the
// share inputs and the host. The made screen is also a `ShareSheetPanel`; the host
// lays its view over its own and shows the panel.
struct ShareSheetRequest {
  static constexpr const char* kScreen = "ShareListViewController";

  int64_t shareMediaType = 0;
  std::string postTitle, postText, postDescription, postImageURL, thumbImageURL, extraInfor, targetURL, shareLink;
  bool isIgnoreThumbImage = false;
  std::weak_ptr<ShareListViewDelegate> delegate;

  Json toJson() const {
    return Json{{"shareMediaType", shareMediaType}, {"postTitle", postTitle},         {"postText", postText},
                {"postDescription", postDescription}, {"thumbImageURL", thumbImageURL}, {"targetURL", targetURL},
                {"shareLink", shareLink},             {"extraInfor", extraInfor}};
  }
};
