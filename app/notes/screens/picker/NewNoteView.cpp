/*
 * Measures, lays out and fills the panel that shows one note. Both the static height calculation
 * and the configuration start from the same plan, computed from the note, the width and the style,
 * so a row is as tall as what is later placed in it. The subviews are built once and then refilled
 * for each note, with the thumbnail taken from the disk cache or loaded from its address. Callers
 * must pass the same width and style to both calls, on a note whose display fields are already
 * filled.
 */
#include "app/notes/screens/picker/NewNoteView.h"

#include <algorithm>
#include <cmath>

#include "app/focus/CountView.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notes/data/records/NoteSelectionRequest.h"
#include "platform/core/Format.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace new_note_view_detail {

// a on the 5.5-inch phone, b elsewhere.
double newNoteSize(double a, double b) { return Device::isIphone6plus() ? a : b; }
// One physical pixel in points, for hairline borders: 0.5 at scale 2.
double newNotePixel() { return 1.0 / UIScreen::mainScreen().scale(); }

// Leading spaces that make room at the start of a line: at least `least`, and as
// many as the app font needs for `room` points (its spaces are narrower than the
// date or the badge they stand under).
std::string newNoteLead(size_t least, double room, double fontSize) {
  // Ten spaces are measured together and the count is rounded up, so the lead is never narrower
  // than the room. If ten spaces take 35 points and the room is 34, the count is ceil(340 / 35) =
  // 10, which beats a least of 7. A measured width of 0 leaves the least count and avoids dividing
  // by zero.
  const double ten = NoteTool::getStringWidth(std::string(10, ' '), fontSize, false, 100);
  size_t count = least;
  if (ten > 0) count = std::max(count, static_cast<size_t>(std::ceil(room * 10 / ten)));
  return std::string(count, ' ');
}

// The measures shared by height and layout, in points. T and C are the line heights of title and
// content and g is the vertical gap. block is the height of everything above the quote card, and
// quote is the card's height, 0 without a card.
struct NewNotePlan {
  double T = 0, C = 0, g = 0, indent = 0, iconWidth = 0, side = 0;
  double titleHeight = 0, contentHeight = 0, block = 0, quote = 0, textWidth = 0;
  bool hasImages = false;
  std::string title, content, quoteText, pinLead, timeLead;
};

UIFontPtr newNoteTitleFont() { return getDefaultFontWithSize(newNoteSize(16, 15)); }
UIFontPtr newNoteContentFont() { return getDefaultFontWithSize(newNoteSize(13, 12)); }

// The fallback of 16 keeps the text clear of the icon's place even when the image cannot be
// loaded.
double newNoteIconWidth() {
  auto icon = UIImage::imageNamed(NewNoteView::kIconImage);
  return icon ? icon->size().width : 16;
}

bool newNoteFitsOneLine(const std::string& text, double fontSize, double width) {
  return NoteTool::getStringWidth(text, fontSize, false, 100) <= width;
}

