/*
 * Builds a list row that shows a plain folder, a user folder or another resource with one shared
 * set of views. The constructor creates the views once; binding fills in texts and pictures, and
 * layout then places them and picks which are visible. Layout measures the bound title and detail
 * texts, so binding has to come first. Because a row is reused for different items, both steps
 * also reset what another kind of item may have left behind. Button taps are passed to the row's
 * owner with the data held at that moment. Subclasses vary the row through small hooks and an
 * optional add button.
 */
#include "app/subscriptions/screens/mine/SubscribedPanelRow.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/petal/screens/PetalImageButton.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResModel.h"
#include "app/subscriptions/screens/mine/SubscribedRowLook.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace subscribed_panel_row_detail {

// The shelf flag counts only for the app and library categories; an audio book gets its own
// picture whatever the flag says, and any other category falls through to the default logo.
std::string placeholderOf(const QMResInfo& res, bool shelfApp) {
  const std::string& cate = res.cateIdStr;
  if (cate == QMResInfo::kCateAudioBook) return "res_default_video.png";
  if (cate == QMResInfo::kCateApp2 || cate == QMResInfo::kCateApp || cate == QMResInfo::kCateLibrary) {
    return shelfApp ? "res_folder_logo.png" : "rss_app_icon.png";
  }
  return "res_default_logo.png";
}

}  // namespace subscribed_panel_row_detail

SubscribedPanelRow::SubscribedPanelRow(SubscribedRowKind kind, std::string reuseIdentifier, bool gestures)
    : SubscribedResViewCell(kind, std::move(reuseIdentifier)) {
  // The control panel is built first, then the content; the gestures come last and only for the
  // row kinds that ask for them.
  buildControlPanel();
  buildContentViews();
  if (gestures) installGestures();
}

void SubscribedPanelRow::buildControlPanel() {
  controlPanel_ = std::make_shared<UIView>(CGRectZero);
  controlPanel_->setBackgroundColor(UIColor::whiteColor());
  // With interaction off, none of the buttons inside the panel receives touches until it is turned
  // on again.
  controlPanel_->setUserInteractionEnabled(false);
  contentView().addSubview(controlPanel_);

  btnSelect_ = std::make_shared<UIButton>(CGRectZero);
  btnSelect_->setImage(UIImage::imageNamed("create_group_option_unselect.png"), UIControlStateNormal);
  btnSelect_->setImage(UIImage::imageNamed("create_group_option_person_selected.png"), UIControlStateSelected);
  btnSelect_->setEnabled(false);
  btnSelect_->addTarget(
      [this](UIControl&, UIEvent*) {
        // The state flips before the owner is told, so the owner receives the new state: a tap on
        // an unselected row reports true.
        btnSelect_->setSelected(!btnSelect_->isSelected());
        if (auto d = owner()) d->didTriggerSelectEventInCellWithInfo(dataInfo_, btnSelect_->isSelected());
      },
      UIControlEventTouchUpInside);
  controlPanel_->addSubview(btnSelect_);

  btnIndex1_ = subscribed_row_look::actionButton(UIColor::colorWithRGB255(153, 204, 255), "置顶");
  btnIndex2_ = subscribed_row_look::actionButton(UIColor::redColor(), "删除");
  btnIndex0_ = subscribed_row_look::actionButton(UIColor::colorWithRGB255(245, 143, 9), "移动");
  btnIndex3_ = subscribed_row_look::actionButton(UIColor::colorWithRGB255(0, 210, 119), "编辑");
  btnIndex4_ = subscribed_row_look::actionButton(UIColor::colorWithRGB255(98, 159, 211), "发布");
  btnIndex1_->setHidden(true);
  btnIndex2_->addTarget([this](UIControl&, UIEvent*) { confirmDelete(); }, UIControlEventTouchUpInside);
  // The handlers read dataInfo_ at the time of the tap, not when they are set up, so a reused row
  // reports the item it shows now.
  btnIndex0_->addTarget([this](UIControl&, UIEvent*) {
    if (auto d = owner()) d->didTriggerMoveToFolderEventInCellWithInfo(dataInfo_);
  }, UIControlEventTouchUpInside);
  btnIndex3_->addTarget([this](UIControl&, UIEvent*) {
    if (auto d = owner()) d->didTriggerEditFolderEventInCellWithInfo(dataInfo_);
  }, UIControlEventTouchUpInside);
  btnIndex4_->addTarget([this](UIControl&, UIEvent*) {
    if (auto d = owner()) d->didTriggerPublicAreaEventInCellWithInfo(dataInfo_);
  }, UIControlEventTouchUpInside);
  for (const auto& button : {btnIndex0_, btnIndex1_, btnIndex2_, btnIndex3_, btnIndex4_}) controlPanel_->addSubview(button);
}

