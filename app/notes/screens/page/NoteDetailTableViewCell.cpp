/*
 * Lays out a note as one tall cell: title, a line with author, time and buttons, the body's texts
 * and pictures, then the forwarded item's card and the edit hint. The class functions work out
 * heights from the note alone, so a table can size the row before a cell exists, and setNoteInfo
 * places the views by the same steps; a change to a gap or font size in one has to be made in the
 * other. `create` builds the fixed views once, while the body's labels and pictures are rebuilt
 * for each note. Taps go out through a weakly held delegate.
 */
#include "app/notes/screens/page/NoteDetailTableViewCell.h"


#include "app/account/data/records/User_Infor.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/screens/topic/TopicDetailTableViewCell.h"
#include "app/group/screens/widgets/GroupPictures.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace note_detail_cell_detail {

// The large value on phones of the 4.7-inch generation and later, else the small one.
double noteDetailSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }

// Measured from the font itself, so rows of one line follow the user's font setting.
double noteDetailLineHeight(double large, double small) {
  return getDefaultFontWithSize(noteDetailSize(large, small))->lineHeight();
}

double noteDetailTextHeight(const std::string& text, double large, double small, double width) {
  return NoteTool::getStringHeight(text, noteDetailSize(large, small), false, width);
}

// The column pictures are fitted to: the screen's width less the margins.
double noteDetailFitWidth() { return UIScreen::mainScreen().bounds().size.width - noteDetailSize(30, 20); }

// The first block is the title's. A note with no blocks, or with a picture first, has an empty
// title.
std::string noteDetailTitle(const NoteInfo& note) {
  const auto blocks = NoteTool::noteDataSourceWithNoteInfo(note);
  if (blocks.empty()) return "";
  const auto* title = std::get_if<std::string>(&blocks.front());
  return title ? *title : "";
}

// An empty title still takes up kEmptyTitleHeight, which keeps the line with the author at a
// steady place below it.
double noteDetailTitleHeight(const std::string& title, double textWidth) {
  return title.empty() ? NoteDetailTableViewCell::kEmptyTitleHeight : noteDetailTextHeight(title, 18, 17, textWidth);
}

}  // namespace note_detail_cell_detail

// --- class computations ---

std::vector<NoteDetailTableViewCell::Piece> NoteDetailTableViewCell::contentPieces(const NoteInfo& note) {
  const auto blocks = NoteTool::noteDataSourceWithNoteInfo(note);
  std::vector<Piece> pieces;
  // Starts at 1 because block 0 is the title's. Null pictures and texts of nothing but white space
  // are dropped here, so the height sum and the layout, which both use this list, skip the same
  // blocks.
  for (size_t n = 1; n < blocks.size(); ++n) {
    if (const auto* image = std::get_if<std::shared_ptr<NoteImageInfo>>(&blocks[n])) {
      if (*image) pieces.emplace_back(*image);
      continue;
    }
    const std::string& text = std::get<std::string>(blocks[n]);
    const std::string bare =
        Strings::replaceAll(Strings::replaceAll(Strings::trimWhitespaceAndNewlines(text), "\r", ""), "\n", "");
    // The test uses the stripped copy but the text is kept as written: "\n\n" is dropped, while "
    // a\n" stays with its space and line break.
    if (!bare.empty()) pieces.emplace_back(text);
  }
  return pieces;
}

CGSize NoteDetailTableViewCell::fittedImageSize(const NoteImageInfo& image) {
  // The size comes from the width and height stored with the note, so a picture's place is known
  // before it has been downloaded. The zero fit height and the empty address go with a call made
  // for the size alone; a missing key reads as 0.
  const Json sized = NoteTool::sdImageDictionaryWithFitSize(
      CGSizeMake(note_detail_cell_detail::noteDetailFitWidth(), 0), CGSizeMake(image.width, image.height), "");
  return CGSizeMake(sized.value(NoteTool::kSDImageWidth, 0.0), sized.value(NoteTool::kSDImageHeight, 0.0));
}

