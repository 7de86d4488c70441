/*
 * Lays out one notice as a single table row and loads its pictures. The static height function has
 * to run first with `withImages` true, because it writes the display sizes that the picture layout
 * later reads; without them no picture view is made. `setNoticeInfo` then places everything from
 * the top down, each part starting where the one above ended, and hands the pictures to
 * `relayoutImageViews`, which starts the downloads. Picture views and addresses are kept in two
 * lists with matching indexes, and a tap reports that index. Downloads are cancelled before a new
 * layout, on reuse and on destruction.
 */
#include "app/notices/screens/read/NoticeDetailTableViewCell.h"

#include <cmath>

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/screens/widgets/GroupPictures.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/kits/WebImageOperation.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

bool noticeCellLarge() { return Device::isIphone6OrLater(); }
// Picks one of two metrics by phone size. The fonts and gaps written here as pairs recur in both
// the height function and the layout, so a pair changed in one place has to change in the other.
CGFloat noticeCellPair(CGFloat large, CGFloat small) { return noticeCellLarge() ? large : small; }
// One device pixel in points, for hairlines: 0.5 at scale 2.
CGFloat noticeCellPixel() { return 1.0 / UIScreen::mainScreen().scale(); }

// A missing key reads as 0, which the picture layout takes as "no size".
CGFloat noticeCellNumber(const Json& entry, const char* key) {
  const Json* member = DictionaryValues::member(entry, key);
  return member ? JsonValues::real(*member) : 0;
}

// The common look of the sender and date labels. Its 14 or 12 font is also the one `setNoticeInfo`
// measures their widths with; if the two differ, the texts no longer fit their frames.
std::shared_ptr<UILabel> noticeCellLabel(const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextAlignment(NSTextAlignmentLeft);
  label->setTextColor(color);
  label->setFont(getDefaultFontWithSize(noticeCellPair(14, 12)));
  return label;
}

}  // namespace

CGFloat NoticeDetailTableViewCell::margin() { return noticeCellPair(15, 10); }

std::shared_ptr<NoticeDetailTableViewCell> NoticeDetailTableViewCell::create(CGFloat cellWidth,
                                                                             const std::string& reuseIdentifier) {
  auto cell = std::make_shared<NoticeDetailTableViewCell>(cellWidth, reuseIdentifier);
  // The views are built after construction because `build` calls `shared_from_this`, which works
  // only once a `shared_ptr` owns the cell.
  cell->build();
  return cell;
}

NoticeDetailTableViewCell::NoticeDetailTableViewCell(CGFloat cellWidth, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier), cellWidth_(cellWidth) {}

NoticeDetailTableViewCell::~NoticeDetailTableViewCell() { quitNetWork(); }

