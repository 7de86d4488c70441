/*
 * Draws the rows of the source lists: a site or app row with subscribe buttons, a category card
 * and a styled button. In the site row the type given at construction fixes which views exist, so
 * later steps check detailLabel_ and logoFrame_ for null. A model enters through setSiteInfo, is
 * flattened by sourceRowFields into one set of fields, and reaches the views through refresh and
 * loadLogo. Button presses leave through a weakly held delegate, and the row swaps its own buttons
 * right after the call.
 */
#include "app/resource/screens/SourceListCells.h"

#include <optional>
#include <vector>

#include "app/foundation/ConfigUtil.h"
#include "app/resource/data/records/rssCatagoryInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "platform/core/Format.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIColorCoding.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

// The default logo of a row type.
const char* sourceRowDefaultLogo(int32_t cellType) {
  switch (cellType) {
    case 0:
      return "rss_category_default_cover.png";
    case 1:
      return "rss_app_icon.png";
    case 2:
      return "media_np_cover.png";
    case 3:
      return "media_video_cover.png";
    case 4:
      return "media_audio_cover.png";
    default:
      return "rss_default_icon.png";
  }
}

// One physical pixel in points: 0.5 on a screen of scale 2, a third of a point at scale 3.
CGFloat sourceRowHairline() { return 1 / UIScreen::mainScreen().scale(); }

// The skin colour the user chose: "skincolor" (from 1) into the archived "skincolors".
std::optional<UIColor> chosenSkinColour() {
  const NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const auto archive = defaults.dataForKey("skincolors");
  const auto colours = archive ? UIColorCoding::colorsFromArchive(*archive) : std::nullopt;
  const int64_t chosen = defaults.integerForKey("skincolor");
  // A missing "skincolor" reads as 0 and so counts as no choice. With five colours, 5 picks the
  // last one at index 4, while 6 is out of range and gives no colour.
  if (!colours || chosen < 1 || static_cast<size_t>(chosen) > colours->size()) return std::nullopt;
  return (*colours)[static_cast<size_t>(chosen - 1)];
}

// What a row shows of its model; all empty for a model that is neither kind.
struct SourceRowFields {
  // The model's address, kept for comparing two models and not for reaching the object. Null means
  // that the model was neither an app nor a site.
  const void* identity = nullptr;
  bool isApp = false;
  std::string title;
  std::string logo;
  std::string abstract;
  int64_t childCount = 0;
  int64_t state = 0;
  std::string category;
  int64_t focusState = 0;
};

// Gives apps and sites one shape, so the drawing code needs few type checks. The values are
// assigned by position, so their order must follow the members of SourceRowFields. An app has no
// abstract or child count here, and a site's focusState is 0.
SourceRowFields sourceRowFields(const ResModel& model) {
  SourceRowFields fields;
  if (auto app = resModelAs<RssAppInfo>(model)) {
    fields = {app.get(), true, app->siteName, app->siteLogoURL, "", 0, app->siteState, app->cateIdStr, app->focusState};
  } else if (auto site = resModelAs<rssSiteInfo>(model)) {
    fields = {site.get(), false, site->siteName, site->siteLogoURL, site->siteAbstract, site->siteChildCount,
              site->siteState, site->cateIdStr, 0};
  }
  return fields;
}

}  // namespace

// --- RssSiteListCell ---

CGSize RssSiteListCell::logoSizeOfType(int32_t cellType) {
  // These sizes, in points, set the logo view's frame and also the picture size that loadLogo
  // writes into the address, so a change here alters what is requested too.
  switch (cellType) {
    case 2:
      return {55, 75};
    case 3:
      return {94, 58};
    case 4:
      return {56, 56};
    default:
      return {40, 40};
  }
}

// Fills in the pixel size wanted by the server. For row type 3 at scale 2 the logo is 94 by 58
// points, so {WIDTH} becomes "188.000000" and {HEIGHT} "116.000000". An address without these keys
// comes back unchanged.
std::string RssSiteListCell::logoAddress(const std::string& address, CGSize logoSize, double scale) {
  std::string result = address;
  const auto replace = [&result](const std::string& key, double value) {
    const std::string text = stringWithFormat("%f", value);
    // The search resumes behind the inserted text, so replaced parts are not scanned again and the
    // loop ends.
    for (auto at = result.find(key); at != std::string::npos; at = result.find(key, at + text.size()))
      result.replace(at, key.size(), text);
  };
  replace("{WIDTH}", logoSize.width * scale);
  replace("{HEIGHT}", logoSize.height * scale);
  return result;
}

