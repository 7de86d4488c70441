/*
 * Builds, wires, fills and places one row of the friend-activity list. The constructor creates the
 * views with empty frames, and create then adds the tap handlers, which need a cell already owned
 * by a shared pointer. configCellWithInfo stores the item, rebuilds the thumbnails, places
 * everything through setFrameWithInfo and then sets texts, colours and visibility. Taps travel
 * back through send with the item stored at that moment. Pictures load through arrNetRequest_,
 * which is emptied at reuse so that late answers for the former item are not shown.
 */
#include "app/focus/screens/FriendActivityListCell.h"

#include "app/focus/screens/CountView.h"
#include "app/focus/screens/FocusImageRequests.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/petal/data/records/FlowerConfigInfo.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

const UIColor kFriendRowBlue = UIColor::colorWithRed(0, 0.4, 0.8);
const UIColor kFriendRowLightBlue = UIColor::colorWithRed(0, 0.6, 1.0);
const UIColor kFriendRowGrey = UIColor::colorWithRed(0.6, 0.6, 0.6);
const UIColor kFriendRowDarkGrey = UIColor::colorWithRed(0.2, 0.2, 0.2);

double friendCellSize(double large, double other) { return Device::isIphone6plus() ? large : other; }

std::shared_ptr<UILabel> friendCellLabel(double large, double other, const UIColor& color, const std::string& text = "") {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(friendCellSize(large, other)));
  label->setTextColor(color);
  label->setText(text);
  return label;
}

// A small flag: centred text in a rounded box.
std::shared_ptr<UILabel> friendCellFlag(double large, double other, const UIColor& color, const std::string& text) {
  auto label = friendCellLabel(large, other, color, text);
  label->setTextAlignment(NSTextAlignmentCenter);
  label->layer().setCornerRadius(2);
  // Clips the background to the rounded corners; the radius alone would leave a label's filled
  // background square.
  label->layer().setMasksToBounds(true);
  return label;
}

void friendCellBorder(UIView& view, const UIColor& color) {
  view.layer().setBorderColor(color);
  // One physical pixel: 0.5 points on a screen of scale 2.
  view.layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
}

// Pairs frames and views by position, so the views in a call must be listed in the order in which
// the area operation emits its frames. Surplus frames are ignored, and views beyond the end of the
// list keep their old frame.
void friendCellPlace(const std::vector<CGRect>& frames, std::initializer_list<UIView*> views) {
  size_t i = 0;
  for (UIView* view : views) {
    if (view && i < frames.size()) view->setFrame(frames[i]);
    // Counts a null view too, so the views after it still get their own frames.
    ++i;
  }
}

}  // namespace

// wireTaps needs a shared pointer to the cell, which does not exist while the constructor runs. A
// cell made with the constructor alone therefore reports no taps.
std::shared_ptr<FriendActivityListCell> FriendActivityListCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<FriendActivityListCell>(reuseIdentifier);
  cell->wireTaps();
  return cell;
}

FriendActivityListCell::FriendActivityListCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier),
      arrNetRequest_(std::make_unique<FocusImageRequests>()) {
  setup();
}

// Defined here because the header only declares FocusImageRequests, and the unique_ptr needs the
// complete type to delete it. Deleting it also cancels the requests.
FriendActivityListCell::~FriendActivityListCell() = default;

