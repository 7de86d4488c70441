/*
 * Builds the views of a topic's body row once, then fills and stacks them again for each topic
 * handed in. didCreate makes the subviews and the shared action object; layoutTopic then runs from
 * the top down through head, repost tip, body text, pictures, forwarded card, edit hint and praise
 * bar. From the tip on, each block starts where the one before it ended, with the gaps already
 * added, and the last bottom is kept in laidOutBottom_. The steps share topicInfo_ and the row's
 * flags, so these must be set before a layout starts. Reuse and destruction both cancel the
 * picture loads.
 */
#include "app/group/screens/topic/TopicDetailTableViewCell.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/screens/topic/TopicDetailRowSizes.h"
#include "app/group/screens/topic/TopicReplyRowSizes.h"
#include "app/group/screens/widgets/TopicThumbnails.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

using BodyRowMetrics = TopicDetailRowSizes::Metrics;

double bodyTextHeight(const std::string& text, double size, double width, bool bold = false) {
  return GroupAPI::getStringHeight(text, size, bold, width);
}

double bodyRowLine(double size) { return getDefaultFontWithSize(size)->lineHeight(); }
double bodyRowWidth(const std::string& text, double size, double height) {
  return TextMetrics::width(text, getDefaultFontWithSize(size), height);
}
// One device pixel in points, for hairlines: 0.5 on a screen of scale 2, a third of a point on
// scale 3.
double bodyRowPixel() { return 1 / UIScreen::mainScreen().scale(); }

std::shared_ptr<UILabel> bodyRowLabel(UIFontPtr font, const UIColor& colour) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(std::move(font));
  label->setTextColor(colour);
  label->setTextAlignment(NSTextAlignmentLeft);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

std::shared_ptr<UIButton> bodyRowButton(CGRect frame = CGRectZero) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setBackgroundColor(UIColor::clearColor());
  return button;
}

// A label that lies over the head and offers no menu item.
std::shared_ptr<QMCopyableLabel> bodyRowOverlay(CGRect frame) {
  auto label = QMCopyableLabel::create(frame);
  label->setBackgroundColor(UIColor::clearColor());
  label->setCopyingEnabled(false);
  label->setDeletingEnabled(false);
  return label;
}

// Gives the first occurrence of `part` as an attributed-string range. std::string::find counts
// bytes while the range counts UTF-16 units, so the text before the match is converted: "ab" in
// "你好ab" is found at byte 6 but yields location 2, length 2. `offset` is the length of what
// already precedes `text` in the whole string. An empty `part` counts as not found, since find
// would otherwise match it at 0.
NSRange bodyRowRangeOf(const std::string& text, const std::string& part, size_t offset = 0) {
  const size_t at = part.empty() ? std::string::npos : text.find(part);
  if (at == std::string::npos) return NSMakeRange(NSNotFound, 0);
  return NSMakeRange(offset + Strings::utf16Length(std::string_view(text).substr(0, at)), Strings::utf16Length(part));
}

const UIColor kBodyRowBlue = UIColor::colorWithRGB255(0, 102, 204);
const UIColor kBodyRowPale = UIColor::colorWithRGB255(204, 204, 204);
const UIColor kBodyRowFound = UIColor::colorWithRGB255(229, 0, 48);

}  // namespace

// Joins the names of the first three users at most. A null user adds an empty name but keeps its
// separator, so A, null, C gives "A、、C".
std::string TopicDetailTableViewCell::getPraiseUserNameStr(const std::vector<std::shared_ptr<User_Infor>>& users) {
  std::string names;
  const size_t shown = std::min<size_t>(users.size(), 3);
  for (size_t i = 0; i < shown; ++i) {
    const std::string name = users[i] ? users[i]->realName : std::string();
    names += i == 0 ? name : stringWithFormat("、%@", name);
  }
  return names;
}

// The limit of 3 matches the three names getPraiseUserNameStr lists: up to there the names can
// cover everybody, above it the text gains "等". So 2 gives " 2人赞过", 5 gives " 等5人赞过", and zero or
// a negative count gives nothing. The leading space separates it from the names, which end right
// before it.
std::string TopicDetailTableViewCell::praiseCountText(int64_t praiseCount) {
  if (praiseCount < 1) return "";
  return stringWithFormat(praiseCount <= 3 ? " %ld人赞过" : " 等%ld人赞过", praiseCount);
}

// --- The row ---

