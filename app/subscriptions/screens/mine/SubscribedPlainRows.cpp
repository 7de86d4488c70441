/*
 * These two rows fill their views when a resource is bound and place them from the cell's size in
 * layoutRow, which the base class calls from layoutSubviews. The recommended row measures its
 * title at layout time and derives the positions of the detail and petal badge from it. Its add
 * and added buttons share one frame, and binding or a tap accepted by the owner decides which one
 * shows. The text row has fixed sizes and needs no bound item to lay itself out.
 */
#include "app/subscriptions/screens/mine/SubscribedPlainRows.h"

#include <cmath>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/petal/screens/PetalImageButton.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/subscriptions/screens/mine/SubscribedRowLook.h"
#include "platform/core/Format.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

// --- A recommended resource ---------------------------------------------------------

SubscribedRecommendRow::SubscribedRecommendRow(std::string reuseIdentifier)
    : SubscribedResViewCell(SubscribedRowKind::Recommended, std::move(reuseIdentifier)) {
  // Has to come first: it creates contentPanel_, to which the views below are added.
  addContentPanel();
  logoView_ = std::make_shared<UIImageView>(CGRectZero);
  contentPanel_->addSubview(logoView_);
  titleLabel_ = subscribed_row_look::label(15, UIColor::colorWithRGB255(51, 51, 51));
  titleLabel_->setNumberOfLines(2);
  titleLabel_->setLineBreakMode(NSLineBreakByWordWrapping);
  contentPanel_->addSubview(titleLabel_);
  detailLabel_ = subscribed_row_look::label(14, UIColor::colorWithRGB255(153, 153, 153));
  contentPanel_->addSubview(detailLabel_);
  petalButton_ = std::make_shared<PetalImageButton>(CGRectMake(0, 0, 31, 31));
  petalButton_->setHidden(true);
  contentPanel_->addSubview(petalButton_);
  addToButton_ = std::make_shared<UIButton>(CGRectZero);
  addToButton_->setImage(UIImage::imageNamed("rss_add_to_collection_study_border_new.png"), UIControlStateNormal);
  addedButton_ = std::make_shared<UIButton>(CGRectZero);
  addedButton_->setImage(UIImage::imageNamed("rss_add_to_collection_done_study_new.png"), UIControlStateNormal);
  // The buttons swap only when the owner returns true, so a refused or ownerless tap leaves the
  // row as it was. dataInfo_ is read at the tap, so a reused row reports its current item.
  addToButton_->addTarget([this](UIControl&, UIEvent*) {
    auto d = owner();
    if (!d || !d->didTriggerAddToEventInCellWithInfo(dataInfo_)) return;
    addToButton_->setHidden(true);
    addedButton_->setHidden(false);
  }, UIControlEventTouchUpInside);
  addedButton_->addTarget([this](UIControl&, UIEvent*) {
    auto d = owner();
    if (!d || !d->didTriggerCancelEventInCellWithInfo(dataInfo_)) return;
    addedButton_->setHidden(true);
    addToButton_->setHidden(false);
  }, UIControlEventTouchUpInside);
  contentPanel_->addSubview(addToButton_);
  contentPanel_->addSubview(addedButton_);
}

void SubscribedRecommendRow::bindResource(const QMResInfo& res) {
  titleLabel_->setText(QMResParser::titelForSiteInRes(res).value_or(""));
  // Missing counts become a default PetalInfo, so a reused row does not keep the counts of its
  // previous resource.
  const PetalInfo counts = res.petalInfo ? *res.petalInfo : PetalInfo{};
  petalButton_->setPetalSizeWithSubscribe(counts.subCount, counts.praiseCount, counts.topicCount, counts.readCount);
  std::string detail = QMResParser::detailTitleForSiteInRes(res).value_or("");
  // Special topics add their subscriber count after the detail. With 12 subscribers, "abc" becomes
  // "abc    订阅:12", and an empty detail becomes "订阅:12" without the leading spaces.
  if (res.cateIdStr == QMResInfo::kCateSpecialTopic) {
    const std::string count = stringWithFormat("订阅:%ld", static_cast<long>(res.subscriberCount));
    detail = detail.empty() ? count : detail + "    " + count;
  }
  detailLabel_->setText(detail);
  detailLabel_->setHidden(detail.empty());
  // Both buttons are set on every bind, since a reused row may still show the state a tap left for
  // another item.
  const bool subscribed = res.resState == 1;
  addedButton_->setHidden(!subscribed);
  addToButton_->setHidden(subscribed);
  logoView_->setImage(UIImage::imageNamed("res_default_logo.png"));
}

