/*
 * Draws the different kinds of information row with one reusable cell: the constructor creates the
 * controls and hides them, and a row then reveals those its kind needs. setCellContent() hides
 * everything, keeps the shared row and asks for layout; layoutSubviews() places the common parts,
 * and subTitleType picks the method that lays out the rest. Taps, edits and switch changes go to
 * the weakly held delegate with the cell's indexPath_. The row is also written to: the address
 * entry clears its one-time flags and fieldChanged() can store the typed text in it.
 */
#include "app/group/screens/home/GroupInfoTableCell.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/screens/home/CellRowInfo.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/widgets/QMCopyableLabel.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

// The device's metrics: side inset, small gap, icon gap.
CGFloat infoSide() { return Device::isIphone6OrLater() ? 15 : 10; }
CGFloat infoGap() { return Device::isIphone6OrLater() ? 4 : 2; }
CGFloat infoIconGap() { return Device::isIphone6OrLater() ? 8 : 5; }
// The width of one device pixel in points, for hairlines and borders: 0.5 at scale 2, a third at
// scale 3.
CGFloat infoPixel() { return 1 / UIScreen::mainScreen().scale(); }
UIFontPtr infoFont(CGFloat size) { return getDefaultFontWithSize(size); }
CGFloat infoLine(CGFloat size) { return infoFont(size)->lineHeight(); }
CGFloat infoTextWidth(const std::string& text, CGFloat size) {
  return text.empty() ? 0 : sizeWithFont(text, infoFont(size)).width;
}
UIColor infoGrey() { return UIColor::colorWithRGB255(153, 153, 153); }

std::shared_ptr<UILabel> infoLabel(const UIColor& color, CGFloat size) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextColor(color);
  label->setFont(infoFont(size));
  return label;
}

// The text with the first occurrence of `part` in `color` at `partSize`, the rest
// in the label's font and colour; nothing when either is empty or the part does
// not occur.
std::optional<NSAttributedString> highlighted(const std::string& text, const std::string& part, const UIColor& color,
                                              CGFloat partSize, const UILabel& label) {
  // The label's current font and colour become the base attributes, so callers must set both on
  // the label before they call this.
  if (text.empty() || part.empty()) return std::nullopt;
  const size_t at = text.find(part);
  if (at == std::string::npos) return std::nullopt;
  NSMutableAttributedString out(text, {{NSFontAttributeName, label.font()},
                                       {NSForegroundColorAttributeName, label.textColor()}});
  // find() counts UTF-8 bytes while attribute ranges count UTF-16 units. For "5" in "共5个" the byte
  // offset is 3 but the range starts at 1; using the byte offset would colour the wrong characters
  // or run past the end.
  const NSRange range{Strings::byteOffsetToUtf16Index(text, at), Strings::utf16Length(part)};
  out.addAttribute(NSFontAttributeName, infoFont(partSize), range);
  out.addAttribute(NSForegroundColorAttributeName, color, range);
  return NSAttributedString(out);
}

// The label shows the highlighted form when there is one, else the plain text.
void showText(UILabel& label, const std::string& text, const std::optional<NSAttributedString>& highlightedText) {
  if (highlightedText) {
    label.setAttributedText(highlightedText);
  } else {
    // Drops the attributed text a previous row may have left on this reused label before the plain
    // text is set.
    label.setAttributedText(std::nullopt);
    label.setText(text);
  }
}

}  // namespace

