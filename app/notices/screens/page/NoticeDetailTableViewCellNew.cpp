/*
 * Builds and fills one table row for a notice, and can compute the row's height without building a
 * cell. create constructs the cell and then runs setup, which makes the fixed subviews with
 * provisional frames; setNoticeInfo later fills them and stacks them downwards with a running y.
 * The height is a separate sum over the same blocks, so a change to a block's size has to be
 * carried into both. Taps leave through a weakly held delegate, and the forwarded items' JSON is
 * kept so that a tap on an arrow can find its item again.
 */
#include "app/notices/screens/page/NoticeDetailTableViewCellNew.h"

#include <algorithm>
#include <cmath>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/topic/ReplyRowCell.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace notice_detail_cell_detail {

// Picks between the two values by phone class for fonts, gaps and widths alike. The pair (30, 20)
// used for content widths is twice the margin pair (15, 10), so a 375 wide cell on a large phone
// leaves 345 for content.
double noticeDetailSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }
double noticeDetailLine(double large, double small) {
  return getDefaultFontWithSize(noticeDetailSize(large, small))->lineHeight();
}
double noticeDetailMargin() { return noticeDetailSize(15, 10); }
// One device pixel expressed in points: 0.5 at a screen scale of 2.
double noticeDetailPixel() { return 1 / UIScreen::mainScreen().scale(); }
double noticeDetailHeight(const std::string& text, double large, double small, double width) {
  // Empty text gives exactly 0, which callers test to decide whether a gap belongs beside the
  // text.
  return text.empty() ? 0 : GroupAPI::getStringHeight(text, noticeDetailSize(large, small), false, width);
}
// Accepts a number or a number written as text, so 120 and "120" both give 120. A missing member
// or another type gives 0, which relayoutImageViews takes as a picture without a size.
double noticeDetailNumber(const Json& entry, const char* key) {
  const Json* member = DictionaryValues::member(entry, key);
  if (!member) return 0;
  if (member->is_number()) return member->get<double>();
  if (member->is_string()) return Strings::doubleValue(member->get<std::string>());
  return 0;
}
std::string noticeDetailText(const Json& entry, const char* key) {
  const Json* member = DictionaryValues::member(entry, key);
  return member && member->is_string() ? member->get<std::string>() : "";
}
NSAttributes noticeDetailStyle(double size, const UIColor& color) {
  return {{NSFontAttributeName, getDefaultFontWithSize(size)}, {NSForegroundColorAttributeName, color}};
}

}  // namespace notice_detail_cell_detail

// --- measuring ---

std::string NoticeDetailTableViewCellNew::praiseCountText(int64_t praiseCount) {
  // This text stands right after at most three names, so from 4 on the wording has to say that
  // there are others: 2 gives " 2人赞过", 5 gives " 等5人赞过".
  if (praiseCount >= 4) return stringWithFormat(kPraiseManyFormat, praiseCount);
  if (praiseCount >= 1) return stringWithFormat(kPraiseFewFormat, praiseCount);
  return "";
}

std::string NoticeDetailTableViewCellNew::getPraiseUserNameStr(const std::vector<std::shared_ptr<User_Infor>>& users) {
  std::string names;
  // A null user counts as an empty name and still takes one of the three places: A, null, B gives
  // "A、、B".
  for (size_t n = 0; n < users.size() && n < 3; ++n) {
    const std::string name = users[n] ? users[n]->realName : "";
    names += n == 0 ? name : stringWithFormat("、%@", name);
  }
  return names;
}

double NoticeDetailTableViewCellNew::getContentLabelHeight(const std::string& title, const std::string& text,
                                                           double width) {
  using namespace notice_detail_cell_detail;
  const double t = noticeDetailHeight(title, 18, 17, width);
  const double x = noticeDetailHeight(text, 17, 16, width);
  double height = t + x;
  // The gap is the height of a blank line at size 8 and is added only when both parts are there,
  // so a lone title or a lone text gets no extra space.
  if (t > 0 && x > 0) height += GroupAPI::getStringHeight("空行", 8, false, width);
  return height;
}