// Reads resetTitle, resetContent and imageInfos, the fields NewNoteTool::resetInfo fills, so they
// have to be set beforehand. Any type other than kSharedStyle is planned as private.
NewNotePlan newNotePlan(NoteInfo& note, double width, int64_t type) {
  NewNotePlan plan;
  const bool shared = type == NewNoteView::kSharedStyle;
  plan.T = newNoteTitleFont()->lineHeight();
  plan.C = newNoteContentFont()->lineHeight();
  plan.g = newNoteSize(7, 5);
  plan.iconWidth = newNoteIconWidth();
  // With a 16-point icon the shared indent is 10 + 16 + 2 = 28, or 32 on the large phone. Private
  // content starts at the left edge, under the icon.
  plan.indent = shared ? newNoteSize(14, 10) + plan.iconWidth + 2 : 0;
  plan.hasImages = !note.imageInfos.empty();
  // The square thumbnail is as tall as two title lines and two content lines, the most the texts
  // can take. With T = 18 and C = 15 the side is 66, and the texts give up 66 + 8 = 74 points of
  // width.
  plan.side = 2 * plan.T + 2 * plan.C;
  // The texts keep clear of the thumbnail at the right edge.
  const double thumbnailRoom = plan.hasImages ? plan.side + 8 : 0;
  // Room for the badge, whose width is 32 or 30, plus a gap of 4. It is measured at the title's
  // font size because the spaces are drawn in the title.
  plan.pinLead = newNoteLead(7, newNoteSize(32, 30) + 4, newNoteSize(16, 15));
  // Room for the update time plus a gap of 6, measured at the size in which the time itself is
  // drawn.
  plan.timeLead = newNoteLead(19, NoteTool::getStringWidth(NoteTool::getTimeByTimeForm(note.updateTime),
                                                            newNoteSize(13, 12), false, plan.C) + 6,
                              newNoteSize(13, 12));
  plan.title = note.top != 0 ? plan.pinLead + note.resetTitle : note.resetTitle;
  const double titleWidth = width - plan.iconWidth - 2 - thumbnailRoom;
  // One line or two, never more, in step with the two-line limit of the label. The pin lead is
  // part of the measured title, so a pinned note can need the second line sooner.
  plan.titleHeight =
      newNoteFitsOneLine(plan.title, newNoteSize(16, 15), titleWidth) ? plan.T : 2 * plan.T;
  // At width 300, with a thumbnail room of 74, private text gets 226 points and shared text with
  // an indent of 28 gets 198.
  plan.textWidth = width - plan.indent - thumbnailRoom;
  // In the private style the first line also carries the time, so its lead counts towards the fit;
  // in the shared style the time is in the bar below.
  const std::string measured = shared ? note.resetContent : plan.timeLead + note.resetContent;
  if (note.resetContent.empty())
    plan.contentHeight = 0;
  else
    plan.contentHeight = newNoteFitsOneLine(measured, newNoteSize(13, 12), plan.textWidth) ? plan.C : 2 * plan.C;
  // A private note without text still keeps one content line, because the update time stands
  // there.
  if (!shared) plan.contentHeight = std::max(plan.contentHeight, plan.C);
  // With a picture the side alone decides: it already equals the tallest possible texts, so they
  // cannot reach below it.
  plan.block = plan.hasImages ? plan.side : plan.titleHeight + plan.contentHeight;
  plan.quoteText = note.quoteInfo();
  plan.quote = plan.quoteText.empty() ? 0
                                      : TransmitInfoView::contentViewMiniHeightWithQuote(plan.quoteText,
                                                                                          width - plan.indent);
  return plan;
}

std::shared_ptr<UILabel> newNoteLabel(double size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(color);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

}  // namespace new_note_view_detail

NewNoteView::NewNoteView() : NewNoteView(CGRectZero) {}

NewNoteView::NewNoteView(CGRect frame) : UIView(frame) { build(); }

