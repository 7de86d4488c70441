/*
 * Builds and lays out the table row of one news item from the item and the row's own bounds. A
 * list asks the static height first, gives the cell a frame of that height, then hands over the
 * item; layout reads the bounds, so this order matters. Handing over a new item clears the old
 * picture, lays the row out without one and starts a download, whose arrival lays the row out
 * again with a narrower title. The category band, hairline, pressed background and origin prefix
 * are separate calls made afterwards, because cells are reused and must shed what the previous row
 * left behind.
 */
#include "app/news/screens/NewsListViewCell.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/news/data/FavoriteRows.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

UIColor newsCellTitleColor() { return UIColor::colorWithWhite(0.2); }
UIColor newsCellBandColor() { return UIColor::colorWithWhite(0.922); }
UIColor newsCellBarColor() { return UIColor::colorWithRed(0.055, 0.435, 0.906); }

// One line's width of a title in the app font 16 (the list's row heights ask it of
// every row, so it goes straight to the text engine).
double newsCellOneLineWidth(const std::string& text) {
  if (text.empty()) return 0;
  return std::ceil(sizeWithFont(text, getDefaultFontWithSize(NewsListViewCell::kTitleFontSize)).width);
}

}  // namespace

// The picture view and the hairline are created here but not added to the content view. The
// picture joins when its image arrives and the hairline when setSegView is called, so a row that
// needs neither shows neither.
NewsListViewCell::NewsListViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleGray);
  const CGRect frame = bounds();
  const CGFloat w = frame.size.width;
  const CGFloat h = frame.size.height;
  titleLabel_ = std::make_shared<UILabel>(CGRectMake(10, 10, w - 20, 20));
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  titleLabel_->setFont(getDefaultFontWithSize(kTitleFontSize));
  newsImageView_ = std::make_shared<UIImageView>(CGRectZero);
  newsImageView_->setContentMode(UIViewContentModeScaleAspectFit);
  dateLabel_ = std::make_shared<UILabel>(CGRectMake(10, 35, w - 20, 12));
  dateLabel_->setTextColor(UIColor::colorWithWhite(0.4));
  dateLabel_->setFont(getDefaultFontWithSize(kDateFontSize));
  dateLabel_->setBackgroundColor(UIColor::clearColor());
  categoryView_ = std::make_shared<UIView>(CGRectMake(10, 10, w - 20, kBandHeight));
  categoryView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  leftSegView_ = std::make_shared<UIView>(CGRectMake(0, 0, 2, kBandHeight));
  categoryNameLab_ = std::make_shared<UILabel>(CGRectMake(2, 0, kBandNameMinWidth, kBandHeight));
  categoryNameLab_->setTextColor(newsCellTitleColor());
  categoryNameLab_->setFont(getDefaultFontWithSize(kTitleFontSize));
  categoryNameLab_->setTextAlignment(NSTextAlignmentCenter);
  categoryView_->addSubview(leftSegView_);
  categoryView_->addSubview(categoryNameLab_);
  paintBand();
  // One device pixel in points: at a screen scale of 2 the line is 0.5 high. The max keeps a scale
  // below 1 from making it thicker than a point or dividing by zero.
  const CGFloat pixel = 1.0 / std::max<CGFloat>(1, UIScreen::mainScreen().scale());
  segView_ = std::make_shared<UIView>(CGRectMake(10, h - pixel, w - 20, pixel));
  segView_->setBackgroundColor(UIColor::colorWithWhite(0.698));
  segView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  contentView().addSubview(titleLabel_);
  contentView().addSubview(dateLabel_);
  contentView().addSubview(categoryView_);
}

NewsListViewCell::~NewsListViewCell() = default;

std::string NewsListViewCell::titleText(const rssNewsInfo& item) {
  std::string title = item.newsTitle;
  title.erase(std::remove(title.begin(), title.end(), '\n'), title.end());
  return title;
}

std::string NewsListViewCell::compositeTitle(const rssNewsInfo& item) {
  if (item.originateFrom.empty()) return titleText(item);
  return "[" + item.originateFrom + "] " + titleText(item);
}