void SubscribedRecommendRow::layoutRow(CGFloat w, CGFloat h) {
  contentPanel_->setFrame(CGRectMake(0, 0, w, h));
  const auto* bound = std::get_if<std::shared_ptr<QMResInfo>>(&dataInfo_);
  // layoutSubviews also runs with nothing bound, for example after prepareForReuse. The panel then
  // still gets its size, but the rest waits for a resource.
  if (!bound || !*bound) return;
  const QMResInfo& res = **bound;
  logoView_->setFrame(CGRectMake(10, (h - 45) / 2, 45, 45));
  logoView_->setHidden(false);
  logoView_->setClipsToBounds(true);
  logoView_->layer().setCornerRadius(5);
  logoView_->layer().setBorderWidth(subscribed_row_look::hairline());
  logoView_->layer().setBorderColor(UIColor::colorWithRGB255(235, 236, 238));
  titleLabel_->setText(QMResParser::titelForSiteInRes(res).value_or(""));
  const bool petals = subscribed_row_look::hasPetalCounts(res);
  // The 135 covers the 65 before the title, the 60 of the button and a gap of 10. At w = 320 the
  // title may take 185, or 154 when the badge needs its 31.
  const CGSize title = subscribed_row_look::titleSize(*titleLabel_, w - 135 - (petals ? 31 : 0));
  const CGFloat detailLine = subscribed_row_look::lineHeight(14);
  const bool withDetail = !detailLabel_->text().empty() || res.cateIdStr == QMResInfo::kCateSpecialTopic;
  // Title, a gap of 3 and the detail are centred as one block. With h = 80, a title of 36 and a
  // detail line of 17, y is 12 and the detail runs from 51 to 68, leaving 12 below.
  const CGFloat y = withDetail ? (h - title.height - detailLine - 3) / 2 : (h - title.height) / 2;
  if (petals) {
    // Heights are compared with a tolerance because they are floating-point values. Beside two
    // lines the badge starts 4 above the title's top; beside a single line it is centred on it, so
    // a title 18 high gives -6.5.
    const bool twoLines = std::fabs(title.height - titleLabel_->font()->lineHeight() * 2) < 0.5;
    petalButton_->setFrame(CGRectMake(title.width + 63, y + (twoLines ? -4 : (title.height - 31) / 2), 31, 31));
    // layoutSubviews hides the badge before each layout, so it appears only if this line shows it
    // again.
    petalButton_->setHidden(!BaseAppConfigInfo::hasFlowerConfig());
  }
  titleLabel_->setFrame(CGRectMake(65, y, title.width, title.height));
  detailLabel_->setFrame(CGRectMake(65, y + title.height + 3, w - 135, detailLine));
  addToButton_->setFrame(CGRectMake(w - 60, (h - 55) / 2, 60, 55));
  addedButton_->setFrame(CGRectMake(w - 60, (h - 55) / 2, 60, 55));
}

// --- A text entry ---------------------------------------------------------------------

SubscribedTextRow::SubscribedTextRow(std::string reuseIdentifier)
    : SubscribedResViewCell(SubscribedRowKind::TextEntry, std::move(reuseIdentifier)) {
  // Creates the panel that the title and arrow are added to.
  addContentPanel();
  titleLabel_ = subscribed_row_look::label(15, UIColor::colorWithRGB255(51, 51, 51));
  contentPanel_->addSubview(titleLabel_);
  arrowView_ = std::make_shared<UIImageView>(UIImage::imageNamed("global_table_accessory.png"));
  contentPanel_->addSubview(arrowView_);
}

void SubscribedTextRow::bindResource(const QMResInfo& res) {
  // Serves resource items only; the base class writes a plain string into titleLabel_ itself.
  titleLabel_->setText(QMResParser::titelForSiteInRes(res).value_or(""));
}

void SubscribedTextRow::layoutRow(CGFloat w, CGFloat h) {
  contentPanel_->setFrame(CGRectMake(0, 0, w, h));
  titleLabel_->setFrame(CGRectMake(10, (h - 25) / 2, 160, 25));
  // The arrow keeps 12 free at the right: at w = 320 it runs from 294 to 308.
  arrowView_->setFrame(CGRectMake(w - 26, (h - 14) / 2, 14, 14));
}
