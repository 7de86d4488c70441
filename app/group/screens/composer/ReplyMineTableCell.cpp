/*
 * Draws one row of the replies list as a card, and works out a row's height without needing a
 * cell. setup builds the views once, setTopicInfo just stores the item and asks for layout, and
 * layoutSubviews then fills in texts, frames and pictures. An item of atType 4 is laid out as a
 * topic by reseatTopicFrame, others as a reply with a quote box by reseatFrame. The static
 * measuring methods repeat the sums of these two, so a change of spacing has to be made on both
 * sides.
 */
#include "app/group/screens/composer/ReplyMineTableCell.h"

#include <algorithm>
#include <limits>

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyMyInfo.h"
#include "app/group/screens/widgets/TopicThumbnails.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

// Stands for no limit: measured against this width, a text wraps only at its own line breaks and
// is one line high without them.
constexpr double kReplyMineUnlimited = std::numeric_limits<float>::max();

// a/b P (5.5-inch phone) and a/b G (4.7-inch generation on).
double replyMineP(double big, double small) { return Device::isIphone6plus() ? big : small; }
// The two tests differ on a 4.7-inch phone: P(30, 20) gives 20 there, while G(30, 20) gives 30.
double replyMineG(double big, double small) { return Device::isIphone6OrLater() ? big : small; }
// The line height of a font, not its size; replyMineLine(4) is used as the small gap between title
// and content.
double replyMineLine(double size) { return getDefaultFontWithSize(size)->lineHeight(); }
// An empty text measures 0 without a call, so the callers can read a height of 0 as "no such
// text".
double replyMineTh(const std::string& text, double size, double width, bool bold = false) {
  return text.empty() ? 0 : GroupAPI::getStringHeight(text, size, bold, width);
}
// Measures the regular font whatever the last flag says, which fits the labels measured with it,
// as none of them is set in bold.
double replyMineTw(const std::string& text, double size, double height, bool /*bold*/ = false) {
  return TextMetrics::width(text, getDefaultFontWithSize(size), height);
}
// One device pixel in points, 0.5 at scale 2, for the thinnest borders.
CGFloat replyMinePixel() { return 1 / UIScreen::mainScreen().scale(); }

