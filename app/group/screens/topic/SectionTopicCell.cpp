/*
 * Builds one reusable topic row for a table, fills it from a TopicInfo and passes its taps to a
 * weakly held delegate. didCreate makes the fixed views once. setTopicInfo stores the topic and
 * asks for a layout, and reseatFrame then works from top to bottom, handing the y where one block
 * ends to the next. The thumbnail strip is the exception: createPictureView replaces it at binding
 * and again in layout, and its imageHeight_ must be known before the blocks below are placed. The
 * last reply and the bottom line are helper objects whose views sit in the same back view, and the
 * long-press sheet is fitted last because it reads their frames.
 */
#include "app/group/screens/topic/SectionTopicCell.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/screens/widgets/TopicThumbnails.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

bool topicCellLarge() { return Device::isIphone6plus(); }
double topicCellPick(double large, double other) { return topicCellLarge() ? large : other; }
UIFontPtr topicCellFont(double size) { return getDefaultFontWithSize(size); }
// One device pixel in points, for hairline borders: 0.5 at scale 2, a third of a point at scale 3.
double topicCellPixel() { return 1 / UIScreen::mainScreen().scale(); }
// Feeds both the fonts of the small labels and the widths measured for them; the two must stay
// equal or the frames stop fitting the text.
double topicCellSmallSize() { return topicCellPick(12, 11); }

// TW(text, size, height): one line's width, rounded up; 0 for an empty text.
double topicCellWidth(const std::string& text, double size, double height) {
  return TextMetrics::width(text, getDefaultFontWithSize(size), height);
}

const UIColor kTopicCellBlue = UIColor::colorWithRGB255(0, 102, 204);
const UIColor kTopicCellGrey = UIColor::colorWithRGB255(174, 174, 174);
const UIColor kTopicCellBorder = UIColor::colorWithRGB255(217, 217, 217);

std::shared_ptr<UILabel> topicCellLabel(double size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(topicCellFont(size));
  label->setTextColor(color);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

std::shared_ptr<UIButton> topicCellButton() {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setBackgroundColor(UIColor::clearColor());
  return button;
}

std::shared_ptr<QMCopyableLabel> topicCellCopyableLabel(double size, const UIColor& color) {
  auto label = QMCopyableLabel::create(CGRectZero);
  label->setFont(topicCellFont(size));
  label->setTextColor(color);
  label->setCopyingEnabled(false);
  label->setCanTapOnlyEnabled(true);
  return label;
}

// A topic without a userAuthority record gives neither right, so the two checks below can
// dereference it.
bool topicCellHasAuthority(const TopicInfo& topic) { return static_cast<bool>(topic.userAuthority); }
bool topicCellMayPin(const TopicInfo& topic) {
  return topicCellHasAuthority(topic) && topic.userAuthority->canSetTopTopic();
}
bool topicCellMayDelete(const TopicInfo& topic) {
  return topicCellHasAuthority(topic) && topic.userAuthority->canDeleteTopic();
}

// Title "A" and text "B" become "A", a spacer line in a 4-point font, then "B"; the tiny font
// makes the blank line a narrow gap. With only one of the two present there is no spacer. The text
// run is appended without attributes of its own.
NSAttributedString topicCellBodyText(const TopicInfo& topic) {
  NSMutableAttributedString text;
  if (!topic.title.empty()) {
    text.appendAttributedString(NSAttributedString(
        topic.title, {{NSFontAttributeName, topicCellFont(SectionTopicRowSizes::titleFontSize())},
                      {NSForegroundColorAttributeName, UIColor::blackColor()}}));
    if (!topic.textContent.empty())
      text.appendAttributedString(NSAttributedString("\r\n   \r\n", {{NSFontAttributeName, topicCellFont(4)}}));
  }
  if (!topic.textContent.empty()) text.appendAttributedString(NSAttributedString(topic.textContent));
  return text;
}

}  // namespace

// Creates no views: didCreate does that, since its handlers need a weak pointer to the finished
// cell.
SectionTopicCell::SectionTopicCell(const std::string& reuseIdentifier)
    : View(UITableViewCellStyleDefault, reuseIdentifier),
      arrNetRequest_(std::make_unique<TopicThumbnailRequests>()) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
}

// Defaulted here and not in the header, where TopicThumbnailRequests is only forward-declared and
// a unique_ptr to it could not be destroyed.
SectionTopicCell::~SectionTopicCell() = default;