void SubscribedPanelRow::buildContentViews() {
  // Has to come first, since every view below is added to contentPanel_.
  addContentPanel();

  logoView_ = std::make_shared<UIImageView>(CGRectZero);
  logoView_->setBackgroundColor(UIColor::clearColor());
  contentPanel_->addSubview(logoView_);
  grpHeadPicView_ = std::make_shared<GroupHeadPicView>(CGRectZero);
  grpHeadPicView_->setHasMargin(false);
  // Starts hidden because it shares its place with logoView_; layoutResource() shows it for groups
  // only.
  grpHeadPicView_->setHidden(true);
  contentPanel_->addSubview(grpHeadPicView_);
  maskView_ = std::make_shared<UIImageView>(CGRectZero);
  maskView_->setBackgroundColor(UIColor::clearColor());
  contentPanel_->addSubview(maskView_);

  titleLabel_ = subscribed_row_look::label(15, UIColor::colorWithRGB255(51, 51, 51));
  // layoutResource() places the petal button differently for a title of two lines, so that code
  // depends on this limit.
  titleLabel_->setNumberOfLines(2);
  titleLabel_->setLineBreakMode(NSLineBreakByWordWrapping);
  contentPanel_->addSubview(titleLabel_);
  timeLab_ = subscribed_row_look::label(subscribed_row_look::wideScreen() ? 14 : 12, UIColor::colorWithRGB255(179, 179, 179));
  timeLab_->setTextAlignment(NSTextAlignmentRight);
  contentPanel_->addSubview(timeLab_);
  detailLabel_ = subscribed_row_look::label(14, UIColor::colorWithRGB255(153, 153, 153));
  contentPanel_->addSubview(detailLabel_);
  msgCountLabel_ = subscribed_row_look::label(10, UIColor::whiteColor());
  msgCountLabel_->setTextAlignment(NSTextAlignmentCenter);
  msgCountLabel_->setClipsToBounds(true);
  // Half the 20 point side that layout gives the label, which makes the badge a circle.
  msgCountLabel_->layer().setCornerRadius(10);
  msgCountLabel_->setHidden(true);
  contentPanel_->addSubview(msgCountLabel_);
  resCountLabel_ = subscribed_row_look::label(14, UIColor::colorWithRGB255(153, 153, 153));
  resCountLabel_->setTextAlignment(NSTextAlignmentRight);
  resCountLabel_->setLineBreakMode(NSLineBreakByTruncatingMiddle);
  resCountLabel_->setHidden(true);
  contentPanel_->addSubview(resCountLabel_);
  arrowView_ = std::make_shared<UIImageView>(UIImage::imageNamed("global_table_accessory.png"));
  arrowView_->setHidden(true);
  contentPanel_->addSubview(arrowView_);

  petalButton_ = std::make_shared<PetalImageButton>(CGRectMake(0, 0, 31, 31));
  petalButton_->setPetalImgFillArray(
      {"petal_blue_fill.png", "petal_green_fill.png", "petal_yellow_fill.png", "petal_red_fill.png"});
  petalButton_->setPetalBackgroudImageName("person_petal_blank");
  petalButton_->setPetalViewCount(1);
  petalButton_->setBlankShowMode(3);
  petalButton_->setHidden(true);
  petalButton_->addTarget([this](UIControl&, UIEvent*) {
    if (auto d = owner()) d->didTriggerPetalTapEventInCellWithInfo(dataInfo_);
  }, UIControlEventTouchUpInside);
  contentPanel_->addSubview(petalButton_);

  flodButton_ = std::make_shared<UIButton>(CGRectZero);
  flodButton_->setTitleColor(UIColor::colorWithRGB255(80, 168, 255), UIControlStateNormal);
  flodButton_->setHidden(true);
  // Unlike the other handlers, this one reports folderInfo_ rather than the row's own item.
  flodButton_->addTarget([this](UIControl&, UIEvent*) {
    if (auto d = owner()) d->didTriggerSearchFoldEventInCellWithInfo(folderInfo_);
  }, UIControlEventTouchUpInside);
  contentPanel_->addSubview(flodButton_);

  myCreateButton_ = std::make_shared<UIButton>(CGRectZero);
  myCreateButton_->setTitle("自建", UIControlStateNormal);
  myCreateButton_->titleLabel()->setFont(UIFont::systemFontOfSize(11));
  myCreateButton_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  myCreateButton_->setBackgroundColor(UIColor::clearColor());
  myCreateButton_->layer().setCornerRadius(3);
  myCreateButton_->layer().setBorderWidth(subscribed_row_look::hairline());
  myCreateButton_->layer().setBorderColor(UIColor::colorWithRGB255(0, 153, 255));
  // It looks like a button but serves as a tag, so it must not take touches meant for the row.
  myCreateButton_->setUserInteractionEnabled(false);
  myCreateButton_->setHidden(true);
  contentPanel_->addSubview(myCreateButton_);

}

