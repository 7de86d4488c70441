/*
 * Lays out one discussion row and shortens its title so that the marks for best and pinned stay
 * visible at the end. setData is the entry point: it sizes the title label through
 * getContentLabHeight, builds the same display title through getNewTitle, then colours the marks
 * and fills the bottom line of labels. Titles are cut by measuring ever longer prefixes, in code
 * points, against the height of two lines. The width given at construction drives both the frames
 * and the measuring.
 */
#include "app/course/screens/older/MyClassDiscussCell.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/data/records/Discuss.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

UIColor discussRowGrey() { return UIColor::colorWithRGB255(185, 185, 185); }

std::shared_ptr<UILabel> discussRowLabel(CGRect frame, CGFloat size, const UIColor& colour, NSTextAlignment align) {
  // Each label starts with a flexible top margin, which holds it to the bottom of the row when the
  // row's height changes; the title label replaces this with a flexible bottom margin and stays at
  // the top.
  auto label = std::make_shared<UILabel>(frame);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(colour);
  label->setTextAlignment(align);
  label->setBackgroundColor(UIColor::clearColor());
  label->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
  return label;
}

// The byte offsets at which each code point of the text starts, and the end.
std::vector<size_t> discussRowCodePointStarts(const std::string& text) {
  std::vector<size_t> starts;
  // In UTF-8 a byte of the form 10xxxxxx continues a character, so every other byte starts one.
  // "a华" takes 1 + 3 bytes and gives {0, 1, 4}: the closing end offset makes the size one more
  // than the number of code points and lets starts[length] end a prefix of any length.
  for (size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) starts.push_back(at);
  }
  starts.push_back(text.size());
  return starts;
}

}  // namespace

MyClassDiscussCell::MyClassDiscussCell(UITableViewCellStyle style, CGFloat cellWidth,
                                       const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier), cellWidth_(cellWidth) {
  const CGFloat w = cellWidth_;
  // 81 - 22 = 59, so the 12-point items of the bottom line end at 71, 10 points above the row's
  // foot.
  const CGFloat y = kRowHeight - 22;
  contentLab_ = discussRowLabel(CGRectMake(10, 15, w - 20, 20), 15, UIColor::blackColor(), NSTextAlignmentLeft);
  contentLab_->setAutoresizingMask(UIViewAutoresizingFlexibleBottomMargin);
  contentLab_->setNumberOfLines(0);
  contentLab_->setLineBreakMode(NSLineBreakByWordWrapping);
  createrAndChapterLab_ = discussRowLabel(CGRectMake(10, y, 135, 12), 10, discussRowGrey(), NSTextAlignmentLeft);
  lastReplyLab_ = discussRowLabel(CGRectMake(150, y, 85, 12), 10, discussRowGrey(), NSTextAlignmentLeft);
  // The counts are placed from the right edge. In a row 320 wide the praise picture starts at 241
  // and its number at 253, the reply picture at 278 and its number at 290, ending 10 points before
  // the edge.
  praiseImageView_ = std::make_shared<UIImageView>(CGRectMake(w - 79, y, 12, 12));
  praiseImageView_->setImage(UIImage::imageNamed("Course.bundle/praise_show.png"));
  praiseImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
  praiseLab_ = discussRowLabel(CGRectMake(w - 67, y, 20, 12), 10, discussRowGrey(), NSTextAlignmentCenter);
  replyImageView_ = std::make_shared<UIImageView>(CGRectMake(w - 42, y, 12, 12));
  replyImageView_->setImage(UIImage::imageNamed("Course.bundle/reply_show.png"));
  replyImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
  replyLab_ = discussRowLabel(CGRectMake(w - 30, y, 20, 12), 10, discussRowGrey(), NSTextAlignmentCenter);
  UIView& content = contentView();
  // The content view gets its size before the subviews are added, since resizing it afterwards
  // would shift the ones with a flexible top margin.
  content.setFrame(CGRectMake(0, 0, w, kRowHeight));
  for (const std::shared_ptr<UIView>& view :
       std::vector<std::shared_ptr<UIView>>{contentLab_, createrAndChapterLab_, lastReplyLab_, praiseImageView_,
                                            praiseLab_, replyImageView_, replyLab_})
    content.addSubview(view);
}

