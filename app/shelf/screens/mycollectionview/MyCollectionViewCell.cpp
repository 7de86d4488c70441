/*
 * Draws one shelf row, a book or a group, and turns its touches into delegate calls. The cover,
 * texts, badge and download mask sit on scrollView_, a plain view that slides left to uncover the
 * delete button beneath it. A redraw first puts the reused cell back to a neutral state, then
 * fills it by the record's type. isScrollLeft_ links the touch paths: it decides whether a tap
 * closes the row or reaches the delegate, and whether a swipe moves anything. The delegate is
 * locked for each call, so the row also works without one.
 */
#include "app/shelf/screens/mycollectionview/MyCollectionViewCell.h"

#include <algorithm>
#include <cmath>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/screens/ShelfCovers.h"
#include "app/shelf/screens/mycollectionview/MyDownloadMaskView.h"
#include "platform/core/Format.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

constexpr double kMccSlideDuration = 0.2;  // the platform's default animation
constexpr CGFloat kMccThumbSize = 20;

UIColor mccHairline() { return UIColor::colorWithWhite(217.0 / 255); }

std::shared_ptr<UILabel> mccLabel(CGRect frame, CGFloat size, const UIColor& colour, int lines) {
  auto label = std::make_shared<UILabel>(frame);
  label->setBackgroundColor(UIColor::clearColor());
  label->setFont(UIFont::systemFontOfSize(size));
  label->setTextColor(colour);
  label->setNumberOfLines(lines);
  return label;
}

}  // namespace

MyCollectionViewCell::MyCollectionViewCell(CGRect frame) : UICollectionViewCell(frame) {
  setClipsToBounds(true);
  const CGFloat w = frame.size.width, h = frame.size.height;
  // One physical pixel in points, for example 0.5 on a screen of scale 2.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();

  // Added before scrollView_, so the white content covers the button until the row slides left.
  deleteButton_ = std::make_shared<UIButton>(CGRectMake(w - kDeleteWidth, 0, kDeleteWidth, h));
  deleteButton_->setBackgroundColor(UIColor::redColor());
  deleteButton_->setTitle(std::string(kDeleteTitle), UIControlStateNormal);
  deleteButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  deleteButton_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
  deleteButton_->addTarget(
      [this](UIControl&, UIEvent*) {
        // The delegate hears of the click first; the row then closes at once, even when there is
        // no delegate.
        if (auto d = delegate_.lock()) d->doClickDeleteBtn(indexPath_);
        scrollRightAnimation(false);
      },
      UIControlEventTouchUpInside);
  contentView().addSubview(deleteButton_);

  scrollView_ = std::make_shared<UIView>(CGRectMake(0, 0, w, h));
  scrollView_->setBackgroundColor(UIColor::whiteColor());
  contentView().addSubview(scrollView_);

  bookCover_ = std::make_shared<UIImageView>(CGRectMake(10, (h - kCoverSize) / 2, kCoverSize, kCoverSize));
  bookCover_->layer().setCornerRadius(8);
  bookCover_->setClipsToBounds(true);
  bookCover_->layer().setBorderWidth(pixel);
  bookCover_->layer().setBorderColor(mccHairline());
  scrollView_->addSubview(bookCover_);

  bookCoverTitle_ = mccLabel(CGRectMake(22, 34, 35, 35), 6, UIColor::whiteColor(), 3);
  bookCoverTitle_->setTextAlignment(NSTextAlignmentCenter);
  // The centre replaces the origin given in the frame above; of that frame just the 35 by 35 size
  // remains in effect.
  bookCoverTitle_->setCenter(CGPointMake(bookCover_->center().x, bookCover_->center().y - 5));
  bookCoverTitle_->setHidden(true);
  scrollView_->addSubview(bookCoverTitle_);

  const CGFloat textX = CGRectGetMaxX(bookCover_->frame()) + 10;
  const CGFloat textWidth = w - 20 - kCoverSize - 10;
  title_ = mccLabel(CGRectMake(textX, 0, textWidth, 20), 16, UIColor::colorWithWhite(0.2), 2);
  title_->setLineBreakMode(NSLineBreakByTruncatingTail);
  scrollView_->addSubview(title_);
  readProgress_ = mccLabel(CGRectMake(textX, 0, textWidth, UIFont::systemFontOfSize(13)->lineHeight()), 13,
                           UIColor::colorWithWhite(0.6), 1);
  readProgress_->setText(kUnreadText);
  scrollView_->addSubview(readProgress_);

  bookTypeView_ = std::make_shared<UIImageView>(CGRectMake((w - 55) / 2 + 90 - 37, 113, 37, 22));
  bookTypeView_->setHidden(true);
  scrollView_->addSubview(bookTypeView_);

  // Added after the cover and its title, so that it lies over both.
  MaskView_ = std::make_shared<MyDownloadMaskView>(bookCover_->frame());
  MaskView_->setHidden(true);
  scrollView_->addSubview(MaskView_);

  bottomLine_ = std::make_shared<UIView>(CGRectMake(10, h - pixel, w - 20, pixel));
  bottomLine_->setBackgroundColor(mccHairline());
  // Belongs to contentView, not to scrollView_, and so stays in place while the row slides.
  contentView().addSubview(bottomLine_);

  tap_ = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { tapped(); });
  // The tap sits on the sliding content, which leaves the uncovered delete button to its own
  // touches. The swipes sit on contentView and so work over the whole row.
  scrollView_->addGestureRecognizer(tap_);
  for (const bool left : {true, false}) {
    auto swipe = std::make_shared<UISwipeGestureRecognizer>([this, left](UIGestureRecognizer&) { swiped(left); });
    swipe->setDirection(left ? UISwipeGestureRecognizerDirectionLeft : UISwipeGestureRecognizerDirectionRight);
    contentView().addGestureRecognizer(swipe);
  }
  // Must come after title_ and readProgress_ exist, since it reads and sets both frames.
  layoutTitle();
}

