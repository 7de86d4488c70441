#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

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
// share inputs and the host. A web page hands the item over as JSON
// ("CLIENT_SHARE_ITEM": `type`, and for a web page (type 5) `title`, `content`,
// `imgUrl`, `url`), read by `fromJson`; the page's link is taken as it came (the
// host adds its share ids). The made screen is also a `ShareSheetPanel`; the host
// lays its view over its own and shows the panel.
struct ShareSheetRequest {
  static constexpr const char* kScreen = "ShareListViewController";

  int64_t shareMediaType = 0;
  std::string postTitle, postText, postDescription, postImageURL, thumbImageURL, extraInfor, targetURL, shareLink;
  bool isIgnoreThumbImage = false;
  std::weak_ptr<ShareListViewDelegate> delegate;
  std::vector<std::string> faults;

  // The kind of a web page's item, the one kind whose texts a page hands over.
  static constexpr int64_t kWebPageKind = 5;

  Json toJson() const {
    return Json{{"shareMediaType", shareMediaType}, {"postTitle", postTitle},         {"postText", postText},
                {"postDescription", postDescription}, {"thumbImageURL", thumbImageURL}, {"targetURL", targetURL},
                {"shareLink", shareLink},             {"extraInfor", extraInfor}};
  }
  static ShareSheetRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    ShareSheetRequest request;
    request.shareMediaType = fields.integer("type");
    request.postTitle = fields.optionalText("title");
    request.postText = fields.optionalText("content");
    request.thumbImageURL = fields.optionalText("imgUrl");
    request.targetURL = fields.optionalText("url");
    if (request.shareMediaType != kWebPageKind) {
      request.postTitle.clear();
      request.postText.clear();
      request.thumbImageURL.clear();
      request.targetURL.clear();
    }
    request.postDescription = request.postText;
    request.shareLink = request.targetURL;
    request.faults = fields.finish();
    return request;
  }
};