// --- Binding ----------------------------------------------------------------------

bool SubscribedPanelRow::isShelfApp(const QMResInfo& res) const {
  // A resource that yields no app record counts as not being the shelf app.
  const auto app = QMResParser::realAppSiteInfoWithInfo(res);
  return app && app->siteAppID == kShelfAppLink;
}

void SubscribedPanelRow::bindFolder(const FolderInfor& folder) {
  // Undoes the rounded, bordered logo that layoutResource() gives an ordinary resource, in case
  // this row showed one before.
  logoView_->layer().setCornerRadius(0);
  logoView_->layer().setBorderWidth(0);
  titleLabel_->setText(folder.cfName);
  detailLabel_->setHidden(true);
  maskView_->setHidden(true);
  logoView_->setImage(UIImage::imageNamed("res_folder_logo.png"));
  // Hook for subclasses: folder layout doesn't touch the fold button or the own tag, so a row kind
  // that shows them must hide them here.
  folderBound();
}

void SubscribedPanelRow::bindResource(const QMResInfo& res) {
  const bool shelfApp = isShelfApp(res);
  const std::string selected = shelfApp ? "res_shelf_selected.png" : "create_group_option_person_selected.png";
  // The shelf app uses one picture for both states, so its select button looks the same whether
  // selected or not. Both pictures are set on each binding because a reused row may still have the
  // other pair.
  btnSelect_->setImage(UIImage::imageNamed(shelfApp ? selected : "create_group_option_unselect.png"),
                       UIControlStateNormal);
  btnSelect_->setImage(UIImage::imageNamed(selected), UIControlStateSelected);

  if (res.cateIdStr == kUserFolderCate) {
    const auto folder = QMResParser::realUserFolderInfoWithInfo(res);
    logoView_->layer().setCornerRadius(0);
    logoView_->layer().setBorderWidth(0);
    titleLabel_->setText(folder ? folder->cfName : "");
    detailLabel_->setHidden(true);
    maskView_->setHidden(true);
    logoView_->setImage(UIImage::imageNamed("res_folder_logo.png"));
    // The list keeps the count of what lies in the folder and below on the resource.
    const int64_t count = res.cfSubCount;
    // A count below 1 shows as empty text: 0 gives nothing, 3 gives "3".
    resCountLabel_->setText(count >= 1 ? stringWithFormat("%ld", static_cast<long>(count)) : "");
    folderBound();
    return;
  }
  // A resource without a title clears the label, so the previous item's title doesn't remain.
  titleLabel_->setText(QMResParser::titelForSiteInRes(res).value_or(""));
  const std::string detail = QMResParser::detailTitleForSiteInRes(res).value_or("");
  detailLabel_->setText(detail);
  // layoutResource() checks the label's text, not its hidden flag, to decide whether to leave room
  // for a detail line.
  detailLabel_->setHidden(detail.empty());
  // Without petal data, a default record supplies the counts for the button.
  const PetalInfo counts = res.petalInfo ? *res.petalInfo : PetalInfo{};
  petalButton_->setPetalSizeWithSubscribe(counts.subCount, counts.praiseCount, counts.topicCount, counts.readCount);
  petalButton_->setEnabled(!counts.hasPetalZero());
  const bool kind = subscribed_row_look::hasKindIcon(res.cateIdStr);
  maskView_->setImage(kind ? UIImage::imageNamed("res_mask_video.png") : nullptr);
  maskView_->setHidden(!kind);

  const std::string placeholder = subscribed_panel_row_detail::placeholderOf(res, shelfApp);
  // Groups fill the head picture view and leave logoView_ alone; layoutResource() makes the same
  // distinction when it hides one of the two.
  if (res.cateIdStr == QMResInfo::kCateGroup) {
    if (const auto group = QMResParser::realGroupInfoWithInfo(res)) {
      // The group's own picture wins; the members' pictures are used only when it has none.
      if (!group->groupPicUrl.empty()) {
        grpHeadPicView_->setGroupHeadPicViewWithPicUrl(group->groupPicUrl);
      } else {
        grpHeadPicView_->setGroupHeadPicViewWithPicArray(group->groupMemberPicArray,
                                                         static_cast<int64_t>(group->groupMemberPicArray.size()));
      }
    }
  } else {
    const std::string url = QMResParser::logoURLForSiteInRes(res).value_or("");
    // The shelf app shows its local picture even if it has a logo address.
    if (shelfApp || url.empty()) {
      logoView_->setImage(UIImage::imageNamed(placeholder));
    } else {
      // The service sizes the logo for the screen's pixels.
      const std::string pixels =
          stringWithFormat("%d", static_cast<int>(UIScreen::mainScreen().scale()) * 45);
      // Both size marks in the address are replaced by the pixel size: at scale 2 the 45 point
      // logo asks for 90 by 90. The placeholder is handed over along with the address.
      setImageWithURL(*logoView_, Strings::replaceAll(Strings::replaceAll(url, "{WIDTH}", pixels), "{HEIGHT}", pixels),
                      UIImage::imageNamed(placeholder));
    }
  }
}