void NewNoteView::build() {
  using namespace new_note_view_detail;
  setBackgroundColor(UIColor::clearColor());
  iconView_ = std::make_shared<UIImageView>(CGRectZero);
  iconView_->setImage(UIImage::imageNamed(kIconImage));
  addSubview(iconView_);
  topBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  topBtn_->setTitle(std::string(kPinnedTitle), UIControlStateNormal);
  topBtn_->titleLabel()->setFont(getDefaultFontWithSize(11));
  topBtn_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  topBtn_->layer().setCornerRadius(3);
  topBtn_->layer().setBorderWidth(newNotePixel());
  topBtn_->layer().setBorderColor(UIColor::colorWithRGB255(0, 153, 255));
  // The badge is only a mark; as a button it would otherwise take the touches meant for the row.
  topBtn_->setUserInteractionEnabled(false);
  topBtn_->setHidden(true);
  titleLabel_ = newNoteLabel(newNoteSize(16, 15), UIColor::blackColor());
  titleLabel_->setNumberOfLines(2);
  titleLabel_->setLineBreakMode(NSLineBreakByWordWrapping);
  addSubview(titleLabel_);
  // Added after the title so that it is drawn above it, over the leading spaces that pinLead
  // reserves. The update time is likewise added after the content label.
  addSubview(topBtn_);
  contentLabel_ = newNoteLabel(newNoteSize(13, 12), UIColor::colorWithRGB255(102, 102, 102));
  contentLabel_->setNumberOfLines(2);
  contentLabel_->setLineBreakMode(NSLineBreakByWordWrapping);
  addSubview(contentLabel_);
  updateTimeLabel_ = newNoteLabel(newNoteSize(13, 12), UIColor::colorWithRGB255(0, 153, 255));
  updateTimeLabel_->setTextAlignment(NSTextAlignmentRight);
  addSubview(updateTimeLabel_);
  picView_ = std::make_shared<UIImageView>(CGRectZero);
  picView_->setBackgroundColor(UIColor::colorWithRGB255(226, 226, 227));
  picView_->layer().setBorderWidth(newNotePixel());
  picView_->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  // Aspect fill lets a picture that is not square overflow the frame; clipping cuts it to the
  // square.
  picView_->setClipsToBounds(true);
  picView_->setContentMode(UIViewContentModeScaleAspectFill);
  picView_->setHidden(true);
  addSubview(picView_);
  transmitView_ = TransmitInfoView::create(CGRectZero);
  transmitView_->setHidden(true);
  addSubview(transmitView_);

  // Time, reads, praises and replies sit in one container, so the private style hides them all at
  // once.
  bottomView_ = std::make_shared<UIView>(CGRectZero);
  bottomView_->setHidden(true);
  timeLabel_ = newNoteLabel(newNoteSize(13, 12), UIColor::colorWithRGB255(153, 153, 153));
  timeLabel_->setTextAlignment(NSTextAlignmentRight);
  timeLabel_->setTag(kTimeTag);
  bottomView_->addSubview(timeLabel_);
  readButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  readButton_->titleLabel()->setFont(getDefaultFontWithSize(newNoteSize(13, 12)));
  readButton_->setTag(kReadTag);
  bottomView_->addSubview(readButton_);
  praiseView_ = CountView::countView();
  praiseView_->setTag(kPraiseTag);
  praiseView_->image = UIImage::imageNamed("group_topic_parise.png");
  praiseView_->selectedImage = UIImage::imageNamed("group_topic_parised.png");
  praiseView_->countColor = UIColor::colorWithRGB255(153, 153, 153);
  praiseView_->selectedCountColor = UIColor::colorWithRGB255(0, 102, 204);
  praiseView_->countFontSize = newNoteSize(12, 11);
  bottomView_->addSubview(praiseView_);
  replyView_ = CountView::countView();
  replyView_->setTag(kReplyTag);
  replyView_->image = UIImage::imageNamed("group_topic_comment.png");
  // The reply counter has no selected look of its own: image and colour are the same in both
  // states.
  replyView_->selectedImage = replyView_->image;
  replyView_->countColor = UIColor::colorWithRGB255(153, 153, 153);
  replyView_->selectedCountColor = replyView_->countColor;
  replyView_->countFontSize = newNoteSize(12, 11);
  bottomView_->addSubview(replyView_);
  addSubview(bottomView_);
}

double NewNoteView::heightForNoteViewWithInfo(const std::shared_ptr<NoteInfo>& info, double width, int64_t type) {
  using namespace new_note_view_detail;
  if (!info) return 0;
  const NewNotePlan plan = newNotePlan(*info, width, type);
  // Must add up as the bar's position does in configNoteViewWithInfo, where the bar is 20 high.
  // With T = 18, C = 15, g = 5, single lines and no picture, a private note takes 33 + 5 = 38 and
  // a shared one 58. A card of 40 adds 40 + 5, giving 83 and 103.
  return plan.block + plan.g + plan.quote + (plan.quote > 0 ? plan.g : 0) + (type == kSharedStyle ? 20 : 0);
}