void SectionTopicCell::didCreate() {
  std::weak_ptr<SectionTopicCell> weak = self();
  // Turns a member function into a control handler. The cell owns the controls that keep these
  // handlers, so a strong pointer in the capture would form a cycle and the cell would never be
  // freed.
  const auto on = [weak](void (SectionTopicCell::*action)()) {
    return [weak, action](UIControl&, UIEvent*) {
      if (auto cell = weak.lock()) ((*cell).*action)();
    };
  };

  backView_ = std::make_shared<UIView>(CGRectZero);
  backView_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(backView_);

  // Author block and bottom line.
  headPic_ = std::make_shared<GroupHeadPicView>(CGRectMake(0, 15, 40, 40));
  headPic_->layer().setCornerRadius(4);
  headPic_->setClipsToBounds(true);
  headPic_->layer().setBorderWidth(topicCellPixel());
  headPic_->layer().setBorderColor(kTopicCellBorder);
  backView_->addSubview(headPic_);
  // A clear button laid over the picture takes its taps. Its frame is set just once because layout
  // never moves the picture.
  headButton_ = topicCellButton();
  headButton_->setFrame(headPic_->frame());
  headButton_->addTarget(on(&SectionTopicCell::headButtonAction), UIControlEventTouchUpInside);
  backView_->addSubview(headButton_);

  // layoutAuthor measures the name with the same 15/14 pair; change both together.
  createrName_ = topicCellLabel(topicCellPick(15, 14), kTopicCellBlue);
  backView_->addSubview(createrName_);
  nameButton_ = topicCellButton();
  nameButton_->setTag(kNameButtonTag);
  nameButton_->addTarget(on(&SectionTopicCell::headButtonAction), UIControlEventTouchUpInside);
  backView_->addSubview(nameButton_);

  // Stays hidden until the first setTopicInfo, which supplies the counts.
  psView_ = std::make_shared<PetalStarView>(CGRectZero);
  psView_->setHidden(true);
  // Reads topicInfo_ when the tap comes, so a reused cell reports the topic it shows now, not the
  // one it had when the handler was made.
  psView_->setPetalStarViewBack([weak] {
    auto cell = weak.lock();
    if (!cell) return;
    if (auto d = cell->delegate()) d->sectionpsViewDidClick(cell->topicInfo_);
  });
  backView_->addSubview(psView_);

  addFriendBtn_ = topicCellButton();
  addFriendBtn_->titleLabel()->setFont(topicCellFont(10));
  addFriendBtn_->layer().setCornerRadius(3);
  addFriendBtn_->layer().setBorderWidth(topicCellPixel());
  addFriendBtn_->setHidden(true);
  addFriendBtn_->addTarget(on(&SectionTopicCell::addToMyFriends), UIControlEventTouchUpInside);
  backView_->addSubview(addFriendBtn_);

  SectionTopicBottomLine::Host bottom;
  bottom.read = guarded([](SectionTopicCell& cell) {
    if (auto d = cell.delegate()) d->sectionCellReadCountDidSelect(cell.topicInfo_, cell.cellIndexPath_);
  });
  bottom.praise = guarded([](SectionTopicCell& cell) {
    if (auto d = cell.delegate()) d->pariseButtionAction(cell.topicInfo_);
  });
  bottom.reply = guarded([](SectionTopicCell& cell) {
    if (auto d = cell.delegate()) d->replyButtonAction(cell.topicInfo_);
  });
  bottomLine_ = std::make_unique<SectionTopicBottomLine>(*backView_, bottom);

  // Body, image row, card, last reply and the sheet over them.
  contentLab_ = topicCellCopyableLabel(SectionTopicRowSizes::contentFontSize(), UIColor::colorWithRGB255(51, 51, 51));
  contentLab_->setNumberOfLines(0);
  contentLab_->setTextAlignment(NSTextAlignmentLeft);
  contentLab_->setDelegate(weak);
  backView_->addSubview(contentLab_);

  pictureView_ = std::make_shared<UIView>(CGRectZero);
  pictureView_->setBackgroundColor(UIColor::clearColor());
  backView_->addSubview(pictureView_);

  transmitView_ = TransmitInfoView::create(CGRectZero);
  transmitView_->setTag(kCardTag);
  transmitView_->setDelegate(weak);
  backView_->addSubview(transmitView_);

  // This handler looks inside the topic, so it also checks for null; the bottom-line handlers only
  // pass the pointer on.
  lastReply_ = std::make_unique<SectionTopicLastReply>(*backView_, weak, guarded([](SectionTopicCell& cell) {
    if (auto d = cell.delegate(); d && cell.topicInfo_)
      d->sectionCellSelectBottomBarReplyName(cell.topicInfo_->lastReplyInfo, cell.cellIndexPath_);
  }));

  // Added last, so it lies over the body, images, card and last reply. Views under it get their
  // taps through the passthrough list built in setContentSheetView.
  contentSheetView_ = QMLongPressView::create(CGRectZero);
  contentSheetView_->setBackgroundColor(UIColor::clearColor());
  contentSheetView_->setCopyingEnabled(false);
  contentSheetView_->setDelegate(weak);
  backView_->addSubview(contentSheetView_);
}

// --- Binding and layout ---