std::shared_ptr<QMCopyableLabel> replyMineLinkLabel(double size, const UIColor& color) {
  auto label = QMCopyableLabel::create(CGRectZero);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(color);
  label->setCopyingEnabled(false);
  label->setCanTapOnlyEnabled(true);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

// The link entry of a person: "name" and "uid", empty texts for missing values.
Json replyMinePerson(const std::string& name, const std::string& uid) { return {{"name", name}, {"uid", uid}}; }

// Null and non-array lists read as empty, which spares the callers a test. The empty array is
// static, so that the returned reference outlives the call; otherwise the reference lives as long
// as the item's own list.
const Json& replyMineList(const SharedJsonList& list) {
  static const Json empty = Json::array();
  return list && list->is_array() ? *list : empty;
}

// A missing or non-text address gives an empty string, and the callers then start no load.
std::string replyMineThumb(const Json& entry) {
  if (!entry.is_object()) return "";
  const auto found = entry.find("litimg");
  return found != entry.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

// --- Measuring ---

std::string ReplyMineTableCell::removeInvalidString(const std::string& text) {
  // Used only for measuring: without breaks and blanks, a text measured at unlimited width is one
  // line high, so "a b", a line break and "c" count as "abc". The labels still show the full text.
  // Only these four ASCII bytes are dropped, so multi-byte characters stay whole.
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\n' && c != '\r' && c != '\t' && c != ' ') out.push_back(c);
  return out;
}

// Adds the gap only when both parts are there: heights of 20 and 18 give 38 plus replyMineLine(4),
// while a title alone gives 20.
double ReplyMineTableCell::getContentLabelHeight2(const std::string& title, const std::string& content,
                                                  double viewWidth) {
  const double a = replyMineTh(title, replyMineP(17, 16), viewWidth, true);
  const double c = replyMineTh(content, replyMineP(16, 15), viewWidth);
  if (a == 0) return c;
  if (c == 0) return a;
  return a + c + replyMineLine(4);
}

// Beside pictures the text is held to the height of a single line, the title's or, without a
// title, the content's. Without pictures the wrapped height counts, up to a cap. reseatTopicFrame
// sets the label's height with this same method, so row and label agree.
double ReplyMineTableCell::getContentHeightWithTopicInfo(const ReplyMyInfo& item, double viewWidth) {
  if (!replyMineList(item.topicImgData).empty()) {
    const double title = replyMineTh(item.topicTitle, replyMineP(17, 16), kReplyMineUnlimited, true);
    if (title > 0) return title;
    return replyMineTh(removeInvalidString(item.topicContent), replyMineP(16, 15), kReplyMineUnlimited);
  }
  // Only tested for being above 0. Stripping first makes a title of nothing but blanks count as no
  // title when the cap is chosen.
  const double t = replyMineTh(removeInvalidString(item.topicTitle), replyMineP(17, 16), kReplyMineUnlimited, true);
  // The cap is one title line, the gap and two content lines, or four content lines without a
  // title; a shorter text keeps its own height.
  const double cap = t > 0 ? 2 * replyMineLine(replyMineP(16, 15)) + replyMineLine(replyMineP(17, 16)) + replyMineLine(4)
                           : 4 * replyMineLine(replyMineP(16, 15));
  return std::min(cap, getContentLabelHeight2(item.topicTitle, item.topicContent, viewWidth));
}

// cellWidth is the card's width and not the screen's: the same value as M in layoutSubviews, from
// which the text width follows as it does there. The last parameter has no influence on the
// height.
double ReplyMineTableCell::getCellHeightWithTopicInfo(const ReplyMyInfo& item, double cellWidth, int64_t) {
  const bool topicKind = item.atType == 4;
  const double inner = cellWidth - replyMineP(30, 20);
  const double side = (inner - 8) / 3;
  const size_t n = replyMineList(topicKind ? item.topicImgData : item.arrReplyImageList).size();
  // The gap above the pictures plus one square tile. It has to match the tile size in
  // createPictureView, whatever the number of pictures.
  double height = n > 0 ? replyMineP(9, 8) + side : 0;
  if (topicKind) {
    if (!item.topicTitleAndContent().empty()) height += getContentHeightWithTopicInfo(item, inner);
    // A topic ends with a single source line where a reply has its quote box.
    return height + replyMineP(65, 58) + replyMineP(11, 10) + replyMineG(15, 11) + replyMineLine(replyMineP(13, 12)) +
           replyMineP(11, 10);
  }
  if (!item.replyContent.empty()) {
    // The same choice as in reseatFrame: one line beside pictures, otherwise the wrapped text up
    // to 77 or 82 points.
    height += n > 0 ? replyMineTh(removeInvalidString(item.replyContent), replyMineP(16, 15), kReplyMineUnlimited)
                    : std::min(replyMineP(82, 77), getContentLabelHeight2("", item.replyContent, inner));
  }
  // The terms are the header with the space below it, the gap above the quote box, the gap under
  // the card, the box and the space under it. On a 4.7-inch phone with a card of 345, a reply with
  // one picture and no text takes 113.67 + 58 + 10 + 15 + 60 + 10 = 266.67.
  return height + replyMineP(65, 58) + replyMineP(11, 10) + replyMineG(15, 11) + replyMineP(70, 60) + replyMineP(11, 10);
}

// Without a title the quote falls back to the picture text if the topic has pictures, else to the
// attachment text in place of the title. The title stands alone when the creator's name is empty,
// but the picture text is formatted with the name even then.
std::string ReplyMineTableCell::quotedText(const ReplyMyInfo& item) {
  const bool pictures = !replyMineList(item.topicImgData).empty();
  const std::string& name = item.topicCreaterName;
  if (item.topicTitle.empty() && pictures) return stringWithFormat(kPictureQuote, name);
  const std::string title = item.topicTitle.empty() ? std::string(kAttachmentQuote) : item.topicTitle;
  return name.empty() ? title : stringWithFormat(kQuoteFormat, name, title);
}

// --- The row ---

std::shared_ptr<ReplyMineTableCell> ReplyMineTableCell::create(const std::string& reuseIdentifier) {
  // setup() takes handles to the cell for its buttons and labels, so the cell has to be owned by a
  // shared_ptr before it runs.
  auto cell = std::make_shared<ReplyMineTableCell>(reuseIdentifier);
  cell->setup();
  return cell;
}

ReplyMineTableCell::ReplyMineTableCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier),
      requests_(std::make_unique<TopicThumbnailRequests>()) {}

ReplyMineTableCell::~ReplyMineTableCell() {
  delegate_.reset();
  // Picture loads still running are for views that go with this cell, so they are ended first.
  quitNetWork();
}

// Runs once per cell. Only the head picture and its button get their frame here; the other frames
// depend on the item and on the row's size and are set at layout. The order of adding matters, as
// a button has to lie above the picture or icon whose taps it takes.
void ReplyMineTableCell::setup() {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  setBackgroundColor(UIColor::clearColor());
  const CGFloat pixel = replyMinePixel();
  const UIColor grey = UIColor::colorWithRGB255(242, 242, 242);
  // The buttons belong to this cell and keep their blocks, so a strong handle in one of them would
  // keep the cell alive for good.
  std::weak_ptr<ReplyMineTableCell> weak = std::static_pointer_cast<ReplyMineTableCell>(sharedView());

  // The shadow holds the card's face; the card above it is clear and holds the rest.
  backViewShadowView_ = std::make_shared<UIImageView>(CGRectZero);
  // The 5-point edges keep their size while the middle stretches, so the image fits a card of any
  // height.
  if (auto shadow = UIImage::imageNamed(kShadowImage))
    backViewShadowView_->setImage(shadow->resizableImageWithCapInsets(UIEdgeInsetsMake(5, 5, 5, 5)));
  backViewShadowView_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(backViewShadowView_);
  face_ = std::make_shared<UIView>(CGRectZero);
  face_->setTag(kCardFaceTag);
  face_->setBackgroundColor(UIColor::colorWithRGB255(252, 252, 255));
  face_->layer().setCornerRadius(3);
  backViewShadowView_->addSubview(face_);
  card_ = std::make_shared<UIView>(CGRectZero);
  card_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(card_);
  header_ = std::make_shared<UIView>(CGRectZero);
  header_->setBackgroundColor(UIColor::clearColor());
  card_->addSubview(header_);
  headerFill_ = std::make_shared<UIView>(CGRectZero);
  headerFill_->setTag(kHeaderFillTag);
  headerFill_->setBackgroundColor(grey);
  headerFill_->layer().setCornerRadius(3);
  header_->addSubview(headerFill_);
  // A square strip over the lower end of the rounded fill: it covers the bottom corners, so that
  // only the top of the header looks round.
  headerStrip_ = std::make_shared<UIView>(CGRectZero);
  headerStrip_->setTag(kHeaderStripTag);
  headerStrip_->setBackgroundColor(grey);
  header_->addSubview(headerStrip_);
  arrowLine_ = std::make_shared<UIImageView>(CGRectZero);
  arrowLine_->setTag(kArrowLineTag);
  if (auto line = UIImage::imageNamed(kArrowLineImage))
    arrowLine_->setImage(line->resizableImageWithCapInsets(UIEdgeInsetsMake(4, 30, 0, 0)));
  arrowLine_->setBackgroundColor(UIColor::clearColor());
  header_->addSubview(arrowLine_);

  photo_ = std::make_shared<GroupHeadPicView>(CGRectMake(7, replyMineP(10, 8), replyMineP(36, 32), replyMineP(36, 32)));
  photo_->setDefaultImage(GroupHeadPicView::kUserDefaultHeadPic);
  photo_->layer().setBorderWidth(pixel);
  photo_->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  photo_->layer().setCornerRadius(4);
  photo_->setClipsToBounds(true);
  header_->addSubview(photo_);
  photoButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  photoButton_->setFrame(photo_->frame());
  photoButton_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell) return;
    if (auto delegate = cell->delegate_.lock()) delegate->didTapHeadImageInReplyMineTableCell(cell->cellIndexPath_);
  }, UIControlEventTouchUpInside);
  header_->addSubview(photoButton_);

  const double small = replyMineP(13, 12);
  const auto labels = std::static_pointer_cast<QMCopyableLabelDelegate>(std::static_pointer_cast<ReplyMineTableCell>(sharedView()));
  name_ = replyMineLinkLabel(small, UIColor::colorWithRGB255(0, 102, 204));
  name_->setDelegate(labels);
  header_->addSubview(name_);
  time_ = std::make_shared<UILabel>(CGRectZero);
  time_->setFont(getDefaultFontWithSize(small));
  time_->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  unit_ = std::make_shared<UILabel>(CGRectZero);
  unit_->setFont(getDefaultFontWithSize(small));
  unit_->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  for (const auto& label : {time_, unit_}) {
    label->setBackgroundColor(UIColor::clearColor());
    header_->addSubview(label);
  }
  // The reply and praise counters, shown only outside the three feed styles.
  const UIColor counterGrey = UIColor::colorWithRGB255(171, 174, 178);
  praiseImg_ = std::make_shared<UIImageView>(CGRectZero);
  praiseImg_->setImage(UIImage::imageNamed(kPraiseImage));
  pariseLab_ = std::make_shared<UILabel>(CGRectZero);
  pariseBut_ = UIButton::buttonWithType(UIButtonTypeCustom);
  pariseBut_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell) return;
    // The counters report the item itself, whereas the head picture and the source button report
    // the row's path.
    if (auto delegate = cell->delegate_.lock()) delegate->didTapPraiseInReplyMineTableCell(cell->item_);
  }, UIControlEventTouchUpInside);
  replyImg_ = std::make_shared<UIImageView>(CGRectZero);
  replyImg_->setImage(UIImage::imageNamed(kReplyImage));
  replyLab_ = std::make_shared<UILabel>(CGRectZero);
  replyBut_ = UIButton::buttonWithType(UIButtonTypeCustom);
  replyBut_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell) return;
    if (auto delegate = cell->delegate_.lock()) delegate->didTapReplyButtonInReplyMineTableCell(cell->item_);
  }, UIControlEventTouchUpInside);
  for (const auto& label : {pariseLab_, replyLab_}) {
    label->setFont(getDefaultFontWithSize(small));
    label->setTextColor(counterGrey);
    label->setTextAlignment(NSTextAlignmentRight);
    label->setBackgroundColor(UIColor::clearColor());
  }
  header_->addSubview(praiseImg_);
  header_->addSubview(pariseLab_);
  header_->addSubview(pariseBut_);
  header_->addSubview(replyImg_);
  header_->addSubview(replyLab_);
  header_->addSubview(replyBut_);

  unreadDot_ = std::make_shared<UILabel>(CGRectZero);
  unreadDot_->setBackgroundColor(UIColor::colorWithRGB255(0, 153, 255));
  // Half of the 10-point size given in layoutHeader, which turns the label into a round dot.
  unreadDot_->layer().setCornerRadius(5);
  unreadDot_->setClipsToBounds(true);
  header_->addSubview(unreadDot_);

  content_ = replyMineLinkLabel(replyMineP(16, 15), UIColor::colorWithRGB255(51, 51, 51));
  content_->setNumberOfLines(0);
  content_->setDelegate(labels);
  card_->addSubview(content_);
  // Made empty, because createPictureView begins by removing the current view and needs one to be
  // there.
  pictureView_ = std::make_shared<UIView>(CGRectZero);
  card_->addSubview(pictureView_);

  quoteBox_ = std::make_shared<UIView>(CGRectZero);
  quoteBox_->setBackgroundColor(grey);
  card_->addSubview(quoteBox_);
  quotePicture_ = std::make_shared<UIImageView>(CGRectZero);
  quotePicture_->setContentMode(UIViewContentModeScaleAspectFill);
  quotePicture_->setClipsToBounds(true);
  quotePicture_->layer().setBorderWidth(pixel);
  quotePicture_->layer().setBorderColor(grey);
  quoteBox_->addSubview(quotePicture_);
  quoteLabel_ = replyMineLinkLabel(replyMineP(15, 14), UIColor::colorWithRGB255(102, 102, 102));
  quoteLabel_->setNumberOfLines(0);
  quoteLabel_->setDelegate(labels);
  quoteBox_->addSubview(quoteLabel_);
  source_ = UIButton::buttonWithType(UIButtonTypeCustom);
  source_->setTag(kSourceButtonTag);
  source_->titleLabel()->setFont(getDefaultFontWithSize(small));
  source_->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
  source_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell) return;
    if (auto delegate = cell->delegate_.lock()) delegate->didTapBottomBarInReplyMineTableCell(cell->cellIndexPath_);
  }, UIControlEventTouchUpInside);
  quoteBox_->addSubview(source_);
}