GroupInfoTableCell::GroupInfoTableCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  setBackgroundColor(UIColor::clearColor());
  UIView& content = contentView();
  const CGFloat size = CellRowInfo::standardFontSize();
  const UIColor dark = UIColor::colorWithRGB255(51, 51, 51);

  arrowView_ = std::make_shared<UIImageView>(CGRectMake(0, 0, 14, 14));
  arrowView_->setImage(UIImage::imageNamed(kArrowImageName));
  content.addSubview(arrowView_);

  titleLabel_ = infoLabel(dark, size);
  secondTitleLabel_ = infoLabel(dark, size);
  subTitleLabel_ = infoLabel(infoGrey(), size);
  subTitleLabel_->setTextAlignment(NSTextAlignmentRight);
  subTitleLabel_->setNumberOfLines(1);
  for (const auto& label : {titleLabel_, secondTitleLabel_, subTitleLabel_}) content.addSubview(label);

  subTitleButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  subTitleButton_->setBackgroundColor(UIColor::clearColor());
  subTitleButton_->addTarget([this](UIControl&, UIEvent*) { reportSubTitle(); }, UIControlEventTouchUpInside);
  content.addSubview(subTitleButton_);

  copyLabel_ = QMCopyableLabel::create(CGRectZero);
  copyLabel_->setBackgroundColor(UIColor::clearColor());
  copyLabel_->setTextAlignment(NSTextAlignmentCenter);
  copyLabel_->setHighlightBackgroundEnabled(true);
  copyLabel_->setHighlightBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.15));
  content.addSubview(copyLabel_);

  qrView_ = std::make_shared<UIImageView>(CGRectMake(0, 0, 17, 17));
  content.addSubview(qrView_);
  reloadButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  reloadButton_->setFrame(CGRectMake(0, 0, 120, 28));
  reloadButton_->setTitle(kReloadTitle, UIControlStateNormal);
  reloadButton_->setTitleColor(infoGrey(), UIControlStateNormal);
  reloadButton_->titleLabel()->setFont(infoFont(size));
  reloadButton_->addTarget([this](UIControl&, UIEvent*) { loadQRPicture(); }, UIControlEventTouchUpInside);
  content.addSubview(reloadButton_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake(0, 0, 20, 20));
  content.addSubview(spinner_);

  logoView_ = std::make_shared<GroupHeadPicView>(CGRectMake(0, 0, 40, 40));
  logoView_->layer().setCornerRadius(20);
  logoView_->setClipsToBounds(true);
  logoView_->setHasMargin(false);
  content.addSubview(logoView_);

  addButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addButton_->addTarget([this](UIControl& control, UIEvent*) { reportAdd(static_cast<UIButton*>(&control)); },
                        UIControlEventTouchUpInside);
  content.addSubview(addButton_);

  mailPhoneField_ = std::make_shared<UITextField>(CGRectMake(0, 0, 100, 43));
  mailPhoneField_->setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  mailPhoneField_->setTextColor(dark);
  mailPhoneField_->setFont(infoFont(16));
  mailPhoneField_->setAttributedPlaceholder(NSAttributedString(
      kAddressPlaceholder, {{NSFontAttributeName, infoFont(16)},
                            {NSForegroundColorAttributeName, UIColor::colorWithRGB255(204, 204, 204)}}));
  mailPhoneField_->layer().setCornerRadius(4);
  mailPhoneField_->layer().setBorderWidth(infoPixel());
  mailPhoneField_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  // An empty view 9 points wide that serves as the left padding of the typed text.
  mailPhoneField_->setLeftView(std::make_shared<UIView>(CGRectMake(0, 0, 9, 43)));
  mailPhoneField_->setLeftViewMode(UITextFieldViewModeAlways);
  mailPhoneField_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  mailPhoneField_->setReturnKeyType(UIReturnKeyDone);
  mailPhoneField_->addTarget([this](UIControl&, UIEvent*) { fieldChanged(); }, UIControlEventEditingChanged);
  content.addSubview(mailPhoneField_);

  switch_ = std::make_shared<UISwitch>(CGRectZero);
  switch_->addTarget([this](UIControl&, UIEvent*) { reportSwitch(); }, UIControlEventValueChanged);
  content.addSubview(switch_);

  topLine_ = std::make_shared<UIView>(CGRectZero);
  bottomLine_ = std::make_shared<UIView>(CGRectZero);
  for (const auto& line : {topLine_, bottomLine_}) {
    line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
    content.addSubview(line);
  }

  const CGFloat nameSize = Device::isIphone6plus() ? 13 : 12;
  // The callbacks capture i by value, so each button reports its own slot for as long as the cell
  // exists, whichever member the slot currently shows.
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = slots_[i];
    slot.avatar = std::make_shared<UIImageView>(CGRectZero);
    slot.avatar->layer().setCornerRadius(5);
    slot.avatar->layer().setBorderWidth(infoPixel());
    slot.avatar->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
    slot.avatar->setClipsToBounds(true);
    slot.name = infoLabel(UIColor::colorWithRGB255(102, 102, 102), nameSize);
    slot.name->setTextAlignment(NSTextAlignmentCenter);
    slot.tap = UIButton::buttonWithType(UIButtonTypeCustom);
    slot.tap->addTarget([this, i](UIControl&, UIEvent*) { reportSlot(i); }, UIControlEventTouchUpInside);
    auto press = std::make_shared<UILongPressGestureRecognizer>([this](UIGestureRecognizer& recognizer) {
      // The recognizer also calls back when the finger moves and lifts; passing on only the began
      // state gives the delegate one report per press.
      if (recognizer.state() != UIGestureRecognizerStateBegan) return;
      if (auto delegate = delegate_.lock())
        delegate->didLongPressGestureRecognized(static_cast<UILongPressGestureRecognizer&>(recognizer));
    });
    slot.tap->addGestureRecognizer(press);
    slot.deleteBadge = std::make_shared<UIImageView>(CGRectMake(0, 0, 23, 23));
    slot.deleteBadge->setImage(UIImage::imageNamed(kDeleteBadgeImageName));
    slot.deleteTap = UIButton::buttonWithType(UIButtonTypeCustom);
    slot.deleteTap->addTarget([this, i](UIControl&, UIEvent*) { reportDelete(i); }, UIControlEventTouchUpInside);
    // The order matters: later subviews lie on top, so the delete button takes the touches where
    // it overlaps the slot's own tap button.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{slot.avatar, slot.name, slot.tap,
                                                                          slot.deleteBadge, slot.deleteTap})
      content.addSubview(view);
  }
  emptyLabel_ = infoLabel(UIColor::colorWithRGB255(102, 102, 102), size);
  emptyLabel_->setTextAlignment(NSTextAlignmentCenter);
  emptyLabel_->setText(kNoManagerText);
  content.addSubview(emptyLabel_);

  // The cell starts blank, and stays so until a row is set and laid out.
  hideAll();
}

