#pragma once

#include <memory>
#include <string>

#include "app/forwarding/records/ShareSheetRequest.h"

class UIView;
class UIViewController;

// What a host hands the share sheet for one item.
struct SharePanelItem {
  int mediaType = 0;  // ShareListViewController's kinds (5: a web page)
  std::string postTitle;
  std::string postText;
  std::string postDescription;
  std::string thumbImageURL;
  std::string targetURL;
  std::string shareLink;
};

// The share sheet for screens of other subsystems, which lay it over themselves:
// `view` covers the host's bounds, `showPanel` and `hidePanel` move the sheet (inside
// the host's animations). The sheet's screen stays behind `make`.
class SharePanel {
 public:
  virtual ~SharePanel() = default;
  static std::shared_ptr<SharePanel> make(const SharePanelItem& item, std::weak_ptr<ShareListViewDelegate> delegate);
  // Whether a screen the sheet pushed is its Weibo authorisation page.
  static bool isWeiboAuthorizePage(const UIViewController* screen);

  virtual UIView& view() = 0;
  virtual std::shared_ptr<UIView> sharedView() = 0;
  virtual void showPanel() = 0;
  virtual void hidePanel() = 0;
  virtual const SharePanelItem& item() const = 0;
  virtual void setDelegate(std::weak_ptr<ShareListViewDelegate> delegate) = 0;
};