TopicDetailTableViewCell::TopicDetailTableViewCell(double cellWidth, const std::string& reuseIdentifier)
    : View(UITableViewCellStyleDefault, reuseIdentifier),
      cellWidth_(cellWidth),
      requests_(std::make_unique<TopicThumbnailRequests>()) {
  setBackgroundColor(UIColor::whiteColor());
  setSelectionStyle(UITableViewCellSelectionStyleNone);
}

// The delegate goes first, so that host.delegate yields null should cancelling the loads still
// reach the actions.
TopicDetailTableViewCell::~TopicDetailTableViewCell() {
  delegate_.reset();
  quitNetWork();
}

// Frames that don't depend on the topic are set here for good; views created with CGRectZero get
// theirs in the layout steps. The order of the addSubview calls matters, because later views lie
// above earlier ones and take the touches first.
void TopicDetailTableViewCell::didCreate() {
  const BodyRowMetrics m = BodyRowMetrics::current();
  const double C = cellWidth_;
  const double X = m.textLeft();
  // The text column ends one margin short of the right edge: the 45 or 30 is three margins. For a
  // row 375 wide on large phones X is 74 and TW is 286, which ends at 360.
  const double TW = C - m.picture() - m.pick(45, 30);
  // The actions live as long as the row, which owns them.
  TopicDetailRowActions::Host host;
  // These closures hold a plain `this` and read the row's state when called, not now. sortButton_
  // is made further down and is dereferenced here, so host.sortButton must not be called before
  // didCreate has finished.
  host.delegate = [this] { return delegate_.lock(); };
  host.topicIndex = [this] { return topicIndex_; };
  host.topic = [this] { return topicInfo_; };
  host.mayEdit = [this] { return rights().edit; };
  host.pictures = [this]() -> const std::vector<std::shared_ptr<GroupImageView>>& { return imageViews_; };
  host.previews = [this]() -> const std::vector<std::string>& { return previewUrls_; };
  host.sortButton = [this]() -> UIButton& { return *sortButton_; };
  actions_ = std::make_shared<TopicDetailRowActions>(std::move(host));
  // The controls and delegates get a weak pointer, so the row stays the owner of the actions,
  // whose closures point back into it. A tap that arrives after the row is gone finds nothing to
  // lock and does nothing.
  std::weak_ptr<TopicDetailRowActions> weak = actions_;
  const auto on = [weak](void (TopicDetailRowActions::*action)()) {
    return [weak, action](UIControl&, UIEvent*) {
      if (auto actions = weak.lock()) ((*actions).*action)();
    };
  };
  UIView& content = contentView();

  // Two overlays share one frame. This one lies below headArea_, which is 56 or 45 high, and so
  // covers the strip from there down to the body at 73 or 60; the one inside headArea_ comes
  // before the head's own controls, so those stay tappable above it.
  overlay_ = bodyRowOverlay(CGRectMake(X, 0, TW, m.bodyTop()));
  overlay_->setDelegate(weak);
  content.addSubview(overlay_);
  headArea_ = std::make_shared<UIView>(CGRectMake(0, 0, C, m.pick(56, 45)));
  headArea_->setBackgroundColor(UIColor::clearColor());
  content.addSubview(headArea_);
  headOverlay_ = bodyRowOverlay(CGRectMake(X, 0, TW, m.bodyTop()));
  headOverlay_->setDelegate(weak);
  headArea_->addSubview(headOverlay_);

  const CGRect picture = CGRectMake(m.margin(), m.pictureTop(), m.picture(), m.picture());
  headPic_ = std::make_shared<GroupHeadPicView>(picture);
  headPic_->setBackgroundColor(UIColor::clearColor());
  headPic_->layer().setCornerRadius(4);
  headPic_->layer().setBorderWidth(bodyRowPixel());
  headPic_->layer().setBorderColor(kBodyRowPale);
  headPic_->setClipsToBounds(true);
  headArea_->addSubview(headPic_);
  // The button lies exactly over the picture and takes its taps; the name has a button of its own
  // that leads to the same action.
  headButton_ = bodyRowButton(picture);
  headButton_->addTarget(on(&TopicDetailRowActions::headAction), UIControlEventTouchUpInside);
  headArea_->addSubview(headButton_);

  nameLabel_ = bodyRowLabel(getDefaultFontWithSize(m.nameSize()), UIColor::colorWithRGB255(102, 102, 102));
  nameLabel_->setFrame(CGRectMake(X, m.pictureTop() + m.pick(2, 1), TW, bodyRowLine(m.nameSize())));
  headArea_->addSubview(nameLabel_);
  nameButton_ = bodyRowButton(nameLabel_->frame());
  nameButton_->addTarget(on(&TopicDetailRowActions::headAction), UIControlEventTouchUpInside);
  headArea_->addSubview(nameButton_);

  timeLabel_ = bodyRowLabel(getDefaultFontWithSize(m.smallSize()), UIColor::colorWithRGB255(153, 153, 153));
  headArea_->addSubview(timeLabel_);
  readCountLabel_ = bodyRowLabel(getDefaultFontWithSize(m.smallSize()), UIColor::colorWithRGB255(174, 174, 174));
  headArea_->addSubview(readCountLabel_);
  readCountButton_ = bodyRowButton();
  readCountButton_->addTarget(on(&TopicDetailRowActions::readCountAction), UIControlEventTouchUpInside);
  headArea_->addSubview(readCountButton_);
  unitLabel_ = bodyRowLabel(getDefaultFontWithSize(m.smallSize()), kBodyRowPale);
  headArea_->addSubview(unitLabel_);
  // layoutHead cuts the unit label off at this frame's left edge, hidden or not. On large phones
  // that is 45 points from the right, so moving or widening the button also changes the room for
  // the unit.
  headPraiseButton_ = bodyRowButton(CGRectMake(C - 30 - m.margin(), m.pictureTop() + m.pick(7, 2.5), 30, 30));
  headPraiseButton_->setImage(UIImage::imageNamed("group_topic_detail_praise.png"), UIControlStateNormal);
  headPraiseButton_->setHidden(true);
  headPraiseButton_->addTarget(on(&TopicDetailRowActions::headPraiseAction), UIControlEventTouchUpInside);
  headArea_->addSubview(headPraiseButton_);

  editHintLabel_ = bodyRowLabel(UIFont::italicSystemFontOfSize(m.smallSize()), kBodyRowPale);
  editHintLabel_->setNumberOfLines(1);
  editHintLabel_->setLineBreakMode(NSLineBreakByTruncatingTail);
  content.addSubview(editHintLabel_);

  bodyLabel_ = ReplyContentLabel::create(CGRectZero);
  bodyLabel_->setContentLabelBackgroundColor(UIColor::clearColor());
  bodyLabel_->setContentLabelTextColor(UIColor::colorWithRGB255(51, 51, 51));
  bodyLabel_->setContentLabelFont(getDefaultFontWithSize(m.textSize()));
  bodyLabel_->setContentLabelTextAlignment(NSTextAlignmentLeft);
  bodyLabel_->setContentLabelNumberOfLines(0);
  bodyLabel_->setDelegate(weak);
  content.addSubview(bodyLabel_);

  imageColumn_ = std::make_shared<UIView>(CGRectZero);
  imageColumn_->setBackgroundColor(UIColor::clearColor());
  content.addSubview(imageColumn_);

  repostTipLabel_ = bodyRowLabel(getDefaultFontWithSize(m.smallSize()), kBodyRowPale);
  repostTipLabel_->setNumberOfLines(0);
  repostTipLabel_->setHidden(true);
  content.addSubview(repostTipLabel_);

  praiseBar_ = std::make_shared<UIView>(CGRectZero);
  praiseBar_->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  content.addSubview(praiseBar_);
  praiseNamesLabel_ = bodyRowLabel(getDefaultFontWithSize(m.nameSize()), UIColor::colorWithRGB255(102, 102, 102));
  praiseBar_->addSubview(praiseNamesLabel_);
  praiseCountLabel_ = bodyRowLabel(getDefaultFontWithSize(m.nameSize()), kBodyRowBlue);
  praiseBar_->addSubview(praiseCountLabel_);
  praiseListButton_ = bodyRowButton();
  praiseListButton_->setHidden(true);
  praiseListButton_->addTarget(on(&TopicDetailRowActions::praiseListAction), UIControlEventTouchUpInside);
  praiseBar_->addSubview(praiseListButton_);
  // The button sits at the bar's right end, 74 or 65 points wide. Its selected state stands for
  // descending order and is set from sortOrderType_ in layoutTopic; until then it is disabled.
  sortButton_ = bodyRowButton(CGRectMake(C - m.sortWidth(), 0, m.sortWidth(), m.praiseBar()));
  sortButton_->setImage(UIImage::imageNamed(kSortAscendingImage), UIControlStateNormal);
  sortButton_->setImage(UIImage::imageNamed(kSortDescendingImage), UIControlStateSelected);
  sortButton_->setEnabled(false);
  sortButton_->addTarget(on(&TopicDetailRowActions::sortAction), UIControlEventTouchUpInside);
  praiseBar_->addSubview(sortButton_);

  transmitView_ = TransmitInfoView::create(CGRectMake(m.margin(), 0, C - 2 * m.margin(), m.pick(80, 70)));
  transmitView_->setDelegate(weak);
  content.addSubview(transmitView_);

  // Both lines come after the praise bar so that they are drawn over it: the inset line lies on
  // the bar's own last pixel. They stay hidden until layoutPraiseBar places them.
  fullLine_ = std::make_shared<UIView>(CGRectZero);
  fullLine_->setBackgroundColor(UIColor::colorWithRGB255(235, 235, 235));
  fullLine_->setHidden(true);
  content.addSubview(fullLine_);
  insetLine_ = std::make_shared<UIView>(CGRectZero);
  insetLine_->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  insetLine_->setHidden(true);
  content.addSubview(insetLine_);
}