GroupInfoTableCell::~GroupInfoTableCell() = default;

// Each layout method only reveals what it uses and relies on the rest being hidden already. A
// control added to the cell must therefore be listed here too, or it would stay visible when the
// cell is reused for another kind of row.
void GroupInfoTableCell::hideAll() {
  for (UIView* view : std::initializer_list<UIView*>{
           titleLabel_.get(), secondTitleLabel_.get(), subTitleLabel_.get(), subTitleButton_.get(), copyLabel_.get(),
           arrowView_.get(), qrView_.get(), reloadButton_.get(), spinner_.get(), logoView_.get(), addButton_.get(),
           mailPhoneField_.get(), switch_.get(), topLine_.get(), bottomLine_.get(), emptyLabel_.get()})
    view->setHidden(true);
  for (const Slot& slot : slots_) {
    for (UIView* view : std::initializer_list<UIView*>{slot.avatar.get(), slot.name.get(), slot.tap.get(),
                                                       slot.deleteBadge.get(), slot.deleteTap.get()})
      view->setHidden(true);
  }
  spinner_->stopAnimating();
}

// The row is shared with its owner, not copied, so the layout reads its values as they stand at
// that moment. Frames and texts are set in layoutSubviews() because they depend on the cell's
// size. A null row leaves the cell blank.
void GroupInfoTableCell::setCellContent(std::shared_ptr<CellRowInfo> row) {
  hideAll();
  row_ = std::move(row);
  setNeedsLayout();
}

// Some kinds restyle controls that others share: the address entry gives the add button a border
// and a title, and the QR code block enlarges the QR view. Each layout pass therefore starts from
// these defaults, before the kind's own method runs.
void GroupInfoTableCell::resetSharedControls() {
  const CGSize size = contentView().bounds().size;
  const CGFloat side = infoSide();
  addButton_->layer().setBorderWidth(0);
  addButton_->layer().setCornerRadius(0);
  addButton_->setTitle("", UIControlStateNormal);
  addButton_->setImage(UIImage::imageNamed(kAddImageName), UIControlStateNormal);
  addButton_->setFrame(CGRectMake(size.width - side - 28, 0, 28, size.height));
  // Leaves one side inset between field and button. With a width of 375 and an inset of 15 the
  // field is 302 wide and ends at 317, and the button starts at 332.
  mailPhoneField_->setFrame(CGRectMake(side, (size.height - 43) / 2, size.width - 3 * side - 28, 43));
  qrView_->setImage(UIImage::imageNamed(kQRIconImageName));
  // Puts the icon just before the arrow: at width 375 with the larger metrics it starts at 329 and
  // ends at 346, and the arrow starts at 351.
  qrView_->setFrame(CGRectMake(size.width - side - infoIconGap() - 23, (size.height - 17) / 2, 17, 17));
}

// Can run several times for one row, for instance when the cell's size changes, so it derives
// every frame anew from the row and the current size. The title must be placed before the switch
// below, because the kinds read its left edge and some of them move it.
void GroupInfoTableCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  if (!row_) return;
  const CellRowInfo& row = *row_;
  const CGSize size = contentView().bounds().size;
  const CGFloat side = infoSide();
  const CGFloat pixel = infoPixel();

  topLine_->setFrame(CGRectMake(row.topLineMarginX, 0, size.width - 2 * row.topLineMarginX, pixel));
  bottomLine_->setFrame(
      CGRectMake(row.bottomLineMarginX, size.height - pixel, size.width - 2 * row.bottomLineMarginX, pixel));
  const CGRect switchFrame = switch_->frame();
  switch_->setFrame(CGRectMake(switchFrame.origin.x, (size.height - switchFrame.size.height) / 2,
                               switchFrame.size.width, switchFrame.size.height));
  resetSharedControls();

  // A negative margin means that the row sets none and the device's side inset applies; 0 is a
  // real value and puts the title at the very edge.
  const CGFloat left = row.titleMarginLeft >= 0 ? row.titleMarginLeft : side;
  const CGFloat line = infoLine(row.titleFontSize);
  titleLabel_->setFont(infoFont(row.titleFontSize));
  showText(*titleLabel_, row.title, std::nullopt);
  titleLabel_->setFrame(CGRectMake(left, (size.height - line) / 2, row.maxTitleWidth, line));
  titleLabel_->setHidden(false);

  switch (row.subTitleType) {
    case CellRowInfo::kTitleAndValue: layTitleAndValue(false); break;
    case CellRowInfo::kGroupLogo: layLogo(); break;
    // The icon and its frame come from resetSharedControls(), so showing the view is enough.
    case CellRowInfo::kQRCodeIcon: qrView_->setHidden(false); break;
    case CellRowInfo::kSwitch: laySwitch(); break;
    case CellRowInfo::kMemberStrip: layMemberStrip(); break;
    case CellRowInfo::kAddButton: layAddButton(); break;
    case CellRowInfo::kAddressEntry: layAddressEntry(); break;
    case CellRowInfo::kTitleWithCount: layTitleWithCount(); break;
    case CellRowInfo::kQRCodeBlock: layQRBlock(); break;
    case CellRowInfo::kCopyableCode: layTitleAndValue(true); break;
    // An unlisted kind still gets its title, arrow and lines.
    default: break;
  }

  arrowView_->setFrame(CGRectMake(size.width - side - 9, (size.height - 14) / 2, 14, 14));
  arrowView_->setHidden(row.arrowHidden);
  if (row.arrowCanRotate) rotateArrow();
  topLine_->setHidden(row.topLineHidden);
  bottomLine_->setHidden(row.bottomLineHidden);
  // Sets the slots' frames for every kind of row; which slots are visible was decided in
  // layMemberStrip().
  placeMemberStrip();
}