std::vector<Json> NoticeDetailTableViewCellNew::quoteItems(const std::string& attachmentJson) {
  if (attachmentJson.empty()) return {};
  // Text that doesn't parse, or parses to a bare value such as 5, ends as an empty list just like
  // empty text, so measuring gives 0 and a tap finds no item.
  const auto parsed = parseJsonLenient(attachmentJson);
  if (!parsed) return {};
  if (parsed->is_object()) return {*parsed};
  if (parsed->is_array()) return std::vector<Json>(parsed->begin(), parsed->end());
  return {};
}

double NoticeDetailTableViewCellNew::transmitViewsHeight(const std::string& attachmentJson, double width) {
  double height = 0;
  // Uses the same per-item measure as createTransmitViews, so for the same text and width this
  // equals the height of the stacked cards.
  for (const Json& item : quoteItems(attachmentJson)) height += TransmitInfoView::contentViewMiniHeightWithAttachment(item, width);
  return height;
}

// The unnamed flag has no effect: the order switch sits inside the praise row, whose height is
// counted either way. The notice is not const because measuring pictures stores their display
// sizes in it. relayoutImageViews reads pwidth and pheight from those entries, so measure with
// withImageHeight set before filling a cell.
double NoticeDetailTableViewCellNew::getTopicCellHeightWithTopicInfo(NoticeInfo& notice, double cellWidth,
                                                                     bool withImageHeight, bool, bool isHomeWorkNotice) {
  using namespace notice_detail_cell_detail;
  const double c = cellWidth - noticeDetailSize(30, 20);
  const double t = noticeDetailHeight(notice.title, 18, 17, c);
  // The three 16/14 lines answer to the sender, the read count and the first receivers line, the
  // 14/12 line to the second receivers line, and the closing 40/35 to the praise row.
  double height = t + 3 * noticeDetailLine(16, 14) + noticeDetailLine(18, 17) + noticeDetailLine(14, 12) + 24 +
                  noticeDetailSize(17, 15) + noticeDetailSize(40, 35);
  const double x = noticeDetailHeight(notice.textContent, 17, 16, c);
  // Without a title the text is set off by a fixed 12 or 10; with one, by the blank line that
  // getContentLabelHeight also uses.
  if (x > 0) height += x + (t == 0 ? noticeDetailSize(12, 10) : GroupAPI::getStringHeight("空行", 8, false, c));
  // The pictures are sized as a reply row sizes its own.
  if (withImageHeight) height += ReplyRowCell::getImageBgrHeightWithArrImageInfo(notice.imgData.get(), c);
  // Homework cards run across the whole screen and are measured at its width, while the single
  // card sits between the margins and is measured at c.
  if (!notice.attachmentStr.empty())
    height += isHomeWorkNotice ? transmitViewsHeight(notice.attachmentStr, UIScreen::mainScreen().bounds().size.width)
                               : TransmitInfoView::contentViewMiniHeightWithQuote(notice.attachmentStr, c);
  return height;
}

// --- the row ---

std::shared_ptr<NoticeDetailTableViewCellNew> NoticeDetailTableViewCellNew::create(double cellWidth,
                                                                                   const std::string& reuseIdentifier) {
  auto cell = std::make_shared<NoticeDetailTableViewCellNew>(cellWidth, reuseIdentifier);
  // setup calls shared_from_this, which throws inside a constructor because no shared_ptr owns the
  // object yet; hence this second step.
  cell->setup();
  return cell;
}

NoticeDetailTableViewCellNew::NoticeDetailTableViewCellNew(double cellWidth, const std::string& reuseIdentifier)
    : PageDetailCell(cellWidth, reuseIdentifier) {}