std::string NoteDetailTableViewCell::thumbnailAddress(const std::string& urlStr) {
  // The reverse of fittedImageSize: the address is what counts here, so the picture's own size is
  // passed as zero. The result is empty if the dictionary has no address.
  const Json sized = NoteTool::sdImageDictionaryWithFitSize(CGSizeMake(note_detail_cell_detail::noteDetailFitWidth(), 0),
                                                            CGSizeZero, GroupPictures::mirroredAddress(urlStr));
  return sized.value(NoteTool::kSDImageKey, std::string());
}

double NoteDetailTableViewCell::getContentImageViewHeight(const NoteInfo& note, double cellWidth) {
  using namespace note_detail_cell_detail;
  const double textWidth = cellWidth - noteDetailSize(30, 20);
  // Adds up what setNoteInfo lays out. The 56 stands for the 26 above the title and the 30 of the
  // author's line (15 and 30 make the small 45). On a large phone a title of 22 and one text of 40
  // give 56 + 22 + 12 + 40 + 7 = 137, and there y ends at 26 + 22 + 12 + 30 + 40 + 7 = 137.
  double height = noteDetailSize(56, 45) + noteDetailTitleHeight(noteDetailTitle(note), textWidth) +
                  noteDetailSize(12, 10);
  for (const Piece& piece : contentPieces(note)) {
    if (const auto* text = std::get_if<std::string>(&piece)) height += noteDetailTextHeight(*text, 17, 16, textWidth);
    else height += fittedImageSize(*std::get<std::shared_ptr<NoteImageInfo>>(piece)).height;
    height += noteDetailSize(7, 5);
  }
  return height;
}

// The three flags have no effect on the height. With content of 137, a card of 60 and a hint line
// of 17, a large phone gives 137 + 7 + 60 + 17 + 12 = 233; the last 12 is the space left below the
// hint.
double NoteDetailTableViewCell::getNoteCellHeightWithTopicInfo(const NoteInfo& note, double cellWidth, bool, bool,
                                                               bool) {
  using namespace note_detail_cell_detail;
  double height = getContentImageViewHeight(note, cellWidth);
  const std::string quote = note.quoteInfoAsRead();
  if (!quote.empty())
    height += noteDetailSize(7, 5) +
              TransmitInfoView::contentViewMiniHeightWithQuote(quote, cellWidth - noteDetailSize(30, 20));
  if (!note.topicEditHint.empty()) height += noteDetailLineHeight(14, 12) + noteDetailSize(12, 10);
  return height;
}

std::string NoteDetailTableViewCell::getPraiseUserNameStr(const std::vector<std::shared_ptr<User_Infor>>& users) {
  return TopicDetailTableViewCell::getPraiseUserNameStr(users);
}

// --- the cell ---

std::shared_ptr<NoteDetailTableViewCell> NoteDetailTableViewCell::create(double cellWidth,
                                                                         const std::string& reuseIdentifier) {
  // Two steps, because setup calls shared_from_this, which throws in a constructor: no shared_ptr
  // owns the object yet.
  auto cell = std::make_shared<NoteDetailTableViewCell>(cellWidth, reuseIdentifier);
  cell->setup();
  return cell;
}

NoteDetailTableViewCell::NoteDetailTableViewCell(double cellWidth, const std::string& reuseIdentifier)
    : PageDetailCell(cellWidth, reuseIdentifier) {}