void NewNoteView::configNoteViewWithInfo(const std::shared_ptr<NoteInfo>& info, double width, int64_t type) {
  using namespace new_note_view_detail;
  const bool shared = type == kSharedStyle;
  if (!info) {
    for (UIView* part : std::initializer_list<UIView*>{iconView_.get(), topBtn_.get(), titleLabel_.get(),
                                                        contentLabel_.get(), updateTimeLabel_.get(), picView_.get(),
                                                        transmitView_.get(), bottomView_.get()})
      part->setHidden(true);
    return;
  }
  NoteInfo& note = *info;
  const NewNotePlan plan = newNotePlan(note, width, type);
  iconView_->setHidden(false);
  const CGSize iconSize = iconView_->image() ? iconView_->image()->size() : CGSizeMake(plan.iconWidth, plan.iconWidth);
  iconView_->setFrame(CGRectMake(0, 2, iconSize.width, iconSize.height));

  const bool pinned = note.top != 0;
  topBtn_->setHidden(!pinned);
  topBtn_->setFrame(CGRectMake(plan.iconWidth + 2, (plan.C - newNoteSize(16, 15) + 2) / 2 + 2, newNoteSize(32, 30),
                               newNoteSize(18, 17)));

  // The same sum as in newNotePlan. If the two differ, the title wraps at another width than the
  // one its height was measured for.
  const double thumbnailRoom = plan.hasImages ? plan.side + 8 : 0;
  titleLabel_->setFrame(CGRectMake(plan.iconWidth + 2, 0, width - plan.iconWidth - 2 - thumbnailRoom, plan.titleHeight));
  if (note.attributedTitle && note.attributedTitle->length() > 0) {
    // The lead goes into a local copy. Inserting it into the note's own string would add the
    // spaces again each time the note is shown.
    NSMutableAttributedString title(*note.attributedTitle);
    if (pinned) title.insertAttributedString(NSAttributedString(plan.pinLead), 0);
    titleLabel_->setAttributedText(NSAttributedString(title));
  } else {
    // The highlighted text is cleared before the plain one is set: as in UIKit the two share the
    // label's content, so clearing afterwards would remove the new text.
    titleLabel_->setAttributedText(std::nullopt);
    titleLabel_->setText(plan.title);
  }

  const std::string time = NoteTool::getTimeByTimeForm(note.updateTime);
  contentLabel_->setFrame(CGRectMake(plan.indent, plan.titleHeight, plan.textWidth, plan.contentHeight));
  const std::string lead = shared ? "" : plan.timeLead;
  if (note.attributedContent && note.attributedContent->length() > 0) {
    NSMutableAttributedString content(*note.attributedContent);
    // The same lead the plan measured, so highlighted text starts after the time just as plain
    // text does.
    if (!shared) content.insertAttributedString(NSAttributedString(lead), 0);
    contentLabel_->setAttributedText(NSAttributedString(content));
  } else {
    contentLabel_->setAttributedText(std::nullopt);
    contentLabel_->setText(lead + note.resetContent);
  }
  updateTimeLabel_->setHidden(shared);
  updateTimeLabel_->setText(time);
  // Measured with the same text and font size as the plan's time lead. The label therefore ends 6
  // points or more before the content's first visible character.
  const double timeWidth = NoteTool::getStringWidth(time, newNoteSize(13, 12), false, plan.C);
  updateTimeLabel_->setFrame(CGRectMake(0, plan.titleHeight, timeWidth, plan.C));

  picView_->setHidden(!plan.hasImages);
  if (plan.hasImages) {
    picView_->setFrame(CGRectMake(width - plan.side, 0, plan.side, plan.side));
    // Only the first picture is shown; hasImages guarantees that the list is not empty here.
    const NoteImageInfo& first = *note.imageInfos.front();
    showThumbnail(first.imageId, first.urlStr, plan.side);
  }

  transmitView_->setHidden(plan.quoteText.empty());
  if (!plan.quoteText.empty()) {
    // The card starts one gap below the block and takes the width it was measured for in the plan;
    // another width could change its wrapping and make the height wrong.
    transmitView_->setFrame(CGRectMake(plan.indent, plan.block + plan.g, width - plan.indent, plan.quote));
    transmitView_->setTransmitQuoteJsonStr(plan.quoteText);
  }

  bottomView_->setHidden(!shared);
  // The rest concerns the bar, which is hidden for a private note, so its old values can stay.
  if (!shared) return;
  // The second gap is counted only with a card. The bar's bottom, barTop + 20, is exactly the
  // height heightForNoteViewWithInfo returns for the shared style.
  const double barTop = plan.block + plan.g + plan.quote + (plan.quote > 0 ? plan.g : 0);
  const double barWidth = width - plan.indent;
  bottomView_->setFrame(CGRectMake(plan.indent, barTop, barWidth, 20));
  timeLabel_->setText(time);
  timeLabel_->setFrame(CGRectMake(0, 0, timeWidth, 20));
  const std::string reads = stringWithFormat(kReadFormat, note.readCount);
  readButton_->setTitle(reads, UIControlStateNormal);
  // Blue from the first read on, grey at 0.
  readButton_->setTitleColor(note.readCount >= 1 ? UIColor::colorWithRGB255(0, 102, 204)
                                                 : UIColor::colorWithRGB255(153, 153, 153),
                             UIControlStateNormal);
  const double readWidth = NoteTool::getStringWidth(reads, newNoteSize(13, 12), false, 20);
  readButton_->setFrame(CGRectMake(timeWidth + newNoteSize(14, 10), 0, readWidth, 20));
  // The praise icon's size also serves the reply counter, so both share one height and are centred
  // alike: 14 high gives a top of (20 - 14) / 2 = 3.
  const double iconWidth = praiseView_->image ? praiseView_->image->size().width : 16;
  const double iconHeight = praiseView_->image ? praiseView_->image->size().height : 16;
  replyView_->count = note.relplyCount;
  // The reply counter is measured first because it sits at the right edge and the praise counter
  // is placed against it. In a bar 272 wide with reply 30, praise 28 and a gap of 10, they start
  // at 242 and 204.
  const double replyWidth = CountView::widthForCountViewWithImageWidth(iconWidth, note.relplyCount, newNoteSize(12, 11));
  replyView_->setFrame(CGRectMake(barWidth - replyWidth, (20 - iconHeight) / 2, replyWidth, iconHeight));
  replyView_->configFinshed();
  praiseView_->count = note.praiseCount;
  praiseView_->selected = note.isPraise;
  const double praiseWidth =
      CountView::widthForCountViewWithImageWidth(iconWidth, note.praiseCount, newNoteSize(12, 11));
  praiseView_->setFrame(
      CGRectMake(barWidth - replyWidth - newNoteSize(14, 10) - praiseWidth, (20 - iconHeight) / 2, praiseWidth, iconHeight));
  // Called last for both counters, once count, selection and frame are set.
  praiseView_->configFinshed();
}