void NoticeDetailTableViewCell::build() {
  setBackgroundColor(UIColor::whiteColor());
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  const CGFloat m = margin();
  // The frames given here are starting values; `setNoticeInfo` moves the line and the text and
  // makes this box taller once it knows whether the sender is shown.
  titleBox_ = std::make_shared<UIView>(CGRectMake(0, 0, cellWidth_, noticeCellPair(56, 45)));
  titleBox_->setBackgroundColor(UIColor::clearColor());
  titleLabel_ = ReplyContentLabel::create(CGRectMake(m, noticeCellPair(13, 7.5), cellWidth_ - 2 * m, 30));
  titleLabel_->setContentLabelBackgroundColor(UIColor::clearColor());
  titleLabel_->setContentLabelTextColor(UIColor::colorWithRGB255(51, 51, 51));
  titleLabel_->setContentLabelFont(getDefaultFontWithSize(noticeCellPair(18, 17)));
  titleLabel_->setContentLabelTextAlignment(NSTextAlignmentLeft);
  titleLabel_->setContentLabelNumberOfLines(0);
  titleLabel_->setTag(kTitleTag);
  titleBox_->addSubview(titleLabel_);
  line_ = std::make_shared<UIView>(CGRectMake(18, noticeCellPair(55, 44), cellWidth_ - 36, noticeCellPixel()));
  line_->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  line_->setTag(kLineTag);
  titleBox_->addSubview(line_);
  contentView().addSubview(titleBox_);

  textLabel_ = ReplyContentLabel::create(CGRectMake(m, noticeCellPair(64, 53), cellWidth_ - 2 * m, 15));
  textLabel_->setContentLabelBackgroundColor(UIColor::clearColor());
  textLabel_->setContentLabelTextColor(UIColor::colorWithRGB255(102, 102, 102));
  textLabel_->setContentLabelFont(getDefaultFontWithSize(noticeCellPair(17, 16)));
  textLabel_->setContentLabelTextAlignment(NSTextAlignmentLeft);
  textLabel_->setContentLabelNumberOfLines(0);
  textLabel_->setTag(kTextTag);
  textLabel_->setDelegate(std::static_pointer_cast<NoticeDetailTableViewCell>(shared_from_this()));
  contentView().addSubview(textLabel_);

  imageBox_ = std::make_shared<UIView>(CGRectMake(m, noticeCellPair(91, 78), cellWidth_ - 2 * m, 0));
  imageBox_->setBackgroundColor(UIColor::clearColor());
  imageBox_->setTag(kImagesTag);
  contentView().addSubview(imageBox_);

  tipName_ = noticeCellLabel(UIColor::colorWithRGB255(102, 102, 102));
  tipDate_ = noticeCellLabel(UIColor::colorWithRGB255(102, 102, 102));
  createrName_ = noticeCellLabel(UIColor::colorWithRGB255(0, 153, 255));
  createDate_ = noticeCellLabel(UIColor::colorWithRGB255(0, 153, 255));
  for (const auto& label : {tipName_, createrName_, tipDate_, createDate_}) contentView().addSubview(label);
}

CGFloat NoticeDetailTableViewCell::getContentLabelHeight(const std::string& text, CGFloat viewWidth) {
  const CGFloat height = NotificationAPI::getStringHeight(text, noticeCellPair(17, 16), false, viewWidth);
  return height > 0 ? height : 0;
}

// Adds up fixed parts and measured ones: with the large metrics a notice with neither text nor
// pictures gives 56 + 34 + 60 = 150. The fixed parts leave room for the sender row whether or not
// it is shown.
CGFloat NoticeDetailTableViewCell::getNoticeCellHeightWithNoticeInfo(NoticeInfo& notice, CGFloat cellWidth,
                                                                     bool withImages) {
  const CGFloat m = margin();
  CGFloat h = noticeCellPair(56, 45) + noticeCellPair(34, 30);
  const CGFloat text = NotificationAPI::getStringHeight(notice.textContent, noticeCellPair(17, 16), false,
                                                        cellWidth - 2 * m);
  // An empty text adds no gap either, just as the layout starts the pictures at the text's own
  // place then.
  if (text != 0 && !notice.textContent.empty()) h += text + noticeCellPair(12, 10);
  if (withImages && notice.imgData && notice.imgData->is_array()) {
    const CGFloat scale = UIScreen::mainScreen().scale();
    const CGFloat available = cellWidth - 2 * m;
    for (Json& entry : *notice.imgData) {
      if (!entry.is_object()) continue;
      // The entry's size is in pixels and is divided by the screen scale to get points.
      const CGFloat naturalWidth = noticeCellNumber(entry, "litWidth") / scale;
      const CGFloat naturalHeight = noticeCellNumber(entry, "litHeight") / scale;
      const CGFloat width = std::min(available, naturalWidth);
      // A picture that is too wide is shrunk in proportion, its height rounded up. At scale 2 with
      // 300 points available, 1000 x 600 pixels is 500 x 300 points and becomes 300 x 180. A width
      // of 0 takes the first branch, so nothing is divided by it.
      const CGFloat height =
          naturalWidth <= available ? naturalHeight : std::ceil(naturalHeight * available / naturalWidth);
      Json sized = entry;
      sized["pwidth"] = width;
      sized["pheight"] = height;
      entry = std::move(sized);
      // Each picture brings its own gap below, the last one included, as in `relayoutImageViews`.
      h += height + noticeCellPair(12, 10);
    }
  }
  return h + 60;
}

