/*
 * Lays out a lesson-plan row whose white panel slides aside to uncover an edit and a delete
 * button. Each title setter picks one of three row kinds, and layoutSubviews shows the views of
 * that kind. The panel's x tells whether the row is open: 0 is at rest and below 0 is open, and
 * swipes, taps and resets check it before calling slidePanel. Edit, delete and a tap on a closed
 * row go to the delegate with cellRow_, while the add and interaction buttons run stored blocks.
 */
#include "app/course/screens/homes/lessonPlanTableViewCell.h"

#include "app/course/screens/homes/RowSwipeGestures.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

std::shared_ptr<UIButton> lessonPlanRowButton(const std::string& title, const UIColor& background) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(16));
  button->setBackgroundColor(background);
  return button;
}

}  // namespace

lessonPlanTableViewCell::lessonPlanTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  UIView& content = contentView();
  const CGRect b = content.bounds();
  const CGFloat w = b.size.width;
  const CGFloat h = b.size.height;
  BtnView_ = std::make_shared<UIView>(b);
  BtnView_->setBackgroundColor(UIColor::clearColor());
  BtnView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  BtnView_->setHidden(true);
  deleteWorkBtn_ = lessonPlanRowButton("删除", UIColor::colorWithRGB255(255, 59, 48));
  deleteWorkBtn_->setFrame(CGRectMake(w - 50, 0, 50, h));
  deleteWorkBtn_->addTarget([this](UIControl&, UIEvent*) { deleteBtnPressed(); }, UIControlEventTouchUpInside, this);
  editBtn_ = lessonPlanRowButton("编辑", UIColor::colorWithRGB255(255, 149, 0));
  // The two buttons take 50 points each from the right edge: in a 320-point row edit covers 220 to
  // 270 and delete 270 to 320.
  editBtn_->setFrame(CGRectMake(w - 100, 0, 50, h));
  editBtn_->addTarget([this](UIControl&, UIEvent*) { editBtnPressed(); }, UIControlEventTouchUpInside, this);
  BtnView_->addSubview(deleteWorkBtn_);
  BtnView_->addSubview(editBtn_);
  content.addSubview(BtnView_);

  // Added after BtnView_, so the opaque panel lies over the buttons and covers them while it is at
  // rest.
  contentPanel_ = std::make_shared<UIView>(b);
  contentPanel_->setBackgroundColor(UIColor::whiteColor());
  content.addSubview(contentPanel_);

  nameLabel_ = std::make_shared<UILabel>(CGRectZero);
  nameLabel_->setFont(getDefaultFontWithSize(16));
  nameLabel_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  nameLabel_->setTextAlignment(NSTextAlignmentLeft);
  nameLabel_->setBackgroundColor(UIColor::clearColor());
  contentPanel_->addSubview(nameLabel_);

  addLessonPlanBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addLessonPlanBtn_->setBackgroundColor(UIColor::clearColor());
  addLessonPlanBtn_->setImage(UIImage::imageNamed(kAddImage), UIControlStateNormal);
  addLessonPlanBtn_->setHidden(true);
  addLessonPlanBtn_->addTarget([this](UIControl&, UIEvent*) { addLessonPlanBtnPressed(); },
                               UIControlEventTouchUpInside, this);
  contentPanel_->addSubview(addLessonPlanBtn_);

  const UIColor blue = UIColor::colorWithRGB255(0, 153, 255);
  STInteractionBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  STInteractionBtn_->layer().setCornerRadius(15);
  STInteractionBtn_->layer().setMasksToBounds(true);
  STInteractionBtn_->layer().setBorderWidth(1);
  STInteractionBtn_->layer().setBorderColor(blue);
  STInteractionBtn_->setBackgroundColor(UIColor::whiteColor());
  STInteractionBtn_->setTitle(kInteractionTitle, UIControlStateNormal);
  STInteractionBtn_->setTitleColor(blue, UIControlStateNormal);
  STInteractionBtn_->titleLabel()->setFont(getDefaultFontWithSize(16));
  STInteractionBtn_->setTitleEdgeInsets(UIEdgeInsetsMake(0, 5, 0, 0));
  STInteractionBtn_->setImage(UIImage::imageNamed("TeacherCourseImage.bundle/Teacher_Course_gotoNextPic.png"),
                              UIControlStateNormal);
  STInteractionBtn_->setImageEdgeInsets(UIEdgeInsetsMake(0, 115, 0, 0));
  auto talk = std::make_shared<UIImageView>(CGRectMake(15, 6, 24, 20));
  talk->setImage(UIImage::imageNamed("TeacherCourseImage.bundle/Teacher_Course_talk.png"));
  STInteractionBtn_->addSubview(talk);
  STInteractionBtn_->setHidden(true);
  STInteractionBtn_->addTarget([this](UIControl&, UIEvent*) { STInteractionBtnPressed(); },
                               UIControlEventTouchUpInside, this);
  contentPanel_->addSubview(STInteractionBtn_);

  // The tap sits on the content view, so it works on all three row kinds, the header and the add
  // row included.
  addRowTapGesture(content, [this] { dealWithSingleTapEvent(); });
}

