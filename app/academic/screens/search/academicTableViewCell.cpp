/*
 * Builds, lays out and fills one list row whose shape is fixed at construction by the channel and
 * the variant. Those two values decide which labels exist, and layout and filling rely on the same
 * decision, so a change to one of the three steps has to be matched in the others. Rows with a
 * cover carry lableName_, all others lableTitle_, never both. Flags are set once while the row is
 * built, whereas covers are loaded anew for each hit through coverUrl_.
 */
#include "app/academic/screens/search/academicTableViewCell.h"

#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/academic/data/records/seriesInfo.h"
#include "app/academic/data/records/thesis_info.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIButtonWebImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {

// Both the font size and the line count vary by caller. The frame stays empty here because
// relayoutSubviews places the label once the row has its size.
std::shared_ptr<UILabel> academicRowLabel(double fontSize, const UIColor& colour, int lines) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setBackgroundColor(UIColor::clearColor());
  label->setFont(getDefaultFontWithSize(fontSize));
  label->setTextColor(colour);
  label->setNumberOfLines(lines);
  return label;
}

// Decides between a cover with lableName_ and a flag with lableTitle_. Books (1) and video series
// (5) have covers, but the news variant overrides this: channel 1 with kNewsListItem gives false.
bool academicHasCover(int64_t channel, int64_t variant) {
  return variant != academicTableViewCell::kNewsListItem && (channel == 1 || channel == 5);
}

}  // namespace

// Channel and variant have to be stored before createSubviews runs, since it reads both to choose
// the labels.
academicTableViewCell::academicTableViewCell(int64_t channel, int64_t resourceType, UITableViewCellStyle style,
                                             const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier), channel_type_(channel), functionType_(resourceType) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  createSubviews();
}

academicTableViewCell::~academicTableViewCell() = default;

void academicTableViewCell::createSubviews() {
  const bool news = functionType_ == kNewsListItem;
  btnCover_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // The button only displays an image. With interaction off, touches on it are left to the row
  // instead of being taken by the button.
  btnCover_->setUserInteractionEnabled(false);
  btnCover_->layer().setBorderWidth(news ? 0.5 : 1);
  btnCover_->layer().setBorderColor(UIColor::colorWithWhite(0.8));
  contentView().addSubview(btnCover_);
  const UIColor grey = news ? UIColor::colorWithWhite(0.4) : UIColor::grayColor();
  // Exactly one of the two labels is created. Video names may wrap to two lines, book names get
  // one.
  if (academicHasCover(channel_type_, functionType_)) {
    lableName_ = academicRowLabel(13, UIColor::blackColor(), channel_type_ == 5 ? 2 : 1);
    contentView().addSubview(lableName_);
  } else {
    lableTitle_ = academicRowLabel(14, news ? UIColor::colorWithWhite(0.2) : UIColor::blackColor(), 2);
    contentView().addSubview(lableTitle_);
  }
  lableAuthor_ = academicRowLabel(12, grey, 1);
  contentView().addSubview(lableAuthor_);
  // Only video rows get the category label, so fillWithHit may use it for series hits alone.
  if (channel_type_ == 5 && !news) {
    lableCategory_ = academicRowLabel(12, grey, 1);
    contentView().addSubview(lableCategory_);
  }
  if (functionType_ == kScannedBook) {
    lableInforId_ = academicRowLabel(12, grey, 1);
    contentView().addSubview(lableInforId_);
  }
  // The flag depends on nothing but channel and variant, so it can be set now and needs no refresh
  // when the row is refilled.
  if (!academicHasCover(channel_type_, functionType_)) setResourceTypeCover();
}

void academicTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  relayoutSubviews();
}

// Places the labels from the current bounds, so it has to run again whenever the row's size
// changes. The order of the tests matters: the news variant comes first because it overrides the
// layout of its channel.
void academicTableViewCell::relayoutSubviews() {
  const CGFloat w = bounds().size.width, h = bounds().size.height;
  if (functionType_ == kNewsListItem) {
    btnCover_->setFrame(CGRectZero);
    btnCover_->setHidden(true);
    lableTitle_->setNumberOfLines(1);
    lableTitle_->setFont(getDefaultFontWithSize(16));
    lableTitle_->setFrame(CGRectMake(10, 5, w - 30, h / 2 - 5));
    lableAuthor_->setFrame(CGRectMake(10, h / 2, w - 30, h / 2));
    return;
  }
  if (channel_type_ == 1) {
    // Text starts at 62, which is the margin of 10, the cover's 42 and a gap of 10. A width of w -
    // 72 then leaves 10 free on the right.
    btnCover_->setFrame(CGRectMake(10, 5, 42, 58));
    if (functionType_ == kScannedBook) {
      lableName_->setFrame(CGRectMake(62, 5, w - 72, 18));
      lableAuthor_->setFrame(CGRectMake(62, 28, w - 72, 18));
      lableInforId_->setFrame(CGRectMake(62, 46, w - 72, 18));
    } else {
      // With two lines only, the pair meets at the middle of the row: at a height of 68 they cover
      // 16 to 34 and 34 to 52.
      lableName_->setFrame(CGRectMake(62, h / 2 - 18, w - 72, 18));
      lableAuthor_->setFrame(CGRectMake(62, h / 2, w - 72, 18));
    }
    return;
  }
  if (channel_type_ == 5) {
    // The same scheme with a cover 94 wide: text starts at 114. The lines follow without gaps at
    // 5, 41 and 59 and end at 77, so a lower row would cut off the category.
    btnCover_->setFrame(CGRectMake(10, 14, 94, 58));
    lableName_->setFrame(CGRectMake(114, 5, w - 124, 36));
    lableAuthor_->setFrame(CGRectMake(114, 41, w - 124, 18));
    lableCategory_->setFrame(CGRectMake(114, 59, w - 124, 18));
    return;
  }
  // Flag rows: 10 margin, 18 flag and 10 gap put the text at 38.
  btnCover_->setFrame(CGRectMake(10, 7, 18, 18));
  lableTitle_->setFrame(CGRectMake(38, 7, w - 48, h / 2 - 7));
  lableAuthor_->setFrame(CGRectMake(38, h / 2, w - 48, h / 2));
}

