/*
 * Builds an activity row's fixed views once, then refits them to whatever record the row is given.
 * fill() stores the record, remakes the name link, the sentence labels and the box text from the
 * virtual linesFor() and boxTextFor(), and ends in placeDynamic(), which sets frames from the
 * current width. Row heights are worked out without a cell, so heightFor() and placeDynamic() have
 * to follow the same arithmetic or rows get cut off or gain gaps. A tap goes from a button through
 * a weak pointer to the virtual send(), which hands the stored record to the delegate.
 */
#include "app/friendcircle/screens/GroupActivityTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "app/focus/data/records/GroupActivityInfo.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

const UIColor kActivityRowText = UIColor::colorWithRGB255(51, 51, 51);

// The one source of line height for both the static row heights and the label frames, which keeps
// the two in step.
double activityLine(double size) { return getDefaultFontWithSize(size)->lineHeight(); }

// The box's text height at a width, at most four lines.
double activityBoxHeight(const std::string& text, double cellWidth) {
  // The 80 is the box's left edge at 50, its right margin of 10 and 10 of padding on both sides,
  // the same width placeDynamic() gives the label. With a line height of 17, text measuring 102 is
  // cut to 68, while text measuring 34 keeps its 34.
  const double T = BaseApi::getStringHeight(text, 14, false, cellWidth - 80);
  return std::min(4 * activityLine(14), T);
}

}  // namespace

std::shared_ptr<GroupActivityTableViewCell> GroupActivityTableViewCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<GroupActivityTableViewCell>(reuseIdentifier);
  // build() needs sharedView(), so it runs after make_shared has given the cell an owner and not
  // in the constructor.
  cell->build();
  return cell;
}

GroupActivityTableViewCell::GroupActivityTableViewCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {}

GroupActivityTableViewCell::~GroupActivityTableViewCell() = default;

double GroupActivityTableViewCell::sentenceTop() {
  const double L17 = activityLine(17);
  // The name is centred on the 30-point avatar that starts at y 15, and the sentences begin 10
  // below it. With a name line of 20 that is 5 + 15 + 20 + 10 = 50.
  return (30 - L17) / 2 + 15 + L17 + 10;
}

// Mirrors placeDynamic(): n lines with gaps of 10 between them, then a gap of 10 and the box with
// 20 of vertical padding. For a top of 50, a line height of 17, two lines and one line of box
// text: 50 + 34 + 10 = 94, plus 10 + 17 + 20 gives 141. With no lines the (n - 1) term is -10,
// which cancels the gap before the box, just as placeDynamic() then puts the box at sentenceTop().
double GroupActivityTableViewCell::heightFor(size_t lines, const std::string& boxText, double cellWidth) {
  const double n = static_cast<double>(lines);
  double height = sentenceTop() + n * activityLine(14) + (n - 1) * 10;
  if (!boxText.empty()) height += 10 + activityBoxHeight(boxText, cellWidth) + 20;
  return height;
}

double GroupActivityTableViewCell::getGroupActivityTableViewCellHeight(const GroupActivityInfo& info, double cellWidth) {
  // Uses the line count without building the lines, so groupLineCount() has to agree with the
  // number of lines groupLines() returns, from which the labels are laid out.
  return heightFor(ActivitySentences::groupLineCount(info), info.actionContent, cellWidth);
}

std::vector<ActivitySentences::Line> GroupActivityTableViewCell::getGroupActivityTableViewCellRelatedActionStrArray(
    const GroupActivityInfo& info) {
  return ActivitySentences::groupLines(info);
}

std::vector<ActivitySentences::Line> GroupActivityTableViewCell::linesFor(const GroupActivityInfo& info) const {
  return ActivitySentences::groupLines(info);
}

std::string GroupActivityTableViewCell::boxTextFor(const GroupActivityInfo& info) const { return info.actionContent; }

