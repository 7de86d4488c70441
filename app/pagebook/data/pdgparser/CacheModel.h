#pragma once

#include <cstdint>
#include <memory>

class ReaderScaleView;

// One entry of the page reader's page cache: the page's position, a status the
// reader's content controller keeps (0 when made), the page's zoomable view and its
// decoded content, with the width in pixels that content was drawn to (0 when it was
// decoded at its own size).
class CacheModel {
 public:
  int32_t status() const { return status_; }
  void setStatus(int32_t status) { status_ = status; }
  int64_t index() const { return index_; }
  void setIndex(int64_t index) { index_ = index; }
  const std::shared_ptr<ReaderScaleView>& rsView() const { return rsView_; }
  void setRsView(std::shared_ptr<ReaderScaleView> view) { rsView_ = std::move(view); }
  const std::shared_ptr<void>& data() const { return data_; }
  void setData(std::shared_ptr<void> data) { data_ = std::move(data); }
  double drawnWidth() const { return drawnWidth_; }
  void setDrawnWidth(double width) { drawnWidth_ = width; }

 private:
  int32_t status_ = 0;
  int64_t index_ = 0;
  std::shared_ptr<ReaderScaleView> rsView_;
  std::shared_ptr<void> data_;
  double drawnWidth_ = 0;
};