void GroupInfoTableCell::rotateArrow() {
  // The row's switchOn doubles as the arrow's state here: a quarter turn when it is set, none
  // otherwise.
  const double radians = row_->switchOn ? M_PI / 2 : 0;
  UIView::animateWithDuration(0.25, [this, radians] { arrowView_->setTransform(CGAffineTransformMakeRotation(radians)); });
}

// ---- kinds 1 and 10 ----

void GroupInfoTableCell::layTitleAndValue(bool secondLine) {
  const CellRowInfo& row = *row_;
  const CGSize size = contentView().bounds().size;
  const CGFloat left = titleLabel_->frame().origin.x;
  const CGFloat lineT = infoLine(row.titleFontSize);
  // The top margin wins over the bottom margin, and with neither the line is centred; negative
  // means not set. In a cell 60 high with a line of 20, a bottom margin of 10 gives 60 - 10 - 20 =
  // 30, and no margins give 20.
  auto titleLinePosition = [&] {
    if (row.titleMarginTop >= 0) return row.titleMarginTop;
    if (row.titleMarginBottom >= 0) return size.height - row.titleMarginBottom - lineT;
    return (size.height - lineT) / 2;
  };

  // Font and colour come first because highlighted() takes them from the label for the part of the
  // value that is not highlighted.
  subTitleLabel_->setFont(infoFont(row.subTitleFontSize));
  subTitleLabel_->setTextColor(infoGrey());
  showText(*subTitleLabel_, row.subTitle,
           highlighted(row.subTitle, row.highlightSubTitle, row.subTitleHighlightColor, row.highlightSubTitleFontSize,
                       *subTitleLabel_));
  subTitleLabel_->setHidden(false);

  if (secondLine) {
    secondTitleLabel_->setFont(infoFont(row.titleFontSize));
    secondTitleLabel_->setText(row.secondTitle);
    secondTitleLabel_->setHidden(false);
  }

  CGRect title = titleLabel_->frame();
  if (row.arrowHidden) {
    if (secondLine) {
      // With two lines the margins are split: the top one places the title and the bottom one the
      // second title. In a cell 80 high with lines of 20 and both margins 10, they start at 10 and
      // 50.
      title.origin.y = row.titleMarginTop >= 0 ? row.titleMarginTop : (size.height - lineT) / 2;
      title.size.height = lineT;
      titleLabel_->setFrame(title);
      const CGFloat secondTop =
          row.titleMarginBottom >= 0 ? size.height - row.titleMarginBottom - lineT : (size.height - lineT) / 2;
      secondTitleLabel_->setFrame(CGRectMake(left, secondTop, size.width - 2 * left, lineT));
    } else {
      title.origin.y = titleLinePosition();
      title.size.height = lineT;
      titleLabel_->setFrame(title);
    }
    // Only with two lines and no arrow does the value follow the title's line; otherwise it is
    // centred in the cell.
    placeValueLabel(title.origin.y, lineT, secondLine);
  } else if (!row.subTitle.empty()) {
    placeValueLabel(title.origin.y, title.size.height, false);
    if (secondLine) secondTitleLabel_->setFrame(CGRectMake(left, (size.height - lineT) / 2, size.width - 2 * left, lineT));
  } else {
    if (secondLine) {
      secondTitleLabel_->setFrame(CGRectMake(left, titleLinePosition(), size.width - 2 * left, lineT));
    } else {
      title.origin.y = titleLinePosition();
      title.size.height = lineT;
      titleLabel_->setFrame(title);
    }
    placeValueLabel(title.origin.y, lineT, false);
  }

  if (secondLine) {
    // The copyable text right after the title's text.
    const CGFloat copySize = row.toCopyTextFontSize;
    copyLabel_->setFont(infoFont(copySize));
    copyLabel_->setTextColor(row.subTitleHighlightColor);
    copyLabel_->setText(row.toCopyText);
    copyLabel_->setCopyingEnabled(row.canCopyText);
    // Read back from the label because the cases above may have moved the title; the copyable text
    // is centred on the title's final line.
    const CGRect titleFrame = titleLabel_->frame();
    const CGFloat height = infoLine(copySize);
    copyLabel_->setFrame(CGRectMake(titleFrame.origin.x + infoTextWidth(row.title, row.titleFontSize) - 10,
                                    titleFrame.origin.y + (titleFrame.size.height - height) / 2,
                                    infoTextWidth(row.toCopyText, copySize) + 10, height));
    copyLabel_->setHidden(false);
  }
  // Has to come last, since it works from the frame that placeValueLabel() has just given the
  // value label.
  placeValueTapArea();
}