void NoticeDetailTableViewCellNew::setup() {
  using namespace notice_detail_cell_detail;
  setBackgroundColor(UIColor::whiteColor());
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  UIView& content = contentView();
  const double m = noticeDetailMargin();
  const double c = cellWidth_ - noticeDetailSize(30, 20);
  const double l16 = noticeDetailLine(16, 14), l14 = noticeDetailLine(14, 12);
  const auto self = std::static_pointer_cast<NoticeDetailTableViewCellNew>(shared_from_this());
  // The cell owns its buttons and they own their handlers, so a strong reference captured in a
  // handler would form a cycle and the cell would never be freed.
  const std::weak_ptr<NoticeDetailTableViewCellNew> weak = self;
  const auto label = [&](long tag, CGRect frame) {
    auto shown = std::make_shared<UILabel>(frame);
    shown->setBackgroundColor(UIColor::clearColor());
    shown->setTextAlignment(NSTextAlignmentLeft);
    shown->setTag(tag);
    content.addSubview(shown);
    return shown;
  };
  // Unlike label, this doesn't add the view to the content: the praise button belongs in the
  // praise row, so the caller chooses the parent.
  const auto button = [&](long tag, std::function<void(NoticeDetailTableViewCellNewDelegate&)> action) {
    auto shown = UIButton::buttonWithType(UIButtonTypeCustom);
    shown->setBackgroundColor(UIColor::clearColor());
    shown->setTag(tag);
    shown->addTarget([weak, action](UIControl&, UIEvent*) {
      // The action runs only while both the cell and its delegate are alive; otherwise the tap is
      // dropped.
      auto cell = weak.lock();
      if (!cell) return;
      if (auto owner = cell->delegate_.lock()) action(*owner);
    }, UIControlEventTouchUpInside);
    return shown;
  };

  title_ = label(kTitleTag, CGRectMake(m, noticeDetailSize(12, 10), c, 0));
  title_->setNumberOfLines(0);
  title_->setFont(getDefaultFontWithSize(noticeDetailSize(18, 17)));
  title_->setTextColor(UIColor::colorWithRGB255(40, 40, 40));
  // From here on a y or height of 0 is provisional, as setNoticeInfo sets it from the notice.
  sender_ = label(kSenderTag, CGRectMake(m, 0, c, l16));
  read_ = label(kReadTag, CGRectMake(m, 0, c, l16));
  read_->setFont(getDefaultFontWithSize(noticeDetailSize(16, 14)));
  read_->setTextColor(UIColor::colorWithRGB255(0, 153, 255));
  readButton_ = button(kReadButtonTag, [](NoticeDetailTableViewCellNewDelegate& owner) { owner.showReadCountView(); });
  readButton_->setFrame(CGRectMake(m, 0, 0, l16));
  // Added after the read label, so the transparent button lies above it and receives the tap; the
  // sender button relies on the same order.
  content.addSubview(readButton_);
  senderButton_ = button(kSenderButtonTag, [](NoticeDetailTableViewCellNewDelegate& owner) { owner.showUserInfoView(); });
  senderButton_->setFrame(CGRectMake(m, 0, 0, l16));
  content.addSubview(senderButton_);
  receivers_ = label(kReceiversTag, CGRectMake(m, 0, c, l16 + l14));
  receivers_->setNumberOfLines(2);
  // One device pixel high. setNoticeInfo moves only its y, so the x, width and height given here
  // stay.
  line_ = std::make_shared<UIView>(CGRectMake(m, 0, c, noticeDetailPixel()));
  line_->setBackgroundColor(UIColor::colorWithRGB255(150, 150, 150));
  line_->setTag(kLineTag);
  content.addSubview(line_);

  text_ = ReplyContentLabel::create(CGRectMake(m, 0, c, 0));
  text_->setTag(kTextTag);
  text_->setContentLabelBackgroundColor(UIColor::clearColor());
  text_->setContentLabelTextColor(UIColor::colorWithRGB255(51, 51, 51));
  text_->setContentLabelFont(getDefaultFontWithSize(noticeDetailSize(17, 16)));
  text_->setContentLabelNumberOfLines(0);
  text_->setContentLabelCopyingEnabled(true);
  // The label gets a weak reference to the cell, since the cell owns the label.
  text_->setDelegate(std::weak_ptr<ReplyContentLabelDelegate>(self));
  content.addSubview(text_);
  imageBox_ = std::make_shared<UIView>(CGRectMake(m, 0, c, 0));
  imageBox_->setTag(kImagesTag);
  content.addSubview(imageBox_);

  const double rowHeight = noticeDetailSize(40, 35);
  praiseRow_ = std::make_shared<UIView>(CGRectMake(0, 0, cellWidth_, rowHeight));
  praiseRow_->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  praiseRow_->setTag(kPraiseRowTag);
  content.addSubview(praiseRow_);
  const auto rowLabel = [&](long tag, const UIColor& color) {
    auto shown = std::make_shared<UILabel>(CGRectMake(m, 0, 0, rowHeight));
    shown->setBackgroundColor(UIColor::clearColor());
    shown->setFont(getDefaultFontWithSize(noticeDetailSize(16, 14)));
    shown->setTextColor(color);
    shown->setTag(tag);
    praiseRow_->addSubview(shown);
    return shown;
  };
  praiseNames_ = rowLabel(kPraiseNamesTag, UIColor::colorWithRGB255(102, 102, 102));
  praiseCount_ = rowLabel(kPraiseCountTag, UIColor::colorWithRGB255(0, 102, 204));
  // topicIndex is read at the moment of the tap, not captured here, so a reused cell reports the
  // index it has then.
  praiseButton_ = button(kPraiseButtonTag, [weak](NoticeDetailTableViewCellNewDelegate& owner) {
    if (auto cell = weak.lock()) owner.praiseViewTapActionWithIndex(cell->topicIndex);
  });
  praiseButton_->setFrame(CGRectMake(0, 0, cellWidth_, rowHeight));
  praiseButton_->setHidden(true);
  praiseRow_->addSubview(praiseButton_);
  // The switch is 40 + 34 = 74 wide on a large phone and 35 + 30 = 65 on a small one, flush with
  // the right edge: in a 320 wide cell on a small phone it starts at 255.
  const double orderWidth = rowHeight + noticeDetailSize(34, 30);
  orderButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  orderButton_->setTag(kOrderTag);
  orderButton_->setFrame(CGRectMake(cellWidth_ - orderWidth, 0, orderWidth, rowHeight));
  orderButton_->setImage(UIImage::imageNamed(kOrderAscImage), UIControlStateNormal);
  orderButton_->setImage(UIImage::imageNamed(kOrderDescImage), UIControlStateSelected);
  orderButton_->setEnabled(false);
  orderButton_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell) return;
    // The state is taken before the flip because the delegate is told the old one. The button
    // flips even when there is no delegate.
    const bool was = cell->orderButton_->isSelected();
    cell->orderButton_->setSelected(!was);
    if (auto owner = cell->delegate_.lock()) owner->orderbyBtnPressedInTopicDetailViewCell(was);
  }, UIControlEventTouchUpInside);
  // The praise button spans the whole row, so the switch has to be added after it to lie on top
  // and get its own taps.
  praiseRow_->addSubview(orderButton_);
  bottomLine_ = std::make_shared<UIView>(CGRectZero);
  bottomLine_->setBackgroundColor(UIColor::colorWithRGB255(197, 197, 197));
  bottomLine_->setTag(kBottomLineTag);
  bottomLine_->setHidden(true);
  content.addSubview(bottomLine_);

  // Two alternatives for forwarded items: this single card for an ordinary notice, and
  // transmitViews_ as a container of cards for homework. Both stay hidden until setNoticeInfo
  // shows one of them.
  transmitView_ = TransmitInfoView::create(CGRectZero);
  transmitView_->setDelegate(std::weak_ptr<TransmitInfoViewDelegate>(self));
  transmitView_->setHidden(true);
  content.addSubview(transmitView_);
  transmitViews_ = std::make_shared<UIView>(CGRectZero);
  transmitViews_->setHidden(true);
  content.addSubview(transmitViews_);
  cardLine_ = std::make_shared<UIView>(CGRectZero);
  cardLine_->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  cardLine_->setTag(kCardLineTag);
  transmitViews_->addSubview(cardLine_);
}

