#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableViewCell.h"

class BubbleMessageCell;
class BubbleView;
class UIActivityIndicatorView;
class UIButton;
class UIGestureRecognizer;
class UIImageView;
class UILabel;
class UIImage;

class BubbleMessageCellDelegate {
 public:
  virtual ~BubbleMessageCellDelegate() = default;
  // The failure mark was pressed (flag 1).
  virtual void bubbleMessageCellDidSendFailMessage(BubbleMessageCell& cell, int flag) = 0;
};

// One row of the bubble conversation: an optional timestamp line, an optional
// avatar, the bubble, a spinner while the message uploads and a failure mark.
// A long press offers copying a text or saving a picture.
class BubbleMessageCell : public UITableViewCell {
 public:
  static constexpr int kAvatarCircle = 0;
  static constexpr int kAvatarSquare = 1;
  static constexpr int kAvatarNone = 2;
  static constexpr double kAvatarSize = 50;
  static constexpr double kTimestampHeight = 14.5;

  static std::shared_ptr<BubbleMessageCell> create(int bubbleType, int bubbleStyle, int avatarStyle, int mediaType,
                                                   bool hasTimestamp, const std::string& reuseIdentifier);
  BubbleMessageCell(int bubbleType, int avatarStyle, const std::string& reuseIdentifier);
  ~BubbleMessageCell() override;

  void setMessage(const std::string& text);
  // A picture becomes the bubble's picture; anything else is ignored.
  void setMedia(const std::shared_ptr<UIImage>& picture);
  // The date in the user's locale: its medium date and short time forms.
  void setTimestamp(int64_t secondsSince1970);
  // The picture outlined as a circle (style 0) or a square (style 1), 50 across.
  void setAvatarImage(const std::shared_ptr<UIImage>& picture);
  void setBackgroundColor(std::optional<UIColor> color) override;

  CGRect bubbleFrame() const;
  void startUpload();
  void stopUpload();
  void showErrorButton();
  void hideErrorButton();

  static double neededHeightForText(const std::string& text, bool timestamp, bool avatar);
  static double neededHeightForImage(const std::shared_ptr<UIImage>& picture, bool timestamp, bool avatar);

  BubbleView& bubbleView() const { return *bubbleView_; }
  UILabel* timestampLabel() const { return timestampLabel_.get(); }
  UIImageView* avatarImageView() const { return avatarImageView_.get(); }
  UIActivityIndicatorView& uploadIndicator() const { return *indicator_; }
  UIButton& errorButton() const { return *errorButton_; }
  void setDelegate(std::weak_ptr<BubbleMessageCellDelegate> delegate) { delegate_ = std::move(delegate); }

  // The menu: "Save" for a picture, copying for a text.
  void handleLongPress(UIGestureRecognizer& recognizer);
  bool canBecomeFirstResponder() const override { return true; }
  bool canPerformAction(const std::string& action, const void* sender) const override;
  bool performAction(const std::string& action, const void* sender) override;
  void copy();
  void saveImage();
  // A touch ending outside the bubble selects nothing.
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

 private:
  void setup(int bubbleStyle, int mediaType, bool hasTimestamp);
  void menuWillShow();
  void menuWillHide();
  CGPoint besideBubble(double height, double outgoingGap) const;

  int type_;
  int avatarImageStyle_;
  std::shared_ptr<BubbleView> bubbleView_;
  std::shared_ptr<UILabel> timestampLabel_;
  std::shared_ptr<UIImageView> avatarImageView_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
  std::shared_ptr<UIButton> errorButton_;
  std::weak_ptr<BubbleMessageCellDelegate> delegate_;
  std::vector<NSNotificationCenter::ObserverToken> menuObservers_;
};