// --- Drawing ----------------------------------------------------------------------

void MyCollectionViewCell::reDrawWithDatasource(const std::shared_ptr<book_info>& record, bool) {
  // Everything a former record may have switched on is undone before the new one is drawn;
  // otherwise a reused cell could keep group thumbnails, a badge or a mask.
  record_ = record;
  setDragHidden(false);
  // Walks a copy of the list, because removing a view changes the cover's own list of subviews.
  for (const auto& part : std::vector<std::shared_ptr<UIView>>(bookCover_->subviews())) part->removeFromSuperview();
  bookCover_->setImage(nullptr);
  bookCover_->setBackgroundColor(std::nullopt);
  bookCoverTitle_->setHidden(true);
  layer().setBorderWidth(0);
  MaskView_->setHidden(true);
  bookTypeView_->setHidden(true);
  title_->setHidden(false);
  // Closes a row left open by its former record, without animation; does nothing on a closed one.
  scrollRightAnimation(false);
  // For a null record the reset is all that happens.
  if (!record) return;
  title_->setText(record->m_book_name);
  layoutTitle();
  // Records of other types get the title and no cover.
  if (record->type == book_info::kTypeGroup) {
    drawGroup(*record);
  } else if (record->type == 0) {
    drawBook(*record);
  }
}

void MyCollectionViewCell::drawGroup(const book_info& group) {
  bookCover_->setBackgroundColor(UIColor::lightGrayColor());
  const CGRect thumbFrame = CGRectMake(0, 0, kMccThumbSize, kMccThumbSize);
  for (size_t i = 0; i < std::min<size_t>(4, group.subData.size()); ++i) {
    const auto& member = group.subData[i];
    // A null member leaves its place in the collage empty; the later ones do not move up.
    if (!member) continue;
    // Two columns and two rows, 25 points apart: i = 3 gives column 1 and row 1, so the thumbnail
    // starts at (30, 30).
    auto thumb = std::make_shared<UIImageView>(
        CGRectMake(5 + 25 * static_cast<CGFloat>(i % 2), 5 + 25 * static_cast<CGFloat>(i / 2), kMccThumbSize,
                   kMccThumbSize));
    auto cover = ShelfCovers::fileCoverImage(*member, thumbFrame);
    thumb->setImage(cover ? cover : UIImage::imageNamed(ShelfCovers::defaultCoverNameOf(*member)));
    auto name = mccLabel(CGRectMake(6, 8, 8, 20), 3, UIColor::whiteColor(), 2);
    name->setTextAlignment(NSTextAlignmentCenter);
    name->setText(member->m_book_name);
    thumb->addSubview(name);
    bookCover_->addSubview(thumb);
  }
  // A clear button over the thumbnails takes touches on the collage and sends them down the same
  // path as a tap on the row.
  auto collage = std::make_shared<UIButton>(bookCover_->bounds());
  collage->setBackgroundColor(UIColor::clearColor());
  collage->addTarget([this](UIControl&, UIEvent*) { tapped(); }, UIControlEventTouchUpInside);
  // Image views ignore touches by default, and the button inside would then get none.
  bookCover_->setUserInteractionEnabled(true);
  bookCover_->addSubview(collage);
  readProgress_->setText(groupCountText(group.subData.size()));
}