void NoticeDetailTableViewCellNew::setNoticeInfo(const std::shared_ptr<NoticeInfo>& notice, double cellWidth) {
  using namespace notice_detail_cell_detail;
  // A null notice, or one without a creator id, leaves the row exactly as it was, including the
  // notice it held.
  if (!notice || notice->createrId.empty()) return;
  notice_ = notice;
  const double m = noticeDetailMargin();
  const double c = cellWidth - noticeDetailSize(30, 20);
  const double l16 = noticeDetailLine(16, 14), l14 = noticeDetailLine(14, 12);

  // Title.
  title_->setText(notice->title);
  const double t = noticeDetailHeight(notice->title, 18, 17, c);
  title_->setFrame(CGRectMake(m, noticeDetailSize(12, 10), c, t));
  // y is the top of the next block from here on. On a large phone a title 20 high gives 12 + 20 +
  // 8 = 40.
  double y = noticeDetailSize(12, 10) + t + 8;

  // Sender and time.
  if (!notice->createrName.empty()) {
    // The trailing space parts the name from the time. It is also measured for the button below,
    // so the tappable width ends where the time begins.
    const std::string name = notice->createrName + " ";
    NSMutableAttributedString line{
        NSAttributedString(name, noticeDetailStyle(noticeDetailSize(16, 14), UIColor::colorWithRGB255(0, 153, 255)))};
    // insertTime is text in milliseconds and the formatter takes seconds: "1500000" becomes 1500.
    const double seconds = Strings::doubleValue(notice->insertTime) / 1000;
    line.appendAttributedString(NSAttributedString(DateFormatter::format(seconds, "yyyy-MM-dd HH:mm"),
                                                   noticeDetailStyle(noticeDetailSize(14, 12),
                                                                     UIColor::colorWithRGB255(102, 102, 102))));
    sender_->setAttributedText(line);
    senderButton_->setFrame(
        CGRectMake(m, y, TextMetrics::width(name, getDefaultFontWithSize(noticeDetailSize(16, 14)), l16), l16));
  } else {
    // Both forms of the text are emptied so that a reused row doesn't keep the previous sender.
    sender_->setAttributedText(std::nullopt);
    sender_->setText("");
  }
  sender_->setFrame(CGRectMake(m, y, c, l16));
  y += l16 + 8;

  // Read count.
  const std::string readText = stringWithFormat(kReadFormat, notice->countRead, notice->countAll);
  read_->setText(readText);
  read_->setFrame(CGRectMake(m, y, c, l16));
  // The extra 20 widens the tap area beyond the measured text, without moving the label.
  readButton_->setFrame(
      CGRectMake(m, y, TextMetrics::width(readText, getDefaultFontWithSize(noticeDetailSize(16, 14)), l16) + 20, l16));
  y += l16 + 8;

  // Receivers.
  NSMutableAttributedString receivers{
      NSAttributedString(kSendTip, noticeDetailStyle(noticeDetailSize(16, 14), UIColor::colorWithRGB255(60, 60, 60)))};
  if (!notice->toNames.empty())
    receivers.appendAttributedString(NSAttributedString(
        notice->toNames, noticeDetailStyle(noticeDetailSize(14, 12), UIColor::colorWithRGB255(102, 102, 102))));
  receivers_->setAttributedText(receivers);
  // Room for two lines is reserved even when there are no names, which keeps this block's height
  // independent of the notice and in agreement with the height computation.
  receivers_->setFrame(CGRectMake(m, y, c, l16 + l14));
  y += l16 + l14 + 8;

  // Line and text.
  CGRect lineFrame = line_->frame();
  lineFrame.origin.y = y;
  line_->setFrame(lineFrame);
  y += noticeDetailPixel() + 8;
  // The title has its own label, so it is passed as empty here and the result is the text's height
  // alone, without the gap.
  const double x = getContentLabelHeight("", notice->textContent, c);
  text_->setFrame(CGRectMake(m, y, c, x));
  text_->setContentLabelAttributedText(NSAttributedString(
      notice->textContent, noticeDetailStyle(noticeDetailSize(17, 16), UIColor::colorWithRGB255(51, 51, 51))));

  // Pictures.
  const double imageY = x != 0 ? y + x + noticeDetailSize(12, 10) : y;
  // The height passed is 0 because relayoutImageViews works out the real one and sets it on the
  // box.
  relayoutImageViews(notice->imgData.get(), CGRectMake(m, imageY, c, 0));

  // Order switch.
  orderButton_->setEnabled(orderbyEnabled);
  // A sortOrderType of 1 shows the switch as selected, which is the descending picture. With
  // ordering off, the selection is left alone.
  if (orderbyEnabled) orderButton_->setSelected(sortOrderType == 1);
  // Reads the frame that relayoutImageViews has just set, so it can't move above that call. An
  // empty box at 200 on a large phone gives 12 + 200 + 0 = 212.
  y = noticeDetailSize(12, 10) + imageBox_->frame().origin.y + imageBox_->frame().size.height;

  // Forwarded items.
  transmitView_->setHidden(true);
  transmitViews_->setHidden(true);
  if (!notice->attachmentStr.empty()) {
    if (!isHomeWorkNotice) {
      const double height = TransmitInfoView::contentViewMiniHeightWithQuote(notice->attachmentStr, c);
      // A height of 0 means there is nothing to show: the card stays hidden and y doesn't move.
      if (height != 0) {
        transmitView_->setFrame(CGRectMake(m, y, c, height));
        transmitView_->setTransmitQuoteJsonStr(notice->attachmentStr);
        transmitView_->setHidden(false);
        y += transmitView_->frame().size.height;
      }
    } else if (transmitViewsHeight(notice->attachmentStr, UIScreen::mainScreen().bounds().size.width) != 0) {
      // The list ignores the margins and starts at x 0, at the same screen width as the height
      // computation uses.
      const double screenWidth = UIScreen::mainScreen().bounds().size.width;
      const double height = createTransmitViews(notice->attachmentStr, screenWidth);
      transmitViews_->setFrame(CGRectMake(0, y, screenWidth, height));
      // The closing line takes the last point of the list: for a height of 200 it lies at 199.
      cardLine_->setFrame(CGRectMake(0, height - 1, cellWidth, 1));
      transmitViews_->setHidden(false);
      y += height;
    }
  }

  // Praise row.
  const double rowHeight = noticeDetailSize(40, 35);
  const std::string count = praiseCountText(notice->praiseCount);
  const std::string names = getPraiseUserNameStr(notice->praiseUserArray);
  const double n = TextMetrics::width(count, getDefaultFontWithSize(noticeDetailSize(16, 14)), rowHeight);
  // The count keeps its full width and the names get what remains. With c = 345, a count 80 wide
  // and names 300 wide, p is 265; at a margin of 15 the count starts at 280 and ends at 360, the
  // right end of the content.
  const double p =
      std::min(TextMetrics::width(names, getDefaultFontWithSize(noticeDetailSize(16, 14)), rowHeight), c - n);
  praiseRow_->setFrame(CGRectMake(0, y, cellWidth_, rowHeight));
  praiseButton_->setFrame(CGRectMake(0, 0, cellWidth_, rowHeight));
  // The button needs both a count and at least one listed praiser; if either is missing, the row
  // offers no tap.
  praiseButton_->setHidden(notice->praiseCount == 0 || notice->praiseUserArray.empty());
  praiseNames_->setText(names);
  praiseNames_->setFrame(CGRectMake(m, 0, p, rowHeight));
  praiseCount_->setText(count);
  praiseCount_->setFrame(CGRectMake(p + m, 0, n, rowHeight));
  // Lies on the last device pixel of the praise row, so it adds nothing to the row's height.
  bottomLine_->setFrame(CGRectMake(m, y + rowHeight - noticeDetailPixel(), cellWidth_ - noticeDetailSize(30, 20),
                                   noticeDetailPixel()));
  bottomLine_->setHidden(false);
}