void GroupActivityTableViewCell::build() {
  setBackgroundColor(UIColor::clearColor());
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  const double W = bounds().size.width, L17 = activityLine(17);
  // The cell owns the buttons and the buttons own these handlers, so a strong pointer here would
  // be a cycle that keeps the cell alive.
  std::weak_ptr<GroupActivityTableViewCell> weak = std::static_pointer_cast<GroupActivityTableViewCell>(sharedView());
  const auto tapper = [weak](ActivitySentences::Tap tap) {
    return [weak, tap](UIControl&, UIEvent*) {
      if (auto cell = weak.lock()) cell->send(tap);
    };
  };
  avatar_ = std::make_shared<UIImageView>(CGRectMake(10, 15, 30, 30));
  avatar_->layer().setCornerRadius(15);
  avatar_->setClipsToBounds(true);
  avatar_->setImage(UIImage::imageNamed(kPlaceholderImage));
  contentView().addSubview(avatar_);
  avatarButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  avatarButton_->setFrame(CGRectMake(10, 15, 30, 30));
  avatarButton_->addTarget(tapper(ActivitySentences::Tap::Actor), UIControlEventTouchUpInside);
  // Added after the avatar and with the same frame, so it lies on top and takes the touch.
  contentView().addSubview(avatarButton_);
  name_ = std::make_shared<UILabel>(CGRectMake(50, (30 - L17) / 2 + 15, W - 60, L17));
  name_->setFont(getDefaultFontWithSize(17));
  name_->setTextColor(kActivityRowText);
  name_->setBackgroundColor(UIColor::clearColor());
  // Labels ignore touches by default, and the name link added in fill() is a subview of this one.
  name_->setUserInteractionEnabled(true);
  contentView().addSubview(name_);
  // The sentence area and the box start with no height; placeDynamic() sizes them once there is a
  // record.
  sentences_ = std::make_shared<UIView>(CGRectMake(50, sentenceTop(), W - 60, 0));
  sentences_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(sentences_);
  box_ = std::make_shared<UIControl>(CGRectMake(50, sentenceTop(), W - 60, 0));
  box_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  box_->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  // One device pixel: at a scale of 2 the border is 0.5 points wide.
  box_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  box_->layer().setCornerRadius(4);
  box_->addTarget(tapper(ActivitySentences::Tap::Topic), UIControlEventTouchUpInside);
  contentView().addSubview(box_);
}

void GroupActivityTableViewCell::send(ActivitySentences::Tap tap) {
  auto delegate = delegate_.lock();
  // A tap is dropped when the owner is gone or no record has been set, so the delegate never gets
  // a null record.
  if (!delegate || !info_) return;
  using ActivitySentences::Tap;
  switch (tap) {
    case Tap::Actor: delegate->openActionCreaterInfoInGroupActivityTableViewCell(info_); break;
    case Tap::Group: delegate->openGroupInGroupActivityTableViewCell(info_); break;
    case Tap::TopicCreater: delegate->openTopicCreaterInfoInGroupActivityTableViewCell(info_); break;
    case Tap::Topic: delegate->openTopicInGroupActivityTableViewCell(info_); break;
    case Tap::ReplyCreater: delegate->openReplyCreaterInfoInGroupActivityTableViewCell(info_); break;
    case Tap::Reply: delegate->openReplyInGroupActivityTableViewCell(info_); break;
  }
}

// Finds the labels in the order fill() added them, which is line order. The pointers don't own the
// labels and hold until the next fill() or prepareForReuse() removes them.
std::vector<UILabel*> GroupActivityTableViewCell::lineLabels() const {
  std::vector<UILabel*> labels;
  for (const auto& view : sentences_->subviews())
    if (auto* label = dynamic_cast<UILabel*>(view.get())) labels.push_back(label);
  return labels;
}

void GroupActivityTableViewCell::setGroupActivityInfo(Info info) { fill(std::move(info)); }