void NoteDetailTableViewCell::setup() {
  using namespace note_detail_cell_detail;
  setBackgroundColor(UIColor::whiteColor());
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  const double c = cellWidth_;
  const double margin = noteDetailSize(15, 10);
  const UIColor blue = UIColor::colorWithRGB255(0, 102, 204);
  auto self = std::static_pointer_cast<NoteDetailTableViewCell>(shared_from_this());
  // Button handlers capture this weak pointer. The cell owns the buttons, so a strong one would
  // form a cycle and the cell would never be freed.
  std::weak_ptr<NoteDetailTableViewCell> weak = self;

  // Height 0 for now; setNoteInfo sets it for each note. This view goes in before header_, which
  // later lies over a band of it, so that the header's buttons stay on top and get the touches.
  content_ = std::make_shared<UIView>(CGRectMake(margin, 0, c - 2 * margin, 0));
  content_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(content_);
  ztView_ = TransmitInfoView::create(CGRectZero);
  ztView_->setDelegate(std::weak_ptr<TransmitInfoViewDelegate>(self));
  ztView_->setHidden(true);
  contentView().addSubview(ztView_);

  header_ = std::make_shared<UIView>(CGRectMake(0, 0, c, noteDetailSize(56, 45)));
  header_->setBackgroundColor(UIColor::clearColor());
  const double nameHeight = noteDetailLineHeight(16, 14);
  name_ = std::make_shared<UILabel>(CGRectMake(margin, (30 - nameHeight) / 2, 100, nameHeight));
  name_->setBackgroundColor(UIColor::clearColor());
  name_->setTextColor(blue);
  name_->setFont(getDefaultFontWithSize(noteDetailSize(14, 12)));
  header_->addSubview(name_);
  nameButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  nameButton_->setFrame(name_->frame());
  nameButton_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell) return;
    // The index is read at the time of the tap, so a reused cell reports the row it shows now.
    if (auto owner = cell->delegate_.lock()) owner->headImgTapActionWithIndex(cell->topicIndex);
  }, UIControlEventTouchUpInside, this);
  header_->addSubview(nameButton_);

  const double timeHeight = noteDetailLineHeight(14, 12);
  time_ = std::make_shared<UILabel>(CGRectMake(noteDetailSize(130, 120), (30 - timeHeight) / 2, 100, timeHeight));
  time_->setBackgroundColor(UIColor::clearColor());
  time_->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  time_->setFont(getDefaultFontWithSize(noteDetailSize(14, 12)));
  // A label ignores touches by default, and its subviews then get none either; the read-count
  // button inside it depends on this.
  time_->setUserInteractionEnabled(true);
  header_->addSubview(time_);
  readCount_ = UIButton::buttonWithType(UIButtonTypeCustom);
  readCount_->titleLabel()->setFont(UIFont::systemFontOfSize(noteDetailSize(14, 12)));
  readCount_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    // The note is looked up at the tap, not captured, since the button outlives any one note in a
    // reused cell.
    if (!cell || !cell->note_) return;
    if (auto owner = cell->delegate_.lock())
      owner->didSelectedReadCountWithNoteCid(cell->note_->noteCid, cell->note_->createrId);
  }, UIControlEventTouchUpInside, this);
  time_->addSubview(readCount_);

  // Captures by reference, which is fine because it is called only while setup runs. The buttons
  // stay hidden until setNoteInfo knows whose note it is.
  const auto headerButton = [&](const char* title) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setTitle(std::string(title), UIControlStateNormal);
    button->setTitleColor(blue, UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(noteDetailSize(14, 12)));
    button->setHidden(true);
    header_->addSubview(button);
    return button;
  };
  delete_ = headerButton(kDeleteTitle);
  delete_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell || !cell->note_) return;
    if (auto owner = cell->delegate_.lock()) owner->didDeleteNoteWithNoteCid(cell->note_->noteCid);
  }, UIControlEventTouchUpInside, this);
  edit_ = headerButton(kEditTitle);
  edit_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell) return;
    if (auto owner = cell->delegate_.lock()) owner->editBtnDidSelected();
  }, UIControlEventTouchUpInside, this);
  contentView().addSubview(header_);

  hint_ = std::make_shared<UILabel>(CGRectMake(margin, noteDetailSize(7, 5), c - 2 * margin, timeHeight));
  hint_->setBackgroundColor(UIColor::clearColor());
  hint_->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
  hint_->setFont(UIFont::italicSystemFontOfSize(noteDetailSize(14, 12)));
  hint_->setNumberOfLines(1);
  hint_->setLineBreakMode(NSLineBreakByTruncatingTail);
  contentView().addSubview(hint_);
}