void NoticeDetailTableViewCell::setNoticeInfo(const std::shared_ptr<NoticeInfo>& notice, CGFloat cellWidth) {
  // A null notice leaves the row showing what it had.
  if (!notice) return;
  const CGFloat m = margin();
  titleLabel_->setContentLabelText(notice->title);
  const CGFloat f = titleLabel_->frame().origin.y + 30;
  // A notice with `sendSign` 1 has no sender row, and the date moves up into its place: with the
  // large metrics the date is at 43 instead of 67.
  const bool sent = notice->sendSign == 1;
  tipName_->setHidden(sent);
  createrName_->setHidden(sent);
  const CGFloat tipFont = noticeCellPair(14, 12);
  const CGFloat w1 = TextMetrics::width(kSenderTip, getDefaultFontWithSize(tipFont), 24);
  tipName_->setText(kSenderTip);
  tipName_->setFrame(CGRectMake(m, f, w1, 24));
  createrName_->setText(notice->createrName);
  createrName_->setFrame(
      CGRectMake(w1 + m, f, TextMetrics::width(notice->createrName, getDefaultFontWithSize(tipFont), 24), 24));

  const std::string date = BaseApi::getDateTimeWithTimeStr(Json(notice->insertTime), "yyyy-MM-dd");
  const CGFloat y = sent ? f : f + 24;
  const CGFloat w2 = TextMetrics::width(kDateTip, getDefaultFontWithSize(tipFont), 24);
  tipDate_->setText(kDateTip);
  tipDate_->setFrame(CGRectMake(m, y, w2, 24));
  createDate_->setText(date);
  createDate_->setFrame(CGRectMake(w2 + m, y, TextMetrics::width(date, getDefaultFontWithSize(tipFont), 24) + 2, 24));

  CGRect line = line_->frame();
  line.origin.y = y + 24 + 10;
  line_->setFrame(line);
  // The line lives in the title's box, which starts at the row's top.
  CGRect box = titleBox_->frame();
  // The box only grows to take in the line. On large phones with a sender the line is at 67 + 24 +
  // 10 = 101, well below the box's first height of 56.
  box.size.height = std::max(box.size.height, line.origin.y + line.size.height);
  titleBox_->setFrame(box);

  const CGFloat textHeight = getContentLabelHeight(notice->textContent, cellWidth - 2 * m);
  textLabel_->setFrame(CGRectMake(m, line.origin.y + line.size.height + 10, cellWidth - 2 * m, textHeight));
  textLabel_->setContentLabelText(notice->textContent);
  const CGRect text = textLabel_->frame();
  const CGFloat imagesY = text.size.height == 0 ? text.origin.y : text.origin.y + text.size.height + noticeCellPair(12, 10);
  // A notice without image data passes an empty array, which still clears the pictures of the
  // notice shown before.
  relayoutImageViews(notice->imgData ? *notice->imgData : Json::array(), CGRectMake(m, imagesY, cellWidth - 2 * m, 0));
}