void SectionTopicCell::setTopicInfo(std::shared_ptr<TopicInfo> topic) {
  // Compares pointers, not contents: binding the same object again keeps the pidData_ copied
  // earlier, while the other fields are read afresh by the next layout.
  if (topic != topicInfo_) {
    topicInfo_ = std::move(topic);
    // Anything but a JSON array, a null topic included, becomes an empty array, so
    // createPictureView can take its size and index it without further checks.
    pidData_ = topicInfo_ && topicInfo_->imgData && topicInfo_->imgData->is_array() ? *topicInfo_->imgData
                                                                                     : Json::array();
    createPictureView();
  }
  psView_->setCounts(topicInfo_ && topicInfo_->petalInfo ? *topicInfo_->petalInfo : PetalInfo());
  psView_->setHidden(false);
  setNeedsLayout();
}

void SectionTopicCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  setBackgroundColor(UIColor::whiteColor());
  reseatFrame();
}

void SectionTopicCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  // Stops thumbnails still loading for the old topic. The topic itself stays bound until the next
  // setTopicInfo.
  quitNetWork();
}

void SectionTopicCell::quitNetWork() { arrNetRequest_->cancelAll(); }

// Places the blocks in dependency order. Does nothing without a topic, which is why the layout
// helpers dereference topicInfo_ freely.
void SectionTopicCell::reseatFrame() {
  if (!topicInfo_) return;
  const CGSize content = contentView().bounds().size;
  const double R = content.width;
  backView_->setFrame(CGRectMake(10, 0, R - 20, content.height));
  // Width of the column right of the picture: the row less 10 points on either side and the text's
  // left inset. createPictureView computes the same width for its tiles.
  const double C = R - 20 - SectionTopicRowSizes::textLeft();
  // Centres a name line, a 2-point gap and a small line on the 40-point picture that starts at y
  // 15. With line heights of 18 and 14 that is (40 - 18 - 14 - 2) / 2 + 15 = 18.
  const double nameY = (40 - SectionTopicRowSizes::nameLineHeight() - SectionTopicRowSizes::smallLineHeight() - 2) * 0.5 + 15;

  layoutAuthor(nameY);
  // Must match where layoutBody puts the text, 8 below the name, since the sheet starts here;
  // without text it starts right at the name's bottom.
  const double blockTop = nameY + SectionTopicRowSizes::nameLineHeight() + (topicInfo_->titleAndContent().empty() ? 0 : 8);
  const double blockBottom = layoutBody(nameY + SectionTopicRowSizes::nameLineHeight(), C);
  setPopMenuWithAuthority();
  // Has to run before layoutCardOrImages, which reads imageHeight_. Rebuilding here also fits the
  // tiles to the present width.
  createPictureView();
  const double Y = layoutCardOrImages(blockBottom, !topicInfo_->titleAndContent().empty(), C);
  const double lastBottom = lastReply_->layout(*topicInfo_, topicStyle_, Y, C);
  // The last reply returns Y unchanged when it shows nothing and a larger value otherwise, so this
  // comparison tells whether the line exists.
  const bool hasLastReply = lastBottom > Y;
  laidOutBottom_ = bottomLine_->layout(*topicInfo_, lastBottom, hasLastReply, backView_->frame().size.width);
  // Comes after the bottom line's layout because the sheet's height can depend on the read label's
  // frame.
  setContentSheetView(hasLastReply, blockTop, C);
}

void SectionTopicCell::layoutAuthor(double nameY) {
  const TopicInfo& topic = *topicInfo_;
  const double LH15 = SectionTopicRowSizes::nameLineHeight();
  headPic_->setGroupHeadPicViewWithPicArray(
      topic.createrPic.empty() ? std::vector<std::string>{} : std::vector<std::string>{topic.createrPic}, 1);
  createrName_->setText(topic.createrName);
  const CGRect name =
      CGRectMake(SectionTopicRowSizes::textLeft(), nameY, topicCellWidth(topic.createrName, topicCellPick(15, 14), LH15), LH15);
  createrName_->setFrame(name);
  nameButton_->setFrame(name);
  // Part stars count as whole ones: 2.5 gives 3, so the badge is 3 * 15.6 + 31 = 77.8 points wide.
  // Without petal data it keeps the bare 31.
  const double stars = topic.petalInfo ? std::ceil(topic.petalInfo->starCount) : 0;
  psView_->setFrame(CGRectMake(CGRectGetMaxX(name), nameY + (LH15 - 31) / 2, stars * 15.6 + 31, 31));
  // Must come before the title is read back below, since the button's width follows from the title
  // set here.
  setFriendState(topic.friendState);
  const std::string title = addFriendBtn_->titleForState(UIControlStateNormal).value_or("");
  addFriendBtn_->setFrame(CGRectMake(CGRectGetMaxX(psView_->frame()), nameY + (LH15 - 16) / 2,
                                     topicCellWidth(title, 10, 16) + 5, 16));
}

