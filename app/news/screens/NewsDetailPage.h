#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/UIView.h"

class rssNewsInfo;

// One page of the news reader, either kind: the bridged web page or the native
// page. The reader creates, fills and drops pages through this contract alone.
class NewsDetailPage : public UIView {
 public:
  explicit NewsDetailPage(CGRect frame) : UIView(frame) {}

  int64_t newsIndex() const { return newsIndex_; }
  void setNewsIndex(int64_t index) { newsIndex_ = index; }
  bool hasLoadFullText() const { return hasLoadFullText_; }
  const std::shared_ptr<rssNewsInfo>& pageNewsInfo() const { return pageNewsInfo_; }

  // Shows the item's full text at a font size in points.
  virtual void showFullText(int fontSize) = 0;
  virtual void setFontSize(int fontSize) = 0;
  virtual void loadFullTextFailed() = 0;
  // The page is dropped: its web view lets go of its delegates.
  virtual void detach() = 0;

 protected:
  int64_t newsIndex_ = 0;
  bool hasLoadFullText_ = false;
  std::shared_ptr<rssNewsInfo> pageNewsInfo_;
};
