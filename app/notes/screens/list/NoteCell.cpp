/*
 * Lays out one row of the notes list and handles the swipe menu beneath it. One plan, worked out
 * from the note and the cell width, feeds both the height the table asks for and the frames set
 * when the row is filled, so the two must keep using the same sums. Filling a row stores its note
 * first; the bottom bar, the menu, the thumbnail and the button handlers then read that stored
 * note. The menu lies under the front view and shows when that view slides left. The thumbnail
 * comes from the disk cache or else from a download, which is cancelled when the cell is reused or
 * destroyed.
 */
#include "app/notes/screens/list/NoteCell.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/PictureDownload.h"
#include "app/foundation/ServiceHosts.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/MyImageStyle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/WebImageFetch.h"
#include "platform/net/HttpCancelToken.h"
#include "platform/net/NetError.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

// Settings keys (serviceHosts) of the note pictures' host and its mirror.
constexpr const char* kNoteImageHostKey = "noteImageHost";
constexpr const char* kNoteImageMirrorHostKey = "noteImageMirrorHost";
// Leading blanks that keep the text clear of the pin badge, which is a separate view laid over the
// start of the title or summary.
constexpr const char* kNoteRowPinIndent = "        ";
constexpr const char* kNoteRowSummaryIndent = "          ";

// Swaps the picture host for its mirror wherever it occurs in the address. If either host has no
// setting the address comes back unchanged, so there is no search for an empty string and no
// address without a host.
std::string noteRowMirrored(const std::string& address) {
  const std::string primary = ServiceHosts::hostForKey(kNoteImageHostKey);
  const std::string mirror = ServiceHosts::hostForKey(kNoteImageMirrorHostKey);
  if (primary.empty() || mirror.empty()) return address;
  return Strings::replaceAll(address, primary, mirror);
}

// Everything the layout and the height share: the texts and their boxes.
struct NoteRowPlan {
  std::string title;
  std::string summary;
  std::string time;
  NSAttributedString attributedSummary;
  bool hasImages = false;
  bool hasQuote = false;
  // True when the text block is as tall as its texts; false when it takes the thumbnail's fixed
  // side `s`.
  bool natural = false;
  CGSize titleBox{}, summaryBox{};
  // `hT` and `hS` are the measured heights of title and summary, 0 when that text is absent; the
  // limits are the tallest each may be.
  CGFloat hT = 0, hS = 0, titleLimit = 0, summaryLimit = 0;
  CGFloat block = 0, cardHeight = 0, width = 0;
  // Whether anything stands above the quote card, and so whether a gap is due before it.
  bool cardGap = false;
};