void MyCollectionViewCell::drawBook(const book_info& book) {
  if (book.m_n_bookType == book_info::kTypePdf) {
    bookTypeView_->setImage(UIImage::imageNamed(kPdfBadge));
    bookTypeView_->setHidden(false);
  }
  if (auto cover = ShelfCovers::fileCoverImage(book, bookCover_->frame())) {
    bookCover_->setImage(cover);
  } else {
    // The default picture does not name the book, so the title is laid over it.
    bookCover_->setImage(UIImage::imageNamed(ShelfCovers::defaultCoverNameOf(book)));
    bookCoverTitle_->setText(book.m_book_name);
    bookCoverTitle_->setHidden(false);
  }
  readProgress_->setText(readProgressText(book));
  readProgress_->setHidden(false);
  // Status 2 shows the running mask at the stored progress, status 0 the stopped one. For other
  // values the mask stays hidden, as the redraw left it.
  if (book.m_n_status == 2) {
    MaskView_->setHidden(false);
    MaskView_->start();
    MaskView_->setProgress(book.m_f_progress, false);
  } else if (book.m_n_status == 0) {
    MaskView_->setHidden(false);
    MaskView_->stop();
  }
}

std::string MyCollectionViewCell::readProgressText(const book_info& book) {
  // Requires at least one page and a current page within the book, which also keeps the division
  // below from dividing by zero.
  const bool readable = (book.m_n_status == 1 || book.m_n_status == -1) && book.m_n_pages >= 1 &&
                        book.m_n_current_page >= 1 && book.m_n_current_page <= book.m_n_pages;
  if (!readable) return kUnreadText;
  // Page 50 of 200 gives 25.0. Page 1 of 1000 would give 0.1 and is raised to 0.5, so a started
  // book does not read as 0.0.
  const double percent = std::max(0.5, book.m_n_current_page * 100.0 / book.m_n_pages);
  return stringWithFormat("已读 %.01f%%", percent);
}

std::string MyCollectionViewCell::groupCountText(size_t members) {
  return stringWithFormat("有%ld本书", static_cast<long>(members));
}

// Centres the title and the progress line as one block with a 5 point gap. In a row 100 high, a
// title of 20 and a progress line of 15 give y = (100 - 20 - 5 - 15) / 2 = 30, and the progress
// line starts at 55.
void MyCollectionViewCell::layoutTitle() {
  const CGFloat width = title_->frame().size.width;
  const UIFontPtr font = UIFont::systemFontOfSize(16);
  const CGFloat threeLines = font->lineHeight() * 3;
  const CGFloat textHeight = sizeWithFont(title_->text(), font, CGSizeMake(width, threeLines), NSLineBreakByWordWrapping).height;
  // Rounded up so that a fractional text height does not cut the last line.
  const CGFloat height = std::min(std::ceil(textHeight), threeLines);
  const CGFloat progressHeight = UIFont::systemFontOfSize(13)->lineHeight();
  const CGFloat y = (bounds().size.height - height - 5 - progressHeight) / 2;
  title_->setFrame(CGRectMake(title_->frame().origin.x, y, width, height));
  CGRect progress = readProgress_->frame();
  progress.origin.y = y + height + 5;
  readProgress_->setFrame(progress);
}

void MyCollectionViewCell::layoutSubviews() {
  UICollectionViewCell::layoutSubviews();
  // Centres the texts again, as the height of the row may have changed.
  layoutTitle();
}

std::shared_ptr<MyCollectionViewCell> MyCollectionViewCell::cloneCellForDataSource(
    const std::shared_ptr<book_info>& record, int collectionViewTag) const {
  // The copy is a new cell of the same frame, drawn from the record rather than from this cell's
  // views. No delegate or index path is set on it here.
  auto copy = std::make_shared<MyCollectionViewCell>(frame());
  copy->setCollectionViewTag(collectionViewTag);
  copy->reDrawWithDatasource(record, false);
  return copy;
}