// --- Layout -----------------------------------------------------------------------

void SubscribedPanelRow::layoutRow(CGFloat w, CGFloat h) {
  // In select mode the button takes a 40 point column and the content shifts right by as much: a
  // row 320 wide leaves 280 for the content.
  if (isSelectModel_) {
    btnSelect_->setFrame(CGRectMake(0, 0, 40, h));
    contentPanel_->setFrame(CGRectMake(40, 0, w - 40, h));
  } else {
    contentPanel_->setFrame(CGRectMake(0, 0, w, h));
  }
  // Must follow the frame change above, because layoutContent() works from the content panel's
  // bounds.
  layoutContent();
  controlPanel_->setFrame(CGRectMake(0, 0, w, h));
}

void SubscribedPanelRow::layoutContent() {
  const CGSize size = contentPanel_->bounds().size;
  // get_if gives null when dataInfo_ holds another type, and the pointer it holds may itself be
  // empty; both are checked. A row with neither a folder nor a resource keeps its layout as it is.
  if (const auto* folder = std::get_if<std::shared_ptr<FolderInfor>>(&dataInfo_); folder && *folder) {
    setMsgCount((*folder)->unReadMsgCount);
    layoutUserFolder(size.width, size.height, true);
    return;
  }
  const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&dataInfo_);
  if (!res || !*res) return;
  // A user folder arrives as a resource but is laid out like a folder, with count and arrow
  // allowed.
  if ((*res)->cateIdStr == kUserFolderCate) {
    setMsgCount((*res)->unReadMsgCount);
    layoutUserFolder(size.width, size.height, false);
  } else {
    layoutResource(**res, size.width, size.height);
  }
}

void SubscribedPanelRow::layoutUserFolder(CGFloat w, CGFloat h, bool plainFolder) {
  msgCountLabel_->setFrame(CGRectMake(38, 7, 20, 20));
  // Only the other user's row creates this button, so it is null in the remaining kinds.
  if (addToButton_) addToButton_->setHidden(true);
  CGFloat titleWidth = w - 70;
  if (!plainFolder) {
    resCountLabel_->setHidden(isSelectModel_);
    arrowView_->setHidden(isSelectModel_);
    if (!isSelectModel_) {
      resCountLabel_->setFrame(CGRectMake(w - 71, (h - 14) / 2, 40, 14));
      arrowView_->setFrame(CGRectMake(w - 26, (h - 14) / 2, 14, 14));
      // Leaves room for count and arrow. With w = 320 the title starts at 58 and is 191 wide,
      // ending at 249, just where the count begins; the arrow covers 294 to 308. In select mode
      // both are hidden and the title keeps 250.
      titleWidth = w - 129;
    }
  }
  titleLabel_->setFrame(CGRectMake(58, (h - 25) / 2, titleWidth, 25));
  logoView_->setFrame(CGRectMake(12, (h - 36) / 2, 36, 36));
  // A group shown earlier in this row leaves the logo hidden and the head picture visible, so both
  // are set again.
  logoView_->setHidden(false);
  grpHeadPicView_->setHidden(true);
}