// Runs once per cell and sets what does not depend on an item. Frames stay empty until
// setFrameWithInfo, and several optional elements start hidden until configCellWithInfo decides
// about them.
void FriendActivityListCell::setup() {
  avatarArea_ = std::make_shared<UIView>(CGRectZero);
  textArea_ = std::make_shared<UIView>(CGRectZero);
  replyArea_ = std::make_shared<UIImageView>(CGRectZero);
  // Image views ignore touches by default, and that would also cut off the labels inside this one.
  replyArea_->setUserInteractionEnabled(true);
  countArea_ = std::make_shared<UIView>(CGRectZero);
  // Later areas lie in front. The author line runs from 15 to 55 and the text area starts at 44,
  // so the order keeps the author line on top, for drawing and for touches, where they overlap.
  for (const auto& area : {textArea_, std::static_pointer_cast<UIView>(avatarArea_),
                           std::static_pointer_cast<UIView>(replyArea_), countArea_})
    contentView().addSubview(area);

  avatarView_ = std::make_shared<UIImageView>(CGRectZero);
  avatarView_->layer().setCornerRadius(4);
  avatarView_->setClipsToBounds(true);
  nameLabel_ = friendCellLabel(15, 14, kFriendRowBlue);
  petalStarView_ = std::make_shared<PetalStarView>(CGRectZero);
  petalStarView_->setHidden(true);
  upperFlagLabel_ = friendCellFlag(12, 11, UIColor::whiteColor(), "小组");
  upperFlagLabel_->setBackgroundColor(UIColor::colorWithRed(0.6, 0.8, 1.0));
  upperFlagLabel_->setHidden(true);
  upperLabel_ = friendCellLabel(15, 14, kFriendRowGrey);
  upperLabel_->setHidden(true);
  upperNextArrow_ = std::make_shared<UIImageView>(CGRectZero);
  upperNextArrow_->setImage(UIImage::imageNamed(kArrowImage));
  upperNextArrow_->setHidden(true);
  addFriendLabel_ = friendCellFlag(10, 10, kFriendRowLightBlue, "+好友");
  friendCellBorder(*addFriendLabel_, kFriendRowLightBlue);
  addFriendLabel_->setHidden(true);
  recommendFlagLabel_ = friendCellFlag(12, 11, kFriendRowGrey, "推荐");
  friendCellBorder(*recommendFlagLabel_, kFriendRowGrey);
  recommendFlagLabel_->setHidden(true);
  for (UIView* view : std::initializer_list<UIView*>{avatarView_.get(), nameLabel_.get(), petalStarView_.get(),
                                                     upperFlagLabel_.get(), upperLabel_.get(), upperNextArrow_.get(),
                                                     addFriendLabel_.get(), recommendFlagLabel_.get()})
    avatarArea_->addSubview(view->sharedView());

  titleLabel_ = friendCellLabel(17, 16, UIColor::blackColor());
  // Zero means no limit on the number of lines; the reply labels keep the default of one.
  titleLabel_->setNumberOfLines(0);
  contentLabel_ = friendCellLabel(16, 15, kFriendRowDarkGrey);
  contentLabel_->setNumberOfLines(0);
  pictureView_ = std::make_shared<UIView>(CGRectZero);
  transmitInfoView_ = TransmitInfoView::create(CGRectZero);
  transmitInfoView_->setHidden(true);
  for (UIView* view : std::initializer_list<UIView*>{titleLabel_.get(), contentLabel_.get(), pictureView_.get(),
                                                     transmitInfoView_.get()})
    textArea_->addSubview(view->sharedView());

  replyPersonNameLabel_ = friendCellLabel(13, 12, kFriendRowBlue);
  replyContentLabel_ = friendCellLabel(12, 11, kFriendRowGrey);
  replyArea_->addSubview(replyPersonNameLabel_);
  replyArea_->addSubview(replyContentLabel_);

  updatetimeLabel_ = friendCellLabel(12, 11, kFriendRowGrey);
  readCountLabel_ = friendCellLabel(12, 11, kFriendRowBlue);
  deleteLabel_ = friendCellLabel(12, 11, kFriendRowBlue, "删除");
  praiseCountView_ = CountView::countView();
  // Pictures, colours and font size are set once; configCellWithInfo adds the count and the
  // selection and then applies them all.
  praiseCountView_->image = UIImage::imageNamed(kPraiseImage);
  praiseCountView_->selectedImage = UIImage::imageNamed(kPraisedImage);
  praiseCountView_->countColor = kFriendRowGrey;
  praiseCountView_->selectedCountColor = kFriendRowBlue;
  praiseCountView_->countFontSize = friendCellSize(12, 11);
  replyCountView_ = CountView::countView();
  replyCountView_->image = UIImage::imageNamed(kCommentImage);
  // Both states use the same picture, since the row never selects this control.
  replyCountView_->selectedImage = UIImage::imageNamed(kCommentImage);
  replyCountView_->countColor = kFriendRowGrey;
  replyCountView_->countFontSize = friendCellSize(12, 11);
  for (UIView* view : std::initializer_list<UIView*>{updatetimeLabel_.get(), readCountLabel_.get(), deleteLabel_.get(),
                                                     praiseCountView_.get(), replyCountView_.get()})
    countArea_->addSubview(view->sharedView());
}