// A topic shows its own pictures here, a reply those of the reply; the pictures of the topic
// replied to belong to the quote box. The reference holds only until another item is set.
const Json& ReplyMineTableCell::images() const {
  static const Json empty = Json::array();
  if (!item_) return empty;
  return replyMineList(item_->atType == 4 ? item_->topicImgData : item_->arrReplyImageList);
}

void ReplyMineTableCell::setTopicInfo(std::shared_ptr<ReplyMyInfo> item) {
  // Compared by pointer: setting the item already held asks for no new layout and leaves dotReset_
  // as it is. Another item clears dotReset_, so the dot follows its isRead again.
  if (item == item_) return;
  item_ = std::move(item);
  dotReset_ = false;
  setNeedsLayout();
}

// Hides the dot at once and remembers it, as the next layout would bring it back while the item's
// isRead is still false.
void ReplyMineTableCell::resetCellState() {
  dotReset_ = true;
  unreadDot_->setHidden(true);
}

void ReplyMineTableCell::quitNetWork() { requests_->cancelAll(); }

void ReplyMineTableCell::didQMCopyLabelSelectAddressWithComponents(const Json& components) {
  if (auto delegate = delegate_.lock()) delegate->didTapAddressInReplyMineTableCellWithComponents(components);
}

void ReplyMineTableCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  // The cell is about to show another row, so loads begun for the former one must not end in its
  // views.
  quitNetWork();
}

void ReplyMineTableCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  setBackgroundColor(UIColor::clearColor());
  if (!item_) return;
  const double W = contentView().bounds().size.width, H = contentView().bounds().size.height;
  const double M = W - replyMineG(30, 20), I = M - replyMineP(30, 20);
  // The shadow sticks out one point on either side of the card: x 14 and width 347 against 15 and
  // 345. The face, inset by one point, then lines up with the card. The last 15 or 11 points of
  // the row are the gap to the next one.
  const CGRect shadow = CGRectMake(replyMineG(14, 9), 0, W - replyMineG(28, 18), H - replyMineG(15, 11) + 2);
  backViewShadowView_->setFrame(shadow);
  face_->setFrame(CGRectMake(1, 1, shadow.size.width - 2, shadow.size.height - 2));
  card_->setFrame(CGRectMake(replyMineG(15, 10), 0, M, H - replyMineG(15, 11) + 1.5));
  layoutHeader(M);
  if (item_->atType == 4) reseatTopicFrame(M, I);
  else reseatFrame(M, I);
}

void ReplyMineTableCell::layoutHeader(double M) {
  const ReplyMyInfo& item = *item_;
  const double small = replyMineP(13, 12), line = replyMineLine(small);
  const CGRect headerFrame = CGRectMake(0, replyMinePixel(), M, replyMineP(51, 44));
  header_->setFrame(headerFrame);
  headerFill_->setFrame(headerFrame);
  headerStrip_->setFrame(CGRectMake(0, replyMineP(46, 39), M, 5));
  arrowLine_->setFrame(CGRectMake(0, replyMineP(46, 39) + replyMinePixel(), M, 5));
  photo_->setGroupHeadPicViewWithPicArray({item.createrPic}, 1);
  const double x = replyMineP(51, 44), y = replyMineP(10, 8);
  const double nw = replyMineTw(item.createrName, small, line);
  // In a reused cell the links belong to the old text, so they are cleared before the new text
  // goes in and found again once the label has its frame.
  name_->clearLinkCache();
  name_->setText(item.createrName);
  name_->setFrame(CGRectMake(x, y, nw, line));
  name_->checkTypeAddressInTextWithAddress({replyMinePerson(item.createrName, item.createrID)});
  const std::string when =
      GroupAPI::getTimeByGroupTimeForm(Json(item.atType == 4 ? item.topicCreateTime : item.replyCreateTime));
  // A topic without a creation time shows nothing; for a reply the formatted value is taken as it
  // comes.
  time_->setText(item.atType == 4 && item.topicCreateTime.empty() ? "" : when);
  time_->setFrame(CGRectMake(x, y + line + replyMineP(4, 3), replyMineTw(time_->text(), small, replyMineP(16, 14)),
                             replyMineP(16, 14)));
  // The unit follows the measured name, so a long name pushes it to the right.
  const double xu = nw + x + replyMineP(13, 10);
  unit_->setText(item.createrFacility);
  // Kept from going negative: with M = 345 and a name 300 wide on a 4.7-inch phone, xu is 354 and
  // the width would be -26, so it becomes 0.
  unit_->setFrame(CGRectMake(xu, y, std::max(0.0, M - xu - 7 - replyMineP(13, 10)), line));
  layoutCounters(M);
  unreadDot_->setFrame(CGRectMake(M - 20, y, 10, 10));
  // Styles 0 and 2 follow the read flag; the own replies (3) and other styles show no dot.
  const bool followsRead = replyStyle_ == 0 || replyStyle_ == 2;
  unreadDot_->setHidden(!followsRead || item.isRead || dotReset_);
}