void SubscribedPanelRow::layoutResource(const QMResInfo& res, CGFloat w, CGFloat h) {
  // Hook: the base hides the fold button, and the search row places and shows it.
  layoutFolderButton(w, h);
  const bool shelfApp = isShelfApp(res);
  CGFloat logo = 45;
  if (shelfApp) {
    logoView_->setFrame(CGRectMake(12, (h - 36) / 2, 36, 36));
    logoView_->setHidden(false);
    logoView_->layer().setCornerRadius(0);
    logoView_->layer().setBorderWidth(0);
    grpHeadPicView_->setHidden(true);
    // The logo size goes on to position the badge and to limit the title's width below.
    logo = 36;
  } else {
    const CGRect frame = CGRectMake(10, (h - 45) / 2, 45, 45);
    logoView_->setFrame(frame);
    grpHeadPicView_->setFrame(frame);
    const bool group = res.cateIdStr == QMResInfo::kCateGroup;
    // Exactly one of the two views in this frame is visible.
    logoView_->setHidden(group);
    grpHeadPicView_->setHidden(!group);
    auto& border = group ? grpHeadPicView_->layer() : logoView_->layer();
    (group ? static_cast<UIView&>(*grpHeadPicView_) : *logoView_).setClipsToBounds(true);
    // 22 is about half of 45, so a group's picture looks round, while other logos get only
    // slightly rounded corners.
    border.setCornerRadius(group ? 22 : 5);
    border.setBorderWidth(subscribed_row_look::hairline());
    border.setBorderColor(UIColor::colorWithRGB255(235, 236, 238));
  }
  setMsgCount(res.unReadMsgCount);
  // Using the logo size as x makes the badge overlap the logo's right edge: a 45 point logo spans
  // 10 to 55 and its badge 45 to 65.
  msgCountLabel_->setFrame(CGRectMake(logo, 2, 20, 20));

  CGFloat add = 0;
  if (addToButton_) {
    const bool show = res.cateIdStr == QMResInfo::kCateSpecialTopic && res.resState == 0;
    // Stays 0 when the button is hidden, so the title and detail widths lose nothing to it.
    add = show ? 60 : 0;
    addToButton_->setHidden(!show);
    addToButton_->setFrame(CGRectMake(w - 60, (h - 55) / 2, add, 55));
  }

  // Only groups carry a time; a zero time reads as nothing.
  const std::string time =
      res.groupLastUpdateTime == 0
          ? std::string()
          : GroupAPI::getTimeByGroupTimeForm(Json(stringWithFormat("%lld", static_cast<long long>(res.groupLastUpdateTime))));
  // Remains 0 without a time, so the title gets that space.
  CGFloat timeWidth = 0;
  timeLab_->setText(time);
  timeLab_->setHidden(time.empty());
  if (!time.empty()) {
    const CGFloat line = subscribed_row_look::lineHeight(subscribed_row_look::wideScreen() ? 14 : 12);
    timeWidth = TextMetrics::width(time, getDefaultFontWithSize(subscribed_row_look::wideScreen() ? 14 : 13), line);
    // Right-aligned 10 points from the edge, level with the top of a 45 point logo.
    timeLab_->setFrame(CGRectMake(w - 10 - timeWidth, (h - 45) / 2, timeWidth, line));
  }

  // The same width as the own tag further down; it is reserved whether or not the tag is shown.
  const CGFloat pad = subscribed_row_look::plusScreen() ? 32 : 30;
  // What remains for the title after margins, logo, add button, time and tag. With w = 320, logo
  // 45, pad 30 and neither add button nor time, it is 190; petals reduce it to 159, and a kind
  // icon as well to 140.
  CGFloat limit = w - 20 - 10 - logo - add - timeWidth - 5 - pad - 10 - 10;
  const bool petals = subscribed_row_look::hasPetalCounts(res);
  if (petals) limit -= 31;
  const bool kind = subscribed_row_look::hasKindIcon(res.cateIdStr);
  if (kind) limit -= 19;
  const CGSize title = subscribed_row_look::titleSize(*titleLabel_, limit);
  const CGFloat detailLine = subscribed_row_look::lineHeight(14);
  // The detail line and its 3 point gap count only when there is a detail text.
  const CGFloat extra = detailLabel_->text().empty() ? 0 : detailLine + 3;
  // Centres title and detail as one block: with h = 60, a title of 18 and a detail line of 17,
  // extra is 20 and y is 11; without a detail y is 21.
  const CGFloat y = (h - title.height - extra) / 2;
  // Both values leave 10 points after the logo, which ends at 48 for the shelf app and at 55
  // otherwise.
  titleLabel_->setFrame(CGRectMake(shelfApp ? 58 : 65, y, title.width, title.height));

  // The tag needs a row kind that allows it as well as a resource that passes the check.
  const bool mine = showsOwnTag() && QMResParser::addMyCreate(&res);
  myCreateButton_->setHidden(!mine);
  if (mine) {
    myCreateButton_->setFrame(
        CGRectMake(title.width + 70, y + 3, subscribed_row_look::plusScreen() ? 32 : 30, subscribed_row_look::plusScreen() ? 16 : 15));
  }
  if (petals) {
    // Compared with a tolerance of half a point, since measured heights are floating point and may
    // not match exactly.
    const bool twoLines = std::fabs(title.height - titleLabel_->font()->lineHeight() * 2) < 0.5;
    // Beside a single line the button is centred on it: a title 18 high gives an offset of -6.5.
    // Beside two lines it sits near the first, 4 points above the title's top.
    petalButton_->setFrame(CGRectMake(title.width + 63, y + (twoLines ? -4 : (title.height - 31) / 2), 31, 31));
    // The app configuration can hide the petals even for a resource that has counts.
    petalButton_->setHidden(!BaseAppConfigInfo::hasFlowerConfig());
  }
  // Without a kind icon the view shrinks to nothing, in addition to being hidden by the binding.
  maskView_->setFrame(CGRectMake(title.width + 70, y + 2, kind ? 14 : 0, kind ? 14 : 0));
  detailLabel_->setFrame(CGRectMake(65, y + title.height + 3, w - 30 - logo - add, detailLine));
  // Count and arrow belong to user folders; a reused row may still show them.
  resCountLabel_->setHidden(true);
  arrowView_->setHidden(true);
}