std::shared_ptr<MyClassDiscussCell> MyClassDiscussCell::create(UITableViewCellStyle style, CGFloat cellWidth,
                                                               const std::string& reuseIdentifier) {
  return std::make_shared<MyClassDiscussCell>(style, cellWidth, reuseIdentifier);
}

std::string MyClassDiscussCell::getNewTitle(bool best, bool pinned, const std::string& title) const {
  // Line feeds go first, so the number of lines measured below comes from wrapping alone.
  const std::string plain = DiscussScreenParts::withoutLineFeeds(title);
  std::string full;
  std::string ending;
  if (best && pinned) {
    // kPinnedMark brings its own leading space, so "Title" with both marks reads "Title 精华 已顶置".
    full = plain + " " + kBestMark + kPinnedMark;
    ending = std::string("...... ") + kBestMark + kPinnedMark;
  } else if (best) {
    full = plain + " " + kBestMark;
    ending = std::string("...... ") + kBestMark;
  } else if (pinned) {
    full = plain + " " + kPinnedMark;
    ending = std::string("...... ") + kPinnedMark;
  } else {
    full = plain;
    ending = "......";
  }
  const CGFloat width = cellWidth_ - 20;
  const UIFontPtr font = getDefaultFontWithSize(15);
  TextLayout::Options options;
  options.width = width;
  options.font = font;
  const auto layout = TextLayout::make(full, options);
  // The quotient is rounded down, so a height of 2.9 lines still passes as two and the text is
  // returned whole; from three line heights on it is cut.
  if (std::floor(layout->size().height / font->lineHeight()) <= 2) return full;
  // Measured on first need and kept, which holds because cellWidth_ is set only in the
  // constructor. The mark stands in for one line, so twice its height is the limit.
  if (twoLineHeight_ <= 0) twoLineHeight_ = 2 * DiscussScreenParts::textHeight(kBestMark, 15, width);
  const CGFloat twoLines = twoLineHeight_;
  const std::vector<size_t> starts = discussRowCodePointStarts(full);
  const size_t count = starts.size() - 1;
  const auto tallPrefix = [&](size_t length) {
    return DiscussScreenParts::textHeight(full.substr(0, starts[length]), 15, width) > twoLines;
  };
  // The smallest number of characters taller than two lines. The first two lines of
  // the whole text fit, so the search starts one character past them; the height
  // grows with the prefix, so it gallops up from there and halves.
  size_t low = 1;
  if (layout->lineCount() > 2) {
    // The layout counts in UTF-16 units, while the text is cut by bytes and searched by code
    // points, so the start of the third line is converted twice. If that line starts at code point
    // 40, low becomes 41, the first prefix that reaches into it.
    const size_t third = Strings::utf16IndexToByteOffset(full, layout->lines()[2].range.location);
    low = static_cast<size_t>(std::lower_bound(starts.begin(), starts.end(), third) - starts.begin()) + 1;
    low = std::clamp<size_t>(low, 1, count);
  }
  size_t high = low;
  size_t step = 1;
  // From 41 the probes go to 42, 44, 48 and so on until one is too tall or the text ends. Each
  // miss moves low past the probe, so the answer stays between low and high for the halving below.
  while (high < count && !tallPrefix(high)) {
    low = high + 1;
    high = std::min(count, high + step);
    step *= 2;
  }
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (tallPrefix(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  const size_t n = low;
  const size_t endingLength = discussRowCodePointStarts(ending).size() - 1;
  // The ending takes the place of as many code points as it has itself: with n = 50 and the plain
  // ending of 6, 44 are kept. The comparison comes first because the sizes are unsigned and a
  // short prefix would make the subtraction wrap round.
  const size_t kept = n - 1 > endingLength ? n - endingLength : n;
  return full.substr(0, starts[kept]) + ending;
}

CGFloat MyClassDiscussCell::getContentLabHeight(const Discuss& discuss) const {
  const std::string title = getNewTitle(discuss.isDelicate, discuss.isTop, discuss.title);
  // Measured at 15.1 although setData draws the title at 15 and its marks at 11.
  const CGFloat height = DiscussScreenParts::textHeight(title, 15.1, cellWidth_ - 20);
  // An empty title measures 0; 20 is the height the label was built with.
  return height == 0 ? 20 : height;
}

void MyClassDiscussCell::setData(std::shared_ptr<Discuss> discuss, const std::string& indexString) {
  data_ = std::move(discuss);
  // A null discussion is stored, but the labels keep what they showed.
  if (!data_) return;
  const Discuss& d = *data_;
  contentLab_->setFrame(CGRectMake(10, 15, cellWidth_ - 20, getContentLabHeight(d)));
  const std::string title = getNewTitle(d.isDelicate, d.isTop, d.title);
  if (title.empty()) {
    // Rows are reused, so the styled text of the previous discussion is cleared before the plain
    // text is set.
    contentLab_->setAttributedText(std::nullopt);
    contentLab_->setText("");
  } else {
    NSMutableAttributedString styled(title, {{NSFontAttributeName, getDefaultFontWithSize(15)},
                                             {NSForegroundColorAttributeName, UIColor::blackColor()}});
    const Strings::Range best = Strings::rangeOfString(title, kBestMark);
    if (best.location != Strings::kNotFound) {
      styled.addAttribute(NSFontAttributeName, getDefaultFontWithSize(11), NSMakeRange(best.location, best.length));
      styled.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(244, 97, 40),
                          NSMakeRange(best.location, best.length));
    }
    const Strings::Range pinned = Strings::rangeOfString(title, kPinnedMark);
    if (pinned.location != Strings::kNotFound) {
      styled.addAttribute(NSFontAttributeName, getDefaultFontWithSize(11), NSMakeRange(pinned.location, pinned.length));
      styled.addAttribute(NSForegroundColorAttributeName, discussRowGrey(), NSMakeRange(pinned.location, pinned.length));
    }
    contentLab_->setAttributedText(styled);
  }
  const std::string name = d.user ? d.user->realName : "";
  if (!indexString.empty()) {
    const std::string chapter = "来自于" + indexString + "章节";
    const std::string text = name + "-" + chapter;
    NSMutableAttributedString styled(text, {{NSFontAttributeName, getDefaultFontWithSize(10)},
                                            {NSForegroundColorAttributeName, discussRowGrey()}});
    // Attribute ranges count UTF-16 units, not the string's bytes. For the name "Ann" the green
    // part starts at 3 + 1 = 4, just after the hyphen.
    const size_t at = Strings::utf16Length(name) + 1;
    styled.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(123, 159, 49),
                        NSMakeRange(at, Strings::utf16Length(chapter)));
    createrAndChapterLab_->setAttributedText(styled);
  } else {
    // Without a chapter index the label shows the name alone, and the styled text left by an
    // earlier use of the row is dropped.
    createrAndChapterLab_->setAttributedText(std::nullopt);
    createrAndChapterLab_->setText(name);
  }
  const std::string interval = CourseApi::dateInterval(Json(d.lastReplyTime));
  // An empty interval blanks the whole label, so the prefix never stands without a time.
  lastReplyLab_->setText(interval.empty() ? "" : "最后回复 " + interval);
  praiseLab_->setText(std::to_string(d.praiseCount));
  replyLab_->setText(std::to_string(d.replyCount));
}