void GroupInfoTableCell::placeValueLabel(CGFloat titleTop, CGFloat titleHeight, bool centredOnTitle) {
  const CellRowInfo& row = *row_;
  const CGSize size = contentView().bounds().size;
  const CGFloat left = row.titleMarginLeft >= 0 ? row.titleMarginLeft : infoSide();
  const CGFloat right = left + row.maxTitleWidth;
  const CGFloat lineL = infoLine(CellRowInfo::standardFontSize());
  // Centring on the title compares line heights: a title line of 20 at 10 and a value line of 18
  // put the value at 10 + 1 = 11.
  const CGFloat top = centredOnTitle ? titleTop + (titleHeight - lineL) / 2 : (size.height - lineL) / 2;
  CGRect frame;
  // Without a value the label keeps a fixed left edge and gets no width, so nothing is drawn and a
  // tap area derived from it is empty as well.
  if (row.subTitle.empty()) {
    frame = CGRectMake(Device::isIphone6OrLater() ? 134 : 123, top, 0, lineL);
  } else if (row.arrowHidden) {
    // The value starts a small gap after the space reserved for the title and ends at the same
    // distance from the right edge as the title has from the left.
    frame = CGRectMake(right + infoGap(), top, size.width - left - right - infoGap(), lineL);
  } else {
    // Ends before the arrow: at width 375 with a gap of 4 the right edge is 375 - 23 - 4 = 348,
    // and the arrow starts at 351.
    frame = CGRectMake(right + 23 - infoGap(), top, size.width - 23 - infoGap() - (right + 23 - infoGap()), lineL);
  }
  subTitleLabel_->setFrame(frame);
}

void GroupInfoTableCell::placeValueTapArea() {
  const CellRowInfo& row = *row_;
  if (!row.canClickSubTitle) return;
  const CGRect label = subTitleLabel_->frame();
  // The value is right-aligned, so the button covers the right end of the label. A text 60 wide in
  // a label 200 wide gives a button that starts 140 into the label. A text wider than the label is
  // capped to the label, and the height is that of the whole cell for an easier tap.
  const CGFloat width = std::min(infoTextWidth(row.subTitle, row.subTitleFontSize), label.size.width);
  subTitleButton_->setFrame(
      CGRectMake(label.origin.x + label.size.width - width, 0, width, contentView().bounds().size.height));
  subTitleButton_->setHidden(false);
}

// ---- kinds 2, 4, 6, 7, 8 ----

void GroupInfoTableCell::layLogo() {
  const CellRowInfo& row = *row_;
  const CGSize size = contentView().bounds().size;
  // For this kind subTitle holds the address of the group's picture and is not shown as text. When
  // it is empty, the logo is set from the member pictures in photoList.
  if (!row.subTitle.empty()) {
    logoView_->setGroupHeadPicViewWithPicUrl(row.subTitle);
  } else {
    logoView_->setGroupHeadPicViewWithPicArray(row.photoList, static_cast<int64_t>(row.photoList.size()));
  }
  // At width 375 with the larger metrics the logo starts at 320 and ends at the side inset when
  // there is no arrow; with one it starts at 308 and ends at 348, 3 points before the arrow.
  const CGFloat x = row.arrowHidden ? size.width - infoSide() - 40 : size.width - infoSide() - infoIconGap() - 44;
  logoView_->setFrame(CGRectMake(x, (size.height - 40) / 2, 40, 40));
  logoView_->setHidden(false);
}

void GroupInfoTableCell::laySwitch() {
  const CellRowInfo& row = *row_;
  const CGSize size = contentView().bounds().size;
  switch_->setOn(row.switchOn);
  switch_->setEnabled(true);
  const CGRect current = switch_->frame();
  const CGFloat left = titleLabel_->frame().origin.x;
  // The switch keeps the same distance from the right edge as the title from the left. With a
  // width of 375, a left edge of 15 and a switch 51 wide, it starts at 309.
  const CGFloat x = size.width - left - current.size.width;
  switch_->setFrame(CGRectMake(x, (size.height - current.size.height) / 2, current.size.width, current.size.height));
  switch_->setHidden(false);
  const CGFloat line = infoLine(row.titleFontSize);
  // The title gives up its usual maximum width and ends 5 points before the switch. In a very
  // narrow cell the width is held at 0, as it would otherwise turn negative.
  titleLabel_->setFrame(CGRectMake(left, (size.height - line) / 2, std::max<CGFloat>(0, x - 5 - left), line));
}