void NoticeDetailTableViewCellNew::relayoutImageViews(const Json* entries, CGRect frame) {
  using namespace notice_detail_cell_detail;
  if (!entries || !entries->is_array() || entries->empty()) {
    // With nothing to lay out the box takes the frame as given. setNoticeInfo passes height 0, so
    // the blocks below close up.
    imageBox_->setFrame(frame);
    return;
  }
  pictures_.forget();
  double s = 0;
  for (const Json& entry : *entries) {
    if (!entry.is_object()) continue;
    const double pw = noticeDetailNumber(entry, "pwidth"), ph = noticeDetailNumber(entry, "pheight");
    // Each picture is centred: 245 wide in a 345 wide frame gives x = 50. An entry lacking a width
    // or height gets no picture, yet s still moves on by its height and the gap. On a large phone
    // a first picture 100 high puts the next at 112.
    if (pw != 0 && ph != 0)
      addPicture(*imageBox_, CGRectMake((frame.size.width - pw) / 2, s, pw, ph), noticeDetailText(entry, "litimg"));
    s += ph + noticeDetailSize(12, 10);
  }
  imageBox_->setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, s));
  pictures_.load();
}

double NoticeDetailTableViewCellNew::createTransmitViews(const std::string& attachmentJson, double width) {
  // Kept because claicktransmitBut gets only an index and parses this text again to find the item.
  jsonString_ = attachmentJson;
  const auto items = quoteItems(attachmentJson);
  const auto self = std::static_pointer_cast<NoticeDetailTableViewCellNew>(shared_from_this());
  const std::weak_ptr<NoticeDetailTableViewCellNew> weak = self;
  double s = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const double a = TransmitInfoView::contentViewMiniHeightWithAttachment(items[i], width);
    // Cards are matched by position and taken again when the row is refilled, so repeated calls
    // don't pile up new ones.
    std::shared_ptr<TransmitInfoView> card = i < cards_.size() ? cards_[i] : nullptr;
    if (!card) {
      card = TransmitInfoView::create(CGRectZero);
      card->setDelegate(std::weak_ptr<TransmitInfoViewDelegate>(self));
      card->setTag(kCardTag + static_cast<long>(i));
      card->setCancelBorder(true);
      transmitViews_->addSubview(card);
      cards_.push_back(card);
      // Centred on the card's height: s = 100 and a = 60 give y = 100 + (60 - 30) / 2 = 115.
      auto arrow = std::make_shared<UIImageView>(CGRectMake(width - 50, s + (a - 30) / 2, 30, 30));
      arrow->setImage(UIImage::imageNamed(kArrowImage));
      transmitViews_->addSubview(arrow);
      auto open = UIButton::buttonWithType(UIButtonTypeCustom);
      // Starts where the card ends, so the two don't compete for taps: at width 375 the card runs
      // from 12 to 317 and this button begins at 317.
      open->setFrame(CGRectMake(width - 58, s + 1, 70, a - 2));
      open->setTag(static_cast<long>(i));
      // i is captured by value, as the handler runs long after the loop, and the cell weakly, as
      // it owns this button.
      open->addTarget([weak, i](UIControl&, UIEvent*) {
        if (auto cell = weak.lock()) cell->claicktransmitBut(static_cast<long>(i));
      }, UIControlEventTouchUpInside);
      transmitViews_->addSubview(open);
      auto line = std::make_shared<UIView>(CGRectMake(0, s, width, 1));
      line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
      transmitViews_->addSubview(line);
    }
    card->setFrame(CGRectMake(12, s, width - 70, a));
    card->setTransmitAttachment(items[i]);
    s += a;
  }
  return s;
}