std::shared_ptr<lessonPlanTableViewCell> lessonPlanTableViewCell::create(const std::string& reuseIdentifier) {
  return std::make_shared<lessonPlanTableViewCell>(UITableViewCellStyleDefault, reuseIdentifier);
}

// Makes a plan row, the only kind with isCanEdit_ at 1, which swipeEventBeTriggered requires
// before it slides the panel. An empty title leaves the label's present text in place.
void lessonPlanTableViewCell::setTitle(const std::string& title) {
  curType_ = kLessonPlan;
  isCanEdit_ = 1;
  if (!title.empty()) nameLabel_->setText(title);
  setNeedsLayout();
}

// Makes the header row, which cannot be swiped open. An empty block keeps the one stored before,
// and the trailing bool is not used.
void lessonPlanTableViewCell::setTitle(const std::string& title, std::function<void()> interactionBlock, bool) {
  curType_ = kHeader;
  isCanEdit_ = 0;
  if (!title.empty()) nameLabel_->setText(title);
  if (interactionBlock) STBlock_ = std::move(interactionBlock);
  setNeedsLayout();
}

// Makes the add row. The title still goes to the label, but layoutSubviews hides the label for
// this kind and shows the add button instead.
void lessonPlanTableViewCell::setTitleWithAddLessonPlanBlock(const std::string& title, std::function<void()> addBlock) {
  curType_ = kAddRow;
  isCanEdit_ = 0;
  if (!title.empty()) nameLabel_->setText(title);
  if (addBlock) addLessonBlock_ = std::move(addBlock);
  setNeedsLayout();
}

// Moves the panel relative to where it is now, so callers must check its position first: from
// -kSlide a move of kSlide ends at 0, and a second one would overshoot to +kSlide.
void lessonPlanTableViewCell::slidePanel(CGFloat by, bool open) {
  const CGRect frame = contentPanel_->frame();
  // The buttons behind the panel show only while it is away from rest.
  if (open) BtnView_->setHidden(false);
  // The completion holds both views weakly, so it does nothing if they went away during the slide.
  // It looks at where the panel is rather than at `open`, because another slide may have begun
  // meanwhile and its buttons must stay visible.
  std::weak_ptr<UIView> buttons = BtnView_;
  std::weak_ptr<UIView> panel = contentPanel_;
  UIView::animateWithDuration(
      kSlideSeconds,
      [panel = contentPanel_, frame, by] {
        panel->setFrame(CGRectMake(frame.origin.x + by, frame.origin.y, frame.size.width, frame.size.height));
      },
      [buttons, panel](bool) {
        auto back = buttons.lock();
        auto front = panel.lock();
        if (back && front) back->setHidden(front->frame().origin.x == 0);
      });
  // Cleared as soon as a close begins, so that reSetCellFrame does not slide the same panel back
  // twice.
  shouldSetFrame_ = open;
}

// Has no effect on a closed row, so an owner can call it on rows without knowing which one is
// open.
void lessonPlanTableViewCell::reSetCellFrame() {
  if (shouldSetFrame_ && contentPanel_->frame().origin.x < 0) slidePanel(kSlide, false);
}

void lessonPlanTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  UIView& content = contentView();
  const CGFloat w = content.bounds().size.width;
  const CGFloat h = content.bounds().size.height;
  if (curType_ == kLessonPlan) {
    STInteractionBtn_->setHidden(true);
    addLessonPlanBtn_->setHidden(true);
    nameLabel_->setHidden(false);
    const CGFloat l16 = getDefaultFontWithSize(16)->lineHeight();
    nameLabel_->setFrame(CGRectMake(15, (h - l16) / 2, w - 30, l16));
    // Font, colour and alignment are set on each layout because a reused cell may last have been a
    // header, which is larger, paler and centred.
    nameLabel_->setFont(getDefaultFontWithSize(16));
    nameLabel_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
    nameLabel_->setTextAlignment(NSTextAlignmentLeft);
  } else if (curType_ == kHeader) {
    addLessonPlanBtn_->setHidden(true);
    nameLabel_->setHidden(false);
    const CGFloat l18 = getDefaultFontWithSize(18)->lineHeight();
    nameLabel_->setFrame(CGRectMake(0, (h - l18) / 2, w, l18));
    nameLabel_->setFont(getDefaultFontWithSize(18));
    nameLabel_->setTextColor(UIColor::colorWithRGB255(166, 166, 166));
    nameLabel_->setTextAlignment(NSTextAlignmentCenter);
    if (!hiddenSTInteractionBtn_) STInteractionBtn_->setFrame(CGRectMake(w - 145, (h - 30) / 2, 135, 30));
    // The header never offers the interaction.
    STInteractionBtn_->setHidden(true);
  } else if (curType_ == kAddRow) {
    STInteractionBtn_->setHidden(true);
    addLessonPlanBtn_->setHidden(false);
    addLessonPlanBtn_->setFrame(CGRectMake(15, (h - 30) / 2, 30, 30));
    nameLabel_->setHidden(true);
  }
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  auto line = std::make_shared<UIView>(CGRectMake(0, h - pixel, w, pixel));
  line->setBackgroundColor(UIColor::colorWithRGB255(207, 207, 207));
  line->setTag(kBottomLineTag);
  content.addSubview(line);
  // This must come before the panel is put at rest: it acts only while x is below 0, and through
  // slidePanel it clears shouldSetFrame_. The lines after it set the resting frames directly, so a
  // layout pass leaves an open row closed.
  reSetCellFrame();
  contentPanel_->setFrame(CGRectMake(0, 0, w, h));
  BtnView_->setFrame(CGRectMake(0, 0, w, h));
  BtnView_->setHidden(true);
  deleteWorkBtn_->setFrame(CGRectMake(w - 50, 0, 50, h));
  editBtn_->setFrame(CGRectMake(w - 100, 0, 50, h));
}

void lessonPlanTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  // A cell reused while open would otherwise show its new content shifted aside. The panel jumps
  // back without animation and covers the buttons again.
  contentPanel_->setFrame(contentView().bounds());
}

void lessonPlanTableViewCell::addLessonPlanBtnPressed() {
  if (addLessonBlock_) addLessonBlock_();
}

void lessonPlanTableViewCell::STInteractionBtnPressed() {
  if (STBlock_) STBlock_();
}

void lessonPlanTableViewCell::editBtnPressed() {
  // cellRow_ is read at the moment of the press, so it must be the number of the row the cell
  // shows now; a reused cell needs it set anew.
  if (auto delegate = delegate_.lock()) delegate->cellDidEdit(cellRow_);
}

void lessonPlanTableViewCell::deleteBtnPressed() {
  if (auto delegate = delegate_.lock()) delegate->cellDidDelete(cellRow_);
}

// The delegate hears of the swipe first, even from a row that cannot be edited, which lets it
// reset other rows before this one moves.
void lessonPlanTableViewCell::swipeEventBeTriggered(bool left) {
  if (auto delegate = delegate_.lock()) delegate->cellResetFrame();
  if (isCanEdit_ != 1) return;
  // Read after the delegate call, which may have moved this very panel. The checks on x keep a
  // repeated swipe in one direction from sliding the panel twice.
  const CGFloat x = contentPanel_->frame().origin.x;
  if (left && x == 0) {
    slidePanel(-kSlide, true);
  } else if (!left && x < 0) {
    slidePanel(kSlide, false);
  }
}

// The result comes from the panel's frame, not from the request: a closed header or add row
// ignores the swipe and gives false.
bool lessonPlanTableViewCell::openSwipeActions() {
  swipeEventBeTriggered(true);
  return showsSwipeActions();
}

// The check keeps an already closed row from sending cellResetFrame to the delegate. The argument
// is ignored.
void lessonPlanTableViewCell::closeSwipeActions(bool) {
  if (showsSwipeActions()) swipeEventBeTriggered(false);
}

bool lessonPlanTableViewCell::showsSwipeActions() const { return contentPanel_->frame().origin.x < 0; }

// A tap on an open row only closes it; the delegate hears of a selection just when the panel is at
// rest.
void lessonPlanTableViewCell::dealWithSingleTapEvent() {
  if (contentPanel_->frame().origin.x == 0) {
    if (auto delegate = delegate_.lock()) delegate->cellDidSelected(cellRow_);
    return;
  }
  slidePanel(kSlide, false);
}