void GroupActivityTableViewCell::fill(Info info) {
  info_ = std::move(info);
  // The name label outlives a record but its link doesn't: without this, links of earlier records
  // would pile up on it with their old widths.
  if (nameButton_) nameButton_->removeFromSuperview();
  while (!sentences_->subviews().empty()) sentences_->subviews().back()->removeFromSuperview();
  while (!box_->subviews().empty()) box_->subviews().back()->removeFromSuperview();
  // The box no longer holds this label, and a null boxLabel_ is what makes placeDynamic() collapse
  // the box.
  boxLabel_.reset();
  if (!info_) return;
  const GroupActivityInfo& item = *info_;
  std::weak_ptr<GroupActivityTableViewCell> weak = std::static_pointer_cast<GroupActivityTableViewCell>(sharedView());

  setImageWithURL(*avatar_, GlobalEncoder::URLEscapedAddress(item.actionUserPic), UIImage::imageNamed(kPlaceholderImage));

  const double L17 = activityLine(17), L14 = activityLine(14);
  const std::string time = BaseApi::getTimeDateTimeForm(Json(item.actionTime));
  const std::string text = stringWithFormat("%@ %@", item.actionUserName, time);
  NSMutableAttributedString styled(text);
  // Styles the whole text first; the time's smaller grey style is laid over it afterwards, and the
  // reverse order would wipe that out.
  styled.addAttribute(NSFontAttributeName, getDefaultFontWithSize(17), NSMakeRange(0, Strings::utf16Length(text)));
  styled.addAttribute(NSForegroundColorAttributeName, kActivityRowText, NSMakeRange(0, Strings::utf16Length(text)));
  if (!time.empty()) {
    const size_t at = text.find(time);
    // Ranges count UTF-16 units while find() returns bytes. For a name of one Chinese character
    // the time starts at byte 4 (3 for the character, 1 for the space) but at unit 2.
    const NSRange range = NSMakeRange(Strings::byteOffsetToUtf16Index(text, at), Strings::utf16Length(time));
    styled.addAttribute(NSFontAttributeName, getDefaultFontWithSize(12), range);
    styled.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(179, 179, 179), range);
  }
  name_->setAttributedText(styled);
  nameButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Measured from the name alone and rounded up, so a tap on the time isn't a tap on the actor: a
  // name 50.3 wide gets a link of 51.
  nameButton_->setFrame(
      CGRectMake(0, 0, std::ceil(TextMetrics::width(item.actionUserName, getDefaultFontWithSize(17), L17)), L17));
  nameButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto cell = weak.lock()) cell->send(ActivitySentences::Tap::Actor);
  }, UIControlEventTouchUpInside);
  name_->addSubview(nameButton_);

  // Virtual, so a derived row supplies its own sentences while the rest of the filling stays
  // shared.
  lines_ = linesFor(item);
  for (size_t i = 0; i < lines_.size(); ++i) {
    // The width stays 0 until placeDynamic() runs. The y set here is kept: with a line height of
    // 17 the lines start at 0, 27 and 54.
    auto label = std::make_shared<UILabel>(CGRectMake(0, static_cast<double>(i) * (L14 + 10), 0, L14));
    label->setBackgroundColor(UIColor::clearColor());
    label->setFont(getDefaultFontWithSize(14));
    label->setTextColor(kActivityRowText);
    label->setUserInteractionEnabled(true);
    NSMutableAttributedString line(lines_[i].text);
    line.addAttribute(NSFontAttributeName, getDefaultFontWithSize(14), NSMakeRange(0, line.length()));
    label->setAttributedText(line);
    for (const ActivitySentences::Hit& hit : lines_[i].hits) {
      auto button = UIButton::buttonWithType(UIButtonTypeCustom);
      // The button is a child of the line's label, so hit.x counts from the start of that line,
      // and a change of row width leaves it in place.
      button->setFrame(CGRectMake(hit.x, 0, hit.width, L14));
      button->addTarget([weak, tap = hit.tap](UIControl&, UIEvent*) {
        if (auto cell = weak.lock()) cell->send(tap);
      }, UIControlEventTouchUpInside);
      label->addSubview(button);
    }
    sentences_->addSubview(label);
  }
  boxText_ = boxTextFor(item);
  if (!boxText_.empty()) {
    boxLabel_ = std::make_shared<UILabel>(CGRectZero);
    // Zero means no limit on the number of lines; the four-line cap comes from the frame height
    // that activityBoxHeight() gives.
    boxLabel_->setNumberOfLines(0);
    boxLabel_->setLineBreakMode(NSLineBreakByWordWrapping);
    boxLabel_->setFont(getDefaultFontWithSize(14));
    boxLabel_->setTextColor(kActivityRowText);
    boxLabel_->setClipsToBounds(true);
    boxLabel_->setText(boxText_);
    box_->addSubview(boxLabel_);
  }
  placeDynamic();
}

// Runs after a fill, on layout and on reuse, because the row's width can change after the record
// was set. It works from lines_ and boxText_ and creates no views, so it can be repeated freely.
void GroupActivityTableViewCell::placeDynamic() {
  const double W = bounds().size.width, L14 = activityLine(14), n = static_cast<double>(lines_.size());
  name_->setFrame(CGRectMake(50, name_->frame().origin.y, W - 60, name_->frame().size.height));
  // With no lines the formula gives -10, hence the floor at 0.
  sentences_->setFrame(CGRectMake(50, sentenceTop(), W - 60, std::max(0.0, n * L14 + (n - 1) * 10)));
  for (UILabel* label : lineLabels()) label->setFrame(CGRectMake(0, label->frame().origin.y, W - 60, L14));
  if (boxText_.empty() || !boxLabel_) {
    box_->setFrame(CGRectMake(50, sentenceTop(), W - 60, 0));
    // Hidden as well as flattened, since a box without height could still draw its border.
    box_->setHidden(true);
    return;
  }
  const double h = activityBoxHeight(boxText_, W);
  // Without sentences the box moves up to where they would have begun, with no gap of 10.
  const double top = lines_.empty() ? sentenceTop() : CGRectGetMaxY(sentences_->frame()) + 10;
  box_->setHidden(false);
  box_->setFrame(CGRectMake(50, top, W - 60, h + 20));
  boxLabel_->setFrame(CGRectMake(10, 10, W - 80, h));
}

void GroupActivityTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  placeDynamic();
}

void GroupActivityTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  // Stops a slow download for the previous record from putting its picture into the row after
  // reuse.
  cancelImageLoad(*avatar_);
  avatar_->setImage(UIImage::imageNamed(kPlaceholderImage));
  if (nameButton_) nameButton_->removeFromSuperview();
  while (!sentences_->subviews().empty()) sentences_->subviews().back()->removeFromSuperview();
  while (!box_->subviews().empty()) box_->subviews().back()->removeFromSuperview();
  // Cleared before placeDynamic(), which then shrinks the sentence area to nothing and hides the
  // box.
  lines_.clear();
  boxText_.clear();
  placeDynamic();
}
