/*
 * Lays out a pinned topic's row and turns its menu choices into calls on a weakly held delegate.
 * Building takes two steps, because the menu sheet is wired to the cell's own shared pointer. The
 * setters store what is to be shown, and layoutSubviews derives the frames and the menu entries
 * from that state. The row leaves the topic's pinned state alone, and the path last set on it
 * tells the delegate which row was meant.
 */
#include "app/group/screens/topic/TopTopicTableViewCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

UIColor topTopicFlagColor() { return UIColor::colorWithRGB255(0, 153, 255); }

}  // namespace

// setup() takes a shared pointer to the cell itself, so it has to run after make_shared has
// returned and cannot move into the constructor. The views exist only once it has run, and layout
// and the accessors dereference them unchecked.
std::shared_ptr<TopTopicTableViewCell> TopTopicTableViewCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<TopTopicTableViewCell>(reuseIdentifier);
  cell->setup();
  return cell;
}

TopTopicTableViewCell::TopTopicTableViewCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  setBackgroundColor(UIColor::whiteColor());
}

TopTopicTableViewCell::~TopTopicTableViewCell() = default;

void TopTopicTableViewCell::setup() {
  UIView& content = contentView();
  contentArea_ = std::make_shared<UIView>(CGRectZero);
  contentArea_->setBackgroundColor(UIColor::clearColor());
  content.addSubview(contentArea_);

  flagLabel_ = std::make_shared<UILabel>(CGRectZero);
  flagLabel_->setText(kDefaultFlag);
  flagLabel_->setTextAlignment(NSTextAlignmentCenter);
  flagLabel_->setFont(getDefaultFontWithSize(12));
  flagLabel_->setTextColor(topTopicFlagColor());
  flagLabel_->setBackgroundColor(UIColor::whiteColor());
  flagLabel_->layer().setCornerRadius(2);
  flagLabel_->layer().setBorderColor(topTopicFlagColor());
  // One device pixel, which is 0.5 points at scale 2.
  flagLabel_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  flagLabel_->layer().setMasksToBounds(true);
  contentArea_->addSubview(flagLabel_);

  contentLabel_ = QMCopyableLabel::create(CGRectZero);
  contentLabel_->setCopyingEnabled(false);
  contentLabel_->setFont(getDefaultFontWithSize(16));
  contentLabel_->setTextColor(UIColor::colorWithWhite(0.2, 1));
  contentLabel_->setTextAlignment(NSTextAlignmentLeft);
  contentArea_->addSubview(contentLabel_);

  // This clear sheet lies over the flag and the text and carries the menu, so a press anywhere
  // above the bottom band reaches it.
  menuSheet_ = QMCopyableLabel::create(CGRectZero);
  menuSheet_->setCopyingEnabled(false);
  menuSheet_->setBackgroundColor(UIColor::clearColor());
  menuSheet_->setHighlightBackgroundEnabled(true);
  menuSheet_->setHighlightBackgroundColor(UIColor::colorWithWhite(0, 0.15));
  menuSheet_->setDelegate(std::static_pointer_cast<TopTopicTableViewCell>(sharedView()));
  content.addSubview(menuSheet_);

  separator_ = std::make_shared<UIView>(CGRectZero);
  separator_->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  content.addSubview(separator_);

  bottomView_ = std::make_shared<UIView>(CGRectZero);
  bottomView_->setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  bottomView_->setHidden(true);
  content.addSubview(bottomView_);
  setNeedsLayout();
}

// Null and the record already held are ignored: null leaves the earlier topic in place, and a
// change made inside the same record does not refresh the text. The menu entries differ, as they
// are read from the record at each layout.
void TopTopicTableViewCell::setTopicInfo(std::shared_ptr<TopicInfo> topic) {
  if (!topic || topic == topicInfo_) return;
  topicInfo_ = std::move(topic);
  const TopicInfo& shown = *topicInfo_;
  std::string text = shown.title;
  if (text.empty()) text = shown.textContent;
  // Reached when title and text are both empty; without pictures too, the label is cleared.
  if (text.empty() && shown.imgData && shown.imgData->is_array() && !shown.imgData->empty()) text = kPicturesOnly;
  contentLabel_->setText(text);
  setNeedsLayout();
}

void TopTopicTableViewCell::setFlagTitle(const std::string& flag, int64_t segLineType, bool needShowBottomView) {
  if (!flag.empty()) flagLabel_->setText(flag);
  segLineType_ = segLineType;
  needShowBottomView_ = needShowBottomView;
  // Layout runs here and not at the next pass, so the frames already fit the new values on return.
  layoutSubviews();
}

void TopTopicTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect area = bounds();
  const CGFloat W = area.size.width;
  const CGFloat H = area.size.height;
  const CGFloat band = Device::isIphone6OrLater() ? 13 : 10;
  // The band is cut from the row's own height, and the rest is centred in what remains. With H =
  // 57 and a band of 13, h is 44 and the flag's top is (44 - 16) / 2 = 14.
  const CGFloat h = needShowBottomView_ ? H - band : H;
  bottomView_->setFrame(CGRectMake(0, h, W, band));
  bottomView_->setHidden(!needShowBottomView_);
  contentArea_->setFrame(CGRectMake(0, 0, W, h));
  menuSheet_->setFrame(CGRectMake(0, 0, W, h));
  flagLabel_->setFrame(CGRectMake(10, (h - 16) / 2, 30, 16));
  contentLabel_->setFrame(CGRectMake(47, 0, W - 57, h));
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  // Any type other than 1 gets the inset line. At W = 375 it runs from 10 to 365, where the text
  // ends as well.
  separator_->setFrame(segLineType_ == 1 ? CGRectMake(0, h - pixel, W, pixel) : CGRectMake(10, h - pixel, W - 20, pixel));
  applyMenuEntries();
  contentView().bringSubviewToFront(menuSheet_.get());
}

// Without a topic or its authority record all three entries are off. mayPin is true only with a
// topic present, so the && keeps topicInfo_->top from being read through null. Pin and unpin are
// never offered together.
void TopTopicTableViewCell::applyMenuEntries() {
  const auto* authority = topicInfo_ ? topicInfo_->userAuthority.get() : nullptr;
  const bool mayPin = authority && authority->canSetTopTopic();
  menuSheet_->setTopEnabled(mayPin && !topicInfo_->top);
  menuSheet_->setCancelTopEnabled(mayPin && topicInfo_->top);
  menuSheet_->setDeletingEnabled(authority && authority->canDeleteTopic());
}

// The path is the stored one, so the owner has to set it again whenever the cell is used for
// another row. If the owner is gone, the press does nothing.
void TopTopicTableViewCell::didPopMenuTopItemPressed(const void*, int64_t) {
  if (auto delegate = delegate_.lock()) delegate->TopTopicCellLabelSetTopicTopState(true, cellIndexPath_);
}

void TopTopicTableViewCell::didPopMenuCancelTopItemPressed(const void*, int64_t) {
  if (auto delegate = delegate_.lock()) delegate->TopTopicCellLabelSetTopicTopState(false, cellIndexPath_);
}

void TopTopicTableViewCell::didPopMenuDeletePressed(const void*, int64_t) {
  if (auto delegate = delegate_.lock()) delegate->TopTopicCellLabelDeleteTopicWithIndexPath(cellIndexPath_);
}