// Works leftwards from the right edge, so a wider count pushes the icon and button along: with M =
// 345, a right margin of 10 and a count 7 wide, the count starts at 328, the icon at 308 and the
// button at 303. The frames are set even where the controls end up hidden.
void ReplyMineTableCell::layoutCounters(double M) {
  const double small = replyMineP(13, 12), headerHeight = replyMineP(51, 44);
  const double labelY = replyMineP(23, 19), iconY = replyMineP(20, 16);
  const size_t replies = item_->subReplyListArray.size();
  std::string count = "0";
  double rw = replyMineTw(count, small, kReplyMineUnlimited, true);
  if (replies > 0) {
    count = BaseApi::formattingNumber(static_cast<int64_t>(replies));
    rw = replyMineTw(count, small, kReplyMineUnlimited, true) + 2;
  }
  replyLab_->setText(count);
  const double rx = M - replyMineP(15, 10) - rw;
  replyLab_->setFrame(CGRectMake(rx, labelY, rw, 12));
  replyImg_->setFrame(CGRectMake(rx - 20, iconY, 15, 15));
  replyBut_->setFrame(CGRectMake(rx - 25, 0, 50, headerHeight));
  // The praise controls are placed on the 5.5-inch phone only; elsewhere they keep their frames.
  if (Device::isIphone6plus()) {
    const double px = replyImg_->frame().origin.x - 15;
    pariseLab_->setFrame(CGRectMake(px, labelY, 0, 12));
    praiseImg_->setFrame(CGRectMake(px - 19, iconY, 15, 15));
    pariseBut_->setFrame(CGRectMake(px - 24, 0, 30, headerHeight));
  }
  // The three feeds (replies, mentions, own replies) show no counters.
  const bool hidden = replyStyle_ == 0 || replyStyle_ == 2 || replyStyle_ == 3;
  for (UIView* view : std::initializer_list<UIView*>{praiseImg_.get(), pariseLab_.get(), pariseBut_.get(),
                                                     replyImg_.get(), replyLab_.get(), replyBut_.get()})
    view->setHidden(hidden);
}