// Tries the disk cache first, then the address. The placeholder is visible until a picture is
// there, and stays when there is no address or the load fails.
void NewNoteView::showThumbnail(const std::string& imageId, const std::string& urlStr, double side) {
  using namespace new_note_view_detail;
  // The panel is refilled for other notes, so an earlier placeholder is removed first; otherwise
  // it would cover a cached picture or a second one would be stacked on it.
  if (UIView* old = picView_->viewWithTag(kPlaceholderTag)) old->removeFromSuperview();
  ImageCache& cache = ImageCache::sharedImageCache();
  if (!imageId.empty()) {
    // The side is part of the key, so a picture cached for another thumbnail size is not found
    // here.
    if (auto image = cache.imageFromDiskForKey(stringWithFormat("%@_%f_%f", imageId, side, side))) {
      // A load started for the previous note could still finish and replace the cached picture.
      cancelImageLoad(*picView_);
      picView_->setImage(image);
      return;
    }
  }
  // Removes the previous note's picture, which would otherwise show behind the placeholder.
  picView_->setImage(nullptr);
  // Centred in the square: a side of 66 leaves (66 - 22) / 2 = 22 on each edge.
  auto placeholder = std::make_shared<UIImageView>(CGRectMake((side - 22) / 2, (side - 22) / 2, 22, 22));
  placeholder->setImage(UIImage::imageNamed(kPlaceholderImage));
  placeholder->setTag(kPlaceholderTag);
  picView_->addSubview(placeholder);
  if (urlStr.empty()) return;
  // The load can outlast the panel. The weak pointer neither keeps the image view alive nor lets
  // the callback touch a destroyed one.
  std::weak_ptr<UIImageView> weakPicture = picView_;
  // The side is passed in points; getResizeUrlWithUrlStr applies the doubling and the screen
  // scale, so 66 at scale 2 asks for a box of 264 pixels.
  setImageWithURL(*picView_, NewNoteTool::getResizeUrlWithUrlStr(urlStr, side, side), nullptr, 0,
                  [weakPicture](const WebImageResult& result) {
                    auto picture = weakPicture.lock();
                    if (!picture || result.error || !result.image) return;
                    if (UIView* mark = picture->viewWithTag(kPlaceholderTag)) mark->removeFromSuperview();
                  });
}