// Works out texts, boxes and block height without touching a view, so the height can be asked for
// without a cell. `configuring` matters only for a pinned note with no title, whose summary is
// then indented for the badge.
NoteRowPlan noteRowPlan(NoteInfo& note, bool needBottom, CGFloat cellWidth, bool configuring) {
  const NoteCell::Metrics metrics = NoteCell::Metrics::current(needBottom);
  NoteRowPlan plan;
  const NoteTool::NoteDisplay display = NoteTool::noteDictionaryWithNoteInfo(note);
  plan.title = NoteCell::getStirngWithString(display.title);
  const std::string text = NoteCell::getStirngWithString(display.content);
  plan.hasImages = display.imageInfos && !display.imageInfos->empty();
  // A note without a title borrows one: a fixed caption if it has only pictures, otherwise the
  // first `kTitleUnits` UTF-16 units of its text. The text still appears in full as the summary.
  if (plan.title.empty() && text.empty() && plan.hasImages) {
    plan.title = NoteCell::kPicturesTitle;
  } else if (plan.title.empty() && !text.empty()) {
    plan.title = Strings::prefixUtf16(text, NoteCell::kTitleUnits);
  }
  const bool pinned = note.top != 0;
  if (pinned && !plan.title.empty()) plan.title = kNoteRowPinIndent + plan.title;
  plan.time = NoteTool::getTimeByTimeForm(note.updateTime);
  // With a bottom bar the time has its own label there; without one it leads the summary.
  plan.summary = needBottom ? text : plan.time + " " + text;
  std::string indent;
  if (configuring && pinned && plan.title.empty()) indent = kNoteRowSummaryIndent;
  plan.summary = indent + plan.summary;

  const UIFontPtr titleFont = getDefaultFontWithSize(metrics.titleFont);
  const UIFontPtr summaryFont = getDefaultFontWithSize(metrics.summaryFont);
  NSMutableAttributedString summary(plan.summary, {{NSFontAttributeName, summaryFont}});
  if (needBottom) {
    summary.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(102, 102, 102),
                         NSMakeRange(0, summary.length()));
  } else {
    summary.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(102, 102, 102),
                         NSMakeRange(0, summary.length()));
    // Added after the grey so that it wins over the time's range. The range counts UTF-16 units
    // and starts after the indent, hence the conversions from UTF-8.
    summary.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(0, 153, 255),
                         NSMakeRange(Strings::utf16Length(indent), Strings::utf16Length(plan.time)));
  }
  plan.attributedSummary = summary;

  plan.width = cellWidth - 2 * metrics.m;
  // Pictures take a column of side `s` plus a 12 point gap from the text's width.
  const CGFloat titleWidth = plan.width - (plan.hasImages ? 12 + metrics.s : 0);
  const CGFloat summaryWidth = titleWidth - metrics.i;
  plan.titleLimit = (titleFont->lineHeight() + 1) * 2;
  if (!plan.title.empty()) {
    plan.titleBox = sizeWithFont(plan.title, titleFont, CGSizeMake(titleWidth, plan.titleLimit));
  }
  plan.hT = plan.titleBox.width > 0 ? plan.titleBox.height : 0;
  // Title and summary share four lines. With a line height of 18, a title 36 high gives 4 - 2 = 2
  // summary lines, and no title leaves all 4. The cast drops the fraction that line spacing may
  // add.
  const int lines = 4 - static_cast<int>(plan.hT / titleFont->lineHeight());
  plan.summaryLimit = (summaryFont->lineHeight() + 1) * lines;
  if (!plan.summary.empty() && lines > 0) {
    const CGRect box = boundingRectWithSize(summary, CGSizeMake(summaryWidth, plan.summaryLimit),
                                            NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading);
    plan.summaryBox = CGSizeMake(std::ceil(box.size.width), std::ceil(box.size.height));
  }
  plan.hS = plan.summaryBox.width > 0 ? plan.summaryBox.height : 0;

  const std::string quote = note.quoteInfo();
  plan.hasQuote = !quote.empty();
  // A quoted note, or a note with a bottom bar and no pictures, grows with its text. Texts of 18
  // and 30 give a block of 18 + 30 + 2 = 50; the 2 is dropped when either text is missing.
  plan.natural = plan.hasQuote || (needBottom && note.imageInfos.empty());
  plan.block = plan.natural ? plan.hT + plan.hS + (plan.hT > 0 && plan.hS > 0 ? 2 : 0) : metrics.s;
  plan.cardGap = plan.titleBox.width > 0 || plan.summaryBox.width > 0 || plan.hasImages;
  if (plan.hasQuote) plan.cardHeight = TransmitInfoView::contentViewMiniHeightWithQuote(quote, plan.width);
  return plan;
}

std::shared_ptr<UIButton> noteRowMenuButton(const UIColor& color) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setBackgroundColor(color);
  button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(16));
  return button;
}

std::shared_ptr<UILabel> noteRowLabel(CGFloat size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(color);
  return label;
}

}  // namespace

// State of one picture download, shared by the cell and the download's callbacks, so it stays
// valid after the cell has dropped it from its list.
struct NoteCell::Request {
  HttpCancelToken cancel;
  std::atomic<bool> settled{false};  // set on the client's thread or the main thread
};

NoteCell::Metrics NoteCell::Metrics::current(bool needBottom) {
  const bool large = Device::isIphone6plus();
  Metrics metrics = large ? Metrics{17, 14, 80, 10, 8, 16, 13, CGSizeMake(32, 18)}
                          : Metrics{12, 10, 75, 6, 6, 15, 12, CGSizeMake(30, 17)};
  // `i` shifts the summary, the quote card and the bottom bar to the right of the title; without
  // the bar the summary lines up with the title.
  if (!needBottom) metrics.i = 0;
  return metrics;
}

