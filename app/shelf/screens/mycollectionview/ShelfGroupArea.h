#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class UIButton;
class UICollectionView;
class UICollectionViewDataSource;
class UICollectionViewDelegate;
class UIImageView;
class UITextField;
class UITextFieldDelegate;
class UIView;

// The area a group of the shelf list opens in, in place: the list is caught as a
// picture and cut under the group's row; the part below slides down (darkening) and
// uncovers the group's own list of books with the group's title field above it, and
// a dimming button over the rest that closes the group. Closing slides it all back.
// Main thread.
class ShelfGroupArea {
 public:
  static constexpr double kGroupAnimation = 0.5;

  // Who the area's views talk to: the group list's source and delegate (the list's
  // rows, registered under `cellIdentifier`, the group list tagged `groupTag`), the
  // title field's delegate, and what a tap on the dimming button does.
  struct Host {
    int groupTag = 0;
    std::string cellIdentifier;
    std::weak_ptr<UICollectionViewDataSource> source;
    std::weak_ptr<UICollectionViewDelegate> delegate;
    std::weak_ptr<UITextFieldDelegate> titleDelegate;
    std::function<void()> dimmingTapped;
  };

  explicit ShelfGroupArea(Host host) : host_(std::move(host)) {}

  // Opens the area under `row` of `list` (its frame in the list), the list scrolled
  // so that the row stands at the top; `title` in the field.
  void open(UICollectionView& list, CGRect row, const std::string& title);
  // Slides the area back with the list to the offset it had before opening;
  // `closed` once the slide has ended.
  void slideBack(UICollectionView& list, std::function<void(bool)> closed);
  // The group's views taken out of the list (the pictures kept for the next opening).
  void removeGroupViews();

  UICollectionView* groupView() const { return groupView_.get(); }
  UITextField* titleField() const { return titleField_.get(); }
  UIButton* dimmingButton() const { return dimmingButton_.get(); }
  CGPoint beforeOffset() const { return beforeOffset_; }
  CGPoint afterOffset() const { return afterOffset_; }
  // Where the group's list begins in the list's coordinates.
  CGFloat groupMinY() const { return groupMinY_; }

 private:
  void takeSnapshots(UICollectionView& list, CGRect rowFrame);

  Host host_;
  std::shared_ptr<UICollectionView> groupView_;
  std::shared_ptr<UITextField> titleField_;
  std::shared_ptr<UIButton> dimmingButton_;
  std::shared_ptr<UIImageView> upperImage_;
  std::shared_ptr<UIImageView> lowerImage_;
  std::shared_ptr<UIView> maskView_;
  CGPoint beforeOffset_{};
  CGPoint afterOffset_{};
  CGFloat lowerImageTop_ = 0;
  CGFloat groupMinY_ = 0;
};
