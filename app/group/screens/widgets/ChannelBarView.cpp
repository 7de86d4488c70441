/*
 * Turns a list of items into buttons, places them by style and reports presses and height changes
 * to a weakly held delegate. setItems reads the sizes, insets, column count and image names while
 * it builds, so they have to be set before it; a later change shows only after the next setItems.
 * buttons_ holds the buttons in item order, and a press is reported as a position in it. The
 * spinner, the hint and the selected button are found again by their tags. Picture loads collect
 * in requests_ until quitNetWork cancels them, at the latest in the destructor.
 */
#include "app/group/screens/widgets/ChannelBarView.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/screens/widgets/GroupPictures.h"
#include "platform/kits/WebImageOperation.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr int kCentredResizing =
    UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin;

UIColor channelRgb(int r, int g, int b) { return UIColor::colorWithRGB255(r, g, b); }

void setHairlineBorder(UIView& view) {
  // One device pixel: on a screen of scale 2 the border is 0.5 points wide.
  view.layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  view.layer().setBorderColor(channelRgb(217, 217, 217));
}

}  // namespace

std::shared_ptr<ChannelBarView> ChannelBarView::create(CGRect frame, int64_t style) {
  auto bar = std::make_shared<ChannelBarView>(frame, style);
  return bar;
}

ChannelBarView::ChannelBarView(CGRect frame, int64_t style) : UIScrollView(frame), style_(style) {
  if (style_ == 0) {
    btnWidth_ = 50;
    insetX_ = 10;
    offsetX_ = offsetY_ = insetY_ = imgOffsetY_ = fontSize_ = lastHeight_ = 0;
    // The content width starts at 0 because in style 0 it doubles as the x where the next button
    // goes.
    setContentSize(CGSizeMake(0, frame.size.height));
  } else {
    if (style_ == 4) {
      fontSize_ = 12;
      // Style 4 measures its first height change from the real frame, the other non-zero styles
      // from the default of 49.
      lastHeight_ = frame.size.height;
    }
    setContentSize(frame.size);
  }
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
  setBackgroundColor(UIColor::clearColor());
  // Style 3 gets no spinner and keeps the scroll view's own scrolling setting; of the rest, only
  // style 2 can be scrolled.
  if (style_ != 3) {
    createIndicator();
    setScrollEnabled(style_ == 2);
  }
  createLabelMsg();
  if (style_ == 3) createBottomLine();
}

ChannelBarView::~ChannelBarView() { quitNetWork(); }

// The spinner runs from construction until setItems or a load-failed call stops it.
void ChannelBarView::createIndicator() {
  auto indicator = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  const CGSize size = frame().size;
  indicator->setFrame(CGRectMake((size.width - 30) / 2, (size.height - 30) / 2, 30, 30));
  indicator->setTag(kIndicatorTag);
  indicator->setAutoresizingMask(kCentredResizing);
  addSubview(indicator);
  indicator->startAnimating();
}

void ChannelBarView::createLabelMsg() {
  const CGSize size = frame().size;
  auto label = std::make_shared<UILabel>(CGRectMake((size.width - 100) / 2, (size.height - 30) / 2, 100, 30));
  label->setTag(kHintLabelTag);
  label->setAutoresizingMask(kCentredResizing);
  label->setFont(getDefaultFontWithSize(13));
  label->setTextColor(channelRgb(153, 153, 153));
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setText(kLoadFailedText);
  label->setBackgroundColor(UIColor::clearColor());
  label->setHidden(true);
  addSubview(label);
}

void ChannelBarView::createBottomLine() {
  const CGSize size = frame().size;
  auto line = std::make_shared<UIView>(CGRectMake(0, size.height - 1, size.width, 1));
  line->setTag(kBottomLineTag);
  // The flexible top margin keeps the line at the lower edge when resetFrameHeight changes the
  // bar's height.
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  line->setBackgroundColor(channelRgb(215, 215, 217));
  addSubview(line);
}

void ChannelBarView::removeAllButtons() {
  // Works on a copy, since removing a view changes the list of subviews. Only buttons go; the
  // spinner, the hint and the bottom line stay.
  const auto views = subviews();
  for (const auto& view : views)
    if (dynamic_cast<UIButton*>(view.get())) view->removeFromSuperview();
}

