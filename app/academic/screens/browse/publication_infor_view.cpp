/*
 * Lays out the whole header of a publication's article list in the constructor: the cover, a
 * column of fact lines, the button to earlier issues and the strip along the foot. The channel
 * number decides whether the journal or the newspaper record is read, and a missing record still
 * gives a complete header. Once built, the strip's text changes through
 * configTablelistlableWithText, while taps on the button go out to a weakly held delegate.
 */
#include "app/academic/screens/browse/publication_infor_view.h"

#include <algorithm>

#include "app/academic/screens/browse/AcademicBrowseParts.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

// The cover ends at y = 10 + 147 = 157. In a frame of kHeight (195) the strip begins at 195 - 20 =
// 175, so 18 points stay free between them.
constexpr CGFloat kPublicationCoverLeft = 15;
constexpr CGFloat kPublicationCoverTop = 10;
constexpr CGFloat kPublicationCoverWidth = 104;
constexpr CGFloat kPublicationCoverHeight = 147;
constexpr CGFloat kPublicationStripHeight = 20;
constexpr CGFloat kPublicationLineHeight = 21;

// Puts a "none" text in place of an empty fact, so that the line never ends at its label.
std::string publicationFact(const std::string& value) { return value.empty() ? "暂无" : value; }

}  // namespace

publication_infor_view::publication_infor_view(CGRect frame, int64_t channel, std::shared_ptr<journal_info> journal,
                                               std::shared_ptr<newspaper_info> newspaper)
    : UIView(frame) {
  setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = frame.size.width;
  coverView_ = std::make_shared<UIImageView>(
      CGRectMake(kPublicationCoverLeft, kPublicationCoverTop, kPublicationCoverWidth, kPublicationCoverHeight));
  coverView_->setContentMode(UIViewContentModeScaleAspectFit);
  // Every channel other than 2 is handled as a newspaper.
  const bool isJournal = channel == 2;
  auto placeholder =
      UIImage::imageNamed(isJournal ? "online_resource_Journal_cover.png" : "online_resource_newspaper_cover.png");
  // The placeholder goes in before any loading, so it is also what a publication without a cover
  // address keeps.
  coverView_->setImage(placeholder);
  const std::string cover = isJournal ? (journal ? journal->m_remote_cover_url : "")
                                      : (newspaper ? newspaper->m_remote_cover_url : "");
  if (!cover.empty()) setImageWithURL(*coverView_, GlobalEncoder::URLEscapedAddress(cover), placeholder);
  addSubview(coverView_);
  // addFactLine moves y on after each line. For a journal the lines start at 14, 37, 60 and 83;
  // the two-line publisher ends at 83 + 42 = 125, just above the button's top at 10 + 147 - 31 =
  // 126. A taller line or another fact would run into the button.
  CGFloat y = kPublicationCoverTop + 4;
  if (isJournal) {
    addFactLine("刊名：" + (journal ? journal->m_journal_name : std::string()), y);
    addFactLine("出版周期：" + publicationFact(journal ? journal->m_period : ""), y);
    addFactLine("ISSN：" + publicationFact(journal ? journal->m_issn : ""), y);
    // The publisher is left out when empty instead of getting the "none" text.
    if (journal && !journal->m_press.empty()) addFactLine("出版社：" + journal->m_press, y, 2);
  } else {
    addFactLine("报名：" + (newspaper ? newspaper->m_newspaper_name : std::string()), y);
    addFactLine("出版周期：" + publicationFact(newspaper ? newspaper->m_period : ""), y);
    addFactLine("ISSN：" + publicationFact(newspaper ? newspaper->m_issn : ""), y);
  }
  const CGFloat left = kPublicationCoverLeft + kPublicationCoverWidth + 12;
  pastIssues_ = UIButton::buttonWithType(UIButtonTypeCustom);
  pastIssues_->setFrame(CGRectMake(left, kPublicationCoverTop + kPublicationCoverHeight - 31, 135, 31));
  pastIssues_->setBackgroundColor(AcademicBrowseParts::buttonBlue());
  pastIssues_->setTitle(kPastIssuesTitle, UIControlStateNormal);
  pastIssues_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  pastIssues_->setTitleColor(UIColor::grayColor(), UIControlStateHighlighted);
  pastIssues_->titleLabel()->setFont(getDefaultFontWithSize(14));
  // The delegate is looked up at the tap, so one set after construction is reached, and a tap
  // without a living delegate does nothing.
  pastIssues_->addTarget(
      [this](UIControl&, UIEvent*) {
        if (auto delegate = delegate_.lock()) delegate->browserCatalog();
      },
      UIControlEventTouchUpInside);
  addSubview(pastIssues_);
  // The strip is placed from the frame's bottom edge, so a frame of another height moves it while
  // the cover and facts stay where they are.
  auto strip = std::make_shared<UIView>(
      CGRectMake(0, frame.size.height - kPublicationStripHeight, w, kPublicationStripHeight));
  strip->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  strip->setBackgroundColor(UIColor::colorWithWhite(0.92, 1));
  listLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, 150, kPublicationStripHeight));
  listLabel_->setFont(getDefaultFontWithSize(14));
  listLabel_->setTextColor(UIColor::colorWithRed(0, 70.0 / 255, 112.0 / 255));
  listLabel_->setBackgroundColor(UIColor::clearColor());
  strip->addSubview(listLabel_);
  addSubview(strip);
}

publication_infor_view::~publication_infor_view() = default;

// Adds one label to the right of the cover and advances y by its height plus a gap of 2: 23 for
// one line, 44 for two. The caller passes the same y through all its calls, so their order is the
// order on screen.
void publication_infor_view::addFactLine(const std::string& text, CGFloat& y, int lines) {
  const CGFloat left = kPublicationCoverLeft + kPublicationCoverWidth + 12;
  auto label = std::make_shared<UILabel>(
      CGRectMake(left, y, bounds().size.width - left - 8, kPublicationLineHeight * static_cast<CGFloat>(lines)));
  label->setFont(getDefaultFontWithSize(14));
  label->setTextColor(UIColor::blackColor());
  label->setBackgroundColor(UIColor::clearColor());
  label->setNumberOfLines(lines);
  label->setText(text);
  addSubview(label);
  y += kPublicationLineHeight * static_cast<CGFloat>(lines) + 2;
}

void publication_infor_view::configTablelistlableWithText(const std::string& text) {
  lableTitle_ = text;
  listLabel_->setText(text);
  CGRect f = listLabel_->frame();
  // The label fits its text with 5 points to spare but stays within the header: in a 320-point
  // header a measured 200 gives 205, and a measured 400 gives 320. Empty text returns it to the
  // initial 150.
  f.size.width = text.empty() ? 150 : std::min(bounds().size.width, listLabel_->sizeThatFits(CGSizeMake(1000, 20)).width + 5);
  listLabel_->setFrame(f);
}