// Passing no search text turns the mention links on and the highlighting off.
void TopicDetailTableViewCell::setTopicInfo(std::shared_ptr<TopicInfo> topic, double cellWidth) {
  layoutTopic(std::move(topic), cellWidth, nullptr);
}

// Handing over a search text, even an empty one, leaves the mention links out; an empty one
// colours nothing either.
void TopicDetailTableViewCell::setTopicInfoDetail(std::shared_ptr<TopicInfo> topic, double cellWidth,
                                                  const std::string& search) {
  layoutTopic(std::move(topic), cellWidth, &search);
}

// Worked out from the current topic and flags on each call, so host.mayEdit follows a change
// without a new layout. An author may remove and edit without any userAuth_, but pinning needs
// both the authority and canOperateTopicTopState_; authorship alone doesn't give it.
TopicDetailTableViewCell::Rights TopicDetailTableViewCell::rights() const {
  // A topic without an author id is nobody's, also when nobody is signed in.
  const bool author = topicInfo_ && !topicInfo_->createrID.empty() &&
                      topicInfo_->createrID == BaseUserConfigInfo::getUserUID();
  Rights r;
  r.remove = (userAuth_ && userAuth_->canDeleteTopic()) || author;
  r.edit = (userAuth_ && userAuth_->canEditTopic()) || author;
  r.pin = userAuth_ && userAuth_->canSetTopTopic() && canOperateTopicTopState_;
  return r;
}