// The tiers have to leave room for what resetFrames places. A news row with a cover is 80, or 110
// with a band; without a cover it is 60 for a short title and 80 for a wide one, and the band adds
// 30. Favourites show no band, so a revision does not raise them. Example: a title 400 wide in a
// table 320 wide gives 110 with a band and 80 without.
double NewsListViewCell::rowHeight(const rssNewsInfo& item, bool favourites, double tableWidth) {
  const bool band = !item.revision.empty();
  if (!item.newsCover.empty()) return !favourites && band ? 110 : 80;
  const double width = newsCellOneLineWidth(favourites ? compositeTitle(item) : titleText(item));
  if (favourites) return width > tableWidth - 33 ? 80 : 60;
  if (width > tableWidth) return band ? 110 : 80;
  return band ? 90 : 60;
}

// Membership in the content view is the state itself; there is no separate flag to keep in step.
bool NewsListViewCell::bandShown() const { return categoryView_->superview() == &contentView(); }
bool NewsListViewCell::imageShown() const { return newsImageView_->superview() == &contentView(); }

// The pointer is compared, so handing over the same item again keeps the picture and the frames
// and refreshes texts and colour alone. For a new item the running load is cancelled before the
// new one starts, since the completion does not check which item it was started for. A null item
// empties the picture but leaves the old texts.
void NewsListViewCell::setNewsInfo(const std::shared_ptr<rssNewsInfo>& item) {
  if (item != newsInfo_) {
    newsInfo_ = item;
    cancelImageLoad(*newsImageView_);
    newsImageView_->setImage(nullptr);
    resetFrames(nullptr);
    downloadImage();
  }
  resetCell();
}

void NewsListViewCell::resetCell() {
  if (!newsInfo_) return;
  titleLabel_->setText(titleText(*newsInfo_));
  titleLabel_->setTextColor(newsInfo_->alreadyReaded != 0 ? UIColor::grayColor() : newsCellTitleColor());
  dateLabel_->setText(newsInfo_->newsPubDate);
}

void NewsListViewCell::downloadImage() {
  if (!newsInfo_ || newsInfo_->newsCover.empty()) return;
  // The completion may run after the cell is gone, so it holds a weak reference. A failed load
  // returns early and the row keeps its full-width title.
  std::weak_ptr<UIView> weak = sharedView();
  setImageWithURL(*newsImageView_, newsInfo_->newsCover, nullptr, 0, [weak](const WebImageResult& result) {
    auto cell = std::static_pointer_cast<NewsListViewCell>(weak.lock());
    if (!cell || !result.image) return;
    cell->resetFrames(result.image);
    if (!cell->imageShown()) cell->contentView().addSubview(cell->newsImageView_);
  });
}

void NewsListViewCell::resetFrames(const std::shared_ptr<UIImage>& image) {
  if (!newsInfo_) return;
  const CGFloat W = bounds().size.width;
  const CGFloat H = bounds().size.height;
  const bool band = !newsInfo_->revision.empty();
  // Sized by the text the label shows: the origin only where the row shows it.
  const std::string composite = showsOrigin_ ? compositeTitle(*newsInfo_) : titleText(*newsInfo_);
  // The picture is taken as H - 10 wide plus a gap of 15. With W 320 and H 80 the title gets 215
  // and ends at 225, and the picture starts at 240.
  const CGFloat titleWidth = image ? W - 20 - (H - 10) - 15 : W - 20;
  // The height of one character stands for a line, and the title gets one or two of them, however
  // long it is.
  const CGFloat line = BaseApi::getStringHeight("国", kTitleFontSize, false, 1000);
  const CGFloat h = newsCellOneLineWidth(composite) > titleWidth ? 2 * line : line;
  // Centres the block of title, gap 5 and date 12, which is where 17 comes from. Under a band the
  // top 30 points are set aside first: H 90 and a title 20 high give (90 - 20 - 47) / 2 + 30 =
  // 41.5.
  const CGFloat top = band ? (H - h - 17 - 30) / 2 + 30 : (H - h - 17) / 2;
  titleLabel_->setFrame(CGRectMake(10, top, titleWidth, h));
  dateLabel_->setFrame(CGRectMake(10, top + h + 5, W - 20, 12));
  if (image) {
    const CGFloat side = band ? H - 40 : H - 10;
    newsImageView_->setFrame(CGRectMake(W - 10 - side, band ? 35 : 5, side, side));
  } else {
    newsImageView_->removeFromSuperview();
  }
  setNeedsLayout();
}