// Builds every subview once with empty frames; the frames wait for `configureCell`, since they
// depend on the note and the width.
NoteCell::NoteCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  // Added before the front view so that the front view covers it until it slides away.
  moreView_ = std::make_shared<UIView>(CGRectZero);
  contentView().addSubview(moreView_);
  mainView_ = std::make_shared<UIView>(CGRectZero);
  mainView_->setBackgroundColor(UIColor::whiteColor());
  contentView().addSubview(mainView_);

  shareBtn_ = noteRowMenuButton(UIColor::orangeColor());
  pinBtn_ = noteRowMenuButton(UIColor::colorWithRGB255(153, 204, 255));
  moveBtn_ = noteRowMenuButton(UIColor::colorWithRGB255(0, 210, 119));
  moveBtn_->setTitle(std::string(kMoveTitle), UIControlStateNormal);
  deleteBtn_ = noteRowMenuButton(UIColor::redColor());
  deleteBtn_->setTitle(std::string(kDeleteTitle), UIControlStateNormal);
  // The targets hold a plain `this`, so they are valid only as long as the cell lives.
  const auto bind = [this](UIButton& button, void (NoteCell::*action)()) {
    button.addTarget([this, action](UIControl&, UIEvent*) { (this->*action)(); }, UIControlEventTouchUpInside, this);
  };
  bind(*shareBtn_, &NoteCell::shareBtnAction);
  bind(*pinBtn_, &NoteCell::setTopBtnAction);
  bind(*moveBtn_, &NoteCell::moveBtnAction);
  bind(*deleteBtn_, &NoteCell::deleteBtnAction);
  for (const auto& button : {shareBtn_, pinBtn_, moveBtn_, deleteBtn_}) moreView_->addSubview(button);

  topBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  topBtn_->setTitle(std::string(kPinTitle), UIControlStateNormal);
  topBtn_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  topBtn_->titleLabel()->setFont(getDefaultFontWithSize(11));
  topBtn_->setBackgroundColor(UIColor::clearColor());
  topBtn_->layer().setCornerRadius(3);
  topBtn_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  topBtn_->layer().setBorderColor(UIColor::colorWithRGB255(0, 153, 255));
  // The badge is only a mark, so touches on it go through to the row.
  topBtn_->setUserInteractionEnabled(false);
  topBtn_->setHidden(true);
  mainView_->addSubview(topBtn_);

  titleLabel_ = noteRowLabel(15, UIColor::blackColor());
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setLineBreakMode(NSLineBreakByWordWrapping);
  mainView_->addSubview(titleLabel_);
  contentLabel_ = noteRowLabel(12, UIColor::colorWithRGB255(102, 102, 102));
  contentLabel_->setNumberOfLines(0);
  contentLabel_->setLineBreakMode(NSLineBreakByWordWrapping);
  mainView_->addSubview(contentLabel_);

  bottomView_ = std::make_shared<UIView>(CGRectZero);
  updatetimeLab_ = noteRowLabel(12, UIColor::colorWithRGB255(102, 102, 102));
  updatetimeLab_->setTextAlignment(NSTextAlignmentRight);
  readLabel_ = noteRowLabel(12, UIColor::colorWithRGB255(0, 102, 204));
  readButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  bind(*readButton_, &NoteCell::readCountBtnAction);
  praiseBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  bind(*praiseBtn_, &NoteCell::praiseBtnAction);
  praiseCountLabel_ = noteRowLabel(12, UIColor::colorWithRGB255(179, 179, 179));
  replyBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  replyBtn_->setImage(UIImage::imageNamed("group_topic_comment.png"), UIControlStateNormal);
  bind(*replyBtn_, &NoteCell::replyBtnAction);
  replyCountLabel_ = noteRowLabel(12, UIColor::colorWithRGB255(179, 179, 179));
  for (const std::shared_ptr<UIView>& part : std::vector<std::shared_ptr<UIView>>{
           updatetimeLab_, readLabel_, readButton_, praiseBtn_, praiseCountLabel_, replyBtn_, replyCountLabel_})
    bottomView_->addSubview(part);
  mainView_->addSubview(bottomView_);

  ztView_ = TransmitInfoView::create(CGRectZero);
  ztView_->setHidden(true);
  mainView_->addSubview(ztView_);

  // Left out of the view tree here: `showThumbnail` adds it, and `configureCell` takes it out
  // again before each filling, so a row without pictures doesn't keep the last one's.
  img_ = std::make_shared<UIImageView>(CGRectZero);
  img_->setBackgroundColor(UIColor::colorWithRGB255(226, 226, 226));
  img_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  img_->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  img_->setClipsToBounds(true);
  img_->setContentMode(UIViewContentModeScaleAspectFill);
}

