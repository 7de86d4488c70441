#pragma once

#include <memory>
#include <string>

class UIButton;
class UIView;
class UIWebView;

// The news reader's picture viewer: a picture of the article full screen on black,
// fitted and zoomable, grown from a fifth of its size, with a close button at the top
// right; it shrinks and fades away when closed. One at a time.
class NewsPictureViewer : public std::enable_shared_from_this<NewsPictureViewer> {
 public:
  static constexpr int kImageViewerTag = 2014635;

  // Lays the picture at `address` over `view` (nothing while one is shown).
  void showImage(UIView& view, const std::string& address);
  void closeImgView();
  UIWebView* imageViewer() const { return imageViewer_.get(); }

 private:
  std::shared_ptr<UIWebView> imageViewer_;
  std::shared_ptr<UIButton> closeButton_;
};
