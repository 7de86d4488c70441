/*
 * Shows one app of the market and turns taps on its button into add or remove calls to a weakly
 * held delegate. The cell shares the record with its owner instead of copying it, so a siteState
 * written here is seen by whoever else holds that record. The look of the button is derived from
 * siteState in one place, which runs after binding and again after a handled tap.
 */
#include "app/webapp/screens/AppMarketCell.h"

#include "app/webapp/screens/WebAppTableViewCell.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

AppMarketCell::AppMarketCell(const std::string& identifier, std::weak_ptr<AppMarketCellDelegate> delegate)
    : UITableViewCell(UITableViewCellStyleDefault, identifier), delegate_(std::move(delegate)) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  logo_ = std::make_shared<UIImageView>(CGRectMake(12, 13, 50, 50));
  logo_->layer().setCornerRadius(6);
  logo_->layer().setMasksToBounds(true);
  contentView().addSubview(logo_);
  name_ = std::make_shared<UILabel>(CGRectZero);
  name_->setFont(UIFont::systemFontOfSize(16));
  name_->setTextColor(UIColor::colorWithWhite(0.2));
  contentView().addSubview(name_);
  abstract_ = std::make_shared<UILabel>(CGRectZero);
  abstract_->setFont(UIFont::systemFontOfSize(12));
  abstract_->setTextColor(UIColor::colorWithWhite(0.55));
  abstract_->setNumberOfLines(2);
  contentView().addSubview(abstract_);
  button_ = UIButton::buttonWithType(UIButtonTypeCustom);
  button_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
  button_->layer().setCornerRadius(3);
  button_->layer().setBorderWidth(1);
  button_->addTarget([this](UIControl&, UIEvent*) { buttonPressed(); }, UIControlEventTouchUpInside, this);
  contentView().addSubview(button_);
}

void AppMarketCell::bind(const std::shared_ptr<RssAppInfo>& app) {
  app_ = app;
  name_->setText(app->siteName);
  abstract_->setText(app->siteAbstract);
  // A list logo address shorter than six characters counts as missing, and the general logo is
  // used instead.
  const bool listLogo = app->siteListLogoURL.size() >= 6;
  WebAppTableViewCell::loadLogo(*logo_, listLogo ? app->siteListLogoURL : app->siteLogoURL, 1,
                                CGSizeMake(50, 50));
  showState();
}

void AppMarketCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat width = contentView().bounds().size.width;
  // 74 is the 12 margin, the 50 logo and a 12 gap; 80 is a 12 gap, the 56 button and its 12
  // margin. At width 320 the texts span 74 to 240 and the button starts at 252.
  name_->setFrame(CGRectMake(74, 12, width - 74 - 80, 22));
  abstract_->setFrame(CGRectMake(74, 36, width - 74 - 80, 30));
  button_->setFrame(CGRectMake(width - 12 - 56, 24, 56, 28));
}

void AppMarketCell::showState() {
  // A cell that has no app yet is drawn as not bound.
  const bool bound = app_ && app_->siteState == 1;
  const UIColor blue = UIColor::colorWithRed(0, 0.612, 0.984);
  button_->setTitle(std::string(bound ? "已添加" : "添加"), UIControlStateNormal);
  button_->setTitleColor(bound ? UIColor::colorWithWhite(0.6) : blue, UIControlStateNormal);
  button_->layer().setBorderColor(bound ? UIColor::colorWithWhite(0.8) : blue);
}

void AppMarketCell::buttonPressed() {
  auto delegate = delegate_.lock();
  // Without a delegate nobody could carry out the change, so the state and the button stay
  // untouched.
  if (!delegate || !app_) return;
  if (app_->siteState == 1) {
    // focusState 1 marks an app that may not be removed: the tap ends without a call or a redraw.
    // Adding does not look at this field.
    if (app_->focusState == 1) return;
    delegate->removeFromCollectionInRssSiteListCell(app_);
    app_->siteState = 0;
  } else {
    delegate->collectionButtonPressedInRssSiteListCell(app_);
    app_->siteState = 1;
  }
  showState();
}