void FriendActivityListCell::send(
    void (FriendActivityListCellDelegate::*message)(const FriendActivityListCellDelegate::Item&)) {
  // The item is read at the time of the tap, so a reused row reports what it shows now. It is null
  // until the row has been configured, and without a living delegate the tap is dropped.
  if (auto delegate = delegate_.lock()) (delegate.get()->*message)(viewModel_);
}

void FriendActivityListCell::wireTaps() {
  // The cell owns the views and they own the handlers, so a strong pointer in a handler would keep
  // the cell alive for ever.
  std::weak_ptr<FriendActivityListCell> weak = std::static_pointer_cast<FriendActivityListCell>(sharedView());
  using D = FriendActivityListCellDelegate;
  const auto onTap = [weak](UIView& view, void (D::*message)(const D::Item&)) {
    // Labels and image views have interaction switched off by default, and their recognizers would
    // never fire.
    view.setUserInteractionEnabled(true);
    view.addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak, message](UIGestureRecognizer&) {
      if (auto cell = weak.lock()) cell->send(message);
    }));
  };
  onTap(*avatarView_, &D::didSelectedAvatarLabelWithInfo);
  onTap(*nameLabel_, &D::didSelectedNameLabelWithInfo);
  onTap(*addFriendLabel_, &D::didSelectedAddFriendLabelWithInfo);
  onTap(*upperLabel_, &D::didSelectedUpperLabelWithInfo);
  // The arrow belongs to the label beside it and sends the same message.
  onTap(*upperNextArrow_, &D::didSelectedUpperLabelWithInfo);
  // This label lies inside replyArea_; its own recognizer lets a tap on the person be told apart
  // from a tap on the reply.
  onTap(*replyPersonNameLabel_, &D::didSelectedReplyPersonNameLabelWithInfo);
  onTap(*replyArea_, &D::didSelectedReplyAreaWithInfo);
  onTap(*deleteLabel_, &D::didSelectedDeleteLabelWithInfo);
  // Wired by hand because of its condition: a note nobody has read has no readers to list. The
  // text colour set in configCellWithInfo follows the count as well, so keep the two in step.
  readCountLabel_->setUserInteractionEnabled(true);
  readCountLabel_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    auto cell = weak.lock();
    if (cell && cell->viewModel_ && cell->viewModel_->readCount >= 1) cell->send(&D::didSelectedReaderCountLabelWithInfo);
  }));
  petalStarView_->setPetalStarViewBack([weak] {
    if (auto cell = weak.lock()) cell->send(&D::didSelectedPetalStarViewWithInfo);
  });
  praiseCountView_->imageDidSelected = [weak] {
    if (auto cell = weak.lock()) cell->send(&D::didSelectedPraiseCountViewWithInfo);
  };
  replyCountView_->imageDidSelected = [weak] {
    if (auto cell = weak.lock()) cell->send(&D::didSelectedReplyCountViewWithInfo);
  };
  // The cell is the delegate of its own card and hands the card's taps on in the two methods at
  // the end.
  transmitInfoView_->setDelegate(std::static_pointer_cast<TransmitInfoViewDelegate>(weak.lock()));
}