void NoticeDetailTableViewCellNew::claicktransmitBut(long index) {
  const auto items = quoteItems(jsonString_);
  // The sign is tested before the cast, which would turn a negative index into a huge one. The
  // upper bound comes from the text kept last.
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
  const Json& item = items[static_cast<size_t>(index)];
  const int64_t type = JsonValues::integer(item.value("attachmentType", Json(0)));
  // The type decides which member holds the item's content: type 8 reads att_notice, while 0, also
  // used when the type is missing, and types not listed below read att_subject.
  const char* key = "att_subject";
  switch (type) {
    case 1: key = "att_topic"; break;
    case 2: key = "att_note"; break;
    case 8: key = "att_notice"; break;
    case 10: key = "att_notebook"; break;
    case 11: key = "att_resource"; break;
    case 15: key = "att_chat_course"; break;
    default: break;
  }
  const Json* payload = DictionaryValues::member(item, key);
  // A missing or null payload makes the tap do nothing. Otherwise it takes the same route as a tap
  // on the card itself.
  if (payload && !payload->is_null()) didTransmitInfoTapContentWithQuoteInfo(*payload, type);
}

// Content taps from the single card, the homework cards and the arrow buttons all meet here, so
// the delegate can't tell them apart.
void NoticeDetailTableViewCellNew::didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) {
  if (auto owner = delegate_.lock()) owner->didTransmitInfoTapContentWithQuoteInfo(quote, type);
}

// Source taps come only from the cards; the arrow buttons never lead here.
void NoticeDetailTableViewCellNew::didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) {
  if (auto owner = delegate_.lock()) owner->didTransmitInfoTapSourceWithQuoteInfo(quote, type);
}