void GroupInfoTableCell::layAddButton() {
  titleLabel_->setFont(infoFont(16));
  // The arrow and the add button share the right end of the row, so the button appears only when
  // the arrow is hidden.
  if (row_->arrowHidden) {
    addButton_->setHidden(false);
    addButton_->setEnabled(row_->canClickAddBtn);
  }
}

void GroupInfoTableCell::layAddressEntry() {
  // Not const, unlike in the other kinds: the requests below hold for one pass, and each is
  // cleared as it is carried out. Left set, they would empty the field or move the keyboard focus
  // again at the next layout.
  CellRowInfo& row = *row_;
  const CGSize size = contentView().bounds().size;
  const CGFloat side = infoSide();
  if (row.arrowHidden) {
    const UIColor blue = UIColor::colorWithRGB255(0, 156, 251);
    addButton_->setImage(nullptr, UIControlStateNormal);
    addButton_->setTitle(kConfirmTitle, UIControlStateNormal);
    addButton_->setTitleColor(blue, UIControlStateNormal);
    addButton_->titleLabel()->setFont(infoFont(14));
    addButton_->layer().setBorderWidth(infoPixel());
    addButton_->layer().setBorderColor(blue);
    addButton_->layer().setCornerRadius(4);
    addButton_->setFrame(CGRectMake(size.width - side - 43, (size.height - 25) / 2, 43, 25));
    // Makes room for the confirm button, which is wider than the default icon: at width 375 with
    // an inset of 15 the field ends at 15 + 292 = 307 and the button starts at 317.
    mailPhoneField_->setFrame(CGRectMake(side, (size.height - 43) / 2, size.width - 3 * side - 38, 43));
    addButton_->setHidden(false);
  }
  addButton_->setEnabled(row.canClickAddBtn);
  // Makes the cell the field's delegate, so that the return key reaches textFieldShouldReturn().
  mailPhoneField_->setDelegate(std::static_pointer_cast<GroupInfoTableCell>(sharedView()));
  mailPhoneField_->setHidden(false);
  // Must come before the text is set below, so that the field takes over the emptied value rather
  // than the old one.
  if (row.clearTextField) {
    row.clearTextField = false;
    row.textName.clear();
    row.textMailPhone.clear();
    mailPhoneField_->becomeFirstResponder();
  }
  // The row is the source of the text. What fieldChanged() stored there is put back here when the
  // cell is laid out again or the row moves to another cell.
  mailPhoneField_->setText(row.textMailPhone);
  if (row.resignFirstResponder) {
    row.resignFirstResponder = false;
    mailPhoneField_->resignFirstResponder();
  }
  row.nameBecomeFirstResponder = false;
  if (row.mailphoneBecomeFirstResponder) {
    row.mailphoneBecomeFirstResponder = false;
    if (!mailPhoneField_->isFirstResponder()) mailPhoneField_->becomeFirstResponder();
  }
}

void GroupInfoTableCell::layTitleWithCount() {
  const CellRowInfo& row = *row_;
  const CGSize size = contentView().bounds().size;
  titleLabel_->setFont(infoFont(16));
  // Both texts are needed for the highlight; with either missing the title keeps the text and
  // frame that layoutSubviews() gave it.
  if (row.title.empty() || row.subTitle.empty()) return;
  // The count is part of the title, and subTitle names which part to show smaller and in grey. If
  // it does not occur in the title, the title appears plain.
  showText(*titleLabel_, row.title, highlighted(row.title, row.subTitle, infoGrey(), 13, *titleLabel_));
  const CGFloat line = infoLine(CellRowInfo::standardFontSize());
  titleLabel_->setFrame(
      CGRectMake(titleLabel_->frame().origin.x, (size.height - line) / 2, infoTextWidth(row.title, 16), line));
}

// ---- kind 9 ----

