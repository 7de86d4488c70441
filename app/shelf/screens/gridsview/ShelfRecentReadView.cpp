/*
 * Shows the data source's books as a row of cover buttons and reports the tapped position to the
 * delegate. reload() takes the books, makes one button for each and calls layoutItems, which runs
 * again on every layout pass to scale covers, spread their centres and place the buttons.
 * itemsSize_ is shared by these steps: heights stay as the templates set them, widths follow the
 * real covers. Buttons are matched to books by tag, kFirstTag plus position, not by their place in
 * items_. The strip must be owned by a shared_ptr before reload(), which takes weak pointers to
 * it.
 */
#include "app/shelf/screens/gridsview/ShelfRecentReadView.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/screens/ShelfCovers.h"
#include "app/shelf/screens/gridsview/GridCellCover.h"
#include "app/widgets/MyImageStyle.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace shelf_recent_read {
// One entry for each position, so their number also caps the covers shown. The height is binding;
// the width holds only until a cover has been measured.
constexpr CGSize kTemplates[] = {{86, 120}, {77, 108}, {82, 114}, {70, 97}};
constexpr long kTitleTag = 7;
}  // namespace shelf_recent_read

ShelfRecentReadView::ShelfRecentReadView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  setClipsToBounds(true);
  for (const CGSize& size : shelf_recent_read::kTemplates) itemsSize_.emplace_back(size);
  emptyPageLabel_ = std::make_shared<UILabel>(
      CGRectMake((frame.size.width - 200) / 2, (frame.size.height - 50) / 2, 200, 50));
  emptyPageLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  emptyPageLabel_->setText(kEmptyHint);
  emptyPageLabel_->setFont(getDefaultFontWithSize(16));
  emptyPageLabel_->setTextAlignment(NSTextAlignmentCenter);
  emptyPageLabel_->setTextColor(UIColor::colorWithRGB255(190, 211, 236, 1));
  emptyPageLabel_->setBackgroundColor(UIColor::clearColor());
}

CGFloat ShelfRecentReadView::sideMargin() {
  const std::string model = Strings::lowercase(Device::getDeviceVersion());
  if (model == "iphone7,2") return 50;
  if (model == "iphone7,1") return 100;
  return 20;
}

void ShelfRecentReadView::reload() {
  const auto source = dataSource_.lock();
  std::vector<std::shared_ptr<book_info>> books = source ? source->itemInfo() : std::vector<std::shared_ptr<book_info>>{};
  const int64_t asked = source ? source->itemRowCount() : 0;
  // The smallest of books, places asked for and templates: 6 books, 4 asked and 4 templates give
  // 4. A negative request is raised to 0 first, as the cast to size_t would turn it into a huge
  // number.
  const size_t count = std::min({books.size(), static_cast<size_t>(std::max<int64_t>(asked, 0)), itemsSize_.size()});
  books.resize(count);
  itemsInfo_ = std::move(books);
  for (const auto& item : items_) item->removeFromSuperview();
  items_.clear();
  // Runs from the last position to the first, so the left cover is added last and lies on top
  // where covers overlap. items_ is therefore in reverse: three books give tags 102, 101, 100.
  for (size_t position = count; position-- > 0;) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setTag(kFirstTag + static_cast<long>(position));
    button->layer().setShadowColor(UIColor::blackColor());
    button->layer().setShadowOffset(CGSizeMake(0, 0));
    button->layer().setShadowOpacity(0.7);
    const std::weak_ptr<ShelfRecentReadView> weak = std::static_pointer_cast<ShelfRecentReadView>(shared_from_this());
    button->addTarget([weak](UIControl& sender, UIEvent*) {
      if (const auto strip = weak.lock()) strip->clickAnimation(static_cast<UIButton&>(sender));
    }, UIControlEventTouchUpInside);
    addSubview(button);
    items_.push_back(std::move(button));
  }
  layoutItems();
}

// Falls back to the default cover both when the book has no cover path and when the file there
// does not load. isDefault tells layoutItems to write the title on it.
std::shared_ptr<UIImage> ShelfRecentReadView::coverImage(const book_info& book, bool& isDefault) const {
  isDefault = false;
  if (const auto path = GridCellCover::coverPathOf(book))
    if (auto image = UIImage::imageWithContentsOfFile(*path)) return image;
  isDefault = true;
  return UIImage::imageNamed(ShelfCovers::defaultCoverNameOf(book));
}

// A cover scaled at the screen's scale is that many times wider in pixels.
float ShelfRecentReadView::widthInPoints(const UIImage& scaled) {
  const CGFloat screen = UIScreen::mainScreen().scale();
  // Pixels divided by the screen scale: an image of width 172 at scale 1 on a 2x screen takes 86
  // points.
  return static_cast<float>(scaled.size().width * scaled.scale() / (screen > 1 ? screen : 1));
}

// Needs a position inside itemsInfo_, which it does not check. It returns null if the default
// image is missing too, and the callers then keep the stored width.
std::shared_ptr<UIImage> ShelfRecentReadView::scaledCover(size_t position, bool& isDefault) {
  auto image = coverImage(*itemsInfo_[position], isDefault);
  if (!image) return nullptr;
  const bool retina = UIScreen::mainScreen().scale() > 1;
  return MyImageStyle().imageThatAspectFitFixedHeight(image, itemsSize_[position].height(), retina);
}

