/*
 * Builds the in-place group area out of two pictures of the list, a dimming button, a title field
 * and a second collection view, all added to the list itself and so placed in its content
 * coordinates. open() records the offsets and the picture's resting place, slideBack() animates
 * back to them, and removeGroupViews() then drops the group's own views. The pictures are made on
 * the first opening and reused, so slideBack() needs an open() before it.
 */
#include "app/shelf/screens/mycollectionview/ShelfGroupArea.h"

#include "app/shelf/screens/mycollectionview/MyCollectionViewCell.h"
#include "app/shelf/screens/mycollectionview/MyCollectionViewLayout.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"

namespace {

// The part of `image` between two heights, as its own picture.
std::shared_ptr<UIImage> sgaSlice(const UIImage& image, CGFloat top, CGFloat height) {
  // Draws the whole image shifted up by `top` into a context only `height` tall, which clips the
  // rest. With top 64 and height 136 the rows 64 to 200 remain. An empty strip gives null, which
  // clears the image view it is set on.
  const CGSize size = image.size();
  if (height <= 0 || size.width <= 0) return nullptr;
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(size.width, height), true, image.scale());
  if (CGContext* c = UIGraphicsGetCurrentContext()) c->drawImage(CGRectMake(0, -top, size.width, size.height), image);
  auto slice = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return slice;
}

}  // namespace

void ShelfGroupArea::takeSnapshots(UICollectionView& list, CGRect rowFrame) {
  // The superview is rendered when there is one, so heights in the picture count from its top and
  // listTop is added to convert.
  UIView* parent = list.superview() ? list.superview() : &list;
  const CGFloat scale = UIScreen::mainScreen().scale();
  UIGraphicsBeginImageContextWithOptions(parent->bounds().size, true, scale);
  if (CGContext* c = UIGraphicsGetCurrentContext()) parent->layer().renderInContext(*c);
  auto screen = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();

  const CGFloat offsetY = list.contentOffset().y;
  const CGFloat rowBottom = CGRectGetMaxY(rowFrame);
  const CGFloat listTop = parent == &list ? 0 : list.frame().origin.y;
  // The row's bottom edge in the picture. With the list at y 64, offset 300 and row bottom 500 it
  // is 64 + 500 - 300 = 264; the upper slice then runs from 64 to 264.
  const CGFloat cut = listTop + rowBottom - offsetY;
  const CGFloat width = list.bounds().size.width;
  const CGFloat height = list.bounds().size.height;
  if (!upperImage_) {
    upperImage_ = std::make_shared<UIImageView>(CGRectZero);
    lowerImage_ = std::make_shared<UIImageView>(CGRectZero);
    maskView_ = std::make_shared<UIView>(CGRectZero);
    maskView_->setBackgroundColor(UIColor::blackColor());
    // As a subview of the lower picture, the dark cover travels with it during the slide.
    lowerImage_->addSubview(maskView_);
  }
  upperImage_->setImage(screen ? sgaSlice(*screen, listTop, rowBottom - offsetY) : nullptr);
  lowerImage_->setImage(screen ? sgaSlice(*screen, cut, parent->bounds().size.height - cut) : nullptr);
  // In content coordinates the pictures lie right over what they show: with offset 300 and row
  // bottom 500 the upper one covers 300 to 500 and the lower one starts at 500.
  upperImage_->setFrame(CGRectMake(0, offsetY, width, rowBottom - offsetY));
  lowerImage_->setFrame(CGRectMake(0, rowBottom, width, height - (rowBottom - offsetY)));
  maskView_->setFrame(lowerImage_->bounds());
  maskView_->setAlpha(0);
  upperImage_->setHidden(false);
  lowerImage_->setHidden(false);
  lowerImageTop_ = rowBottom;
}