// Builds the tiles anew on each layout. quitNetWork ends all loads of the cell, the quote
// picture's included, so reseatFrame has to start that one after this call.
void ReplyMineTableCell::createPictureView(double I) {
  pictureView_->removeFromSuperview();
  quitNetWork();
  pictureView_ = std::make_shared<UIView>(CGRectZero);
  pictureView_->setBackgroundColor(UIColor::clearColor());
  card_->addSubview(pictureView_);
  thumbnails_.clear();
  moreBadge_.reset();
  const Json& list = images();
  const size_t n = list.size();
  if (n == 0) {
    imageHeight_ = 0;
    return;
  }
  // Three tiles and two gaps of 4 fill the width: I = 325 gives tiles of 105.67 that start at 0,
  // 109.67 and 219.33.
  const double s = (I - 8) / 3;
  for (size_t i = 0; i < std::min<size_t>(n, 3); ++i) {
    auto tile = std::make_shared<UIImageView>(CGRectMake(static_cast<double>(i) * (s + 4), 0, s, s));
    tile->setContentMode(UIViewContentModeScaleAspectFill);
    tile->setClipsToBounds(true);
    tile->layer().setBorderWidth(replyMinePixel());
    tile->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
    pictureView_->addSubview(tile);
    thumbnails_.push_back(tile);
    const std::string address = replyMineThumb(list[i]);
    if (!address.empty()) requests_->load(*tile, address);
  }
  // The reseat methods read this height to place what follows below the pictures; it is 0 when
  // there are none.
  imageHeight_ = s;
  if (s != 0 && n >= 3) {
    auto badge = UIImage::imageNamed(kMoreImage);
    // The fallback size keeps the frame defined when the image cannot be loaded. The badge sits in
    // the lower right corner of the third tile, one pixel in from its edges.
    const CGSize size = badge ? badge->size() : CGSizeMake(20, 12);
    moreBadge_ = std::make_shared<UIImageView>(
        CGRectMake(I - size.width - replyMinePixel(), s - size.height - replyMinePixel(), size.width, size.height));
    moreBadge_->setImage(badge);
    pictureView_->addSubview(moreBadge_);
  }
}

