#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIView.h"

class HotBookItem;
class UIButton;
class UILabel;

class HotBookItemDelegate {
 public:
  virtual ~HotBookItemDelegate() = default;
  virtual void itemDidSelect(HotBookItem& item) = 0;
};

// One item of a book strip: a cover button with the title below it, or a wide
// banner button for the recommendations. A tap goes to the delegate.
class HotBookItem : public UIView {
 public:
  static constexpr const char* kBookBackgroundImage = "Folivant.bundle/book_store_book_bg.png";
  static constexpr const char* kBannerBackgroundImage = "Folivant.bundle/book_store_recommend_bg.png";
  static constexpr CGFloat kCoverWidth = 77;
  static constexpr CGFloat kCoverHeight = 100;
  static constexpr CGFloat kTitleHeight = 20;

  explicit HotBookItem(CGRect frame);
  ~HotBookItem() override;

  void setTitle(const std::string& title);
  // Book look: the stretched book background until the cover has arrived.
  void setBookCoverByAddress(const std::optional<std::string>& address);
  // Banner look at the item's own size, or at an explicit button size.
  void setCoverFlowByUrl(const std::optional<std::string>& address);
  void setCoverFlowByUrl(const std::optional<std::string>& address, CGFloat imageWidth, CGFloat imageHeight);
  void bookClicked();

  std::shared_ptr<HotBookItemDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<HotBookItemDelegate> delegate) { delegate_ = std::move(delegate); }
  UIButton& coverButton() const { return *coverButton_; }
  UILabel& titleLabel() const { return *titleLabel_; }

 private:
  void loadCover(const std::optional<std::string>& address);

  std::weak_ptr<HotBookItemDelegate> delegate_;
  std::shared_ptr<UIButton> coverButton_;
  std::shared_ptr<UILabel> titleLabel_;
};