void ShelfGroupArea::open(UICollectionView& list, CGRect row, const std::string& title) {
  beforeOffset_ = list.contentOffset();
  takeSnapshots(list, row);
  // The list must use a MyCollectionViewLayout; the reference cast throws std::bad_cast for
  // another layout.
  auto& layout = dynamic_cast<MyCollectionViewLayout&>(list.collectionViewLayout());
  // Leaves the section's top inset visible above the row: a row at y 432 with inset 10 scrolls to
  // 422.
  afterOffset_ = CGPointMake(beforeOffset_.x, row.origin.y - layout.sectionInset().top);
  const CGFloat width = list.bounds().size.width;
  const CGFloat height = list.bounds().size.height;
  const CGFloat rowBottom = CGRectGetMaxY(row);

  // Reaches from the content's top to the lowest point visible after the scroll.
  dimmingButton_ = std::make_shared<UIButton>(CGRectMake(0, 0, width, afterOffset_.y + height));
  dimmingButton_->setBackgroundColor(UIColor::blackColor());
  dimmingButton_->setAlpha(0);
  dimmingButton_->addTarget(
      [tapped = host_.dimmingTapped](UIControl&, UIEvent*) {
        if (tapped) tapped();
      },
      UIControlEventTouchUpInside);

  // Ends 5 points above the row's bottom, where the group list starts. A 320 wide list gives a 220
  // wide field.
  titleField_ = std::make_shared<UITextField>(CGRectMake(50, rowBottom - 25, width - 100, 20));
  titleField_->setBorderStyle(UITextBorderStyleRoundedRect);
  titleField_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  titleField_->setText(title);
  titleField_->setDelegate(host_.titleDelegate);
  titleField_->setAlpha(0);

  auto groupLayout = std::make_shared<MyCollectionViewLayout>();
  groupLayout->setItemSize(CGSizeMake(94, 170));
  groupLayout->setMinimumLineSpacing(2);
  groupLayout->setMinimumInteritemSpacing(8);
  groupLayout->setSectionInset(UIEdgeInsetsMake(10, 5, 10, 5));
  groupLayout->setFlag(true);
  groupView_ = std::make_shared<UICollectionView>(CGRectMake(0, rowBottom, width, height), groupLayout);
  groupView_->setTag(host_.groupTag);
  groupView_->setBackgroundColor(UIColor::whiteColor());
  groupView_->registerClassForCellWithReuseIdentifier<MyCollectionViewCell>(host_.cellIdentifier);
  groupView_->setDataSource(host_.source);
  groupView_->setDelegate(host_.delegate);
  groupMinY_ = rowBottom;

  // Later subviews lie on top. The lower picture goes last so that it hides the group list until
  // it slides away, and the title field follows the dimming button so that it is not darkened.
  list.addSubview(upperImage_);
  list.addSubview(dimmingButton_);
  list.addSubview(titleField_);
  list.addSubview(groupView_);
  list.addSubview(lowerImage_);

  // Just enough to push the picture out at the bottom. With list height 504, row bottom 500 and
  // offsets 300 and 422, it is 304 tall and moves 304 + 122 = 426 to y 926, which is the new
  // visible bottom, 422 + 504.
  const CGFloat slide = lowerImage_->frame().size.height + afterOffset_.y - beforeOffset_.y;
  UIView::animateWithDuration(kGroupAnimation, [view = &list, after = afterOffset_, title = titleField_,
                                                lower = lowerImage_, slide, mask = maskView_, dimming = dimmingButton_] {
    view->setContentOffset(after);
    title->setAlpha(1);
    CGRect frame = lower->frame();
    frame.origin.y += slide;
    lower->setFrame(frame);
    mask->setAlpha(0.7);
    dimming->setAlpha(0.7);
  });
}

void ShelfGroupArea::slideBack(UICollectionView& list, std::function<void(bool)> closed) {
  UIView::animateWithDuration(
      kGroupAnimation,
      [view = &list, before = beforeOffset_, lower = lowerImage_, lowerTop = lowerImageTop_, title = titleField_,
       mask = maskView_, dimming = dimmingButton_] {
        view->setContentOffset(before);
        CGRect frame = lower->frame();
        frame.origin.y = lowerTop;
        lower->setFrame(frame);
        if (title) title->setAlpha(0);
        mask->setAlpha(0);
        if (dimming) dimming->setAlpha(0);
      },
      std::move(closed));
}

// May be called again or with no group open, as each view is checked first. Afterwards the getters
// for the group's views return null; the hidden pictures stay in the list until takeSnapshots()
// shows them again.
void ShelfGroupArea::removeGroupViews() {
  if (upperImage_) upperImage_->setHidden(true);
  if (lowerImage_) lowerImage_->setHidden(true);
  for (auto* part : {static_cast<UIView*>(groupView_.get()), static_cast<UIView*>(dimmingButton_.get()),
                     static_cast<UIView*>(titleField_.get())}) {
    if (part) part->removeFromSuperview();
  }
  groupView_.reset();
  dimmingButton_.reset();
  titleField_.reset();
}