double SectionTopicCell::layoutBody(double top, double width) {
  const TopicInfo& topic = *topicInfo_;
  // Without title and text the 8-point gap goes too: the caller gets `top` back. With a block of
  // 50 and a top of 36 it would get 94.
  if (topic.titleAndContent().empty()) {
    contentLab_->setText("");
    contentLab_->setFrame(CGRectMake(SectionTopicRowSizes::textLeft(), top, width, 0));
    textHight_ = 0;
    return top;
  }
  const double block = SectionTopicRowSizes::getContentHeightWithTopicInfo(topic, width, topicStyle_);
  contentLab_->setAttributedText(topicCellBodyText(topic));
  contentLab_->setFrame(CGRectMake(SectionTopicRowSizes::textLeft(), top + 8, width, block));
  textHight_ = block;
  if (topic.arrAtToInfo && topic.arrAtToInfo->is_array() && !topic.arrAtToInfo->empty())
    contentLab_->checkTypeAtAddressInTextWithAddress(std::vector<Json>(topic.arrAtToInfo->begin(),
                                                                       topic.arrAtToInfo->end()));
  return top + 8 + block;
}

double SectionTopicCell::layoutCardOrImages(double blockBottom, bool hasText, double width) {
  const TopicInfo& topic = *topicInfo_;
  // A card and an image row exclude each other. With text ending at 100, a card 60 high runs from
  // 107 to 167; without text it starts at 112. An attachment with no record gets a height of 0.
  if (topic.hasValidAttachment()) {
    const auto record = topic.defaultAttachmentDictionary();
    const double h = record ? TransmitInfoView::contentViewMiniHeightWithAttachment(*record, width) : 0;
    pictureView_->setHidden(true);
    transmitView_->setFrame(CGRectMake(SectionTopicRowSizes::textLeft(), blockBottom + (hasText ? 7 : 12), width, h));
    const auto subject = topic.defaultAttachmentSubject();
    if (subject && subject->is_object()) transmitView_->setTransmitQuoteInfo(*subject, topic.defaultAttachmentType());
    else transmitView_->clearContentView();
    return CGRectGetMaxY(transmitView_->frame());
  }
  pictureView_->setHidden(false);
  // The gap exists only with images: a block bottom of 100 and tiles of 80 end at 188, while no
  // images end at 100 and add no space.
  pictureView_->setFrame(CGRectMake(SectionTopicRowSizes::textLeft(), blockBottom + (imageHeight_ > 0 ? 8 : 0), width, imageHeight_));
  // Empties a card the cell may still hold from an earlier topic. It keeps a zero-height frame
  // under the images, whose bottom is the result.
  transmitView_->clearContentView();
  transmitView_->setFrame(CGRectMake(SectionTopicRowSizes::textLeft(), CGRectGetMaxY(pictureView_->frame()), width, 0));
  return CGRectGetMaxY(transmitView_->frame());
}

void SectionTopicCell::setFriendState(int64_t state) {
  // Other states leave the old title and colours in place, which does not show because the button
  // is visible for state 0 only.
  if (state == 0 || state == 1) {
    const UIColor colour = state == 0 ? UIColor::colorWithRGB255(0, 153, 255) : UIColor::colorWithRGB255(153, 153, 153);
    addFriendBtn_->setTitle(std::string(state == 0 ? kAddFriendTitle : kFriendTitle), UIControlStateNormal);
    addFriendBtn_->setTitleColor(colour, UIControlStateNormal);
    addFriendBtn_->layer().setBorderColor(colour);
  }
  addFriendBtn_->setHidden(state != 0);
}

void SectionTopicCell::setPopMenuWithAuthority() {
  const TopicInfo& topic = *topicInfo_;
  const bool pin = topicCellMayPin(topic);
  // Pin and unpin are never offered together: the right is needed for both, and topic.top picks
  // which one applies.
  contentSheetView_->setTopEnabled(pin && !topic.top);
  contentSheetView_->setCancelTopEnabled(pin && topic.top);
  contentSheetView_->setDeletingEnabled(topicCellMayDelete(topic));
}

void SectionTopicCell::setContentSheetView(bool hasLastReply, double blockTop, double width) {
  // Other styles have no body menu. The zero frame and empty list also undo what a group-style
  // layout left behind.
  if (topicStyle_ != kGroupStyle) {
    contentSheetView_->setFrame(CGRectZero);
    contentSheetView_->setPassthroughViews({});
    return;
  }
  // Measured in the back view, whose top is the content view's top. With a last reply the sheet
  // ends 15 below the read label: a label bottom of 200 and a blockTop of 44 give 171. Otherwise
  // it runs to the bottom of the row.
  const double height = hasLastReply ? CGRectGetMaxY(bottomLine_->readLab().frame()) + 15 - blockTop
                                     : contentView().bounds().size.height - blockTop;
  contentSheetView_->setFrame(CGRectMake(SectionTopicRowSizes::textLeft() - 5, blockTop, width + 10, height));
  backView_->bringSubviewToFront(contentSheetView_.get());
  contentSheetView_->setHighlightBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.15));

  // The sheet in front takes the touches, so views under it that must still answer are listed
  // here. The list is rebuilt at each layout because it depends on the topic's card and last
  // reply.
  std::vector<std::weak_ptr<UIView>> passthrough;
  if (topicInfo_->hasValidAttachment())
    for (const auto& view : transmitView_->getButtonArray()) passthrough.push_back(view);
  lastReply_->letThrough(*topicInfo_, hasLastReply, passthrough);
  passthrough.push_back(bottomLine_->readBut().sharedView());
  passthrough.push_back(bottomLine_->pariseBut().sharedView());
  contentSheetView_->setPassthroughViews(std::move(passthrough));
}