std::shared_ptr<UIButton> ChannelBarView::makeButton(const std::string& title) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  // In the picture styles a string item is an address, which must not appear as a title.
  if (style_ != 1 && style_ != 2) button->setTitle(title, UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(fontSize_));
  return button;
}

void ChannelBarView::setItems(const std::optional<std::vector<ChannelBarItem>>& items) {
  if (auto* indicator = dynamic_cast<UIActivityIndicatorView*>(viewWithTag(kIndicatorTag))) indicator->stopAnimating();
  if (auto* hint = viewWithTag(kHintLabelTag)) hint->setHidden(true);
  // No list leaves the present buttons alone, whereas an empty list goes on and removes them.
  if (!items) return;
  buttons_.clear();
  removeAllButtons();
  const CGFloat barHeight = frame().size.height;
  if (style_ == 0) {
    setContentSize(CGSizeMake(0, barHeight));
    setContentInset(UIEdgeInsetsMake(0, insetX_, 0, insetX_));
  } else if (style_ == 2) {
    setItemsImageBar(*items);
    return;
  }

  // The row width comes from the content size, not the frame. R is the room between the insets:
  // 320 wide with insets of 10 gives 300.
  const double W = contentSize().width;
  const double R = std::trunc(W - 2 * insetX_);
  double gap = offsetX_;
  // With fixed columns the spare width is shared out between them and offsetX_ is not used: 300 of
  // room and 4 columns of 60 leave 60, so each of the 3 gaps is 20.
  if (columnCount_ > 1)
    gap = (W - 2 * insetX_ - static_cast<double>(columnCount_) * btnWidth_) / static_cast<double>(columnCount_ - 1);
  const auto count = static_cast<int64_t>(items->size());
  int64_t row = 0, column = 0, firstRowCount = 0;
  double x = 0;
  for (int64_t i = 0; i < count; ++i) {
    const ChannelBarItem& item = (*items)[static_cast<size_t>(i)];
    std::string title;
    if (const auto* text = std::get_if<std::string>(&item)) title = *text;
    if (const auto* person = std::get_if<ChannelBarPerson>(&item)) title = person->realName;
    auto button = makeButton(title);
    if (btnUseTitleLength_) {
      // The text may take the frame's width less 20 and the button adds 20 of padding, so a chip
      // is at most as wide as the bar. btnWidth_ is overwritten for each item and keeps the last
      // chip's width.
      const CGSize size = sizeWithFont(title, button->titleLabel()->font(), CGSizeMake(frame().size.width - 20, 30),
                                       NSLineBreakByTruncatingTail);
      btnWidth_ = size.width + 20;
      button->titleLabel()->setLineBreakMode(NSLineBreakByTruncatingTail);
    }

    if (style_ == 0) {
      // Buttons stand side by side: with a width of 50 they start at 0, 50 and 100, each one
      // widening the content for the next.
      button->setFrame(CGRectMake(contentSize().width, (barHeight - 26) / 2, btnWidth_, 26));
      setContentSize(CGSizeMake(contentSize().width + btnWidth_, contentSize().height));
    } else {
      bool newRow = false;
      if (btnUseTitleLength_) {
        // Widths differ, so x builds on the button before. After a chip of 60 and a gap of 8 the
        // next starts at 68; if it is 240 wide it ends at 308, beyond a room of 300, and wraps.
        // previousWidth_ is set before the wrap, so it is right for the second chip of a new row
        // as well.
        x = column == 0 ? 0 : x + std::trunc(gap) + std::trunc(previousWidth_);
        previousWidth_ = btnWidth_;
        newRow = x + btnWidth_ > R;
      } else {
        x = std::trunc(static_cast<double>(column) * (std::trunc(gap) + btnWidth_));
        // Without a column count the width decides: buttons of 68 with gaps of 8 start at 0, 76,
        // 152 and 228, the fourth ends at 296 within 300, and the fifth, at 304, wraps.
        newRow = columnCount_ > 0 ? column >= columnCount_ : x + btnWidth_ > R;
      }
      // A first button never starts a second row.
      if (newRow && i > 0) {
        // The index of the first wrapped button equals the number of buttons in the first row,
        // which the last-row test below relies on.
        if (row == 0) firstRowCount = i;
        ++row;
        column = 0;
        x = 0;
      }
      // Style 1 is square; style 4 adds a title line and a gap under the picture, for example 68 +
      // 12 + 8 = 88.
      double h = 30;
      if (style_ == 1)
        h = btnWidth_;
      else if (style_ == 4)
        h = btnWidth_ + fontSize_ + imgOffsetY_;
      const double y = std::trunc(static_cast<double>(row) * std::trunc(offsetY_) + static_cast<double>(row) * h);
      button->setFrame(CGRectMake(x + insetX_, y + insetY_, btnWidth_, h));
      // Buttons in a row share one height, so the bar grows only as a row begins. A delegate that
      // takes height changes therefore hears once per row during a rebuild.
      if (column == 0) {
        bool lastRow = false;
        if (columnCount_ > 0) {
          // Rounds up: 10 items in 4 columns make 3 rows.
          const auto rows = (count + columnCount_ - 1) / columnCount_;
          lastRow = row == rows - 1;
        } else if (!btnUseTitleLength_) {
          // A single row counts as the last until another one starts. After that, a row is the
          // last when the items left would fit in a row like the first: with 4 in the first row
          // and 6 in all, 2 are left at the second.
          lastRow = row == 0 || (count - i) <= firstRowCount;
        }
        const CGRect f = button->frame();
        // The last row is closed with the inset and others with the row gap. A first row at y 10,
        // 30 high, with an inset of 10 makes the bar 50 high.
        resetFrameHeight(f.origin.y + f.size.height + (lastRow ? insetY_ : offsetY_));
      }
    }
    ++column;

    button->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    button->setTitleColor(channelRgb(0, 160, 222), UIControlStateSelected);
    button->setAdjustsImageWhenHighlighted(false);
    // Tag 0 means not selected; moveSelection gives kSelectedTag to one button at a time.
    button->setTag(0);
    button->addTarget(std::static_pointer_cast<ChannelBarView>(sharedView()), &ChannelBarView::itemPressed,
                      UIControlEventTouchUpInside);
    addSubview(button);

    if (style_ == 0) {
      button->setBackgroundImage(UIImage::imageNamed(selectedImage_), UIControlStateSelected);
      button->setBackgroundImage(UIImage::imageNamed(selectedImage_), UIControlStateHighlighted);
      button->setBackgroundImage(UIImage::imageNamed(normalImage_), UIControlStateNormal);
    } else if (style_ == 1) {
      button->imageView()->setContentMode(UIViewContentModeScaleAspectFill);
      setHairlineBorder(*button);
      setButtonPicture(*button, item);
    } else if (style_ == 4) {
      // The picture has to be set before centring, which reads the size of the image view.
      setButtonPicture(*button, item);
      setHairlineBorder(*button->imageView());
      button->imageView()->layer().setCornerRadius(5);
      centerButtonImageAndTitle(*button);
      button->setTitleColor(channelRgb(102, 102, 102), UIControlStateNormal);
    } else if (style_ == 3 || style_ == 5) {
      button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
      if (auto icon = normalImage_.empty() ? nullptr : UIImage::imageNamed(normalImage_)) {
        button->setImage(icon, UIControlStateNormal);
        const CGFloat w = button->frame().size.width;
        const CGFloat iconWidth = icon->size().width;
        const CGFloat t = title.empty() ? 0 : sizeWithFont(title, button->titleLabel()->font()).width;
        // The free width is split into three equal gaps: 100 less an icon of 10 and a title of 60
        // gives 10 each. The image inset is then 80 and the title inset -30, which moves the icon
        // to the right and the title to the left.
        const CGFloat g = (btnWidth_ - iconWidth - t) / 3;
        button->setTitleEdgeInsets(UIEdgeInsetsMake(0, -(w - t - g), 0, 0));
        button->setImageEdgeInsets(UIEdgeInsetsMake(0, w - iconWidth - g, 0, 0));
      }
      button->setTitleColor(channelRgb(51, 51, 51), UIControlStateNormal);
      button->setTitleColor(channelRgb(0, 153, 255), UIControlStateHighlighted);
      button->setBackgroundColor(UIColor::whiteColor());
      button->layer().setBorderColor(UIColor::whiteColor());
      button->layer().setBorderWidth(1);
      button->layer().setCornerRadius(15);
    }
    buttons_.push_back(button);
  }
}