void GroupInfoTableCell::layQRBlock() {
  const CellRowInfo& row = *row_;
  const CGSize size = contentView().bounds().size;
  const bool plus = Device::isIphone6plus();
  // Centres the picture, 180 points square: at width 375 it starts at 97.5.
  const CGFloat x = (size.width - 180) / 2;
  const CGFloat top = plus ? 20 : 15;
  qrView_->setFrame(CGRectMake(x, top, 180, 180));
  qrView_->setHidden(false);
  // The reload button and the spinner share the picture's centre. With a top of 15 that is 105,
  // which is 91 + 28 / 2 for the button and 95 + 20 / 2 for the spinner.
  reloadButton_->setFrame(CGRectMake(x + 30, plus ? 96 : 91, 120, 28));
  spinner_->setFrame(CGRectMake(x + 80, plus ? 100 : 95, 20, 20));
  loadQRPicture();

  const CGFloat left = titleLabel_->frame().origin.x;
  subTitleLabel_->setFont(infoFont(row.subTitleFontSize));
  subTitleLabel_->setTextColor(infoGrey());
  showText(*subTitleLabel_, row.subTitle,
           highlighted(row.subTitle, row.highlightSubTitle, row.subTitleHighlightColor, row.highlightSubTitleFontSize,
                       *subTitleLabel_));
  const CGFloat available = size.width - 2 * left;
  // The caption is as wide as its text but never wider than the space between the title's margins,
  // and is centred there. With 345 available from 15 and a text 200 wide, it starts at 15 + 72.5 =
  // 87.5.
  const CGFloat width = std::min(infoTextWidth(row.subTitle, row.subTitleFontSize), available);
  const CGRect label = CGRectMake(left + (available - width) / 2, top + 180 + (plus ? 15 : 10), width,
                                  infoLine(row.subTitleFontSize));
  subTitleLabel_->setFrame(label);
  subTitleLabel_->setHidden(false);

  // Only the highlighted part of the caption can be tapped, so the button needs that part to
  // occur. The offset stays in bytes here because substr() counts bytes as well.
  const size_t at = row.highlightSubTitle.empty() ? std::string::npos : row.subTitle.find(row.highlightSubTitle);
  if (row.canClickSubTitle && !row.subTitle.empty() && at != std::string::npos) {
    // The width of the text before the highlighted part is where the button starts within the
    // caption.
    const CGFloat before = infoTextWidth(row.subTitle.substr(0, at), row.subTitleFontSize);
    subTitleButton_->setFrame(CGRectMake(label.origin.x + before, label.origin.y,
                                         infoTextWidth(row.highlightSubTitle, row.highlightSubTitleFontSize),
                                         label.size.height));
    subTitleButton_->setHidden(false);
  }
  // In this kind a shown arrow also brings the forward button to the right of the picture, the
  // reverse of the add button's rule in the other kinds.
  if (!row.arrowHidden) {
    addButton_->setImage(UIImage::imageNamed(kForwardImageName), UIControlStateNormal);
    addButton_->setFrame(CGRectMake(x + 180 + 18, top + 180 - 25, 30, 30));
    addButton_->setEnabled(row.canClickAddBtn);
    addButton_->setHidden(false);
  }
}

// Runs both when the block is laid out and when the user taps reload, so it first returns to the
// loading state: no old picture, no reload button, and the spinner turning.
void GroupInfoTableCell::loadQRPicture() {
  reloadButton_->setHidden(true);
  qrView_->setHidden(false);
  qrView_->setImage(nullptr);
  spinner_->setHidden(false);
  spinner_->startAnimating();
  // The picture may arrive after the cell is gone. The callback uses this only once the weak
  // pointer has shown that the view still exists.
  std::weak_ptr<UIView> weak = sharedView();
  auto done = [weak, this](const WebImageResult& result) {
    // An unfinished result changes nothing, so the spinner keeps turning until the final one.
    if (!weak.lock() || !result.finished) return;
    spinner_->stopAnimating();
    spinner_->setHidden(true);
    // A finished load without a picture offers the reload button; with a picture the button stays
    // hidden.
    reloadButton_->setHidden(result.image != nullptr);
  };
  setImageWithURL(*qrView_, row_ ? row_->QRCodeUrl : "", nullptr, 0, done);
}

// ---- kind 5 ----

void GroupInfoTableCell::layMemberStrip() {
  const CellRowInfo& row = *row_;
  titleLabel_->setHidden(true);
  // Members beyond the number of slots are not shown; an owner with more splits them over several
  // rows, as GroupInfoRows does.
  const int members = static_cast<int>(std::min<size_t>(row.members.size(), kSlots));
  shownSlots_ = members;
  // The add slot needs a free place after the last member, so a full strip has none even when
  // managers may be added.
  addSlotShown_ = row.canAddManager && row.members.size() < kSlots;
  const CGFloat side = Device::isIphone6OrLater() ? 68 : 58;
  // The picture is requested in device pixels, not points: a side of 68 at scale 2 asks for 136 by
  // 136.
  const int pixels = static_cast<int>(std::lround(side * UIScreen::mainScreen().scale()));
  for (int i = 0; i < members; ++i) {
    const MemberInfo& member = *row.members[i];
    Slot& slot = slots_[i];
    const auto url = BaseAppConfigInfo::constructQMHeadPicUrl(member.headPicUrl, pixels, pixels);
    setImageWithURL(*slot.avatar, GlobalEncoder::URLEscapedAddress(url.value_or("")),
                    UIImage::imageNamed(GroupHeadPicView::kUserDefaultHeadPic));
    // Removes the white background that the slot may have kept from serving as the add slot.
    slot.avatar->setBackgroundColor(std::nullopt);
    slot.name->setText(member.realName);
    slot.avatar->setHidden(false);
    slot.name->setHidden(false);
    slot.tap->setHidden(false);
    // front() is the long-press recognizer that the constructor attached to this button. Another
    // recognizer must not be added ahead of it, and the list must not be empty.
    slot.tap->gestureRecognizers().front()->setEnabled(canLongPressGesture_);
    // Deleting is offered only in editing mode, and not for a member whose createrId equals the
    // cell's createrId_.
    const bool deletable = isEditingMode_ && member.createrId != createrId_;
    slot.deleteBadge->setHidden(!deletable);
    slot.deleteTap->setHidden(!deletable);
  }
  if (addSlotShown_) {
    Slot& slot = slots_[members];
    // A load started for the member this slot showed before could still finish and replace the add
    // picture, so it is cancelled first.
    cancelImageLoad(*slot.avatar);
    slot.avatar->setImage(UIImage::imageNamed(kAddSlotImageName));
    slot.avatar->setBackgroundColor(UIColor::whiteColor());
    slot.avatar->setHidden(false);
    slot.tap->setHidden(false);
    // The add slot takes plain taps only, as there is no member behind it to press.
    slot.tap->gestureRecognizers().front()->setEnabled(false);
  }
  // The text for no managers shows only when the strip would otherwise be blank. That is the case
  // for the single empty strip GroupInfoRows makes for a group without managers.
  emptyLabel_->setHidden(members > 0 || addSlotShown_);
}

