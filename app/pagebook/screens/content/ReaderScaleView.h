#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/pagebook/screens/content/FVRefreshView.h"
#include "platform/ui/UIScrollView.h"

class ReaderContentPageView;
class ReaderScaleView;
class UIImage;
class note_types;
class note_view;

// A page's image as the content controller answers it: no value when the page has no
// cache entry (nothing to do), nullptr when decoding failed, else the image.
using ReaderPageImage = std::optional<std::shared_ptr<UIImage>>;

class ReaderScaleViewDelegate {
 public:
  virtual ~ReaderScaleViewDelegate() = default;
  virtual std::shared_ptr<ReaderContentPageView> viewForReaderScaler(ReaderScaleView& scaler, int64_t index) = 0;
  virtual ReaderPageImage imageForReaderScaler(ReaderScaleView& scaler, int64_t index) = 0;
  virtual std::shared_ptr<UIImage> imageForBestSizeReaderScaler(ReaderScaleView& scaler, int64_t index, CGSize size,
                                                                float scale, const std::shared_ptr<UIImage>& source) = 0;
  virtual std::shared_ptr<note_view> noteViewForPageContent(ReaderScaleView& scaler, int64_t index,
                                                            bool needDisplay) = 0;
  virtual void ContentPageDidRefreshPage(ReaderContentPageView& page, int64_t index) = 0;
};

// One page of the page reader's content area: a scroll view that zooms the page view
// between 1 and 2 without bouncing, shows the reload panel when the page cannot be
// decoded and asks for a sharper image after each zoom. Everything it shows comes
// from its delegate, the content controller.
class ReaderScaleView : public UIScrollView, public UIScrollViewDelegate, public FVRefreshViewDelegate {
 public:
  static constexpr CGFloat kMinimumZoom = 1;
  static constexpr CGFloat kMaximumZoom = 2;

  static std::shared_ptr<ReaderScaleView> create(CGRect frame);
  explicit ReaderScaleView(CGRect frame);

  int64_t index() const { return index_; }
  void setIndex(int64_t index) { index_ = index; }
  std::shared_ptr<ReaderScaleViewDelegate> rsvdelegate() const { return rsvdelegate_.lock(); }
  void setRsvdelegate(std::weak_ptr<ReaderScaleViewDelegate> delegate) { rsvdelegate_ = std::move(delegate); }

  void showPreviewPage();
  // Decodes and shows the page; runs on a decoding queue, views change on the main thread.
  void showPage();
  void showRefreshView();
  void refreshPage() override;
  void zoomToScale(double scale);
  // Redraws the image after a rotation, on a background queue.
  void updateImageForSize(CGSize size);
  void clearAnnotationPage();
  bool annotationTagShow() const;
  void drawAnnotation();
  void changeAnnotationType(const std::shared_ptr<note_types>& tool);
  void changeAnnotationMode(bool enabled);
  void setAnnotationViewDisplay();

  UIView* viewForZoomingInScrollView(UIScrollView&) override;
  void scrollViewDidEndZooming(UIScrollView&, UIView*, CGFloat scale) override;

  const std::shared_ptr<ReaderContentPageView>& pageView() const { return pageView_; }
  const std::shared_ptr<note_view>& annotationView() const { return annotationView_; }
  FVRefreshView& refreshView() const { return *refreshView_; }

 private:
  // The page's image fitted at zoom 1 and put on screen; false when none was made.
  bool showFitted(ReaderScaleViewDelegate& delegate, const std::shared_ptr<UIImage>& image, bool withNotes);
  CGRect displayRectOnMain(const std::shared_ptr<UIImage>& image) const;

  std::shared_ptr<ReaderContentPageView> pageView_;
  std::shared_ptr<note_view> annotationView_;
  std::shared_ptr<FVRefreshView> refreshView_;
  int64_t index_ = 0;
  std::weak_ptr<ReaderScaleViewDelegate> rsvdelegate_;
};