// A null topic leaves the previous layout and laidOutBottom_ as they were. `cellWidth` sets the
// width of the body, the pictures and the praise names, while the other blocks use the width given
// at construction, so the edges line up when both are equal. TopicDetailRowSizes measures the
// row's height on these same rules: a gap or size changed here needs the same change there, or the
// content no longer fits its row.
void TopicDetailTableViewCell::layoutTopic(std::shared_ptr<TopicInfo> topic, double cellWidth,
                                           const std::string* search) {
  if (!topic) return;
  // Must come before rights(), which compares this topic's author with the signed-in user.
  topicInfo_ = std::move(topic);
  const Rights r = rights();
  layoutHead(r);
  const double bodyTop = layoutRepostTip();

  // The sort button, offered on the topic page only.
  const bool sortShown = !isFromTopicList_ && orderbyEnabled_;
  sortButton_->setEnabled(orderbyEnabled_);
  sortButton_->setHidden(!sortShown);
  if (sortShown) sortButton_->setSelected(sortOrderType_ == 1);

  const double bodyBottom = layoutBody(bodyTop, cellWidth, search, r);
  const BodyRowMetrics m = BodyRowMetrics::current();
  // The gap is added below a body that has height. On large phones a 40-point body from 73 puts
  // the pictures at 125; without a body they start at 73 itself.
  const double imagesTop = bodyBottom > bodyTop ? bodyBottom + m.gap() : bodyTop;
  relayoutImageViewsWithImageInfos(topicInfo_->imgData ? topicInfo_->imgData.get() : nullptr,
                                   CGRectMake(m.margin(), imagesTop, cellWidth - 2 * m.margin(), 0), r);
  const double cardBottom = layoutCard(CGRectGetMaxY(imageColumn_->frame()), bodyBottom == bodyTop, r);
  const double hintBottom = layoutEditHint(cardBottom);
  laidOutBottom_ = layoutPraiseBar(hintBottom, cellWidth);
}