void ChannelBarView::setItemsImageBar(const std::vector<ChannelBarItem>& items) {
  const auto n = static_cast<double>(items.size());
  double width = 0;
  // There is one gap fewer than there are buttons: three of 68 with gaps of 8 and no inset need 3
  // * 76 - 8 = 220. A single button leaves the content width at 0.
  if (items.size() > 1) width = n * (offsetX_ + btnWidth_) + 2 * insetX_ - offsetX_;
  setContentSize(CGSizeMake(width, contentSize().height));
  for (size_t i = 0; i < items.size(); ++i) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(
        CGRectMake(static_cast<double>(i) * (btnWidth_ + offsetX_) + insetX_, insetY_, btnWidth_, btnWidth_));
    button->imageView()->setContentMode(UIViewContentModeScaleAspectFill);
    setHairlineBorder(*button);
    button->setAdjustsImageWhenHighlighted(false);
    button->setTag(0);
    setButtonPicture(*button, items[i]);
    button->addTarget(std::static_pointer_cast<ChannelBarView>(sharedView()), &ChannelBarView::itemPressed,
                      UIControlEventTouchUpInside);
    addSubview(button);
    buttons_.push_back(button);
  }
  // A strip wider than the bar opens at its end: six such buttons need 448, so a bar of 320 starts
  // at offset 128.
  if (items.size() >= 2 && width > frame().size.width)
    setContentOffset(CGPointMake(width - frame().size.width, 0), false);
}