std::shared_ptr<ReplyContentLabel> NoteDetailTableViewCell::addTextLabel(CGRect frame, const std::string& text,
                                                                         double fontSize, const UIColor& color) {
  auto label = ReplyContentLabel::create(frame);
  label->setContentLabelBackgroundColor(UIColor::clearColor());
  label->setContentLabelTextColor(color);
  label->setContentLabelFont(getDefaultFontWithSize(fontSize));
  label->setContentLabelTextAlignment(NSTextAlignmentLeft);
  // Zero means no limit on lines, so the caller has to pass a frame already measured for the whole
  // text.
  label->setContentLabelNumberOfLines(0);
  label->setContentLabelText(text);
  // Held weakly, as the cell owns the label through content_ and textLabels_.
  label->setDelegate(std::weak_ptr<ReplyContentLabelDelegate>(
      std::static_pointer_cast<NoteDetailTableViewCell>(shared_from_this())));
  // The label is kept in two places; setNoteInfo empties both, or labels of the previous note
  // would live on in one of them.
  content_->addSubview(label);
  textLabels_.push_back(label);
  return label;
}

void NoteDetailTableViewCell::setNoteInfo(const std::shared_ptr<NoteInfo>& note, double cellWidth) {
  using namespace note_detail_cell_detail;
  note_ = note;
  // The previous note's body goes first, ahead of the null check, so a cell given no note does not
  // keep showing old text and pictures.
  pictures_.forget();
  textLabels_.clear();
  // Loops over a copy, because removing a child changes the list of subviews being walked.
  for (const auto& child : std::vector<std::shared_ptr<UIView>>(content_->subviews())) child->removeFromSuperview();
  if (!note) return;
  const double margin = noteDetailSize(15, 10);
  const double textWidth = cellWidth - 2 * margin;
  const double c = cellWidth_;

  // The name, as wide as it reads at two points more, when that is narrower.
  name_->setText(note->createrName);
  const double nameWidth = NoteTool::getStringWidth(note->createrName, noteDetailSize(16, 14), false,
                                                    name_->frame().size.height);
  // The label only ever gets narrower here, and a longer name is held to the width it has. The
  // button takes the same frame, so the tap area ends with the name.
  if (nameWidth > 0 && nameWidth < name_->frame().size.width) {
    CGRect frame = name_->frame();
    frame.size.width = nameWidth;
    name_->setFrame(frame);
    nameButton_->setFrame(frame);
  }

  CGRect area = content_->frame();
  area.size.height = getContentImageViewHeight(*note, cellWidth);
  content_->setFrame(area);

  // Line breaks are taken out before measuring, so the height fits the text the label really gets.
  std::string title = Strings::replaceAll(noteDetailTitle(*note), "\n", "");
  const double titleHeight = noteDetailTitleHeight(title, textWidth);
  addTextLabel(CGRectMake(0, noteDetailSize(26, 15), textWidth, titleHeight), title, noteDetailSize(18, 17),
               UIColor::blackColor());
  // On a large phone with a title of 22 this is 26 + 22 + 12 = 60, so the author's line covers 60
  // to 90 and the body starts at 90.
  const double headerY = noteDetailSize(26, 15) + titleHeight + noteDetailSize(12, 10);
  header_->setFrame(CGRectMake(0, headerY, c, 30));

  double y = headerY + 30;
  for (const Piece& piece : contentPieces(*note)) {
    if (const auto* text = std::get_if<std::string>(&piece)) {
      const double h = noteDetailTextHeight(*text, 17, 16, textWidth);
      addTextLabel(CGRectMake(0, y, textWidth, h), *text, noteDetailSize(17, 16), UIColor::colorWithRGB255(51, 51, 51));
      y += h + noteDetailSize(7, 5);
      continue;
    }
    const auto& image = std::get<std::shared_ptr<NoteImageInfo>>(piece);
    const CGSize size = fittedImageSize(*image);
    // One (possibly empty) address per picture.
    addPicture(*content_, CGRectMake((area.size.width - size.width) / 2, y, size.width, size.height), image->urlStr);
    y += size.height + noteDetailSize(7, 5);
  }
  // Runs after the loop, when all the note's pictures have been added with their addresses.
  downloadPictures();

  // Deleting and editing are offered to the note's creator alone; the edit button follows the same
  // test further down.
  const bool own = note->createrId == BaseUserConfigInfo::getUserUID();
  delete_->setHidden(!own);

  // The time, then the read count over the text after it.
  const std::string when = NoteTool::getTimeByTimeForm(note->createTime);
  time_->setText(when);
  const double lineHeight = noteDetailLineHeight(14, 12);
  // The label's text is the time alone, but its width is measured for time and count together plus
  // 10, which leaves room for the button at its end. `lead` is the part taken up by the time and
  // the gap.
  const double whole = NoteTool::getStringWidth(stringWithFormat(kTimeReadFormat, when, note->readCount),
                                                noteDetailSize(14, 12), false, lineHeight) + 10;
  const double lead = NoteTool::getStringWidth(stringWithFormat(kTimeGapFormat, when), noteDetailSize(14, 12), false,
                                               lineHeight);
  if (whole != time_->frame().size.width) {
    CGRect frame = time_->frame();
    frame.origin.x = name_->frame().size.width + noteDetailSize(30, 20);
    frame.size.width = whole;
    time_->setFrame(frame);
  }
  readCount_->setTitle(stringWithFormat(kReadFormat, note->readCount), UIControlStateNormal);
  // Blue from one reader on, grey at zero; the tap handler is the same either way.
  readCount_->setTitleColor(note->readCount >= 1 ? UIColor::colorWithRGB255(0, 102, 204)
                                                 : UIColor::colorWithRGB255(153, 153, 153),
                            UIControlStateNormal);
  const CGRect timeFrame = time_->frame();
  // The label is `whole` wide by now, so the x works out as `lead`: with 210 and 130 the button
  // starts at 130 and is 80 wide.
  readCount_->setFrame(CGRectMake(timeFrame.size.width - (whole - lead), 0, whole - lead, timeFrame.size.height));
  // Placed from left to right, each from the frame before it, so the order matters: if the time
  // ends at 240, delete covers 245 to 275 and edit 285 to 315.
  delete_->setFrame(CGRectMake(CGRectGetMaxX(timeFrame) + 5, timeFrame.origin.y, 30, timeFrame.size.height));
  edit_->setFrame(CGRectMake(CGRectGetMaxX(delete_->frame()) + 10, delete_->frame().origin.y, 30,
                             timeFrame.size.height));
  edit_->setHidden(!own);

  // The forwarded item's card, then the edit hint.
  double bottom = area.origin.y + area.size.height;
  const std::string quote = note->quoteInfoAsRead();
  const double cardHeight = quote.empty() ? 0 : TransmitInfoView::contentViewMiniHeightWithQuote(quote, textWidth);
  // A card height of 0, from no quote or one that measures to nothing, hides the card and adds no
  // gap, so the hint moves up directly under the content.
  if (cardHeight != 0) {
    ztView_->setFrame(CGRectMake(margin, bottom, textWidth, cardHeight));
    ztView_->setTransmitQuoteJsonStr(quote);
    ztView_->setHidden(false);
    bottom += cardHeight + noteDetailSize(7, 5);
  } else {
    ztView_->setHidden(true);
  }
  hint_->setText(note->topicEditHint);
  // An empty hint gets height 0, matching getNoteCellHeightWithTopicInfo, which adds nothing for
  // it.
  hint_->setFrame(CGRectMake(margin, bottom, c - 2 * margin, note->topicEditHint.empty() ? 0 : lineHeight));
}

void NoteDetailTableViewCell::downloadPictures() {
  // An empty address is passed on as it is, without being mirrored or fitted, so a picture without
  // one keeps its place among the others.
  pictures_.load([](const std::string& address) { return address.empty() ? "" : thumbnailAddress(address); });
}

// --- the forwarded item's card ---

void NoteDetailTableViewCell::didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) {
  // The card's taps pass on unchanged to the cell's own delegate, and are dropped if it is gone.
  if (auto owner = delegate_.lock()) owner->didTopicDetailSelectTransmitContentWithQuote(quote, type);
}

void NoteDetailTableViewCell::didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) {
  if (auto owner = delegate_.lock()) owner->didTopicDetailSelectTransmitSourceWithQuote(quote, type);
}