void TopicDetailTableViewCell::layoutHead(const Rights& r) {
  const BodyRowMetrics m = BodyRowMetrics::current();
  const TopicInfo& topic = *topicInfo_;
  const double X = m.textLeft();
  const double small = m.smallSize();
  const double smallLine = bodyRowLine(small);
  headPic_->setGroupHeadPicViewWithPicArray(
      topic.createrPic.empty() ? std::vector<std::string>{} : std::vector<std::string>{topic.createrPic}, 1);

  // The name keeps the column's width unless it is narrower.
  nameLabel_->setText(topic.createrName);
  CGRect name = CGRectMake(X, m.pictureTop() + m.pick(2, 1), cellWidth_ - m.picture() - m.pick(45, 30),
                           bodyRowLine(m.nameSize()));
  // Measured one point size above the label's own font (17 for 16, 15 for 14), which leaves the
  // narrowed frame a little slack against truncation.
  const double w = bodyRowWidth(topic.createrName, m.pick(17, 15), bodyRowLine(m.nameSize()));
  // A width of 0, as for an empty name, keeps the full column.
  if (w > 0 && w < name.size.width) name.size.width = w;
  nameLabel_->setFrame(name);
  nameButton_->setFrame(name);

  // The body label's menu; the overlays never offer delete.
  bodyLabel_->setContentLabelCopyingEnabled(true);
  bodyLabel_->setContentLabelReportEnabled(true);
  bodyLabel_->setContentLabelDeletingEnabled(r.remove);
  if (!r.remove) {
    overlay_->setDeletingEnabled(false);
    headOverlay_->setDeletingEnabled(false);
  }
  // Pin and unpin exclude each other: isTopTopic_ decides which of the two is offered, and without
  // the right neither is. The pictures and the card follow the same rule.
  bodyLabel_->setContentLabelTopEnabled(r.pin && !isTopTopic_);
  bodyLabel_->setContentLabelCancelTopEnabled(r.pin && isTopTopic_);
  bodyLabel_->setContentLabelEditEnabled(r.edit);

  const std::string time = GroupAPI::getTimeByGroupTimeForm(Json(topic.createTime));
  const double wT = bodyRowWidth(time, small, smallLine);
  const double yT = m.pictureTop() + m.pick(2, 1) + bodyRowLine(m.nameSize()) + m.pick(6, 2);
  timeLabel_->setText(time);
  timeLabel_->setFrame(CGRectMake(X, yT, wT, smallLine));

  readCountLabel_->setText(stringWithFormat(kReadFormat, topic.readCount));
  readCountLabel_->setTextColor(topic.readCount >= 1 ? kBodyRowBlue : UIColor::colorWithRGB255(174, 174, 174));
  // Starts 5 points after the measured time and has a fixed width of 100, which is also the tap
  // area, because the button copies this frame.
  readCountLabel_->setFrame(CGRectMake(X + wT + 5, yT, 100, smallLine));
  readCountLabel_->setHidden(false);
  readCountButton_->setFrame(readCountLabel_->frame());
  readCountButton_->setHidden(false);

  // The unit follows the name and stops short of the praise button's place.
  unitLabel_->setText(topic.createrFacility);
  const double wU = bodyRowWidth(topic.createrFacility, small, smallLine) + m.pick(13, 10);
  // On large phones a name filling its column ends 15 points from the right edge, so the unit
  // would start 5 points from it, past the praise button's 45. The room is then -40, and the max
  // below turns that into an empty label.
  const double unitX = CGRectGetMaxX(name) + 10;
  unitLabel_->setFrame(CGRectMake(unitX, name.origin.y + (name.size.height - smallLine) / 2,
                                  std::max(0.0, std::min(wU, headPraiseButton_->frame().origin.x - unitX)),
                                  smallLine));

  headPraiseButton_->setImage(
      UIImage::imageNamed(topic.isPraise ? "group_topic_detail_praised.png" : "group_topic_detail_praise.png"),
      UIControlStateNormal);
  headPraiseButton_->setHidden(true);
}