RssSiteListCell::RssSiteListCell(UITableViewCellStyle style, const std::string& reuseIdentifier, int32_t cellType)
    : UITableViewCell(style, reuseIdentifier), cellType_(cellType) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  UIView& content = contentView();
  const CGSize logo = logoSizeOfType(cellType);
  const auto defaultLogo = UIImage::imageNamed(sourceRowDefaultLogo(cellType));
  // Vertical positions are left at 0 here because layoutSubviews sets them from the real row
  // height. The newspaper logo starts at 11 to sit one point inside its frame: the frame starts at
  // 10 and is 57 by 77 around a logo of 55 by 75.
  logoView_ = std::make_shared<UIImageView>(CGRectMake(cellType == 2 ? 11 : 10, 0, logo.width, logo.height));
  logoView_->setContentMode(UIViewContentModeScaleAspectFill);
  logoView_->setClipsToBounds(true);
  if (cellType == 0 || cellType == 1) {
    // Half the width as radius turns the square logo into a circle: 40 points wide gives 20.
    logoView_->layer().setCornerRadius(logo.width / 2);
    logoView_->layer().setBorderWidth(sourceRowHairline());
    logoView_->layer().setBorderColor(UIColor::colorWithWhite(0.8));
  } else if (cellType == 2) {
    // A frame behind the newspaper: the default picture stretched past its edges.
    logoFrame_ = std::make_shared<UIImageView>(CGRectMake(10, 0, 57, 77));
    // The insets run top, left, bottom, right, so 5 points at the left, bottom and right edges
    // keep their shape while the rest stretches.
    if (defaultLogo) logoFrame_->setImage(defaultLogo->resizableImageWithCapInsets(UIEdgeInsets{0, 5, 5, 5}));
    // Added before the logo, since later subviews are drawn on top.
    content.addSubview(logoFrame_);
  } else if (cellType == 3) {
    logoView_->layer().setCornerRadius(3);
    logoView_->layer().setBorderWidth(sourceRowHairline());
    logoView_->layer().setBorderColor(UIColor::colorWithWhite(0.698));
  } else if (cellType == 4) {
    logoView_->setImage(defaultLogo);
  } else {
    logoView_->layer().setCornerRadius(3);
  }
  content.addSubview(logoView_);

  const bool series = cellType == 4;
  // The text starts 10 points right of the logo, which itself begins about 10 points in: a 40
  // point logo puts the title at 60.
  titleLabel_ = std::make_shared<UILabel>(CGRectMake(logo.width + 20, 0, series ? 130 : 160, series ? 35 : 30));
  titleLabel_->setFont(UIFont::systemFontOfSize(series ? 14 : 16));
  titleLabel_->setTextColor(UIColor::colorWithWhite(0.2));
  titleLabel_->setNumberOfLines(0);
  content.addSubview(titleLabel_);
  // Types other than 3 and 4 have no second line, and detailLabel_ stays null for them.
  if (cellType == 3 || series) {
    detailLabel_ = std::make_shared<UILabel>(CGRectMake(logo.width + 20, 0, series ? 130 : 160, series ? 15 : 20));
    detailLabel_->setFont(UIFont::systemFontOfSize(12));
    detailLabel_->setTextColor(UIColor::colorWithWhite(0.4));
    content.addSubview(detailLabel_);
  }

  addButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addButton_->setImage(UIImage::imageNamed(kAddImage), UIControlStateNormal);
  addButton_->addTarget([this](UIControl&, UIEvent*) { addPressed(); }, UIControlEventTouchUpInside, this);
  content.addSubview(addButton_);
  addedButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addedButton_->setImage(UIImage::imageNamed(kAddedImage), UIControlStateNormal);
  addedButton_->addTarget([this](UIControl&, UIEvent*) { addedPressed(); }, UIControlEventTouchUpInside, this);
  // The two buttons share one place and one of them is visible at a time. A new row starts as not
  // subscribed, and setSiteInfo later reads the add button's visibility as the state on display.
  addedButton_->setHidden(true);
  content.addSubview(addedButton_);
}

void RssSiteListCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect bounds = contentView().bounds();
  const CGFloat height = bounds.size.height;
  CGRect logo = logoView_->frame();
  logo.origin.y = (height - logo.size.height) / 2;
  logoView_->setFrame(logo);
  // The same centring as the logo, two points taller, keeps a one point border above and below the
  // newspaper.
  if (logoFrame_) logoFrame_->setFrame(CGRectMake(10, (height - 77) / 2, 57, 77));
  const bool series = cellType_ == 4;
  CGRect title = titleLabel_->frame();
  if (series) {
    title.origin.y = 10;
  } else {
    // For a one-line type in a 76 point row the title is 38 high and starts at 19, level with the
    // centred logo. Type 3 puts the title in the upper half, with the detail line directly below
    // it.
    title.size.height = height / 2;
    title.origin.y = cellType_ == 3 ? 0 : (height - title.size.height) / 2;
  }
  titleLabel_->setFrame(title);
  if (detailLabel_) {
    CGRect detail = detailLabel_->frame();
    detail.origin.y = CGRectGetMaxY(title);
    detailLabel_->setFrame(detail);
  }
  const CGRect button = CGRectMake(bounds.size.width - 60, (height - 55) / 2, 60, 55);
  addButton_->setFrame(button);
  addedButton_->setFrame(button);
}

