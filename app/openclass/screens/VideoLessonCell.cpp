/*
 * Shows one lesson per row and lets a list open a single row at a time. The open mark and the
 * chosen introduction are kept in the lesson, not in the row, so they survive the reuse of cells;
 * layoutSubviews() reads both from there. A tap changes the lesson first and then tells the
 * delegate, which passes an opened or closed row on to extendInList(). The static functions hold
 * what a list needs to make, measure and replace these rows.
 */
#include "app/openclass/screens/VideoLessonCell.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/openclass/screens/VideoRowParts.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Format.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"

namespace {

const UIColor kLessonRowBlue = UIColor::colorWithRGB255(14, 111, 231);
const UIColor kLessonRowDark = UIColor::colorWithRGB255(51, 51, 51);
const UIColor kLessonRowGrey = UIColor::colorWithRGB255(102, 102, 102);
// The cover is 110 wide and ends at 6 + 110 = 116, which leaves 6 points before the text.
constexpr CGFloat kLessonRowCoverX = 6, kLessonRowTextX = 122;

std::string lessonRowOrUnknown(const std::string& text) { return text.empty() ? "未知" : text; }

}  // namespace

VideoLessonCell::VideoLessonCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  // The introduction is laid out below the top 82 points even while the lesson is closed; clipping
  // to the row's height is what hides it.
  setClipsToBounds(true);
  const UIColor background = UIColor::colorWithRGB255(230, 233, 237);
  setBackgroundColor(background);
  UIView& content = contentView();
  content.setBackgroundColor(background);
  content.setClipsToBounds(true);
  // Added before the other views, so it lies behind them and the open button, which overlaps its
  // right end, gets its own taps.
  playArea_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Caps of 2 points keep the picture's edges unstretched while its middle fills the area. It is
  // shown during a press only.
  if (auto back = UIImage::imageNamed("global_process_back.png"))
    playArea_->setBackgroundImage(back->resizableImageWithCapInsets(UIEdgeInsetsMake(2, 2, 2, 2)),
                                  UIControlStateHighlighted);
  playArea_->addTarget([this](UIControl&, UIEvent*) { playPressed(); }, UIControlEventTouchUpInside);
  content.addSubview(playArea_);
  coverView_ = VideoRowParts::framedCover(CGRectMake(kLessonRowCoverX, 6, 110, 70));
  coverView_->setContentMode(UIViewContentModeScaleAspectFit);
  coverView_->setImage(VideoRowParts::coverPlaceholder());
  content.addSubview(coverView_);
  nameLabel_ = VideoRowParts::label(content, 14, kLessonRowDark);
  nameLabel_->setNumberOfLines(2);
  schoolLabel_ = VideoRowParts::label(content, 12, kLessonRowGrey);
  schoolLabel_->setLineBreakMode(NSLineBreakByTruncatingTail);
  lecturerLabel_ = VideoRowParts::label(content, 12, kLessonRowGrey);
  lecturesLabel_ = VideoRowParts::label(content, 12, kLessonRowGrey);
  openButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  openButton_->setImage(UIImage::imageNamed("class_cell_close.png"), UIControlStateNormal);
  openButton_->addTarget([this](UIControl&, UIEvent*) { openPressed(); }, UIControlEventTouchUpInside);
  content.addSubview(openButton_);

  switchFrame_ = std::make_shared<UIView>(CGRectZero);
  switchFrame_->layer().setBorderWidth(1);
  switchFrame_->layer().setBorderColor(kLessonRowBlue);
  switchFrame_->setBackgroundColor(UIColor::whiteColor());
  switchFrame_->setClipsToBounds(true);
  // The block is added before the two buttons, so it moves behind their titles. The selected
  // button's white title then stands on blue, the other's blue title on white.
  switchBlock_ = std::make_shared<UIView>(CGRectZero);
  switchBlock_->setBackgroundColor(kLessonRowBlue);
  switchFrame_->addSubview(switchBlock_);
  // The same number, 1 for the course and 2 for the lecturer, serves as the button's tag, picks
  // its title and is handed to chooseIntroduction(), which stores it in the lesson.
  int64_t number = 0;
  for (auto* button : {&courseButton_, &teacherButton_}) {
    ++number;
    *button = UIButton::buttonWithType(UIButtonTypeCustom);
    (*button)->setTag(static_cast<long>(number));
    (*button)->setTitle(number == 1 ? "课程简介" : "讲师简介", UIControlStateNormal);
    (*button)->titleLabel()->setFont(getDefaultFontWithSize(14));
    (*button)->setTitleColor(kLessonRowBlue, UIControlStateNormal);
    (*button)->setTitleColor(UIColor::whiteColor(), UIControlStateSelected);
    (*button)->addTarget([this, number](UIControl&, UIEvent*) { chooseIntroduction(number); },
                         UIControlEventTouchUpInside);
    switchFrame_->addSubview(*button);
  }
  content.addSubview(switchFrame_);
  introScroll_ = std::make_shared<UIScrollView>(CGRectZero);
  introScroll_->setBackgroundColor(UIColor::clearColor());
  introLabel_ = VideoRowParts::label(*introScroll_, 12, kLessonRowDark);
  introLabel_->setNumberOfLines(0);
  content.addSubview(introScroll_);
}

