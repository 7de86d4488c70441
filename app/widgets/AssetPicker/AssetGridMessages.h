#pragma once

#include <memory>
#include <string>

#include "platform/core/RunLoop.h"

class RectangleMessageView;
class UIView;

// The photo picker grid's two message boxes: the short message near the bottom (the
// selection limit, a failed shot), which goes by itself, and the box in the middle
// with the progress of saving a camera shot ("处理中...", then "图片已经保存"), which
// also lies over the camera.
class AssetGridMessages : public std::enable_shared_from_this<AssetGridMessages> {
 public:
  static constexpr double kMessageDuration = 1.0;
  static constexpr double kSaveDoneDuration = 0.5;

  ~AssetGridMessages();
  // Adds both boxes, hidden, to the grid's view.
  void install(UIView& view);

  RectangleMessageView* messageView() const { return messageView_.get(); }
  RectangleMessageView* rectMsgView() const { return rectMsgView_.get(); }
  const std::shared_ptr<RectangleMessageView>& rectangleMessageView() const { return rectMsgView_; }

  void showMessage(const std::string& message);
  void dismissMessageView();
  // Shows the message and takes it away after `seconds` (a new one cuts the wait short).
  void showAndDismissMessage(const std::string& message, double seconds = kMessageDuration);
  void showSavingMsgView();
  void showMessageView(const std::string& message, bool done);
  void dismissRectMessageView();
  // "图片已经保存", gone after half a second.
  void dismissSaveDoneView();

 private:
  void createMessageView(UIView& view);
  void createRectangleMessageView(UIView& view);

  std::shared_ptr<RectangleMessageView> messageView_, rectMsgView_;
  PerformToken pendingHide_;
};