void RssSiteListCell::setSiteInfo(const ResModel& site) {
  const SourceRowFields now = sourceRowFields(siteInfo_);
  const SourceRowFields next = sourceRowFields(site);
  // Skips the redraw, and with it a new logo load, when the same object comes again and the
  // buttons already match its state. Only the state is compared, so another field changed inside
  // the same object does not cause a redraw. An empty row has a null identity and goes on to
  // refresh.
  if (now.identity && now.identity == next.identity && addButton_->isHidden() == (next.state != 0)) return;
  siteInfo_ = site;
  refresh();
}

void RssSiteListCell::refresh() {
  const SourceRowFields fields = sourceRowFields(siteInfo_);
  // Put back first, because a reused row may still have the clear border of an app whose category
  // is "0".
  logoView_->layer().setBorderColor(UIColor::colorWithWhite(0.8));
  titleLabel_->setText(fields.title);
  if (fields.isApp) {
    if (fields.category == "0") logoView_->layer().setBorderColor(UIColor::clearColor());
    if (detailLabel_) detailLabel_->setText("");
  } else if (detailLabel_) {
    if (cellType_ == 4) {
      detailLabel_->setText(stringWithFormat(kEpisodesFormat, fields.childCount));
    } else {
      detailLabel_->setText(stringWithFormat(kLecturerFormat, fields.abstract.empty() ? kNoLecturer : fields.abstract));
    }
  }
  // A state other than 0 counts as subscribed.
  addButton_->setHidden(fields.state != 0);
  addedButton_->setHidden(fields.state == 0);
  loadLogo();
}

void RssSiteListCell::loadLogo() {
  const SourceRowFields fields = sourceRowFields(siteInfo_);
  UIImagePtr placeholder;
  // Types 0 and 2 get no placeholder, so the null image set below empties the view.
  if (cellType_ == 1 || cellType_ == 4) {
    placeholder = UIImage::imageNamed(sourceRowDefaultLogo(cellType_));
  } else if (cellType_ != 0 && cellType_ != 2) {
    if (auto stand = UIImage::imageNamed("class_video_default_background.png"))
      placeholder = stand->resizableImageWithCapInsets(UIEdgeInsets{2, 1, 2, 1});
  }
  // Set before the load begins, so that a reused row does not go on showing the previous source's
  // logo while the new one is on its way, or when there is no address.
  logoView_->setImage(placeholder);
  // An app's logo stands on the skin colour where the product asks for it.
  if (cellType_ == 1 && ConfigUtil::BoolWithKey("rssCenterAppsUseSkinColor", "commonOption")) {
    // Without a valid skin choice the background is left as it is.
    if (const auto skin = chosenSkinColour()) logoView_->setBackgroundColor(*skin);
  }
  // Counted before the address check, so a row without a logo address raises the count too.
  ++logoLoads_;
  if (fields.logo.empty()) return;
  setImageWithURL(*logoView_, logoAddress(fields.logo, logoSizeOfType(cellType_), UIScreen::mainScreen().scale()),
                  placeholder);
}

void RssSiteListCell::addPressed() {
  // The lock keeps the delegate alive for the length of the call. If it is gone, the press does
  // nothing and the buttons stay as they were.
  auto delegate = delegate_.lock();
  if (!delegate) return;
  delegate->collectionButtonPressedInRssSiteListCell(siteInfo_);
  // Swapped at once, without waiting for an outcome. At the next setSiteInfo the model's state is
  // compared with these buttons, and the row is redrawn if they disagree.
  addButton_->setHidden(true);
  addedButton_->setHidden(false);
}

void RssSiteListCell::addedPressed() {
  // An app with focusState 1 cannot be removed from here. Sites read as 0 and pass this check.
  if (sourceRowFields(siteInfo_).focusState == 1) return;
  auto delegate = delegate_.lock();
  // The delegate must say that it handles removal; otherwise the row would show as unsubscribed
  // with nothing having been removed.
  if (!delegate || !delegate->answersRemoveFromCollection()) return;
  delegate->removeFromCollectionInRssSiteListCell(siteInfo_);
  addedButton_->setHidden(true);
  addButton_->setHidden(false);
}

// --- rssCatagoryCell ---

rssCatagoryCell::rssCatagoryCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}

void rssCatagoryCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect bounds = contentView().bounds();
  // The panel is built once, at the first layout with a real width, and later layouts leave it
  // alone. The category has to be set before that moment, as its name, description and logo are
  // read here.
  if (panel_ || bounds.size.width <= 0) return;
  // The 5 points left free at the top form the gap between cards: a 65 point row gives a 60 point
  // panel, with its 40 point logo starting at 10.
  panel_ = std::make_shared<UIView>(CGRectMake(0, 5, bounds.size.width, bounds.size.height - 5));
  panel_->setBackgroundColor(UIColor::whiteColor());
  panel_->layer().setBorderWidth(sourceRowHairline());
  panel_->layer().setBorderColor(UIColor::colorWithWhite(0.851));
  panel_->setClipsToBounds(true);
  contentView().addSubview(panel_);
  const CGSize panel = panel_->bounds().size;
  auto arrow = std::make_shared<UIImageView>(CGRectMake(panel.width - 10 - 13, (panel.height - 13) / 2, 13, 13));
  arrow->setImage(UIImage::imageNamed(kArrowImage));
  panel_->addSubview(arrow);

  logoView_ = std::make_shared<UIImageView>(CGRectMake(10, (panel.height - 40) / 2, 40, 40));
  logoView_->layer().setCornerRadius(20);
  logoView_->setClipsToBounds(true);
  const auto placeholder = UIImage::imageNamed(kDefaultLogo);
  logoView_->setImage(placeholder);
  if (categoryInfo_ && !categoryInfo_->cataLogoUrl.empty())
    setImageWithURL(*logoView_, categoryInfo_->cataLogoUrl, placeholder);
  panel_->addSubview(logoView_);

  // Takes off the text's left edge, the arrow with its margin and a gap of 3. At a width of 320
  // this gives 229, so the text ends at 294 and the arrow begins at 297.
  const CGFloat width = bounds.size.width - 65 - 10 - 13 - 3;
  titleLabel_ = std::make_shared<UILabel>(CGRectZero);
  titleLabel_->setFont(UIFont::systemFontOfSize(16));
  titleLabel_->setTextColor(UIColor::colorWithWhite(0.2));
  // The font is set before this line because the label's height comes from its line height; the
  // description below depends on the same order.
  titleLabel_->setFrame(CGRectMake(65, 14, width, titleLabel_->font()->lineHeight()));
  titleLabel_->setText(categoryInfo_ ? categoryInfo_->cataName : "");
  panel_->addSubview(titleLabel_);
  descriptionLabel_ = std::make_shared<UILabel>(CGRectZero);
  descriptionLabel_->setFont(UIFont::systemFontOfSize(12));
  descriptionLabel_->setTextColor(UIColor::colorWithWhite(0.502));
  const CGFloat line = descriptionLabel_->font()->lineHeight();
  // Measured from the bottom, mirroring the title's 14 points from the top, so the two lines keep
  // equal margins at other row heights.
  descriptionLabel_->setFrame(CGRectMake(65, panel.height - 14 - line, width, line));
  descriptionLabel_->setText(categoryInfo_ ? categoryInfo_->cateDescription : "");
  panel_->addSubview(descriptionLabel_);
}

// --- StyleButton ---

StyleButton::StyleButton(CGRect frame) : UIButton(frame) {}

void StyleButton::defaultStyle() {
  layer().setCornerRadius(2);
  layer().setShadowOffset(CGSizeMake(0, -1));
  layer().setShadowOpacity(0.5);
  layer().setShadowColor(UIColor::darkGrayColor());
  // The label may be absent, in which case only the button's own look is set.
  if (UILabel* title = titleLabel()) {
    title->setFont(UIFont::systemFontOfSize(16));
    title->setTextAlignment(NSTextAlignmentCenter);
  }
  setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  setBackgroundColor(UIColor::colorWithWhite(0, 0.1));
  // Calling defaultStyle again renews the colours and shadow but does not stack a second line on
  // the first.
  if (!topLine_) {
    topLine_ = std::make_shared<UIView>(CGRectMake(0, 0, bounds().size.width, sourceRowHairline()));
    topLine_->setBackgroundColor(UIColor::colorWithWhite(0, 0.2));
    // Lets touches on the line go through to the button beneath.
    topLine_->setUserInteractionEnabled(false);
    addSubview(topLine_);
  }
  setNeedsLayout();
}

void StyleButton::layoutSubviews() {
  UIButton::layoutSubviews();
  // The line took its width when it was created, so it has to follow each later change of the
  // button's size. Before defaultStyle has run there is no line to move.
  if (topLine_) topLine_->setFrame(CGRectMake(0, 0, bounds().size.width, sourceRowHairline()));
}