// Returns the top of the body: unchanged when there is no tip to show, else 10 points below the
// tip. A tip needs both a valid attachment and a text.
double TopicDetailTableViewCell::layoutRepostTip() {
  const BodyRowMetrics m = BodyRowMetrics::current();
  const TopicInfo& topic = *topicInfo_;
  const double small = m.smallSize();
  const double width = cellWidth_ - 2 * m.margin();
  const std::string tip = TopicDetailRowSizes::getRepostTipStr(topic);
  const double hTip = tip.empty() ? 0 : bodyTextHeight(tip, small, width);
  // The name button belongs to one topic. It is dropped on every layout, or a reused row would
  // keep the former topic's button over its tip.
  if (repostNameButton_) repostNameButton_->removeFromSuperview();
  repostNameButton_.reset();
  repostTipLabel_->setUserInteractionEnabled(false);
  if (!topic.hasValidAttachment() || tip.empty()) {
    repostTipLabel_->setHidden(true);
    repostTipLabel_->setText("");
    repostTipLabel_->setFrame(CGRectMake(m.margin(), 0, width, hTip));
    return m.bodyTop();
  }
  repostTipLabel_->setFrame(CGRectMake(m.margin(), m.bodyTop(), width, hTip));
  repostTipLabel_->setHidden(false);
  NSMutableAttributedString text{NSAttributedString(tip)};
  const std::string& name = topic.sourceCreaterName;
  if (!name.empty()) {
    // The part of the tip before the name is measured on one line to find where the button starts.
    // If the tip doesn't contain the name, nothing is coloured and the button sits at the label's
    // left edge.
    const size_t at = tip.find(name);
    double x = 0;
    if (at != std::string::npos) {
      text.addAttribute(NSForegroundColorAttributeName, kBodyRowBlue, bodyRowRangeOf(tip, name));
      x = bodyRowWidth(tip.substr(0, at), small, bodyRowLine(small));
    }
    repostNameButton_ = bodyRowButton(CGRectMake(x, 0, bodyRowWidth(name, small, bodyRowLine(small)), bodyRowLine(small)));
    std::weak_ptr<TopicDetailRowActions> weak = actions_;
    repostNameButton_->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto actions = weak.lock()) actions->repostNameAction();
        },
        UIControlEventTouchUpInside);
    repostTipLabel_->addSubview(repostNameButton_);
    // A label ignores touches by default, and its subviews with it, so without this the name
    // button inside it would get no taps.
    repostTipLabel_->setUserInteractionEnabled(true);
  }
  repostTipLabel_->setAttributedText(text);
  return m.bodyTop() + hTip + 10;
}

// Joins title, a small spacer and the text into one string for the body label. The height comes
// from getContentLabelHeight, not from the label, so the fonts and the spacer must agree with what
// is measured there.
double TopicDetailTableViewCell::layoutBody(double top, double cellWidth, const std::string* search,
                                            const Rights&) {
  const BodyRowMetrics m = BodyRowMetrics::current();
  const TopicInfo& topic = *topicInfo_;
  const double width = cellWidth - 2 * m.margin();
  const double hBody = TopicDetailRowSizes::getContentLabelHeight(topic.title, topic.textContent, width);
  NSMutableAttributedString text;
  const UIFontPtr base = getDefaultFontWithSize(m.textSize());
  if (!topic.title.empty()) {
    const size_t start = text.length();
    text.appendAttributedString(NSAttributedString(topic.title, {{NSFontAttributeName, getDefaultFontWithSize(m.titleSize())}}));
    if (search && !search->empty()) {
      const NSRange found = bodyRowRangeOf(topic.title, *search, start);
      if (found.location != NSNotFound) text.addAttribute(NSForegroundColorAttributeName, kBodyRowFound, found);
    }
    if (!topic.textContent.empty())
      text.appendAttributedString(NSAttributedString("\r\n   \r\n", {{NSFontAttributeName, getDefaultFontWithSize(8)}}));
  }
  if (!topic.textContent.empty()) {
    // Shifts the match past what is already in the string: after a two-unit title and the
    // seven-unit spacer start is 9, so a match at 4 in the text is coloured from 13.
    const size_t start = text.length();
    text.appendAttributedString(NSAttributedString(topic.textContent, {{NSFontAttributeName, base}}));
    if (search && !search->empty()) {
      const NSRange found = bodyRowRangeOf(topic.textContent, *search, start);
      if (found.location != NSNotFound) text.addAttribute(NSForegroundColorAttributeName, kBodyRowFound, found);
    }
  }
  bodyLabel_->setFrame(CGRectMake(m.margin(), top, width, hBody));
  bodyLabel_->setContentLabelAttributedText(text);
  if (!search && topic.arrAtToInfo && topic.arrAtToInfo->is_array() && !topic.arrAtToInfo->empty())
    bodyLabel_->setAtAddressInTextWithAddrArray(std::vector<Json>(topic.arrAtToInfo->begin(), topic.arrAtToInfo->end()));
  return top + hBody;
}

