#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIColor.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"

class SlideSwitchView;
class UIButton;
class UIGestureRecognizer;
class UIImage;
class UIViewController;

// The data source and delegate of the pager: the pages, and what the user did.
class SlideSwitchViewDelegate {
 public:
  virtual ~SlideSwitchViewDelegate() = default;
  virtual size_t numberOfTab(SlideSwitchView& view) = 0;
  virtual std::shared_ptr<UIViewController> slideSwitchViewViewOfTab(SlideSwitchView& view, size_t index) = 0;
  virtual void slideSwitchViewPanLeftEdge(SlideSwitchView& view, UIGestureRecognizer& pan) {
    (void)view;
    (void)pan;
  }
  virtual void slideSwitchViewPanRightEdge(SlideSwitchView& view, UIGestureRecognizer& pan) {
    (void)view;
    (void)pan;
  }
  virtual void slideSwitchViewDidselectTab(SlideSwitchView& view, size_t index) {
    (void)view;
    (void)index;
  }
};

// The chapter pager: a strip of tabs, 40 points high, over a horizontally paging
// area with one page per tab (the data source's view controllers, titled by their
// titles). A tab tap or a page turn selects a tab and tells the delegate; pulls
// past the first or last page are reported; without pages the area says
// "本章节尚未编辑内容!". At most three tabs share the width; more make the strip
// scroll. Main thread only.
class SlideSwitchView : public UIView, public UIScrollViewDelegate {
 public:
  static constexpr const char* kEmptyText = "本章节尚未编辑内容!";
  static constexpr CGFloat kTabHeight = 40;
  static constexpr int64_t kTabTagBase = 100;

  static std::shared_ptr<SlideSwitchView> initWithFrame(CGRect frame);
  explicit SlideSwitchView(CGRect frame);
  ~SlideSwitchView() override;

  // Asks the data source for the pages and builds the tabs; once, after the
  // delegate and the colours are set.
  void buildUI();
  void selectNameButton(UIButton& button);
  void scrollHandlePan(UIGestureRecognizer& pan);
  void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
  void layoutSubviews() override;
  // Six hex digits "RRGGBB"; black for none.
  static UIColor colorFromHexRGB(const std::string& hex);

  UIScrollView& topScrollView() const { return *topScrollView_; }
  UIScrollView& rootScrollView() const { return *rootScrollView_; }
  const std::vector<std::shared_ptr<UIViewController>>& viewArray() const { return viewArray_; }
  int64_t userSelectedChannelID() const { return userSelectedChannelID_; }
  void setUserSelectedChannelID(int64_t tag) { userSelectedChannelID_ = tag; }
  bool isRootScroll() const { return isRootScroll_; }
  bool isBuildUI() const { return isBuildUI_; }
  UIView* shadowView() const { return shadowView_.get(); }
  UIView* shadowBackView() const { return shadowBackView_.get(); }
  // The tab of a page, or null.
  UIButton* tabButton(size_t index) const;
  // The empty-point text's view, or null when there are pages.
  UIView* msgView() const { return msgView_.get(); }

  const UIColor& tabItemNormalColor() const { return tabItemNormalColor_; }
  void setTabItemNormalColor(const UIColor& color) { tabItemNormalColor_ = color; }
  const UIColor& tabItemSelectedColor() const { return tabItemSelectedColor_; }
  void setTabItemSelectedColor(const UIColor& color) { tabItemSelectedColor_ = color; }
  void setTabItemNormalBackgroundImage(std::shared_ptr<UIImage> image) { normalBackground_ = std::move(image); }
  void setTabItemSelectedBackgroundImage(std::shared_ptr<UIImage> image) { selectedBackground_ = std::move(image); }
  void setUserContentOffsetX(double x) { userContentOffsetX_ = x; }
  void setScrollViewSelectedChannelID(int64_t tag) { scrollViewSelectedChannelID_ = tag; }

  std::shared_ptr<SlideSwitchViewDelegate> slideSwitchViewDelegate() const { return delegate_.lock(); }
  void setSlideSwitchViewDelegate(std::weak_ptr<SlideSwitchViewDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  void initValues();
  void createNameButtons();
  void createMsgView();
  void adjustScrollViewContentX(UIButton& button);

  std::shared_ptr<UIScrollView> topScrollView_;
  std::shared_ptr<UIScrollView> rootScrollView_;
  std::vector<std::shared_ptr<UIViewController>> viewArray_;
  std::vector<std::shared_ptr<UIButton>> buttons_;
  int64_t userSelectedChannelID_ = kTabTagBase;
  bool isRootScroll_ = false;
  bool isBuildUI_ = false;
  bool setUp_ = false;
  std::shared_ptr<UIView> shadowView_;
  std::shared_ptr<UIView> shadowBackView_;
  std::shared_ptr<UIView> msgView_;
  UIColor tabItemNormalColor_ = UIColor::blackColor();
  UIColor tabItemSelectedColor_ = UIColor::blackColor();
  std::shared_ptr<UIImage> normalBackground_;
  std::shared_ptr<UIImage> selectedBackground_;
  double userContentOffsetX_ = 0;
  int64_t scrollViewSelectedChannelID_ = 0;
  std::weak_ptr<SlideSwitchViewDelegate> delegate_;
};