NoteCell::~NoteCell() { quitNetWork(); }

void NoteCell::didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) {
  if (transmitContentWithQuote) transmitContentWithQuote(quote, type);
}

void NoteCell::didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) {
  if (transmitSourceWithQuote) transmitSourceWithQuote(quote, type);
}

// Up to and including 10000 the number is written out; above that it is given in units of ten
// thousand with two decimals, so 12345 becomes "1.23万".
std::string NoteCell::FormattingNumber(int64_t count) {
  if (count <= 10000) return stringWithFormat("%ld", static_cast<long>(count));
  return stringWithFormat("%.2f万", static_cast<double>(count) / 10000.0);
}

std::string NoteCell::getStirngWithString(const std::string& text) { return NoteTool::getStirngWithString(text); }

// The height of the text wrapped at `viewWidth`, rounded up; 100000 stands for no height limit.
// The flag is ignored.
CGFloat NoteCell::getStringHeight(const std::string& text, CGFloat fontSize, bool, CGFloat viewWidth) {
  if (text.empty()) return 0;
  return std::ceil(sizeWithFont(text, getDefaultFontWithSize(fontSize), CGSizeMake(viewWidth, 100000)).height);
}

// The width of the text without wrapping, rounded up. The flag and the view width are ignored.
CGFloat NoteCell::getStringWidth(const std::string& text, CGFloat fontSize, bool, CGFloat) {
  if (text.empty()) return 0;
  return std::ceil(sizeWithFont(text, getDefaultFontWithSize(fontSize)).width);
}

// Stacks the same parts as `configureCell`: margin, text block, card, bar, margin. With `t` 10, a
// block of 75, `g` 6 and a bar but no quote, that is 10 + 75 + 6 + 20 + 10 = 121. A change to the
// stacking in one method is needed in the other too.
CGFloat NoteCell::heigthForCellWithInfo(NoteInfo& note, bool needBottom, CGFloat cellWidth) {
  const Metrics metrics = Metrics::current(needBottom);
  const NoteRowPlan plan = noteRowPlan(note, needBottom, cellWidth, false);
  CGFloat height = metrics.t + plan.block;
  if (plan.hasQuote) height += (plan.cardGap ? metrics.g : 0) + plan.cardHeight;
  if (needBottom) height += metrics.g + 20;
  return height + metrics.t;
}

// The sum of the button widths in `layoutMenu`, and so how far the front view slides; the two must
// agree. An unpinned note that can be shared but isn't gives 50 + 50 + 50 + 50 = 200; once shared
// and pinned it gives 100 + 100 + 50 + 50 = 300.
CGFloat NoteCell::moreViewWidth() const {
  const bool pinned = info_ && info_->top != 0;
  const CGFloat share = canShare ? (isShare ? 100 : 50) : 0;
  return share + (pinned ? 100 : 50) + 50 + 50;
}