// --- Image row ---

void SectionTopicCell::createPictureView() {
  // The strip is replaced as a whole, which drops the old tiles and marker with it. The new one
  // takes over frame and hidden state and is inserted while the old one is still in the back view,
  // as that fixes its place in the stacking order.
  auto fresh = std::make_shared<UIView>(pictureView_->frame());
  fresh->setBackgroundColor(UIColor::clearColor());
  fresh->setHidden(pictureView_->isHidden());
  backView_->insertSubviewAbove(fresh, pictureView_.get());
  pictureView_->removeFromSuperview();
  pictureView_ = fresh;
  arrImageView_.clear();
  moreMarker_.reset();
  // A topic with a forwarded item shows its card in place of the image row, so
  // it asks for no thumbnails.
  const bool forwarded = topicInfo_ && topicInfo_->hasValidAttachment();
  // A null topic has an empty pidData_ and leaves here, so topicInfo_ can be dereferenced below.
  // The height of 0 makes layoutCardOrImages close the gap.
  if (pidData_.empty() || forwarded) {
    imageHeight_ = 0;
    return;
  }
  const double width = contentView().bounds().size.width - 20 - SectionTopicRowSizes::textLeft();
  // Three square tiles with two gaps of 5: a width of 250 gives tiles of 80 at x 0, 85 and 170,
  // the last ending at 250. One or two images keep this size.
  const double tile = (width - 10) / 3;
  const bool pin = topicCellMayPin(*topicInfo_);
  std::weak_ptr<SectionTopicCell> weak = self();
  const size_t shown = std::min<size_t>(3, pidData_.size());
  for (size_t i = 0; i < shown; ++i) {
    auto view = GroupImageView::create(CGRectMake(static_cast<double>(i) * (tile + 5), 0, tile, tile));
    view->setContentMode(UIViewContentModeScaleAspectFill);
    view->setClipsToBounds(true);
    view->layer().setBorderWidth(topicCellPixel());
    view->layer().setBorderColor(kTopicCellBorder);
    // Deleting is offered by the body's sheet only; a thumbnail's menu is limited to pin and
    // unpin.
    view->setDeletingEnabled(false);
    view->setTopEnabled(pin && !topicInfo_->top);
    view->setCancelTopEnabled(pin && topicInfo_->top);
    view->setGroupImageViewDelegate(weak);
    pictureView_->addSubview(view);
    arrImageView_.push_back(view);
    const Json& item = pidData_[i];
    // If the topic is bound before the content view has a width, the tile size is not positive and
    // nothing is requested; the rebuild in layout does it then. An item that is not an object
    // keeps its tile but passes an empty address.
    if (tile > 0) downLoadImageForImageview(*view, item.is_object() ? DictionaryValues::text(item, "litimg") : "");
  }
  imageHeight_ = tile;
  // Sits in the third tile's lower right corner, one pixel inside the border. With tiles of 80, a
  // 20 by 10 image and a pixel of 0.5 it lands at 229.5, 69.5. If the image can't be found its
  // size is zero.
  if (tile != 0 && pidData_.size() >= 3) {
    auto more = UIImage::imageNamed(kMoreImage);
    const CGSize size = more ? more->size() : CGSizeZero;
    moreMarker_ = std::make_shared<UIImageView>(CGRectMake(3 * tile + 10 - size.width - topicCellPixel(),
                                                           tile - size.height - topicCellPixel(), size.width,
                                                           size.height));
    moreMarker_->setImage(more);
    pictureView_->addSubview(moreMarker_);
  }
}

void SectionTopicCell::downLoadImageForImageview(GroupImageView& tile, const std::string& address) {
  // Requests go through the one object that quitNetWork cancels, so a load started elsewhere would
  // outlive the row's reuse.
  arrNetRequest_->load(tile, address);
}

// --- Taps ---

void SectionTopicCell::headButtonAction() {
  // Serves both the picture's and the name's button.
  if (auto d = delegate()) d->headImgTapActionWithIndex(cellIndexPath_);
}