// A channel without a flag, such as 5, ends with a null image, which is passed on as the
// background instead of leaving the call out.
void academicTableViewCell::setResourceTypeCover() {
  const char* name = nullptr;
  switch (channel_type_) {
    case 1: name = "book_flag.png"; break;
    case 2: name = "academic_journal_flag.png"; break;
    case 3: name = functionType_ == kNewsListItem ? "newspaper_flag.png" : "academic_newspaper_flag.png"; break;
    case 4: name = "academic_chapter_flag.png"; break;
    case 6: name = "academic_thesis_flag.png"; break;
    default: break;
  }
  btnCover_->setBackgroundImage(name ? UIImage::imageNamed(name) : nullptr, UIControlStateNormal);
}

// Stock cover handed to the download. Channels without covers get null.
std::shared_ptr<UIImage> academicTableViewCell::getDefaultCover() const {
  if (channel_type_ == 5) return UIImage::imageNamed("media_video_cover.png");
  if (channel_type_ == 1) return UIImage::imageNamed("media_book_cover.png");
  return nullptr;
}

void academicTableViewCell::setCoverImage(std::shared_ptr<UIImage> image) {
  btnCover_->setBackgroundImage(std::move(image), UIControlStateNormal);
}

// Reads coverUrl_, so the address of the current hit has to be stored before this call.
void academicTableViewCell::downloaCoverImage() {
  setBackgroundImageWithURL(*btnCover_, coverUrl_, UIControlStateNormal, getDefaultCover());
}

// Works for either row shape by taking whichever of the two labels exists. The title "a\r\nb" with
// origin "X" becomes "[X] ab"; the origin itself is not stripped of line breaks.
void academicTableViewCell::reSetTitleLabelTitleWithTitle(const std::string& title, const std::string& origin) {
  UILabel* label = lableTitle_ ? lableTitle_.get() : lableName_.get();
  std::string text = Strings::replaceAll(Strings::replaceAll(title, "\r", ""), "\n", "");
  if (!origin.empty()) text = "[" + origin + "] " + text;
  label->setText(text);
}

// The issue counts only together with a year: "Li", "2010", "3" gives "Li,2010,3", without an
// issue "Li,2010", and without a year just "Li".
std::string academicTableViewCell::journalLine(const std::string& author, const std::string& year,
                                               const std::string& issue) {
  if (year.empty()) return author;
  return author + "," + (issue.empty() ? year : year + "," + issue);
}

std::string academicTableViewCell::joinedLine(const std::string& first, const std::string& second) {
  return second.empty() ? first : first + "," + second;
}

// Subject "S" and page "12" give "S,第12页"; without a page the subject stands alone.
std::string academicTableViewCell::chapterLine(const std::string& subject, const std::string& page) {
  return page.empty() ? subject : subject + ",第" + page + "页";
}

// The kind of hit has to suit the channel the row was built for, because most branches use their
// labels without a null check. A journal hit needs lableTitle_, a series hit lableName_ and
// lableCategory_.
void academicTableViewCell::fillWithHit(const AcademicHit& hit) {
  setSelectionStyle(UITableViewCellSelectionStyleGray);
  // Reset first, because a reused row may still show the arrow that a series hit gave it.
  setAccessoryType(UITableViewCellAccessoryNone);
  if (auto* book = std::get_if<std::shared_ptr<book_info>>(&hit)) {
    const book_info& b = **book;
    // Chapters arrive as book_info too, so the channel and not the type of the hit tells them from
    // books. They keep their flag and load no cover.
    if (channel_type_ == 4) {
      lableTitle_->setText(b.m_book_name);
      lableAuthor_->setText(chapterLine(b.m_subject, b.m_start_page));
      return;
    }
    // A book row in the news variant has no lableName_, and only scanned books have lableInforId_,
    // hence both checks.
    if (lableName_) lableName_->setText(b.m_book_name);
    lableAuthor_->setText(b.m_author);
    if (lableInforId_) lableInforId_->setText(b.m_publish_date);
    coverUrl_ = b.m_remote_cover_url;
    downloaCoverImage();
  } else if (auto* journal = std::get_if<std::shared_ptr<journal_info>>(&hit)) {
    lableTitle_->setText((*journal)->m_title_name);
    lableAuthor_->setText(journalLine((*journal)->m_author, (*journal)->m_year, (*journal)->m_issue));
  } else if (auto* paper = std::get_if<std::shared_ptr<newspaper_info>>(&hit)) {
    lableTitle_->setText((*paper)->m_title);
    lableAuthor_->setText(joinedLine((*paper)->m_newspaper_name, (*paper)->m_date));
  } else if (auto* thesis = std::get_if<std::shared_ptr<thesis_info>>(&hit)) {
    lableTitle_->setText((*thesis)->m_title);
    lableAuthor_->setText(joinedLine((*thesis)->m_author, (*thesis)->m_year));
  } else if (auto* series = std::get_if<std::shared_ptr<seriesInfo>>(&hit)) {
    lableName_->setText((*series)->m_video_name);
    lableAuthor_->setText((*series)->m_key_speaker);
    lableCategory_->setText((*series)->m_subject);
    setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    coverUrl_ = (*series)->m_image_url;
    downloaCoverImage();
  }
}