// Fills the row from top to bottom, with `bottom` carrying the lower edge reached so far.
// `canShare` and `isShare` must be set before the call, because the menu is laid out here from
// them. A null note leaves the row as it was.
void NoteCell::configureCell(const std::shared_ptr<NoteInfo>& note, bool needBottom, CGFloat cellWidth,
                             const NSIndexPath&, const std::string& searchWords) {
  if (!note) return;
  info_ = note;
  img_->removeFromSuperview();
  mainView_->setBackgroundColor(UIColor::whiteColor());
  const Metrics metrics = Metrics::current(needBottom);
  NoteRowPlan plan = noteRowPlan(*note, needBottom, cellWidth, true);
  titleLabel_->setFont(getDefaultFontWithSize(metrics.titleFont));
  contentLabel_->setFont(getDefaultFontWithSize(metrics.summaryFont));

  CGFloat hT = plan.hT;
  CGFloat hS = plan.hS;
  CGFloat summaryY = 0;
  if (plan.natural) {
    summaryY = metrics.t + hT + (hT > 0 && hS > 0 ? 2 : 0);
  } else {
    const bool titleFull = hT >= plan.titleLimit;
    const bool summaryFull = hS >= plan.summaryLimit;
    // In a block of fixed height `s`, a text that reached its limit is stretched or cut to fit,
    // while texts below their limits keep their measured heights. With `s` 75, a title of 18 and a
    // full summary, the summary gets 75 - 18 = 57; without a title it gets all 75.
    if (titleFull && !summaryFull) {
      hT = hS != 0 ? plan.titleLimit : metrics.s;
    } else if (!titleFull && summaryFull) {
      hS = hT == 0 ? metrics.s : metrics.s - hT;
    } else if (titleFull && summaryFull) {
      hS = plan.summaryLimit;
      hT = plan.titleLimit;
    }
    summaryY = hT != 0 ? metrics.t + hT + 2 : metrics.t;
  }
  titleLabel_->setFrame(CGRectMake(metrics.m, metrics.t, plan.titleBox.width, hT));
  contentLabel_->setFrame(CGRectMake(metrics.m + metrics.i, summaryY, plan.summaryBox.width, hS));
  // Clears the highlighting a search may have left on the label before plain text is set.
  titleLabel_->setAttributedText(std::nullopt);
  titleLabel_->setText(plan.title);
  if (needBottom) {
    contentLabel_->setAttributedText(std::nullopt);
    contentLabel_->setText(plan.summary);
  } else {
    contentLabel_->setAttributedText(plan.attributedSummary);
  }

  CGFloat bottom = metrics.t + plan.block;
  if (plan.hasQuote && plan.cardHeight > 0) {
    const CGFloat y = bottom + (plan.cardGap ? metrics.g : 0);
    ztView_->setFrame(CGRectMake(metrics.m + metrics.i, y, plan.width - metrics.i, plan.cardHeight));
    // Taps on the card come back to this cell, which hands them to its `transmitContentWithQuote`
    // and `transmitSourceWithQuote` handlers.
    ztView_->setDelegate(std::dynamic_pointer_cast<TransmitInfoViewDelegate>(sharedView()));
    ztView_->setTransmitQuoteJsonStr(note->quoteInfo());
    ztView_->setHidden(false);
    bottom = y + plan.cardHeight;
  } else {
    ztView_->setHidden(true);
  }
  if (needBottom) {
    bottomView_->setHidden(false);
    bottomView_->setFrame(CGRectMake(metrics.m + metrics.i, bottom + metrics.g, plan.width - metrics.i, 20));
    bottom += metrics.g + 20;
    layoutBottomBar(metrics, plan.width);
  } else {
    bottomView_->setHidden(true);
  }
  updatetimeLab_->setHidden(!needBottom);
  const CGFloat height = bottom + metrics.t;
  // The origin of 0 also puts back a front view that was slid open, without calling
  // `hideOperateMenu`.
  mainView_->setFrame(CGRectMake(0, 0, cellWidth, height));
  layoutMenu(cellWidth, height);

  // Must follow the framing of the front view, whose width places the thumbnail at the right edge.
  if (plan.hasImages) showThumbnail(metrics.s);

  // Comes after the plain texts so that it replaces them. The highlighted strings are made from
  // the planned texts, indent included, so the badge keeps its room; where none is returned the
  // plain text stays.
  if (!searchWords.empty()) {
    note->attributedTitle = NoteTool::getAttributedString(plan.title, searchWords);
    note->attributedContent = NoteTool::getAttributedString(plan.summary, searchWords);
    if (note->attributedTitle) titleLabel_->setAttributedText(*note->attributedTitle);
    if (note->attributedContent) contentLabel_->setAttributedText(*note->attributedContent);
  }
  updatetimeLab_->setText(plan.time);
  if (note->top != 0) {
    // The badge goes over the first line of whichever text was indented for it: the title, or the
    // summary when there is no title.
    const bool onSummary = plan.title.empty();
    const UIView& anchor = onSummary ? *contentLabel_ : *titleLabel_;
    topBtn_->setFrame(CGRectMake(anchor.frame().origin.x, anchor.frame().origin.y + 1, metrics.badge.width,
                                 metrics.badge.height));
    topBtn_->setHidden(false);
  } else {
    topBtn_->setHidden(true);
  }
}