void SectionTopicCell::addToMyFriends() {
  auto d = delegate();
  if (!d || !topicInfo_) return;
  // The state is read from the topic at the time of the tap, not from the button's title.
  if (topicInfo_->friendState == 0) d->sectionCellAddToMyFriendAction(topicInfo_, cellIndexPath_);
  else if (topicInfo_->friendState == 1) d->sectionCellDelFromMyFriendAction(topicInfo_, cellIndexPath_);
}

void SectionTopicCell::openReplyListByDescOrder() {
  if (auto d = delegate()) d->sectionCellSelectBottomBarWithIndexPath(cellIndexPath_);
}

void SectionTopicCell::didPopMenuTopItemPressed(const void*, int64_t) {
  // Menus on the text report through the sectionCellLabel messages and those on a thumbnail
  // through the sectionCellImage ones, so the delegate can tell them apart. True pins, false
  // unpins.
  if (auto d = delegate()) d->sectionCellLabelSetTopicTopState(true, cellIndexPath_);
}

void SectionTopicCell::didPopMenuCancelTopItemPressed(const void*, int64_t) {
  if (auto d = delegate()) d->sectionCellLabelSetTopicTopState(false, cellIndexPath_);
}

void SectionTopicCell::didPopMenuDeletePressed(const void*, int64_t) {
  if (auto d = delegate()) d->sectionCellLabelDeleteTopicWithIndexPath(cellIndexPath_);
}

void SectionTopicCell::didQMCopyLabelClickedContentWithTag(int64_t) { openReplyListByDescOrder(); }

void SectionTopicCell::didQMCopyLabelSelectAddressWithComponents(const Json& components) {
  // A tapped mention is only logged; the delegate hears nothing.
  Log::info(stringWithFormat("Components(%@, %@)", DictionaryValues::text(components, "name"),
                             DictionaryValues::text(components, "uid")));
}

// The sheet's menu choices join the label's handlers. These ignore sender and tag, so a null
// sender will do.
void SectionTopicCell::didViewPopMenuTopItemPressedWithTag(int64_t tag) { didPopMenuTopItemPressed(nullptr, tag); }
void SectionTopicCell::didViewPopMenuCancelTopItemPressedWithTag(int64_t tag) {
  didPopMenuCancelTopItemPressed(nullptr, tag);
}
void SectionTopicCell::didViewPopMenuDeletePressedWithTag(int64_t tag) { didPopMenuDeletePressed(nullptr, tag); }

void SectionTopicCell::didViewClickedPassThroughViewWithTag(int64_t, size_t, UIView& view) {
  // The sheet has already taken the touch, so the action is started by hand. Tags are tested
  // first: the last reply's text area is a plain label and can be known only by its tag. The name,
  // read and praise buttons reach the control branch, which fires their normal handlers.
  if (view.tag() == TransmitInfoView::kContentLabelTag) {
    transmitView_->transButtonAction();
  } else if (view.tag() == kLastReplyTextTag) {
    openReplyListByDescOrder();
  } else if (auto* control = dynamic_cast<UIControl*>(&view)) {
    control->sendActionsForControlEvents(UIControlEventTouchUpInside);
  }
}

void SectionTopicCell::didTriggerTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>&) {
  if (auto d = delegate()) d->sectionCellImageSetTopicTopState(true, cellIndexPath_);
}

void SectionTopicCell::didTriggerCancelTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>&) {
  if (auto d = delegate()) d->sectionCellImageSetTopicTopState(false, cellIndexPath_);
}

void SectionTopicCell::didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) {
  // The card knows only its quote, so the row adds the topic it belongs to.
  if (auto d = delegate()) d->sectionCellSelectTransmitContentWithQuote(quote, type, topicInfo_);
}

void SectionTopicCell::didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) {
  if (auto d = delegate()) d->sectionCellSelectTransmitSourceWithQuote(quote, type, topicInfo_);
}

// --- The bottom line ---

SectionTopicBottomLine::SectionTopicBottomLine(UIView& parent, const Host& host) {
  // Fits an argument-free action to a control handler. The action is called without a check, and
  // an empty std::function would throw, so the host must fill in read, praise and reply.
  const auto tap = [](std::function<void()> action) {
    return [action = std::move(action)](UIControl&, UIEvent*) { action(); };
  };
  timeLab_ = topicCellLabel(topicCellSmallSize(), kTopicCellGrey);
  parent.addSubview(timeLab_);
  readLab_ = topicCellLabel(topicCellSmallSize(), kTopicCellGrey);
  parent.addSubview(readLab_);
  readBut_ = topicCellButton();
  readBut_->addTarget(tap(host.read), UIControlEventTouchUpInside);
  parent.addSubview(readBut_);
  praiseImg_ = std::make_shared<UIImageView>(CGRectZero);
  parent.addSubview(praiseImg_);
  pariseLab_ = topicCellLabel(topicCellSmallSize(), kTopicCellGrey);
  pariseLab_->setTextAlignment(NSTextAlignmentLeft);
  parent.addSubview(pariseLab_);
  pariseBut_ = topicCellButton();
  pariseBut_->addTarget(tap(host.praise), UIControlEventTouchUpInside);
  parent.addSubview(pariseBut_);
  replyImg_ = std::make_shared<UIImageView>(CGRectZero);
  // Set once, as this icon never changes; the praise icon depends on the topic and is chosen in
  // layout.
  replyImg_->setImage(UIImage::imageNamed("group_topic_comment.png"));
  parent.addSubview(replyImg_);
  replyLab_ = topicCellLabel(topicCellSmallSize(), kTopicCellGrey);
  replyLab_->setTextAlignment(NSTextAlignmentRight);
  parent.addSubview(replyLab_);
  replyBut_ = topicCellButton();
  replyBut_->addTarget(tap(host.reply), UIControlEventTouchUpInside);
  parent.addSubview(replyBut_);
}