void GroupInfoTableCell::placeMemberStrip() {
  const CGSize size = contentView().bounds().size;
  const bool newer = Device::isIphone6OrLater();
  const CGFloat side = newer ? 68 : 58;
  const CGFloat inset = newer ? 23 : 20;
  const CGFloat nameGap = newer ? 8 : 6;
  // Spreads four avatars between the insets with three equal gaps. At width 375 that is (375 - 272
  // - 46) / 3 = 19, so they start at 23, 110, 197 and 284, and the last ends at 352, leaving 23 on
  // the right.
  const CGFloat gap = (size.width - 4 * side - 2 * inset) / 3;
  const CGFloat nameHeight = infoLine(Device::isIphone6plus() ? 13 : 12);
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = slots_[i];
    const CGFloat x = inset + i * (side + gap);
    slot.avatar->setFrame(CGRectMake(x, 0, side, side));
    slot.name->setFrame(CGRectMake(x, side + nameGap, side, nameHeight));
    // The tap area takes in the name below the avatar.
    slot.tap->setFrame(CGRectMake(x, 0, side, side + nameGap + nameHeight));
    const CGFloat deleteSide = side / 2 + 11;
    // Covers the avatar's upper right quarter and reaches 11 points beyond its corner. For a side
    // of 68 it is 45 square, starting 34 points into the avatar, and the badge sits 1 point inside
    // its top right corner.
    const CGRect deleteArea = CGRectMake(x + side / 2, -11, deleteSide, deleteSide);
    slot.deleteTap->setFrame(deleteArea);
    slot.deleteBadge->setFrame(
        CGRectMake(deleteArea.origin.x + deleteSide - 1 - 23, deleteArea.origin.y + 1, 23, 23));
  }
  emptyLabel_->setFrame(contentView().bounds());
}

// ---- what goes to the owner ----

void GroupInfoTableCell::reportAdd(UIButton* button) {
  const std::string text = Strings::trimWhitespace(mailPhoneField_->text());
  if (auto delegate = delegate_.lock()) delegate->didGroupInfoCellAddButtonAction(button, "", text, indexPath_);
}

bool GroupInfoTableCell::textFieldShouldReturn(UITextField&) {
  // The return key stands for the confirm button: never past a disabled one.
  if (row_ && row_->arrowHidden && !row_->canClickAddBtn) return false;
  reportAdd(nullptr);
  // False in both cases, so the field does not carry out its default action for the return key;
  // hiding the keyboard is left to the row's resignFirstResponder flag.
  return false;
}

void GroupInfoTableCell::reportSlot(int index) {
  // With 3 members and an add slot the indexes 0 to 3 pass, and 3 stands for the add slot. The
  // index counts within this strip only, so an owner with several strips has to combine it with
  // the index path.
  if (index >= shownSlots_ + (addSlotShown_ ? 1 : 0)) return;
  if (auto delegate = delegate_.lock()) delegate->didGroupInfoCellSelectedSubItem(index, indexPath_, isEditingMode_);
}

void GroupInfoTableCell::reportDelete(int index) {
  if (auto delegate = delegate_.lock()) delegate->didGroupInfoCellDeleteSubItem(index, indexPath_, isEditingMode_);
}

// Passes the switch itself, so the delegate can read the new state and set it back; the row's
// switchOn is not changed here.
void GroupInfoTableCell::reportSwitch() {
  if (auto delegate = delegate_.lock()) delegate->didGroupInfoCellSwitchAction(*switch_, indexPath_);
}

void GroupInfoTableCell::reportSubTitle() {
  // Without a row the tag is 0, which is none of the tags GroupInfoRows gives out.
  if (auto delegate = delegate_.lock())
    delegate->didGroupInfoCellSubTitleButtonAction(*subTitleButton_, row_ ? row_->tag : 0, indexPath_);
}

void GroupInfoTableCell::fieldChanged() {
  auto delegate = delegate_.lock();
  // A delegate that returns true has dealt with the change itself, and the row is left alone.
  // Otherwise, or with no delegate, the trimmed text goes into the row, from which the next layout
  // fills the field again.
  if (delegate && delegate->didGroupInfoCellTextFieldChanged(*mailPhoneField_, indexPath_)) return;
  if (row_) row_->textMailPhone = Strings::trimWhitespace(mailPhoneField_->text());
}