void ChannelBarView::setButtonPicture(UIButton& button, const ChannelBarItem& item) {
  if (const auto* image = std::get_if<std::shared_ptr<UIImage>>(&item)) {
    button.setImage(*image, UIControlStateNormal);
  } else if (const auto* address = std::get_if<std::string>(&item)) {
    // A string that is not a network address leaves the button without a picture, not even the
    // placeholder.
    if (GroupPictures::isNetworkAddress(*address))
      loadButtonPicture(button, GroupPictures::mirroredAddress(*address), kPicturePlaceholder);
  } else if (const auto* person = std::get_if<ChannelBarPerson>(&item)) {
    loadButtonPicture(button, person->headPicUrl, kPersonPlaceholder);
  }
}

void ChannelBarView::loadButtonPicture(UIButton& button, const std::string& address, const std::string& placeholder) {
  // The placeholder goes in first, so it is what shows while the load runs and when there is no
  // address.
  button.setImage(UIImage::imageNamed(placeholder), UIControlStateNormal);
  if (address.empty()) return;
  // The load may outlast the button, for example when setItems rebuilds the bar, so the callback
  // holds it weakly and then does nothing.
  std::weak_ptr<UIButton> weak = std::static_pointer_cast<UIButton>(button.sharedView());
  requests_.push_back(GroupPictures::loadThumbnail(address, btnWidth_, [weak](std::shared_ptr<UIImage> image) {
    if (auto target = weak.lock()) target->setImage(std::move(image), UIControlStateNormal);
  }));
}

void ChannelBarView::centerButtonImageAndTitle(UIButton& button) {
  CGFloat w = button.imageView()->frame().size.width, h = button.imageView()->frame().size.height;
  // An image view that has no size yet is taken to fill the button's width. For a 60-point picture
  // in a 68-point button, the image inset is 4 on the left and the title insets are -60 on the
  // left and, with an image offset of 8, -68 at the bottom.
  if (w == 0) w = btnWidth_;
  if (h == 0) h = btnWidth_;
  const CGFloat line = getDefaultFontWithSize(fontSize_)->lineHeight();
  button.setImageEdgeInsets(UIEdgeInsetsMake(-4 - line, (btnWidth_ - w) / 2, 0, 0));
  button.setTitleEdgeInsets(UIEdgeInsetsMake(0, -w, -h - imgOffsetY_, 0));
}

void ChannelBarView::moveSelection(UIButton& button) {
  // The old button gives up the tag before the new one takes it; the other way round, the lookup
  // could find the new button and deselect it.
  if (auto* selected = dynamic_cast<UIButton*>(viewWithTag(kSelectedTag))) {
    selected->setTag(0);
    selected->setSelected(false);
  }
  button.setTag(kSelectedTag);
  button.setSelected(true);
}