double SectionTopicBottomLine::layout(const TopicInfo& topic, double y, bool hasLastReply, double right) {
  const double LH12 = SectionTopicRowSizes::smallLineHeight();
  const double size = topicCellSmallSize();
  // For a y of 100 under a last reply and a line height of 14, the line starts at 107 and the
  // returned bottom is 107 + 14 + 15 = 136.
  const double y0 = y + (hasLastReply ? 7 : 10);
  const double iconY = y0 + (LH12 - 15) / 2;
  // Together with the y0 - 10 used below, this extends the tap areas 10 points above and below the
  // text.
  const double buttonHeight = LH12 + 20;
  timeLab_->setText(topic.createTime.empty() ? std::string() : BaseApi::getTimeDateTimeForm(Json(topic.createTime)));

  const std::string replies = BaseApi::formattingNumber(topic.relplyCount);
  const double replyWidth = topicCellWidth(replies, size, LH12);
  replyLab_->setText(replies);
  replyLab_->setFrame(CGRectMake(right - replyWidth - 2, y0, replyWidth, LH12));
  // The right-hand group is placed from right to left, each frame built on the one before, so the
  // order matters. With `right` at 300 and a reply count 10 wide, the count starts at 288, its
  // icon at 270 and its button at 261.
  const double replyX = replyLab_->frame().origin.x;
  replyImg_->setFrame(CGRectMake(replyX - 18, iconY, 15, 15));
  replyBut_->setFrame(CGRectMake(replyX - 27, y0 - 10, 50, buttonHeight));

  const std::string praises = BaseApi::formattingNumber(topic.praiseCount);
  // Never narrower than a "0", so the label keeps a minimum width. With the reply icon at 270 and
  // a width of 7, the praise count starts at 251 and its icon at 233.
  const double praiseWidth = std::max(topicCellWidth(praises, size, LH12), topicCellWidth("0", size, LH12));
  pariseLab_->setText(praises);
  pariseLab_->setTextColor(topic.isPraise ? UIColor::colorWithRGB255(0, 135, 255)
                                          : UIColor::colorWithRGB255(171, 174, 178));
  pariseLab_->setFrame(CGRectMake(replyImg_->frame().origin.x - 12 - praiseWidth, y0, praiseWidth, LH12));
  const double praiseX = pariseLab_->frame().origin.x;
  praiseImg_->setImage(UIImage::imageNamed(topic.isPraise ? "group_topic_parised.png" : "group_topic_parise.png"));
  praiseImg_->setFrame(CGRectMake(praiseX - 18, iconY, 15, 15));
  pariseBut_->setFrame(CGRectMake(praiseX - 27, y0 - 10, 35, buttonHeight));

  timeLab_->setFrame(CGRectMake(SectionTopicRowSizes::textLeft(), y0, topicCellWidth(timeLab_->text(), size, LH12), LH12));
  const std::string reads = stringWithFormat(kReadFormat, BaseApi::formattingNumber(topic.readCount));
  const double readX = CGRectGetMaxX(timeLab_->frame()) + 12;
  readLab_->setText(reads);
  readLab_->setTextColor(topic.readCount >= 1 ? kTopicCellBlue : kTopicCellGrey);
  // Comes last because it gets what is left between the time and the praise icon. With readX at
  // 130 and the icon at 233 it may take at most 233 - 130 - 12 = 91 points; longer text is held to
  // that.
  readLab_->setFrame(CGRectMake(
      readX, y0, std::min(topicCellWidth(reads, size, LH12), praiseImg_->frame().origin.x - readX - 12), LH12));
  // Copies the limited frame, so the tap area can't reach the praise icon either.
  readBut_->setFrame(readLab_->frame());
  for (UIView* view : std::initializer_list<UIView*>{replyLab_.get(), replyImg_.get(), replyBut_.get(),
                                                     pariseLab_.get(), praiseImg_.get(), pariseBut_.get(),
                                                     timeLab_.get(), readLab_.get(), readBut_.get()})
    view->setHidden(false);
  return y0 + LH12 + 15;
}