// Call it after quoteBox_ and quoteLabel_ have their frames: for a reply it moves the label as
// well, to centre label and source together in the box.
void ReplyMineTableCell::placeSource(double left, double width, bool topicKind) {
  const ReplyMyInfo& item = *item_;
  const double small = replyMineP(13, 12);
  // Undoes what an earlier layout may have left: reseatFrame hides the button, and a row without a
  // circle name disables it.
  source_->setHidden(false);
  source_->setEnabled(true);
  std::string titleText;
  if (!item.circleName.empty()) {
    titleText = stringWithFormat(kSourceFormat, item.circleName);
    NSMutableAttributedString styled(titleText, {{NSFontAttributeName, getDefaultFontWithSize(small)},
                                                 {NSForegroundColorAttributeName, UIColor::colorWithRGB255(0, 102, 204)}});
    // Greys the first two characters and leaves the rest blue; the range is tied to how
    // kSourceFormat begins.
    styled.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(153, 153, 153), NSMakeRange(0, 2));
    source_->setAttributedTitle(styled, UIControlStateNormal);
  } else {
    titleText = stringWithFormat(kSourceFormat, kUnknownSource);
    // An attributed title takes precedence over a plain one, so the one left by an earlier row has
    // to go before the plain title can show.
    source_->setAttributedTitle(std::nullopt, UIControlStateNormal);
    source_->setTitle(titleText, UIControlStateNormal);
    source_->setTitleColor(UIColor::colorWithRGB255(153, 153, 153), UIControlStateNormal);
    source_->setEnabled(false);
  }
  const double p = replyMineTw(titleText, small, replyMineP(16, 14));
  const double f = replyMineLine(small);
  if (topicKind) {
    // The button is 9 points wider than its text but not wider than the box: for a width of 325, a
    // text of 100 gives 109 and one of 400 gives 325.
    source_->setFrame(CGRectMake(0, 0, std::min(width - 4, p + 5) + 4, f));
    return;
  }
  const double K = width - left - replyMineP(13, 10);
  const CGRect quote = quoteLabel_->frame();
  // Splits the free height evenly above and below: a box of 60 with a quote of 34 and a source
  // line of 15 gives y = 3, and the source then starts at 39.
  const double y = (quoteBox_->bounds().size.height - quote.size.height - 5 - f) / 2;
  quoteLabel_->setFrame(CGRectMake(quote.origin.x, y, quote.size.width, quote.size.height));
  source_->setFrame(CGRectMake(left, y + quote.size.height + 2, std::min(K, p + 5) + 4, f));
}