void MyCollectionViewCell::setDragHidden(bool hidden) {
  // Remembered apart from the view's hidden state, so that applyLayoutAttributes can restore it.
  dragHidden_ = hidden;
  setHidden(hidden);
}

void MyCollectionViewCell::applyLayoutAttributes(const UICollectionViewLayoutAttributes&) {
  // Incoming attributes may carry a visible state, so a cell hidden for a drag is hidden again.
  // Showing it is left to setDragHidden(false), which each redraw calls.
  if (dragHidden_) setHidden(true);
}

void MyCollectionViewCell::longPressStyleState(bool lifted) {
  // A call with false changes nothing; the grey background and the alpha stay as they are.
  if (!lifted) return;
  scrollView_->setBackgroundColor(UIColor::colorWithWhite(0.9));
  setAlpha(0.8);
}

// --- Download state ---------------------------------------------------------------

void MyCollectionViewCell::setMaskViewByState(int state) {
  // These states are not the m_n_status values drawBook reads: here 1 starts the mask, there 2
  // does. Other states leave the mask untouched.
  if (state == 0 || state == -1) {
    MaskView_->setHidden(false);
    MaskView_->stop();
  } else if (state == 1) {
    MaskView_->setHidden(false);
    MaskView_->start();
  }
}

void MyCollectionViewCell::hideMask() { MaskView_->setHidden(true); }

void MyCollectionViewCell::setProgressBar(float progress, bool animated) { MaskView_->setProgress(progress, animated); }

void MyCollectionViewCell::setCover(const std::vector<uint8_t>& data) {
  bookCoverTitle_->setHidden(true);
  auto image = ShelfCovers::getScaledImage(data, bookCover_->frame());
  // Data that yields no image brings the title back, so the row still names its book.
  if (!image) bookCoverTitle_->setHidden(false);
  // The block holds the image view itself and does not depend on the cell staying alive.
  auto cover = bookCover_;
  UIView::animateWithDuration(0.8, [cover, image] {
    cover->setAlpha(0.8);
    cover->setImage(image);
    cover->setAlpha(1);
  });
}

// --- Touches ----------------------------------------------------------------------

void MyCollectionViewCell::setGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
  // The tap waits until the other recognizer has failed, so one touch does not trigger both. A
  // null recognizer is ignored.
  if (recognizer) tap_->requireGestureRecognizerToFail(recognizer);
}

void MyCollectionViewCell::tapped() {
  // On an open row a tap just closes it and is not reported as a click.
  if (isScrollLeft_) {
    scrollRightAnimation(true);
    return;
  }
  auto d = delegate_.lock();
  if (!d) return;
  // An empty answer counts as consent; an explicit false blocks the click.
  if (const auto may = d->canClickCellForIndexPath(indexPath_); may && !*may) return;
  d->doClickCellForIndexPath(indexPath_);
}

void MyCollectionViewCell::swiped(bool left) {
  // Sent before the checks below, so the delegate also hears of swipes that leave this row where
  // it is.
  if (auto d = delegate_.lock()) d->willScroll();
  if (left && !isScrollLeft_) scrollLeft();
  if (!left && isScrollLeft_) scrollRightAnimation(true);
}

void MyCollectionViewCell::slideContentTo(CGFloat x, bool animated) {
  auto content = scrollView_;
  // Changes x alone and captures the view rather than the cell, so the same move serves with and
  // without animation.
  const auto move = [content, x] {
    CGRect frame = content->frame();
    frame.origin.x = x;
    content->setFrame(frame);
  };
  if (animated) {
    UIView::animateWithDuration(kMccSlideDuration, move);
  } else {
    move();
  }
}

void MyCollectionViewCell::scrollRightAnimation(bool animated) {
  if (!isScrollLeft_) return;
  slideContentTo(0, animated);
  // Set as soon as the slide starts, not when it ends, so a tap during the animation already finds
  // the row closed.
  isScrollLeft_ = false;
}

void MyCollectionViewCell::scrollLeft() {
  if (isScrollLeft_) return;
  // Moves by exactly the button's width, which uncovers the whole button and nothing more.
  slideContentTo(-kDeleteWidth, true);
  isScrollLeft_ = true;
}
