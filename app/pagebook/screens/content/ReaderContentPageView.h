#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/ui/UIView.h"

class DOVezuruZevoduvIred;
class UIImage;
class UIImageView;
class note_view;

class ReaderContentPageViewDataSource {
 public:
  virtual ~ReaderContentPageViewDataSource() = default;
  // 1 while the reader's content area is wider than high, else 0.
  virtual int32_t screenModeForPageContent() = 0;
};

// One page image of the page reader's content area, fitted to the view (to its width,
// or to its height when the page is relatively taller than the view), with the page's
// note layer kept exactly over the image and a spinner while the page loads.
// The image and the note layer may be set from a loading thread; the views change on
// the main thread only.
class ReaderContentPageView : public UIView {
 public:
  static constexpr CGFloat kSpinnerSide = 20;
  static constexpr int32_t kFitWidth = 0;
  static constexpr int32_t kFitHeight = 1;

  explicit ReaderContentPageView(CGRect frame);

  void setDataSource(std::weak_ptr<ReaderContentPageViewDataSource> source) { dataSource_ = std::move(source); }
  std::shared_ptr<UIImage> image() const;
  void setImage(std::shared_ptr<UIImage> image);
  std::shared_ptr<note_view> noteView() const;
  void setNoteView(std::shared_ptr<note_view> view);

  // The page is loading: the spinner turns.
  void showPreviewPage();
  // The page is ready: shows the image and lays the note layer over it on the main
  // thread, waiting for both; may be called from any thread.
  void showPage();

  int32_t displayMode() const;
  // Where the image is shown in this view.
  CGRect displayRect(const std::shared_ptr<UIImage>& image) const;
  CGFloat caculateHeight(CGFloat width, const std::shared_ptr<UIImage>& image) const;
  CGFloat caculateWidth(CGFloat height, const std::shared_ptr<UIImage>& image) const;
  void displayImage(const std::shared_ptr<UIImage>& image);
  void addNoteView();
  void startActivityAnimation();
  void stopActivityAnimation();

  void layoutSubviews() override;

  UIImageView& contentView() const { return *contentView_; }
  DOVezuruZevoduvIred& activityView() const { return *activityView_; }

 private:
  int32_t displayModeFor(const std::shared_ptr<UIImage>& image) const;

  std::shared_ptr<UIImageView> contentView_;
  std::shared_ptr<DOVezuruZevoduvIred> activityView_;
  std::weak_ptr<ReaderContentPageViewDataSource> dataSource_;
  mutable std::mutex mutex_;  // guards image_ and noteView_, which loading threads set
  std::shared_ptr<UIImage> image_;
  std::shared_ptr<note_view> noteView_;
};