// --- The last reply ---

SectionTopicLastReply::SectionTopicLastReply(UIView& parent, std::weak_ptr<QMCopyableLabelDelegate> labelDelegate,
                                             std::function<void()> name) {
  lastReplyLab_ = topicCellCopyableLabel(topicCellSmallSize(), UIColor::colorWithRGB255(153, 153, 153));
  lastReplyLab_->setNumberOfLines(1);
  lastReplyLab_->setBackgroundColor(UIColor::clearColor());
  lastReplyLab_->setDelegate(std::move(labelDelegate));
  parent.addSubview(lastReplyLab_);
  lastReplyNameBtn_ = topicCellButton();
  // Added after the line's label, so the button lies over the name and takes the taps there.
  lastReplyNameBtn_->setTag(kNameTag);
  lastReplyNameBtn_->addTarget([name = std::move(name)](UIControl&, UIEvent*) { name(); }, UIControlEventTouchUpInside);
  parent.addSubview(lastReplyNameBtn_);
  lastReplyTextArea_ = std::make_shared<UILabel>(CGRectZero);
  lastReplyTextArea_->setTag(kTextTag);
  lastReplyTextArea_->setBackgroundColor(UIColor::clearColor());
  // Takes no touches itself: it only marks an area for the sheet, which finds it by its tag.
  lastReplyTextArea_->setUserInteractionEnabled(false);
  parent.addSubview(lastReplyTextArea_);
}

double SectionTopicLastReply::layout(const TopicInfo& topic, int64_t style, double y, double width) {
  const double LH12 = SectionTopicRowSizes::smallLineHeight();
  const double size = topicCellSmallSize();
  const std::string text = SectionTopicRowSizes::getLastReplyStr(topic.lastReplyInfo, topic.circleName, style);
  // Clears what an earlier topic left in a reused row. Returning y unchanged is how the caller
  // learns that there is no line.
  if (text.empty()) {
    lastReplyLab_->setFrame(CGRectZero);
    lastReplyLab_->setText("");
    lastReplyNameBtn_->setFrame(CGRectZero);
    lastReplyTextArea_->setFrame(CGRectZero);
    return y;
  }
  const std::string cleaned = SectionTopicRowSizes::removeInvalidString(text);
  // The line may be shorter than its text: it stops 21 points before the end of the block.
  lastReplyLab_->setFrame(CGRectMake(SectionTopicRowSizes::textLeft(), y + 7,
                                     std::min(topicCellWidth(cleaned, size, LH12), width - 21), LH12));
  NSMutableAttributedString line{NSAttributedString(cleaned)};
  // Relies on getLastReplyStr giving an empty text when there is no reply record.
  const std::string& name = topic.lastReplyInfo->createrName;
  const std::string namePart = stringWithFormat("%@：", name);
  if (!name.empty()) {
    // Searches the cleaned text, since that is what is shown. If cleaning changed the name there
    // is no match and the name keeps the line's colour.
    const size_t at = cleaned.find(namePart);
    if (at != std::string::npos)
      line.addAttribute(NSForegroundColorAttributeName, kTopicCellBlue,
                        NSMakeRange(Strings::utf16Length(std::string_view(cleaned).substr(0, at)),
                                    Strings::utf16Length(namePart)));
  }
  lastReplyLab_->setAttributedText(line);
  lastReplyNameBtn_->setFrame(
      CGRectMake(SectionTopicRowSizes::textLeft(), y + 7, topicCellWidth(namePart, size, LH12), LH12));
  return y + 7 + LH12;
}

void SectionTopicLastReply::letThrough(const TopicInfo& topic, bool hasLastReply,
                                       std::vector<std::weak_ptr<UIView>>& passthrough) {
  const auto& reply = topic.lastReplyInfo;
  // Uses the frames set by layout, so it must run after it.
  if (hasLastReply && reply && !reply->replyContent.empty()) {
    CGRect area = lastReplyLab_->frame();
    if (!reply->createrName.empty()) {
      const double nameWidth = lastReplyNameBtn_->frame().size.width;
      area.origin.x += nameWidth;
      // A line at x 55, 200 wide, with a name of 40 leaves an area at 95, 160 wide. The name's
      // button is not shortened with the line, so a long name could give a negative width; that
      // becomes 0.
      area.size.width = std::max(0.0, area.size.width - nameWidth);
    }
    lastReplyTextArea_->setFrame(area);
    passthrough.push_back(lastReplyTextArea_);
  } else {
    lastReplyTextArea_->setFrame(CGRectZero);
  }
  // Independent of the text area: a reply with a name but no content still lets its name be
  // tapped.
  if (hasLastReply && reply && !reply->createrName.empty()) passthrough.push_back(lastReplyNameBtn_);
}