// Places time and read count from the left, and the rest from the right edge inwards. With a width
// of 300, a reply count 10 wide and a praise count 14 wide, the reply count starts at 290, its
// button at 268, the praise count at 232 and its button at 210. That leaves 2 between each button
// and its count.
void NoteCell::layoutBottomBar(const Metrics& metrics, CGFloat width) {
  const UIFontPtr font = getDefaultFontWithSize(metrics.summaryFont);
  for (UILabel* label : {updatetimeLab_.get(), readLabel_.get(), praiseCountLabel_.get(), replyCountLabel_.get()})
    label->setFont(font);
  const std::string time = NoteTool::getTimeByTimeForm(info_->updateTime);
  const CGFloat timeWidth = std::ceil(sizeWithFont(time, font).width);
  updatetimeLab_->setFrame(CGRectMake(0, 0, timeWidth, 20));
  readLabel_->setText(Strings::replaceAll(kReadCountFormat, "%td", std::to_string(info_->readCount)));
  readLabel_->setTextColor(info_->readCount >= 1 ? UIColor::colorWithRGB255(0, 102, 204)
                                                 : UIColor::colorWithRGB255(179, 179, 179));
  const CGFloat readWidth = std::ceil(sizeWithFont(readLabel_->text(), font).width);
  readLabel_->setFrame(CGRectMake(timeWidth + metrics.m, 0, readWidth, 20));
  // The button has no title or image of its own; it covers the label to make the count tappable.
  readButton_->setFrame(readLabel_->frame());

  const CGFloat wR = std::ceil(sizeWithFont(FormattingNumber(info_->relplyCount), font).width);
  const CGFloat wP = std::ceil(sizeWithFont(FormattingNumber(info_->praiseCount), font).width);
  replyCountLabel_->setText(stringWithFormat("%ld", static_cast<long>(info_->relplyCount)));
  replyCountLabel_->setFrame(CGRectMake(width - wR, 0, wR, 20));
  replyBtn_->setFrame(CGRectMake(width - wR - 22, 0, 20, 20));
  praiseCountLabel_->setText(stringWithFormat("%ld", static_cast<long>(info_->praiseCount)));
  praiseCountLabel_->setFrame(CGRectMake(width - wR - 44 - wP, 0, wP, 20));
  praiseCountLabel_->setTextColor(info_->isPraise ? UIColor::colorWithRGB255(0, 135, 255)
                                                  : UIColor::colorWithRGB255(179, 179, 179));
  praiseBtn_->setImage(UIImage::imageNamed(info_->isPraise ? "group_topic_parised.png" : "group_topic_parise.png"),
                       UIControlStateNormal);
  praiseBtn_->setFrame(CGRectMake(width - wR - wP - 66, 0, 20, 20));
}

// Sets the buttons side by side from the left. A width of 0 means the note can't be shared, and
// hides that button. The longer titles, for undoing a share or a pin, get 100 instead of 50.
void NoteCell::layoutMenu(CGFloat cellWidth, CGFloat height) {
  const CGFloat width = moreViewWidth();
  moreView_->setFrame(CGRectMake(cellWidth - width, 0, width, height));
  const bool pinned = info_->top != 0;
  shareBtn_->setTitle(std::string(isShare ? kUnshareTitle : kShareTitle), UIControlStateNormal);
  pinBtn_->setTitle(std::string(pinned ? kUnpinTitle : kPinTitle), UIControlStateNormal);
  const CGFloat widths[] = {canShare ? (isShare ? 100.0 : 50.0) : 0.0, pinned ? 100.0 : 50.0, 50.0, 50.0};
  CGFloat x = 0;
  UIButton* buttons[] = {shareBtn_.get(), pinBtn_.get(), moveBtn_.get(), deleteBtn_.get()};
  for (size_t n = 0; n < 4; ++n) {
    buttons[n]->setFrame(CGRectMake(x, 0, widths[n], height));
    buttons[n]->setHidden(widths[n] == 0);
    x += widths[n];
  }
}

void NoteCell::slideFront(CGFloat x) { RowSwipeMenu::slide(mainView_, x); }

// The owner's handler can refuse by returning false, and the row then stays put; without a handler
// the row opens.
void NoteCell::swipeLeftAction() {
  if (showOperateMenu && !showOperateMenu()) return;
  slideFront(-moreViewWidth());
}

void NoteCell::swipeRightAction() { closeOperateMenu(); }

// The result is read from the front view after the attempt, so a refused swipe on a closed row
// gives false.
bool NoteCell::openSwipeActions() {
  swipeLeftAction();
  return showsSwipeActions();
}

void NoteCell::closeSwipeActions(bool) {
  if (showsSwipeActions()) closeOperateMenu();
}