// Goes from top to bottom, each part placed from the height of the one before, so the order of the
// steps has to stay.
void ReplyMineTableCell::reseatFrame(double, double I) {
  const ReplyMyInfo& item = *item_;
  const double x = replyMineP(15, 10), top = replyMineP(65, 58);
  quoteBox_->setBackgroundColor(UIColor::colorWithRGB255(242, 242, 242));
  source_->setHidden(true);
  // Comes before the quote picture's load further down, which it would otherwise cancel; it also
  // sets imageHeight_, used for the frames below.
  createPictureView(I);
  const std::string& text = item.replyContent;
  if (!text.empty()) {
    // Has to follow getCellHeightWithTopicInfo case by case, or the quote box would leave the card
    // or stand too high in it.
    const double h = !images().empty()
                         ? replyMineTh(removeInvalidString(text), replyMineP(16, 15), kReplyMineUnlimited)
                         : std::min(replyMineP(82, 77), getContentLabelHeight2("", text, I));
    content_->clearLinkCache();
    content_->setNumberOfLines(images().empty() ? 0 : 1);
    content_->setText(text);
    content_->setFrame(CGRectMake(x, top, I, h));
    const Json& mentioned = replyMineList(item.atAllUsersArray);
    if (!mentioned.empty()) content_->checkTypeAtAddressInTextWithAddress(std::vector<Json>(mentioned.begin(), mentioned.end()));
    textHight_ = h;
  } else {
    content_->setText("");
    content_->setFrame(CGRectZero);
    // Cleared because the picture's top is computed from it, and a reused cell still holds the
    // former row's height.
    textHight_ = 0;
  }
  pictureView_->setFrame(CGRectMake(x, textHight_ + top + replyMineP(9, 8), I, imageHeight_));
  const double boxHeight = replyMineP(70, 60);
  // The gap above the pictures stays even without any. With the smaller values, a text 18 high and
  // no picture puts the box at 58 + 18 + 8 = 84; a picture of 105.67 moves it to 199.67.
  const double boxTop = pictureView_->frame().origin.y + imageHeight_ + (images().empty() ? 0 : replyMineP(11, 10));
  quoteBox_->setFrame(CGRectMake(x, boxTop, I, boxHeight));
  const Json& quoted = replyMineList(item.topicImgData);
  const double side = replyMineP(70, 60);
  double left = replyMineP(8, 5), width = I - replyMineP(16, 10);
  if (!quoted.empty()) {
    // A topic row shown earlier by this cell has hidden the view, so it has to be turned on again.
    quotePicture_->setHidden(false);
    quotePicture_->setFrame(CGRectMake(0, (boxHeight - side) / 2, side, side));
    const std::string address = replyMineThumb(quoted[0]);
    if (!address.empty()) requests_->load(*quotePicture_, address);
    // Beside a picture 60 wide the quote starts at 65 and has 260 of 325 points left; without one
    // it starts at 5 and has 315.
    left = side + replyMineP(8, 5);
    width = I - left;
  } else {
    quotePicture_->setFrame(CGRectZero);
  }
  const double quoteSize = replyMineP(15, 14);
  const std::string quote = quotedText(item);
  const double measured = !quoted.empty() && item.topicTitle.empty()
                              ? replyMineLine(quoteSize)
                              : replyMineTh(!quoted.empty() ? item.topicTitle : quote, quoteSize, width);
  quoteLabel_->setHidden(false);
  quoteLabel_->clearLinkCache();
  quoteLabel_->setText(quote);
  // Cut to two lines. The top of 10 is provisional, as placeSource moves the label once the source
  // line is known.
  quoteLabel_->setFrame(CGRectMake(left, 10, width, std::min(measured, 2 * replyMineLine(quoteSize))));
  quoteLabel_->checkTypeAddressInTextWithAddress({replyMinePerson(item.topicCreaterName, item.replyToUid)});
  placeSource(left, I, false);
}

// Uses the quote box as a clear frame for the source line alone. What it hides or clears there has
// to be restored by reseatFrame, as one cell may serve both kinds in turn.
void ReplyMineTableCell::reseatTopicFrame(double, double I) {
  const ReplyMyInfo& item = *item_;
  const double x = replyMineP(15, 10), top = replyMineP(65, 58);
  createPictureView(I);
  const std::string all = item.topicTitleAndContent();
  if (!all.empty()) {
    textHight_ = getContentHeightWithTopicInfo(item, I);
    content_->setNumberOfLines(0);
    // With both parts present each starts on its own line, in keeping with getContentLabelHeight2,
    // which measures them apart and adds them up.
    content_->setText(item.topicTitle.empty() || item.topicContent.empty() ? all
                                                                           : item.topicTitle + "\n" + item.topicContent);
    content_->setFrame(CGRectMake(x, top, I, textHight_));
  } else {
    textHight_ = 0;
    content_->setText("");
    content_->setFrame(CGRectMake(x, top, I, 0));
  }
  pictureView_->setFrame(CGRectMake(x, textHight_ + top + replyMineP(9, 8), I, imageHeight_));
  const double lineTop = pictureView_->frame().origin.y + imageHeight_ + (images().empty() ? 0 : replyMineP(11, 10));
  // One source line high, the same amount that getCellHeightWithTopicInfo adds for a topic.
  quoteBox_->setFrame(CGRectMake(x, lineTop, I, replyMineLine(replyMineP(13, 12))));
  quoteBox_->setBackgroundColor(UIColor::clearColor());
  quotePicture_->setFrame(CGRectZero);
  quotePicture_->setHidden(true);
  quoteLabel_->setHidden(true);
  placeSource(0, I, true);
}
