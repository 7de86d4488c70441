/*
 * Draws one contest tile and a table row of three, and maps a flat list of entries onto such rows.
 * Filling a row binds each visible tile to its entry and starts the picture, which comes from the
 * image cache or the network, is fitted to the tile off the calling path and then replaces the
 * placeholder. Because tiles are reused, coverAddress_ tells which picture is still wanted: a
 * result whose address differs from it is dropped. A tile's data index and picture address must
 * therefore be set before downloadCover is called and before taps are taken.
 */
#include "app/contest/screens/NewPublishedItem.h"

#include "app/contest/screens/ContestLabels.h"
#include "app/contest/data/ContestRequests.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/MyImageStyle.h"
#include "app/widgets/RemoteImageManager.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

NewPublishedItem::NewPublishedItem(CGRect frame) : UIView(frame) {
  const CGFloat w = frame.size.width;
  const CGFloat h = frame.size.height;
  buttonCover_ = UIButton::buttonWithType(UIButtonTypeCustom);
  buttonCover_->setFrame(bounds());
  buttonCover_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  buttonCover_->setBackgroundColor(UIColor::colorWithRed(0.875, 0.894, 0.902));
  buttonCover_->layer().setBorderWidth(1);
  buttonCover_->layer().setBorderColor(UIColor::grayColor());
  buttonCover_->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentCenter);
  buttonCover_->setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
  // dataIndex_ is read at the moment of the tap, so a reused tile reports the entry it shows now.
  buttonCover_->addTarget([this](UIControl&, UIEvent*) {
    if (auto delegate = delegate_.lock()) delegate->didSelectedItemWithDataIndex(dataIndex_);
  }, UIControlEventTouchUpInside, this);
  addSubview(buttonCover_);

  labelText_ = ContestLabels::label(CGRectMake(5, 25, w - 10, 82), "", 12, UIColor::darkGrayColor());
  labelText_->setNumberOfLines(5);
  // The words lie over the button; with interaction off, a touch passes through them to the button
  // below. The badge and the band do the same.
  labelText_->setUserInteractionEnabled(false);
  addSubview(labelText_);

  auto badge = std::make_shared<UIView>(CGRectMake(w - 53, 5, 50, 16));
  badge->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  badge->layer().setCornerRadius(5);
  badge->setUserInteractionEnabled(false);
  auto voteIcon = std::make_shared<UIImageView>(UIImage::imageNamed(kVoteImageName));
  const CGSize iconSize = voteIcon->frame().size;
  // Centres the icon in the 16-point badge: an icon 10 points high gets y = 3.
  voteIcon->setFrame(CGRectMake(5, (16 - iconSize.height) / 2, iconSize.width, iconSize.height));
  badge->addSubview(voteIcon);
  labelVote_ = ContestLabels::label(CGRectMake(iconSize.width + 5, 1, 35, 13), "", 10, UIColor::whiteColor());
  labelVote_->setTextAlignment(NSTextAlignmentCenter);
  badge->addSubview(labelVote_);
  addSubview(badge);

  auto band = std::make_shared<UIView>(CGRectMake(0, h - 30, w, 30));
  band->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  band->setUserInteractionEnabled(false);
  labelAuthor_ = ContestLabels::label(CGRectMake(5, 0, w - 10, 15), "", 12, UIColor::whiteColor());
  labelFacility_ = ContestLabels::label(CGRectMake(5, 15, w - 10, 15), "", 12, UIColor::whiteColor());
  band->addSubview(labelAuthor_);
  band->addSubview(labelFacility_);
  addSubview(band);
}

NewPublishedItem::~NewPublishedItem() { cancelCover(); }

std::string NewPublishedItem::voteText(int64_t votes) {
  // Integer division rounds down: 999 gives "999", 1000 and 1999 both give "1k+", 2500 gives
  // "2k+".
  if (votes < 1000) return std::to_string(votes);
  return std::to_string(votes / 1000) + "k+";
}

void NewPublishedItem::cancelCover() {
  // Cancels just while a picture is pending, then drops the token so that an old request cannot be
  // cancelled twice.
  if (loading_) request_.cancel();
  loading_ = false;
  request_ = HttpCancelToken();
}

void NewPublishedItem::downloadCover() {
  cancelCover();
  buttonCover_->setBackgroundImage(nullptr, UIControlStateNormal);
  buttonCover_->setImage(UIImage::imageNamed(kPlaceholderImageName), UIControlStateNormal);
  // An address of five characters or fewer counts as no picture. Emptying coverAddress_ also makes
  // a late result for the previous entry fail its comparison, so the placeholder stays.
  if (netCoverUrl_.size() <= 5) {
    coverAddress_.clear();
    return;
  }
  coverAddress_ = ContestRequests::pictureAddress(netCoverUrl_, "mid");
  // Loading until the fitted picture is on the tile.
  loading_ = true;
  if (auto cached = RemoteImageManager::imageFromCacheForKey(coverAddress_)) {
    showCover(cached);
    return;
  }
  // The request may outlive the tile, so the callback holds a weak reference and its own copy of
  // the address.
  std::weak_ptr<UIResponder> weak = weak_from_this();
  const std::string address = coverAddress_;
  request_ = ContestRequests::fetchPicture(address, [weak, address](std::optional<std::vector<uint8_t>> body) {
    auto self = std::static_pointer_cast<NewPublishedItem>(weak.lock());
    if (!self) return;
    if (address != self->coverAddress_) return;  // refilled meanwhile
    if (!body) {
      self->loading_ = false;
      return;
    }
    self->coverArrived(address, *body);
  });
}