// Rebuilds the picture column from nothing, one centred view per measured entry. imageViews_,
// thumbnailUrls_ and previewUrls_ grow together, so one index fits all three. Without entries the
// column keeps the zero height it was given, and the next block moves up to its top.
void TopicDetailTableViewCell::relayoutImageViewsWithImageInfos(const Json* entries, CGRect frame, const Rights& r) {
  if (!entries || !entries->is_array() || entries->empty()) {
    imageColumn_->setFrame(frame);
    removeImageViews();
    return;
  }
  removeImageViews();
  std::weak_ptr<TopicDetailRowActions> weak = actions_;
  const double gap = BodyRowMetrics::current().gap();
  const double w = frame.size.width;
  // The running top of the next picture. Heights 100 and 50 with a gap of 12 put the views at 0
  // and 112 and end at 174, so the column's height includes a gap after the last picture, which
  // keeps the card off it.
  double cursor = 0;
  for (size_t i = 0; i < entries->size(); ++i) {
    const Json& entry = (*entries)[i];
    if (!entry.is_object()) continue;
    // The display sizes are written into the topic when its height is measured with images. A
    // topic that hasn't been through that has no usable sizes here and gets no picture views.
    const double pw = TopicReplyRowSizes::entryNumber(entry, "pwidth");
    const double ph = TopicReplyRowSizes::entryNumber(entry, "pheight");
    if (pw != 0 && ph != 0) {
      auto view = GroupImageView::create(CGRectMake((w - pw) / 2, cursor, pw, ph));
      view->setBackgroundColor(UIColor::colorWithRGB255(226, 226, 226));
      view->layer().setBorderWidth(bodyRowPixel());
      view->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
      view->setClipsToBounds(true);
      view->setContentMode(UIViewContentModeScaleAspectFill);
      // The tag is the index in the entries, not in imageViews_. If the second of three entries
      // has no size, the third has tag 2 but stands at index 1 in the vectors.
      view->setTag(static_cast<long>(i));
      view->setGroupImageViewDelegate(weak);
      view->setReportEnabled(true);
      view->setDeletingEnabled(r.remove);
      view->setTopEnabled(r.pin && !isTopTopic_);
      view->setCancelTopEnabled(r.pin && isTopTopic_);
      view->setEditEnabled(r.edit);
      imageColumn_->addSubview(view);
      imageViews_.push_back(view);
      thumbnailUrls_.push_back(DictionaryValues::text(entry, "litimg"));
      previewUrls_.push_back(TopicDetailRowSizes::previewUrlWithImageInfo(entry));
    }
    // An entry measured without its size keeps its gap.
    cursor += ph + gap;
  }
  imageColumn_->setFrame(CGRectMake(frame.origin.x, frame.origin.y, w, cursor));
  for (size_t i = 0; i < imageViews_.size(); ++i) requests_->load(*imageViews_[i], thumbnailUrls_[i]);
}

void TopicDetailTableViewCell::removeImageViews() {
  GroupImageView::removeAll(imageViews_);
  thumbnailUrls_.clear();
  previewUrls_.clear();
}

// Returns the card's bottom, with 10 points more if a subject was shown. An attachment whose
// subject is missing or not an object keeps its measured height but is cleared and adds no gap.
// The menu switches are set on every call, so a reused row loses those of its former topic.
double TopicDetailTableViewCell::layoutCard(double top, bool bodyEmpty, const Rights& r) {
  const BodyRowMetrics m = BodyRowMetrics::current();
  const TopicInfo& topic = *topicInfo_;
  const double width = cellWidth_ - 2 * m.margin();
  double gap = 0;
  // Without title and text the card carries the topic's menu.
  const bool menu = topic.hasValidAttachment() && bodyEmpty;
  transmitView_->setPopMenuReportEnabled(menu);
  transmitView_->setPopMenuDeletingEnabled(menu && r.remove);
  transmitView_->setPopMenuTopEnabled(menu && r.pin && !isTopTopic_);
  transmitView_->setPopMenuCancelTopEnabled(menu && r.pin && isTopTopic_);
  transmitView_->setPopMenuEditEnabled(menu && r.edit);
  if (topic.hasValidAttachment()) {
    const auto record = topic.defaultAttachmentDictionary();
    const double h = record ? TransmitInfoView::contentViewMiniHeightWithAttachment(*record, width) : 0;
    transmitView_->setFrame(CGRectMake(m.margin(), top, width, h));
    const auto subject = topic.defaultAttachmentSubject();
    if (subject && subject->is_object()) {
      transmitView_->setTransmitQuoteInfo(*subject, topic.defaultAttachmentType());
      gap = 10;
    } else {
      transmitView_->clearContentView();
    }
  } else {
    transmitView_->setFrame(CGRectMake(m.margin(), top, width, 0));
    transmitView_->clearContentView();
  }
  return CGRectGetMaxY(transmitView_->frame()) + gap;
}