// Stacks the areas from top to bottom, each starting from the frame of the one above. The blocks
// must run before their area operation returns, because the next step reads the frames they set.
// The thumbnails must already exist, since they are found by tag.
void FriendActivityListCell::setFrameWithInfo(const FriendActivityViewModel& info, double W) {
  rectForAvatarArea(info, [&](const std::vector<CGRect>& frames, double height) {
    friendCellPlace(frames, {avatarView_.get(), nameLabel_.get(), petalStarView_.get(), upperFlagLabel_.get(),
                             upperLabel_.get(), upperNextArrow_.get(), addFriendLabel_.get(),
                             recommendFlagLabel_.get()});
    avatarArea_->setFrame(CGRectMake(0, 15, W, height));
  }, W);
  rectForTextArea(info, [&](const std::vector<CGRect>& frames, double height) {
    friendCellPlace(frames, {titleLabel_.get(), contentLabel_.get(), pictureView_.get()});
    // Frames 3 to 5 belong to the thumbnails and frame 6 to the card, so the list needs all seven
    // entries even when the item has fewer pictures. With two pictures the third lookup finds
    // nothing and is skipped.
    for (size_t i = 0; i < 3; ++i) {
      if (UIView* thumb = pictureView_->viewWithTag(kFirstThumbnailTag + static_cast<long>(i)))
        thumb->setFrame(frames[3 + i]);
    }
    transmitInfoView_->setFrame(frames[6]);
    textArea_->setFrame(CGRectMake(0, 44, W, height));
  }, W);
  const double textBottom = CGRectGetMaxY(textArea_->frame());
  // Set to no height first, so that an item without a reply still gives the count line its
  // starting point and a recycled row loses its old reply height. At a width of 320 the area spans
  // 60 to 310.
  replyArea_->setFrame(CGRectMake(60, textBottom, W - 70, 0));
  if (!info.replyId.empty()) {
    rectForReplyArea(info, [&](const std::vector<CGRect>& frames, double height) {
      friendCellPlace(frames, {replyPersonNameLabel_.get(), replyContentLabel_.get()});
      replyArea_->setFrame(CGRectMake(60, textBottom + 7, W - 70, height));
    }, W);
  }
  const bool media = (info.pictures.is_array() && !info.pictures.empty()) || !info.transmitInfo.empty();
  // A text area 100 high ends at 144. Without a reply the count line starts at 151, or at 154
  // below pictures or a forwarded item. A reply 30 high runs from 151 to 181 and puts the count
  // line at 188.
  const double countTop = CGRectGetMaxY(replyArea_->frame()) + 7 + (info.replyId.empty() && media ? 3 : 0);
  rectForCountArea(info, [&](const std::vector<CGRect>& frames, double height) {
    friendCellPlace(frames, {updatetimeLabel_.get(), readCountLabel_.get(), deleteLabel_.get(), praiseCountView_.get(),
                             replyCountView_.get()});
    countArea_->setFrame(CGRectMake(0, countTop, W, height));
  }, W);
}

// A count line at 151 that is 20 high gives 181.
double FriendActivityListCell::laidOutBottom() const { return CGRectGetMaxY(countArea_->frame()) + 10; }

// Makes new image views for each item with pictures. Without pictures the strip is only hidden,
// and its old thumbnails stay in it until the next item that has some.
void FriendActivityListCell::showThumbnails(const FriendActivityViewModel& info) {
  const bool has = info.pictures.is_array() && !info.pictures.empty();
  pictureView_->setHidden(!has);
  if (!has) return;
  while (!pictureView_->subviews().empty()) pictureView_->subviews().back()->removeFromSuperview();
  // An item with five pictures shows the first three.
  const size_t shown = std::min<size_t>(info.pictures.size(), 3);
  for (size_t i = 0; i < shown; ++i) {
    // The full size is given at once because loading starts before setFrameWithInfo runs, and the
    // placeholder is centred by the size the view has then.
    auto thumb = std::make_shared<UIImageView>(CGRectMake(0, 0, kThumbnailSide, kThumbnailSide));
    // Consecutive tags are how setFrameWithInfo matches each thumbnail to its frame.
    thumb->setTag(kFirstThumbnailTag + static_cast<long>(i));
    thumb->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
    thumb->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
    // Aspect fill lets a picture reach beyond the box on its longer side, so it has to be clipped.
    thumb->setClipsToBounds(true);
    thumb->setContentMode(UIViewContentModeScaleAspectFill);
    pictureView_->addSubview(thumb);
    // An entry without an address still gets its box, which keeps the others in their places.
    const std::string url = DictionaryValues::optionalText(info.pictures[i], "imgUrl").value_or("");
    downLoadImage(*thumb, getLitUrlWithUrl(url, CGSizeMake(kThumbnailSide, kThumbnailSide)));
  }
}

void FriendActivityListCell::downLoadImage(UIImageView& view, const std::string& url) {
  // The comparison picks the avatar's fallback size for the placeholder; all other views count as
  // thumbnails.
  arrNetRequest_->load(view, url, &view == avatarView_.get());
}