// No separate flag is kept: the menu counts as open whenever the front view lies left of 0.
bool NoteCell::showsSwipeActions() const { return mainView_->frame().origin.x < 0; }

// The handler runs first, even for a closed row, and may itself slide the row back; hence the
// position is checked only afterwards.
void NoteCell::closeOperateMenu() {
  if (hideOperateMenu) hideOperateMenu();
  if (mainView_->frame().origin.x < 0) slideFront(0);
}

void NoteCell::shareBtnAction() {
  if (shareActionBlock && info_) shareActionBlock(info_);
}

// Toggles the pin on the shared note object and marks the note as changed at the current time.
void NoteCell::setTopBtnAction() {
  if (!info_) return;
  info_->top = info_->top == 1 ? 0 : 1;
  info_->state = NoteInfo::kChanged;
  info_->updateTime = std::strtoll(NoteTool::getSystemTimeStamp().c_str(), nullptr, 10);
  // Saved before the handler runs, so that a list rebuilt from the database there already has the
  // new pin.
  NoteSqlite().updateNoteInfo_local(*info_);
  if (setTopActionBlock) setTopActionBlock(info_);
}

void NoteCell::moveBtnAction() {
  if (moveActionBlock) moveActionBlock();
}

void NoteCell::deleteBtnAction() {
  if (deleteActionBlock) deleteActionBlock();
}

// Does nothing once the delegate is gone, as it is held weakly.
void NoteCell::readCountBtnAction() {
  auto owner = delegate.lock();
  if (owner && info_) owner->didSelectedReadCountWithNoteCid(info_->noteCid, BaseUserConfigInfo::getUserUID());
}

void NoteCell::praiseBtnAction() {
  if (praiseBtnActionBlock) praiseBtnActionBlock();
}

void NoteCell::replyBtnAction() {
  if (replyBtnActionBlock) replyBtnActionBlock();
}

// Cancels the old note's downloads; otherwise a late picture could land in the row of the next
// note.
void NoteCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  quitNetWork();
  topBtn_->setHidden(true);
}

// Tries the picture already cut to this size, then the whole picture, both from disk by image id,
// and downloads only if neither is there. A picture without an id goes straight to the download.
void NoteCell::showThumbnail(CGFloat side) {
  mainView_->addSubview(img_);
  img_->setImage(nullptr);
  const CGFloat cellWidth = mainView_->frame().size.width;
  const Metrics metrics = Metrics::current(false);
  img_->setFrame(CGRectMake(cellWidth - metrics.m - side, metrics.t, side, side));
  // Whether there are pictures was decided from the display data, so the note's own list is
  // checked again before its first entry is used; if empty, the grey box stays.
  if (info_->imageInfos.empty()) return;
  const NoteImageInfo& first = *info_->imageInfos.front();
  ImageCache& cache = ImageCache::sharedImageCache();
  // An id of "abc" at side 75 gives the key "abc_75_75", so each thumbnail size is stored apart.
  const std::string sized = stringWithFormat("%@_%d_%d", first.imageId, static_cast<int>(side), static_cast<int>(side));
  if (!first.imageId.empty()) {
    if (auto image = cache.imageFromDiskForKey(sized)) {
      img_->setImage(image);
      return;
    }
    if (auto whole = cache.imageFromDiskForKey(first.imageId)) {
      auto fitted = MyImageStyle().imageThatBestFit(whole, CGSizeMake(side, side), UIScreen::mainScreen().scale() > 1);
      if (!fitted) fitted = whole;
      img_->setImage(fitted);
      // Stored under the sized key, so the next showing finds it at the first lookup and skips the
      // scaling.
      cache.storeImage(fitted, sized, ImageCacheStore::DiskOnly);
      return;
    }
  }
  downLoadImageForImageview(first.urlStr);
}

void NoteCell::downLoadImageForImageview(const std::string& urlStr) { downLoadImage(noteRowMirrored(urlStr)); }