void NoticeDetailTableViewCell::relayoutImageViews(const Json& images, CGRect frame) {
  // Old downloads stop before their views go, and both lists are emptied together so that their
  // indexes keep matching.
  quitNetWork();
  for (const auto& view : arrImageView_) view->removeFromSuperview();
  arrImageView_.clear();
  arrImageUrl_.clear();
  if (!images.is_array() || images.empty()) {
    imageBox_->setFrame(frame);
    return;
  }
  // The tap handler is held by a view that the cell itself holds, so a strong pointer in it would
  // keep the cell alive for good.
  const auto weak = std::weak_ptr<NoticeDetailTableViewCell>(
      std::static_pointer_cast<NoticeDetailTableViewCell>(shared_from_this()));
  CGFloat y = 0;
  for (const Json& entry : images) {
    if (!entry.is_object()) continue;
    const CGFloat w = noticeCellNumber(entry, "pwidth");
    const CGFloat h = noticeCellNumber(entry, "pheight");
    if (w != 0 && h != 0) {
      // Centred across the box: a picture 200 wide in a box of 300 starts at 50.
      auto view = std::make_shared<UIImageView>(CGRectMake((frame.size.width - w) / 2, y, w, h));
      view->setBackgroundColor(UIColor::colorWithRGB255(226, 226, 226));
      view->layer().setBorderWidth(noticeCellPixel());
      view->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
      view->setClipsToBounds(true);
      view->setContentMode(UIViewContentModeScaleAspectFill);
      // The index is taken before the view is added and counts only views made, so entries skipped
      // for want of a size leave no hole and the tag also fits `arrImageUrl_`.
      const long tag = static_cast<long>(arrImageView_.size());
      view->setTag(tag);
      auto placeholder = std::make_shared<UIImageView>(CGRectMake((w - 22) / 2, (h - 22) / 2, 22, 22));
      placeholder->setBackgroundColor(UIColor::clearColor());
      placeholder->setContentMode(UIViewContentModeScaleAspectFit);
      placeholder->setTag(kPlaceholderTag);
      placeholder->setImage(UIImage::imageNamed(kPlaceholderImage));
      view->addSubview(placeholder);
      view->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak, tag](UIGestureRecognizer&) {
        if (auto cell = weak.lock()) cell->imageTapped(tag);
      }));
      view->setUserInteractionEnabled(false);  // until its picture arrives
      imageBox_->addSubview(view);
      arrImageView_.push_back(view);
      // An entry without an address still adds an empty string, since leaving it out would shift
      // the later addresses against their views.
      arrImageUrl_.push_back(DictionaryValues::member(entry, "litimg") ? JsonValues::text(entry["litimg"]).value_or("") : "");
    }
    // Runs for an entry without a size too, matching the height function, which adds the gap for
    // every object entry.
    y += h + noticeCellPair(12, 10);
  }
  imageBox_->setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, y));
  downloadPictures();
}

void NoticeDetailTableViewCell::downloadPictures() {
  const auto weak = std::weak_ptr<NoticeDetailTableViewCell>(
      std::static_pointer_cast<NoticeDetailTableViewCell>(shared_from_this()));
  const CGFloat scale = UIScreen::mainScreen().scale();
  for (size_t i = 0; i < arrImageUrl_.size(); ++i) {
    const CGSize size = arrImageView_[i]->frame().size;
    // The longer side in pixels, with the scale taken as at least 1: a view of 300 x 180 at scale
    // 2 asks for 600.
    const CGFloat side = std::max(size.width, size.height) * (scale > 1 ? scale : 1);
    // The view is held weakly as well: after a new layout the old view can be gone while the cell
    // lives on, and a late picture is then dropped.
    std::weak_ptr<UIImageView> target = arrImageView_[i];
    arrNetRequest_.push_back(GroupPictures::loadThumbnail(
        GroupPictures::mirroredAddress(arrImageUrl_[i]), side, [weak, target](std::shared_ptr<UIImage> image) {
          auto cell = weak.lock();
          auto view = target.lock();
          // When no picture comes, the placeholder stays and the view keeps ignoring taps.
          if (!cell || !view || !image) return;
          if (UIView* placeholder = view->viewWithTag(kPlaceholderTag)) placeholder->removeFromSuperview();
          view->setImage(image);
          view->setUserInteractionEnabled(true);
        }));
  }
}

void NoticeDetailTableViewCell::imageTapped(long tag) {
  if (auto delegate = delegate_.lock()) delegate->topicDetailTableViewCellSendTagToView(tag, arrImageUrl_, true);
}

void NoticeDetailTableViewCell::quitNetWork() {
  // Entries may be null, so each is checked before it is cancelled.
  for (const auto& request : arrNetRequest_)
    if (request) request->cancel();
  arrNetRequest_.clear();
}

void NoticeDetailTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  quitNetWork();
  for (const auto& view : arrImageView_) {
    // Pictures are let go here, before the next notice arrives, so the reused row cannot show the
    // last one's.
    view->setImage(nullptr);
    view->removeFromSuperview();
  }
  arrImageView_.clear();
}