// --- The kinds ----------------------------------------------------------------------

SubscribedOwnRow::SubscribedOwnRow(std::string reuseIdentifier)
    : SubscribedPanelRow(SubscribedRowKind::Own, std::move(reuseIdentifier), true) {}

SubscribedOtherUserRow::SubscribedOtherUserRow(std::string reuseIdentifier)
    : SubscribedPanelRow(SubscribedRowKind::OtherUser, std::move(reuseIdentifier), false) {
  // Created here because the base constructor has already built contentPanel_ by now; the base
  // layout checks the pointer before using it.
  addToButton_ = std::make_shared<UIButton>(CGRectZero);
  addToButton_->setImage(UIImage::imageNamed("rss_add_to_collection_study_border_new.png"), UIControlStateNormal);
  addToButton_->addTarget([this](UIControl&, UIEvent*) {
    if (auto d = owner()) d->didTriggerAddToEventInCellWithInfo(dataInfo_);
  }, UIControlEventTouchUpInside);
  // Hidden until layoutResource() finds a special topic whose resState is 0.
  addToButton_->setHidden(true);
  contentPanel_->addSubview(addToButton_);
}

SubscribedSearchHitRow::SubscribedSearchHitRow(std::string reuseIdentifier)
    : SubscribedPanelRow(SubscribedRowKind::SearchHit, std::move(reuseIdentifier), true) {}

// Default for rows without a fold button; the unused sizes are there for the override.
void SubscribedPanelRow::layoutFolderButton(CGFloat, CGFloat) { flodButton_->setHidden(true); }

void SubscribedSearchHitRow::layoutFolderButton(CGFloat w, CGFloat h) {
  // Bottom right corner with a margin of 10: in a row of 320 by 60 it covers 220 to 310 across and
  // 20 to 50 down.
  flodButton_->setFrame(CGRectMake(w - 100, h - 40, 90, 30));
  flodButton_->setHidden(false);
}

void SubscribedSearchHitRow::folderBound() {
  // Folder layout never calls layoutFolderButton(), so a row that last showed a resource would
  // keep its fold button, and its own tag, without this.
  flodButton_->setHidden(true);
  myCreateButton_->setHidden(true);
}