// Shows the picture from disk if it is there, otherwise a placeholder while it loads. The
// placeholder stays when the address is empty or when the download or decoding fails.
void NoteCell::downLoadImage(const std::string& urlStr) {
  const CGFloat scale = UIScreen::mainScreen().scale();
  const CGFloat side = img_->frame().size.width;
  const int px = static_cast<int>(scale * side);
  // The cache key names the pixel size: at side 75 and scale 2, "/origin/" becomes "/150_150f/".
  // An address without that part is its own key.
  const std::string key = Strings::replaceAll(urlStr, "/origin/", stringWithFormat("/%d_%df/", px, px));
  ImageCache& cache = ImageCache::sharedImageCache();
  if (!urlStr.empty()) {
    if (auto image = cache.imageFromDiskForKey(key)) {
      removePlaceHolderImageForImageview();
      img_->setImage(image);
      return;
    }
  }
  addPlaceHolderImageForImageview();
  if (urlStr.empty()) return;
  const Json sizedAddress = NoteTool::sdImageDictionaryWithFitSize(CGSizeMake(side, 1e9), CGSizeZero, urlStr);
  const std::string fetch = sizedAddress.value(NoteTool::kSDImageKey, urlStr);
  auto pending = std::make_shared<Request>();
  // Held weakly so that a running download doesn't keep the cell alive.
  std::weak_ptr<NoteCell> weak = std::static_pointer_cast<NoteCell>(sharedView());
  // Read here because the decoding below runs on a background queue, where views must not be
  // touched.
  const CGSize bounds = img_->bounds().size;
  pending->cancel = PictureDownload::start(
      fetch, kImageTimeout, [weak, pending, key, bounds, scale](HttpResponse response) {
        if (response.errorCode == NetError::kCancelled || response.statusCode != 200 || pending->cancel.isCancelled()) {
          pending->settled = true;
          return;
        }
        // Decoding, scaling and storing run off the main thread; only the finished image goes back
        // to it. The image is stored even if the cell has gone by then, so a later row can use it.
        MainQueueReply::run(
            DispatchQueue::global(DispatchQueue::Priority::High),
            [key, bounds, scale, response = std::move(response)] {
              auto image = WebImageFetch::decode(response).image;
              if (image) {
                const CGSize size = image->size();
                // Compared in pixels: at bounds of 75 and scale 2 the limit is 150, so an image of
                // 200 by 100 is shrunk and one of 150 by 100 is kept. If scaling gives nothing,
                // the decoded image is used as it is.
                if (size.width * image->scale() > bounds.width * scale ||
                    size.height * image->scale() > bounds.height * scale) {
                  if (auto fitted = MyImageStyle().imageThatBestFit(image, bounds, scale > 1)) image = fitted;
                }
                ImageCache::sharedImageCache().storeImage(image, key, ImageCacheStore::DiskOnly);
              }
              return image;
            },
            [weak, pending](auto image) {
              pending->settled = true;
              auto cell = weak.lock();
              // Checked again on the main thread, since the cell may have been reused or destroyed
              // while the image was being decoded.
              if (!cell || !image || pending->cancel.isCancelled()) return;
              cell->removePlaceHolderImageForImageview();
              cell->img_->setImage(image);
            });
      });
  requests_.push_back(std::move(pending));
}

// Creates the placeholder once and centres it anew on each use, as the thumbnail's side can
// change; at side 75 it sits at (75 - 22) / 2 = 26.5.
void NoteCell::addPlaceHolderImageForImageview() {
  if (!placeholder_) {
    placeholder_ = std::make_shared<UIImageView>(CGRectMake(0, 0, 22, 22));
    placeholder_->setContentMode(UIViewContentModeScaleAspectFit);
    placeholder_->setImage(UIImage::imageNamed(kPlaceholderImage));
  }
  const CGSize size = img_->bounds().size;
  placeholder_->setFrame(CGRectMake((size.width - 22) / 2, (size.height - 22) / 2, 22, 22));
  img_->setBackgroundColor(UIColor::colorWithRGB255(226, 226, 226));
  img_->addSubview(placeholder_);
}

void NoteCell::removePlaceHolderImageForImageview() {
  if (placeholder_) placeholder_->removeFromSuperview();
}

// Cancels what is still running and forgets all requests, settled ones included. Callbacks under
// way hold their own reference to the request and see the cancellation there.
void NoteCell::quitNetWork() {
  for (const auto& request : requests_) {
    if (!request->settled) request->cancel.cancel();
  }
  requests_.clear();
}

// Counts only unsettled requests, because settled ones stay in the list until `quitNetWork` clears
// it.
size_t NoteCell::pendingImageRequests() const {
  return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(), [](const auto& r) { return !r->settled; }));
}
