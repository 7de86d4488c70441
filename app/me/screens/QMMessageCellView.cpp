/*
 * Draws one message row and loads its picture. setSubviewsToDefaultWithMessageInfo fills the
 * labels and starts a download where the message has an address; the receiver passes the finished
 * picture to showMessageImage, and layoutSubviews then makes room for it. Rows are reused, so a
 * download is tied to the address it was started for and dropped once the row shows another one.
 */
#include "app/me/screens/QMMessageCellView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/RemoteImageManager.h"
#include "platform/core/Strings.h"
#include "platform/kits/WebImageManagerDelegate.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr double kMessageCellTimeLineHeight = 12;
constexpr double kMessageCellGap = 5;

// Hands a finished picture to the row that asked for it, if it still shows that address.
class MessageCellImageReceiver : public WebImageManagerDelegate {
 public:
  MessageCellImageReceiver(std::weak_ptr<QMMessageCellView> cell, std::string url)
      : cell_(std::move(cell)), url_(std::move(url)) {}
  // The row may be gone, or show another message by the time the picture arrives; comparing the
  // address keeps a late picture out of the wrong row.
  void webImageManagerDidFinishWithImage(WebImageManager&, const UIImagePtr& picture, const std::string&) override {
    auto cell = cell_.lock();
    if (cell && cell->msgInfor() && cell->msgInfor()->msgImage == url_) cell->showMessageImage(picture);
  }

 private:
  std::weak_ptr<QMMessageCellView> cell_;
  std::string url_;
};

}  // namespace

// Rows have to be made here: the constructor leaves the labels and the picture view null, and
// setup fills them in.
std::shared_ptr<QMMessageCellView> QMMessageCellView::create() {
  auto cell = std::make_shared<QMMessageCellView>();
  cell->setup();
  return cell;
}

QMMessageCellView::QMMessageCellView() : UITableViewCell(UITableViewCellStyleDefault, kReuseIdentifier) {}

QMMessageCellView::~QMMessageCellView() {
  if (download_) download_->cancel();
}

void QMMessageCellView::setup() {
  titleLabel_ = std::make_shared<UILabel>(CGRectZero);
  titleLabel_->setFont(getDefaultFontWithSize(16));
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  timeLabel_ = std::make_shared<UILabel>(CGRectZero);
  timeLabel_->setFont(getDefaultFontWithSize(12));
  timeLabel_->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  timeLabel_->setBackgroundColor(UIColor::clearColor());
  imageView_ = std::make_shared<UIImageView>();
  imageView_->setContentMode(UIViewContentModeScaleAspectFit);
  contentView().addSubview(titleLabel_);
  contentView().addSubview(timeLabel_);
  contentView().addSubview(imageView_);
}

std::string QMMessageCellView::titleOfMessage(const QMMessageInfor& message) {
  return "[" + message.typeName + "]" + message.msgTitle;
}

// Counts UTF-16 units: "http:" has 5 and doesn't pass.
bool QMMessageCellView::hasImageAddress(const QMMessageInfor& message) {
  return Strings::utf16Length(message.msgImage) > 5;
}

double QMMessageCellView::getCellHeightWithMessageInfor(const QMMessageInfor* message) {
  if (!message) return kRowHeight;
  if (hasImageAddress(*message)) return kTallRowHeight;
  // Takes off the margins of 10 points at both sides: a screen 320 wide leaves 300 for the title.
  const double width = UIScreen::mainScreen().bounds().size.width - 20;
  return sizeWithFont(titleOfMessage(*message), getDefaultFontWithSize(14)).width > width ? kTallRowHeight
                                                                                           : kRowHeight;
}

void QMMessageCellView::setSubviewsToDefaultWithMessageInfo(const std::shared_ptr<QMMessageInfor>& message) {
  if (!message) return;
  // Has to be worked out before msgInfor_ is replaced. A picture already on show for the same
  // address stays, which spares a reload and a flicker; if it hasn't arrived yet, the download
  // starts anew.
  const bool sameImage = msgInfor_ && msgInfor_->msgImage == message->msgImage && imageShown_;
  msgInfor_ = message;
  titleLabel_->setText(titleOfMessage(*message));
  titleLabel_->setTextColor(message->unReadFlag == 0 ? UIColor::grayColor() : UIColor::colorWithRGB255(51, 51, 51));
  timeLabel_->setText(message->sendTime);
  if (!sameImage) {
    // The old download and picture go first, so a reused row doesn't show the former message's
    // picture while the new one loads. msgInfor_ is already the new message, so even an immediate
    // answer would pass the receiver's address test.
    if (download_) download_->cancel();
    download_.reset();
    imageView_->setImage(nullptr);
    imageShown_ = false;
    if (hasImageAddress(*message)) {
      auto self = std::static_pointer_cast<QMMessageCellView>(sharedView());
      download_ = RemoteImageManager::downloadImageWithURL(
          message->msgImage, 0, std::make_shared<MessageCellImageReceiver>(self, message->msgImage));
    }
  }
  setNeedsLayout();
}

// A null picture counts as none: the next layout hides the picture view and gives its width back
// to the title.
void QMMessageCellView::showMessageImage(const UIImagePtr& picture) {
  imageView_->setImage(picture);
  imageShown_ = picture != nullptr;
  setNeedsLayout();
}

void QMMessageCellView::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGSize size = contentView().bounds().size;
  double width = size.width - 20;
  if (imageShown_) {
    // In a row 320 × 80 the side is 70 and the picture starts at 240. The text width falls from
    // 300 to 215 and ends at 225, which leaves a gap of 15.
    const double side = size.height - 10;
    imageView_->setFrame(CGRectMake(size.width - 10 - side, 5, side, side));
    imageView_->setHidden(false);
    width -= side + 15;
  } else {
    imageView_->setHidden(true);
  }
  const UIFontPtr font = titleLabel_->font();
  const CGSize oneLine = sizeWithFont(titleLabel_->text(), font);
  // A title too wide for one line gets two, and no more.
  const int lines = oneLine.width > width ? 2 : 1;
  titleLabel_->setNumberOfLines(lines);
  const double titleHeight = oneLine.height * lines;
  // Centres title, gap and time line as one block: in a row 60 high with a title 19 high, top is
  // (60 - 19 - 5 - 12) / 2 = 12.
  const double top = (size.height - titleHeight - kMessageCellGap - kMessageCellTimeLineHeight) / 2;
  titleLabel_->setFrame(CGRectMake(10, top, width, titleHeight));
  timeLabel_->setFrame(CGRectMake(10, top + titleHeight + kMessageCellGap, width, kMessageCellTimeLineHeight));
}