void NewPublishedItem::coverArrived(const std::string& address, const std::vector<uint8_t>& body) {
  // Bytes that do not decode as an image end the loading and leave the placeholder in place.
  auto image = UIImage::imageWithData(body);
  if (!image) {
    loading_ = false;
    return;
  }
  // The picture is cached as received, before fitting, so a cache hit still goes through showCover
  // for the fit.
  RemoteImageManager::storeImage(image, address);
  showCover(image);
}

void NewPublishedItem::showCover(const std::shared_ptr<UIImage>& image) {
  const bool retina = UIScreen::mainScreen().scale() > 1;
  // The address is copied now and compared again after the fit, since the tile may be refilled
  // while the work runs on the global queue.
  const std::string address = coverAddress_;
  std::weak_ptr<UIResponder> weak = weak_from_this();
  MainQueueReply::run(
      DispatchQueue::global(), weak,
      [image, retina] { return MyImageStyle().imageThatBestFit(image, CGSizeMake(kWidth, kHeight), retina); },
      [weak, address](UIImagePtr fitted) {
        auto self = std::static_pointer_cast<NewPublishedItem>(weak.lock());
        if (!self || address != self->coverAddress_) return;
        self->loading_ = false;
        // Without a fitted image the placeholder remains, but loading_ has already been cleared.
        if (!fitted) return;
        // The picture goes in as background and the placeholder, which is the foreground image,
        // must be removed or it would cover it.
        self->buttonCover_->setBackgroundImage(fitted, UIControlStateNormal);
        self->buttonCover_->setImage(nullptr, UIControlStateNormal);
      });
}

NewPublishedCell::NewPublishedCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  setBackgroundColor(UIColor::clearColor());
  for (auto& item : items_) {
    item = std::make_shared<NewPublishedItem>(CGRectMake(0, 5, NewPublishedItem::kWidth, NewPublishedItem::kHeight));
    contentView().addSubview(item);
  }
}

NewPublishedCell::~NewPublishedCell() = default;

void NewPublishedCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat width = contentView().bounds().size.width;
  // The spare width is cut into sixths: two at each edge and one between neighbours. For a width
  // of 320, gap is 32 / 6 = 5.33 and the tiles start at about 10.67, 112 and 213.33.
  const CGFloat gap = (width - 3 * NewPublishedItem::kWidth) / 6;
  const CGFloat xs[3] = {2 * gap, (width - NewPublishedItem::kWidth) / 2, width - NewPublishedItem::kWidth - 2 * gap};
  for (int i = 0; i < 3; ++i)
    items_[i]->setFrame(CGRectMake(xs[i], 5, NewPublishedItem::kWidth, NewPublishedItem::kHeight));
}

namespace ContestGrid {

// Rounds up to whole rows: 6 entries give 2 rows, 7 give 3; zero or a negative count gives none.
int64_t rowCount(int64_t entries) { return entries <= 0 ? 0 : (entries + 2) / 3; }

void bindDataInforAtIndex(const ContestPageInfo& entry, int64_t index, NewPublishedItem& item) {
  item.setDataIndex(index);
  item.labelVote().setText(NewPublishedItem::voteText(entry.voteCount));
  item.labelAuthor().setText(entry.authorName);
  item.labelFacility().setText(entry.facilityName);
  // The text is cleared for other entry types, or a reused tile would show the words of its former
  // entry over the new picture.
  item.labelText().setText(entry.entryType == ContestPageInfo::kWordsOnly ? entry.text : "");
  item.setNetCoverUrl(entry.pictureUrl);
  // Comes after setNetCoverUrl because it reads the address stored there.
  item.downloadCover();
}

void fillRow(NewPublishedCell& cell, int64_t row, int64_t entries,
             const std::function<const ContestPageInfo*(int64_t)>& entryAt) {
  for (int i = 0; i < 3; ++i) {
    const int64_t index = row * 3 + i;
    NewPublishedItem& item = cell.item(i);
    // With 7 entries, row 2 covers indices 6, 7 and 8: the first tile is shown and the other two
    // are hidden. entryAt is called just for indices below entries, so callers may index their
    // list with it directly.
    const bool shown = index < entries;
    item.setHidden(!shown);
    item.setUserInteractionEnabled(shown);
    if (!shown) continue;
    if (const ContestPageInfo* entry = entryAt(index)) bindDataInforAtIndex(*entry, index, item);
  }
}

}  // namespace ContestGrid