// The same lesson returns at once, so later changes of its marks reach the row through
// layoutSubviews() and showIntroduction(), not through here. With null the texts stay as they
// were, but the taps do nothing.
void VideoLessonCell::setItem(const std::shared_ptr<VideoLessonModel>& lesson) {
  if (lesson == item_) return;
  item_ = lesson;
  if (!item_) return;
  nameLabel_->setText(item_->lessonName);
  schoolLabel_->setText(stringWithFormat("学校：%@", lessonRowOrUnknown(item_->lessonSchool)));
  lecturerLabel_->setText(stringWithFormat("讲师：%@", lessonRowOrUnknown(item_->lessonTeacherName)));
  lecturesLabel_->setText(stringWithFormat("课时：%ld", item_->lessonCount));
  // Set even when a cover address follows, so a reused row doesn't show the former lesson's cover
  // if this one has none.
  coverView_->setImage(VideoRowParts::coverPlaceholder());
  if (!item_->coverImageURL.empty()) setImageWithURL(*coverView_, item_->coverImageURL, VideoRowParts::coverPlaceholder());
  showIntroduction();
  setNeedsLayout();
}

void VideoLessonCell::showIntroduction() {
  if (!item_) return;
  // A tag other than 2 counts as 1, so a lesson without a choice yet starts with the course.
  // layoutSubviews() and chooseIntroduction() read the tag the same way.
  const int64_t tag = item_->tag == 2 ? 2 : 1;
  courseButton_->setSelected(tag == 1);
  teacherButton_->setSelected(tag == 2);
  const std::string& text = tag == 1 ? item_->lessonDescription : item_->lessonTeacherDescription;
  // An empty text gets no indent, because layoutSubviews() gives the label height 0 only when its
  // text is really empty.
  introLabel_->setText(text.empty() ? "" : "       " + text);
  setNeedsLayout();
}

void VideoLessonCell::playPressed() {
  if (!item_) return;
  // Marked before the delegate is called, so the lesson it receives already carries the mark.
  item_->needUpdateProgress = true;
  if (auto delegate = delegate_.lock()) delegate->playButtonPressed(item_);
}

void VideoLessonCell::openPressed() {
  if (!item_) return;
  // The mark must be flipped before extendSwitch(), since extendInList() takes the lesson's state
  // as the new one.
  item_->extended = !item_->extended;
  setNeedsLayout();
  if (auto delegate = delegate_.lock()) delegate->extendSwitch(*this);
}

void VideoLessonCell::chooseIntroduction(int64_t tag) {
  // A tap on the introduction already shown changes nothing and starts no animation.
  if (!item_ || (item_->tag == 2 ? 2 : 1) == tag) return;
  // Stored before the animation, because the layout inside it places the blue block by this tag.
  // The new text is set afterwards, and showIntroduction() asks for another layout to measure it.
  item_->tag = tag;
  UIView::animateWithDuration(0.2, [this] { layoutSubviews(); });
  showIntroduction();
}

void VideoLessonCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat w = contentView().bounds().size.width;
  playArea_->setFrame(CGRectMake(0, 0, w, kClosedHeight));
  coverView_->setFrame(CGRectMake(kLessonRowCoverX, 6, 110, 70));
  // The 44 points taken off at the right are the open button's 40 and a gap of 4. In a row 320
  // wide the text gets 320 - 122 - 44 = 154, of which the lecturer takes 92.4 and the number of
  // lectures 61.6.
  const CGFloat textWidth = std::max<CGFloat>(0, w - kLessonRowTextX - 44);
  nameLabel_->setFrame(CGRectMake(kLessonRowTextX, 4, textWidth, 40));
  schoolLabel_->setFrame(CGRectMake(kLessonRowTextX, 44, textWidth, 16));
  lecturerLabel_->setFrame(CGRectMake(kLessonRowTextX, 61, textWidth * 0.6, 16));
  lecturesLabel_->setFrame(CGRectMake(kLessonRowTextX + textWidth * 0.6, 61, textWidth * 0.4, 16));
  openButton_->setFrame(CGRectMake(w - 40, 21, 40, 40));
  const bool open = item_ && item_->isExtended();
  openButton_->setImage(UIImage::imageNamed(open ? "class_cell_open.png" : "class_cell_close.png"),
                        UIControlStateNormal);
  const CGFloat switchWidth = std::max<CGFloat>(0, w - 20), half = switchWidth / 2;
  switchFrame_->setFrame(CGRectMake(10, kClosedHeight, switchWidth, 30));
  const int64_t tag = item_ && item_->tag == 2 ? 2 : 1;
  switchBlock_->setFrame(CGRectMake(tag == 2 ? half : 0, 0, half, 30));
  courseButton_->setFrame(CGRectMake(0, 0, half, 30));
  teacherButton_->setFrame(CGRectMake(half, 0, half, 30));
  // The switch and the scroll area end at 82 + 30 + 90 = 202, so an open row of 222 keeps 20
  // points free below them.
  introScroll_->setFrame(CGRectMake(10, kClosedHeight + 30, switchWidth, 90));
  // Measured with a practically unlimited height, so a long text gets its full size and scrolls
  // within the 90 points. The 10 added to the content size are 5 above and 5 below the text.
  const CGFloat textHeight = introLabel_->text().empty()
                                 ? 0
                                 : introLabel_->sizeThatFits(CGSizeMake(switchWidth, 100000)).height;
  introLabel_->setFrame(CGRectMake(0, 5, switchWidth, textHeight));
  introScroll_->setContentSize(CGSizeMake(switchWidth, textHeight + 10));
}

std::shared_ptr<UITableViewCell> VideoLessonCell::rowInList(
    UITableView& table, const NSIndexPath& path, const std::vector<std::shared_ptr<VideoLessonModel>>& lessons,
    const std::shared_ptr<VideoLessonCellDelegate>& delegate) {
  // The cast gives null both when the table has no row to reuse and when that row is of another
  // class; either way a new one is made, under the identifier asked for here.
  auto cell = std::dynamic_pointer_cast<VideoLessonCell>(table.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) cell = std::make_shared<VideoLessonCell>();
  if (path.row >= 0 && path.row < static_cast<int64_t>(lessons.size())) cell->setItem(lessons[static_cast<size_t>(path.row)]);
  cell->setDelegate(delegate);
  return cell;
}

CGFloat VideoLessonCell::heightInList(const NSIndexPath& path,
                                      const std::vector<std::shared_ptr<VideoLessonModel>>& lessons) {
  // The size is cast to a signed number, so a negative row compares correctly. With 2 lessons,
  // rows 0 and 1 are in range and row 2 gets the closed height.
  if (path.row < 0 || path.row >= static_cast<int64_t>(lessons.size())) return kClosedHeight;
  return lessons[static_cast<size_t>(path.row)]->isExtended() ? kOpenHeight : kClosedHeight;
}

void VideoLessonCell::extendInList(VideoLessonCell& cell, std::vector<std::shared_ptr<VideoLessonModel>>& lessons,
                                   UIMyTableView& list, bool placeStripNow) {
  // A copy of the pointer, not a reference into the cell: replacing the row below may give the
  // cell another lesson.
  const std::shared_ptr<VideoLessonModel> lesson = cell.item();
  if (!lesson) return;
  if (lesson->isExtended()) {
    // Closes this lesson along with the others and then opens it again, which spares a comparison
    // in the loop.
    for (const auto& other : lessons) other->extended = false;
    lesson->extended = true;
  }
  const auto found = std::find(lessons.begin(), lessons.end(), lesson);
  if (found == lessons.end()) return;
  const NSIndexPath path = NSIndexPath::indexPathForRow(static_cast<int64_t>(found - lessons.begin()), 0);
  UITableView& table = list.tableView();
  // Deleting and inserting the same path in one update keeps the number of rows unchanged, as the
  // data source reports it, while the row is made anew with its new height.
  table.beginUpdates();
  table.deleteRowsAtIndexPaths({path}, UITableViewRowAnimationFade);
  table.insertRowsAtIndexPaths({path}, UITableViewRowAnimationNone);
  table.endUpdates();
  if (placeStripNow) {
    list.layoutReshView();
  } else {
    // The list may be gone after half a second, so it is held weakly. sharedView() is kept as a
    // plain view here, hence the cast back.
    std::weak_ptr<UIView> weak = list.sharedView();
    RunLoop::main().performAfter(0.5, [weak] {
      if (auto view = std::dynamic_pointer_cast<UIMyTableView>(weak.lock())) view->layoutReshView();
    });
  }
  table.scrollToRowAtIndexPath(path, UITableViewScrollPositionNone, true);
}