void ChannelBarView::itemPressed(UIControl& sender) {
  auto* button = dynamic_cast<UIButton*>(&sender);
  // A selected button ignores further presses. Only style 0 selects, and there a button titled
  // kNeverSelectedTitle is passed over, so each of its presses is reported, as in the other
  // styles.
  if (!button || button->isSelected()) return;
  if (style_ == 0 && button->currentTitle() != kNeverSelectedTitle) moveSelection(*button);
  auto delegate = barDelegate_.lock();
  if (!delegate) return;
  // The height is settled before the index is told, so a delegate that takes both hears
  // didRowChange ahead of didChangeChannel.
  if (style_ >= 2) {
    if (buttons_.empty()) {
      resetFrameHeight(49);
    } else {
      const bool last = buttons_.size() < 3 || style_ == 4;
      const CGRect f = buttons_[buttons_.size() - (last ? 1 : 2)]->frame();
      resetFrameHeight(insetY_ + f.origin.y + f.size.height);
    }
  }
  // Matched by identity, because tags only mark the selection. A button no longer in the list is
  // not reported.
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].get() == button) {
      delegate->didChangeChannel(static_cast<int64_t>(i), style_);
      return;
    }
}

void ChannelBarView::resetFrameHeight(double height) {
  CGRect f = frame();
  f.size.height = height;
  setFrame(f);
  auto delegate = barDelegate_.lock();
  // lastHeight_ moves only when the delegate is told, so changes that nobody takes add up into the
  // next one told. From 49, a height of 50 is told as 1, and then 90 as 40.
  if (!delegate || !delegate->answersDidRowChange()) return;
  delegate->didRowChange(static_cast<int64_t>(height - lastHeight_), style_);
  lastHeight_ = height;
}

void ChannelBarView::setSelected(int64_t index) {
  // Other styles and indexes outside the list are ignored.
  if (style_ != 0 || index < 0 || index >= static_cast<int64_t>(buttons_.size())) return;
  auto& button = *buttons_[static_cast<size_t>(index)];
  if (!button.isSelected()) moveSelection(button);
}

// The frame keeps its height and the delegate is not told.
void ChannelBarView::removeAllChannels() {
  buttons_.clear();
  removeAllButtons();
}

void ChannelBarView::setLoadFailed() { setLoadFailedWithTitle(kLoadFailedText); }

void ChannelBarView::setLoadFailedWithTitle(const std::string& title) {
  if (auto* indicator = dynamic_cast<UIActivityIndicatorView*>(viewWithTag(kIndicatorTag))) indicator->stopAnimating();
  auto* hint = dynamic_cast<UILabel*>(viewWithTag(kHintLabelTag));
  if (!hint) return;
  hint->setHidden(false);
  hint->setText(title);
  // Font and alignment are put back each time because setAddMoreHintWithTitle changes them on the
  // same label.
  hint->setFont(getDefaultFontWithSize(13));
  hint->setTextAlignment(NSTextAlignmentCenter);
}

void ChannelBarView::setAddMoreHintWithTitle(const std::string& title) {
  setLoadFailedWithTitle(title);
  auto* hint = dynamic_cast<UILabel*>(viewWithTag(kHintLabelTag));
  if (!hint) return;
  // These follow the call above, which would otherwise reset them. The text then starts 15 points
  // right of a first button: with no inset and a width of 68, at 83.
  hint->setFont(getDefaultFontWithSize(14));
  hint->setTextAlignment(NSTextAlignmentLeft);
  CGRect f = hint->frame();
  f.origin.x = insetX_ + btnWidth_ + 15;
  hint->setFrame(f);
}

int64_t ChannelBarView::viewNewHeight() const {
  if (buttons_.empty()) return 49;
  // Rows run downwards, so the last button is also the lowest. This only computes; the frame stays
  // as it is.
  const CGRect f = buttons_.back()->frame();
  return static_cast<int64_t>(f.origin.y + f.size.height + 10);
}

void ChannelBarView::quitNetWork() {
  // Finished loads are still in the list and are cancelled along with the running ones; a second
  // call finds it empty.
  for (const auto& request : requests_)
    if (request) request->cancel();
  requests_.clear();
}