std::optional<CGSize> ShelfRecentReadView::itemSize(size_t position) {
  if (position >= itemsInfo_.size()) return std::nullopt;
  bool isDefault = false;
  // Measuring also stores the width in itemsSize_, so this query changes the strip's state.
  if (const auto image = scaledCover(position, isDefault)) itemsSize_[position].setWidth(widthInPoints(*image));
  return CGSizeMake(itemsSize_[position].width(), itemsSize_[position].height());
}

void ShelfRecentReadView::layoutSubviews() {
  UIView::layoutSubviews();
  layoutItems();
}

void ShelfRecentReadView::layoutItems() {
  const size_t count = itemsInfo_.size();
  if (count == 0) {
    if (!emptyPageLabel_->superview()) addSubview(emptyPageLabel_);
    return;
  }
  emptyPageLabel_->removeFromSuperview();
  const float a = static_cast<float>(sideMargin());
  const float width = static_cast<float>(bounds().size.width);
  const float w0 = itemSize(0) ? static_cast<float>(itemSize(0)->width) : itemsSize_[0].width();
  const float w3 = itemSize(3) ? static_cast<float>(itemSize(3)->width) : itemsSize_.back().width();
  // The distance between centres that puts four covers exactly between the margins. With width
  // 320, margin 20 and end covers of 86 and 70, it is (320 - 40 - 43 - 35) / 3, about 67.3; the
  // centres run from 63 to 265 and the last cover ends at 300. With fewer books the stored width
  // of position 3 fills in.
  float step = (width - 2 * a - w0 / 2 - w3 / 2) / 3;
  float centre = 0;
  for (size_t i = 0; i < count; ++i) {
    bool isDefault = false;
    const auto image = scaledCover(i, isDefault);
    XSize& size = itemsSize_[i];
    if (image) size.setWidth(widthInPoints(*image));
    if (i == 0) {
      // Fewer than four covers are grouped around the middle, 5 points further apart. For two with
      // the step above, 72.3, the centres are about 123.8 and 196.2, evenly placed about 160.
      switch (count) {
        case 1: centre = width / 2; break;
        case 2: step += 5; centre = width / 2 - step / 2; break;
        case 3: step += 5; centre = width / 2 - step; break;
        default: centre = a + size.width() / 2; break;
      }
    } else {
      centre += step;
    }
    size.setCenterX(centre);
    UIButton* button = nullptr;
    for (const auto& item : items_)
      if (item->tag() == kFirstTag + static_cast<long>(i)) button = item.get();
    if (!button) continue;
    button->setImage(image, UIControlStateNormal);
    const float height = size.height();
    // Covers of different heights share the bottom edge: in a 150 point strip a 120 point cover
    // starts at y 30.
    button->setFrame(CGRectMake(centre - size.width() / 2, bounds().size.height - height, size.width(), height));
    button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
    while (UIView* old = button->viewWithTag(shelf_recent_read::kTitleTag)) old->removeFromSuperview();
    // The title of an earlier pass has just been removed, so repeated layouts do not stack labels;
    // only a default cover gets a new one.
    if (!isDefault) continue;
    const float w = size.width();
    // Insets scale with the cover from a 90 by 125 base and are cut to whole points: an 86 by 120
    // cover gives x 9, y 14 and width 68.
    auto title = std::make_shared<UILabel>(CGRectMake(static_cast<int>(w * 10 / 90), static_cast<int>(height * 15 / 125),
                                                      static_cast<int>(w - w * 10 / 90 - w * 8 / 90), 34));
    title->setTag(shelf_recent_read::kTitleTag);
    title->setText(itemsInfo_[i]->m_book_name);
    title->setTextColor(UIColor::whiteColor());
    title->setTextAlignment(NSTextAlignmentCenter);
    title->setFont(getDefaultFontWithSize(10));
    title->setNumberOfLines(3);
    title->setBackgroundColor(UIColor::clearColor());
    button->addSubview(title);
  }
}

void ShelfRecentReadView::clickAnimation(UIButton& button) {
  const int64_t index = button.tag() - kFirstTag;
  // The first cover has no left neighbour to part from, so it reports at once; the others report
  // when the animation ends.
  if (index == 0) {
    tellDelegate(0);
    return;
  }
  UIButton* left = nullptr;
  for (const auto& item : items_)
    if (item->tag() == button.tag() - 1) left = item.get();
  const std::weak_ptr<ShelfRecentReadView> weak = std::static_pointer_cast<ShelfRecentReadView>(shared_from_this());
  UIView::animateWithDuration(
      kTapAnimationSeconds, 0, 0,
      [&button, left, index] {
        if (!left) return;
        CGRect moved;
        // Opens a 5 point gap beside the tapped cover. The last one stays and pushes its neighbour
        // left: with its left edge at 230 and a neighbour 82 wide, the neighbour goes to 143.
        // Positions 1 and 2 move right themselves: a neighbour ending at 106 puts them at 111. The
        // moved frame stays until layoutItems next runs.
        if (index == 3) {
          moved = left->frame();
          moved.origin.x = static_cast<float>(button.frame().origin.x) - 5 - static_cast<float>(moved.size.width);
          left->setFrame(moved);
        } else {
          moved = button.frame();
          moved.origin.x = static_cast<float>(CGRectGetMaxX(left->frame())) + 5;
          button.setFrame(moved);
        }
      },
      [weak, index](bool) {
        // The strip may be gone by the time the animation ends; then no tap is reported.
        if (const auto strip = weak.lock()) strip->tellDelegate(index);
      });
}

void ShelfRecentReadView::tellDelegate(int64_t index) {
  if (const auto delegate = delegate_.lock()) delegate->didSelectIndex(*this, index);
}