// The order matters: thumbnails before frames, because frames are given to existing views, and
// frames before the count controls, because these read their own height. Every optional element is
// shown or hidden anew, since a recycled row still carries the state of its former item.
void FriendActivityListCell::configCellWithInfo(std::shared_ptr<FriendActivityViewModel> info, double W) {
  viewModel_ = std::move(info);
  // A null item is stored, but the views keep what they showed before.
  if (!viewModel_) return;
  const FriendActivityViewModel& item = *viewModel_;
  showThumbnails(item);
  setFrameWithInfo(item, W);
  downLoadImage(*avatarView_, item.avatar);
  nameLabel_->setText(item.name);

  // When showCounts reports that it showed nothing, a default PetalInfo replaces the counts left
  // from the former item.
  if (!petalStarView_->showCounts(item.petalInfo.get())) petalStarView_->setCounts(PetalInfo());

  updatetimeLabel_->setText(getTimeByTimeForm(item.updateTime));
  upperLabel_->setText(item.upper);
  // Being recommended wins over the rest: such an item shows "推荐" alone. Otherwise a group topic
  // shows "小组" with the name, and a note shows the name with the arrow.
  recommendFlagLabel_->setHidden(!item.isRecommended);
  upperLabel_->setHidden(item.isRecommended);
  upperFlagLabel_->setHidden(item.isRecommended || !item.isTopic);
  upperNextArrow_->setHidden(item.isRecommended || item.isTopic);
  addFriendLabel_->setHidden(item.isMyFriend);

  // A prepared attributed text is used as it is; only plain text goes through displayText. The
  // title follows the same rule.
  if (item.attributedContent) {
    contentLabel_->setAttributedText(*item.attributedContent);
  } else {
    contentLabel_->setText(displayText(item.content));
  }
  if (item.attributedTitle) {
    titleLabel_->setAttributedText(*item.attributedTitle);
  } else {
    titleLabel_->setText(displayText(item.title));
  }

  // A height of 0 means that the card has nothing to show for this quote. The empty test comes
  // first, so an empty quote is never measured.
  const bool card = !item.transmitInfo.empty() &&
                    TransmitInfoView::contentViewMiniHeightWithQuote(item.transmitInfo, W - 70) != 0;
  transmitInfoView_->setHidden(!card);
  if (card) transmitInfoView_->setTransmitQuoteJsonStr(item.transmitInfo);

  // Agrees with setFrameWithInfo, which gives the reply area no height for the same condition.
  replyArea_->setHidden(item.replyId.empty());
  if (!item.replyId.empty()) {
    replyPersonNameLabel_->setText(item.replyPersonName + ":");
    replyContentLabel_->setText(displayText(item.replyContent));
  }

  readCountLabel_->setText(stringWithFormat("阅读:%td", static_cast<long>(item.readCount)));
  readCountLabel_->setTextColor(item.readCount != 0 ? kFriendRowBlue : kFriendRowGrey);
  // Only a note can be deleted here, and only by the user who created it; a group topic never
  // offers it.
  deleteLabel_->setHidden(item.isTopic || item.createrId != BaseUserConfigInfo::getUserUID());

  praiseCountView_->count = item.praiseCount;
  praiseCountView_->selected = item.isPraise;
  // Comes after the fields and the frame, as both go into the control's layout.
  praiseCountView_->configFinshed();
  replyCountView_->count = item.replyCount;
  replyCountView_->configFinshed();
}

void FriendActivityListCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  // Asked at every layout pass, because the configuration may still be null when the row is first
  // made.
  if (auto config = BaseAppConfigInfo::getFlowerConfigPersonal())
    petalStarView_->setPetalSizeRangeArray(config->petalSizeRangePersonal());
}

void FriendActivityListCell::quitNetWork() { arrNetRequest_->cancelAll(); }

void FriendActivityListCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  // Stops the former item's pictures before the row gets its next one; texts and thumbnails stay
  // until configCellWithInfo replaces them.
  quitNetWork();
}

void FriendActivityListCell::didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) {
  // Passes on the quote and type received from the card, not the row's item.
  if (auto delegate = delegate_.lock()) delegate->didTransmitInfoTapContentWithQuoteInfo(quote, type);
}

void FriendActivityListCell::didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) {
  if (auto delegate = delegate_.lock()) delegate->didTransmitInfoTapSourceWithQuoteInfo(quote, type);
}
