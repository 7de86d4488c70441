#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIView.h"

class ContestPageInfo;
class UIActivityIndicatorView;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class UITextView;

// The contest viewer's page and its information panel.

class BeautifulCampusDetailViewDelegate {
 public:
  virtual ~BeautifulCampusDetailViewDelegate() = default;
  virtual void tapGesture() = 0;
  virtual void swipeGestureLeft() = 0;
  virtual void swipeGestureRight() = 0;
  virtual void loadingPicture() {}
  virtual void pictureLoaded() {}
};

// One page of the viewer: the entry's picture ("big" size, aspect-fit on black) or
// its words on a tiled background; swipes and a tap go to the delegate.
class BeautifulCampusDetailView : public UIView {
 public:
  static constexpr const char* kTextBackgroundImageName = "eb_text_background.png";

  explicit BeautifulCampusDetailView(CGRect frame);
  ~BeautifulCampusDetailView() override;

  void setPageInfo(std::shared_ptr<ContestPageInfo> entry) { entry_ = std::move(entry); setNeedsLayout(); }
  const std::shared_ptr<ContestPageInfo>& pageInfo() const { return entry_; }
  void setDelegate(std::weak_ptr<BeautifulCampusDetailViewDelegate> d) { delegate_ = std::move(d); }

  void layoutSubviews() override;
  void reload() { setNeedsLayout(); }
  // The picture on screen (nullptr before it came).
  std::shared_ptr<UIImage> getBeautifulImage() const;
  // The picture's "big" address; nothing for an entry without one.
  std::optional<std::string> getBeautifullPictureUrl() const;

  UIImageView& imageView() const { return *imageView_; }
  UITextView* textView() const { return textView_.get(); }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  bool isLoadingPicture() const { return loading_; }

 private:
  void createGesture();
  void loadImage();

  std::shared_ptr<ContestPageInfo> entry_;
  std::weak_ptr<BeautifulCampusDetailViewDelegate> delegate_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UITextView> textView_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::string loadedKey_;
  bool loading_ = false;
};

class DetailInfoViewDelegate {
 public:
  virtual ~DetailInfoViewDelegate() = default;
  virtual void clickHideButton(bool open) = 0;
};

// The viewer's information panel: rank, author and unit, number, a relative
// publishing time, and the entry's words below a line; it slides open for an
// entry with picture and words.
class BeautifulCampusDetailInfoView : public UIView {
 public:
  static constexpr const char* kHideImageName = "eb_hide.png";
  static constexpr CGFloat kHeadHeight = 66;
  // The hide button's turn as the panel slides.
  static constexpr double kSlideSeconds = 0.3;

  explicit BeautifulCampusDetailInfoView(CGRect frame);

  // Seconds from the publishing time to `now` as the panel says them ("3天前",
  // "刚刚", "未知").
  static std::string dateInterval(double publishedSeconds, double nowSeconds);

  void setPageInfo(std::shared_ptr<ContestPageInfo> entry) { entry_ = std::move(entry); }
  void setDelegate(std::weak_ptr<DetailInfoViewDelegate> d) { delegate_ = std::move(d); }
  bool state() const { return state_; }
  void reload();
  void changeInfoViewState();

  UILabel& rankLabel() const { return *rank_; }
  UILabel& nameLabel() const { return *name_; }
  UILabel& numberLabel() const { return *number_; }
  UILabel& timeLabel() const { return *time_; }
  UIButton& hideButton() const { return *hide_; }
  UITextView& textView() const { return *text_; }

 private:
  void layoutBaseInfo();
  void layoutHideButton();
  void layoutContentView();

  std::shared_ptr<ContestPageInfo> entry_;
  std::weak_ptr<DetailInfoViewDelegate> delegate_;
  std::shared_ptr<UILabel> rank_, name_, number_, time_;
  std::shared_ptr<UIButton> hide_;
  std::shared_ptr<UITextView> text_;
  bool state_ = false;
};