// An empty hint takes no room and returns `top` unchanged; otherwise it takes one line, cut at the
// end if too long, plus the gap.
double TopicDetailTableViewCell::layoutEditHint(double top) {
  const BodyRowMetrics m = BodyRowMetrics::current();
  const std::string& hint = topicInfo_->topicEditHint;
  const double width = cellWidth_ - 2 * m.margin();
  editHintLabel_->setText(hint);
  if (hint.empty()) {
    editHintLabel_->setFrame(CGRectMake(m.margin(), top, width, 0));
    return top;
  }
  editHintLabel_->setFrame(CGRectMake(m.margin(), top, width, bodyRowLine(m.smallSize())));
  return top + bodyRowLine(m.smallSize()) + m.gap();
}

double TopicDetailTableViewCell::layoutPraiseBar(double yP, double cellWidth) {
  const BodyRowMetrics m = BodyRowMetrics::current();
  const TopicInfo& topic = *topicInfo_;
  const double C = cellWidth_;
  const double pixel = bodyRowPixel();
  // The line takes the last pixel above yP, not extra height: with yP 300 on a screen of scale 2
  // it runs from 299.5 to 300.
  fullLine_->setFrame(CGRectMake(0, yP - pixel, C, pixel));
  fullLine_->setHidden(false);
  // Without the bar the row ends at the line above. The sort button is not touched here;
  // layoutTopic has already shown or hidden it from the same two flags.
  if (!TopicDetailRowSizes::praiseBarShown(topic, orderbyEnabled_, isFromTopicList_)) {
    praiseBar_->setFrame(CGRectMake(0, 0, C, 0));
    praiseListButton_->setFrame(CGRectMake(0, 0, C, 0));
    praiseListButton_->setHidden(true);
    praiseNamesLabel_->setFrame(CGRectMake(m.margin(), 0, 0, 0));
    praiseNamesLabel_->setText("");
    praiseCountLabel_->setFrame(CGRectMake(m.margin(), 0, 0, 0));
    praiseCountLabel_->setText("");
    insetLine_->setHidden(true);
    return yP;
  }
  const double PB = m.praiseBar();
  const std::string count = praiseCountText(topic.praiseCount);
  const std::string names = getPraiseUserNameStr(topic.praiseUserArray);
  const double wCount = bodyRowWidth(count, m.nameSize(), PB);
  // The count keeps its full width and the names give way: in a row 375 wide with margins of 15
  // and a count of 90, the names get at most 255.
  const double wNames = std::min(bodyRowWidth(names, m.nameSize(), PB), cellWidth - 2 * m.margin() - wCount);
  praiseBar_->setFrame(CGRectMake(0, yP, C, PB));
  praiseListButton_->setFrame(CGRectMake(0, 0, C, PB));
  // The list opens only when there is both a count and at least one user; a count alone is shown
  // as plain text.
  praiseListButton_->setHidden(!(topic.praiseCount != 0 && !topic.praiseUserArray.empty()));
  praiseNamesLabel_->setText(names);
  praiseNamesLabel_->setFrame(CGRectMake(m.margin(), 0, wNames, PB));
  praiseCountLabel_->setText(count);
  praiseCountLabel_->setFrame(CGRectMake(m.margin() + wNames, 0, wCount, PB));
  // The list button spans the whole bar, so the sort button has to lie above it to receive its own
  // taps.
  praiseBar_->bringSubviewToFront(sortButton_.get());
  insetLine_->setFrame(CGRectMake(m.margin(), yP + PB - pixel, C - 2 * m.margin(), pixel));
  insetLine_->setHidden(false);
  return yP + PB;
}

// The loads were started on these image views, so they are cancelled before the views are removed.
// The other views keep the old topic's content until the next layout.
void TopicDetailTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  quitNetWork();
  removeImageViews();
}

// Can be called at any time, with or without loads running: requests_ exists from the constructor
// on.
void TopicDetailTableViewCell::quitNetWork() { requests_->cancelAll(); }