// An empty text takes the band off, which a reused cell needs when its new item has no section.
void NewsListViewCell::setNewsTypeHeader(const std::string& text) {
  if (text.empty()) {
    if (bandShown()) categoryView_->removeFromSuperview();
    return;
  }
  if (!bandShown()) contentView().addSubview(categoryView_);
  categoryNameLab_->setText(text);
  const double width = TextMetrics::width(text, getDefaultFontWithSize(kTitleFontSize), kBandHeight);
  CGRect frame = categoryNameLab_->frame();
  // Names up to 45 wide share the minimum width; wider ones get 10 of padding, so 46 becomes 56.
  frame.size.width = width > kBandNameMinWidth ? width + 10 : kBandNameMinWidth;
  categoryNameLab_->setFrame(frame);
}

// Row heights differ, so the line is moved to the bottom of the current bounds on each call.
void NewsListViewCell::setSegView() {
  if (segView_->superview() != &contentView()) contentView().addSubview(segView_);
  CGRect frame = segView_->frame();
  frame.origin.y = bounds().size.height - frame.size.height;
  frame.size.width = bounds().size.width - 20;
  segView_->setFrame(frame);
}

void NewsListViewCell::setBandSelectedBackground(bool withBand) {
  if (!withBand) {
    // Drops the background a reused cell may still carry from a row with a band.
    setSelectedBackgroundView(nullptr);
    return;
  }
  const CGSize size = bounds().size;
  auto background = std::make_shared<UIView>(CGRectMake(0, 0, size.width, size.height));
  background->setBackgroundColor(UIColor::clearColor());
  // 30 is the band's top of 10 plus its height of 20.
  auto grey = std::make_shared<UIView>(CGRectMake(0, 30, size.width, size.height - 30));
  grey->setBackgroundColor(UIColor::colorWithWhite(0.851));
  background->addSubview(grey);
  setSelectedBackgroundView(background);
}

// Has to follow setNewsInfo, because resetCell puts the plain title back. The first call also
// repeats the layout, as the longer text may now need two lines; from then on resetFrames measures
// the composite title itself.
void NewsListViewCell::reSetTitleLabelTitle() {
  if (!newsInfo_) return;
  titleLabel_->setText(compositeTitle(*newsInfo_));
  if (!showsOrigin_) {
    showsOrigin_ = true;
    resetFrames(imageShown() ? newsImageView_->image() : nullptr);
  }
}

void NewsListViewCell::paintBand() {
  categoryView_->setBackgroundColor(newsCellBandColor());
  categoryNameLab_->setBackgroundColor(UIColor::whiteColor());
  leftSegView_->setBackgroundColor(newsCellBarColor());
}

// The base call comes first so that the band's colours are set last, whatever the highlight does
// to the backgrounds of subviews.
void NewsListViewCell::setHighlighted(bool highlighted, bool animated) {
  UITableViewCell::setHighlighted(highlighted, animated);
  if (newsInfo_ && !newsInfo_->revision.empty() && bandShown()) paintBand();
}

std::shared_ptr<UITableViewCell> NewsListViewCell::plainFavouriteRow(const rssNewsInfo& item,
                                                                     const std::string& reuseIdentifier) {
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, reuseIdentifier);
  cell->textLabel()->setText("[" + std::string(FavoriteRows::kindWordOf(item)) + "] " + item.newsTitle);
  cell->detailTextLabel()->setText(FavoriteRows::authorTextOf(item));
  return cell;
}
