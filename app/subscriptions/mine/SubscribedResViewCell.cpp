/*
 * Draws one row of a subscription list and turns its touches into calls on the row's owner. The
 * cell type given to the constructor decides which views exist, so later methods test for views
 * that a type lacks. bindDataToCellWithInfo stores the item in dataInfo_ and fills texts and
 * images; layoutSubviews then places the views from that same item, so binding has to come first.
 * The content panel covers a control panel of action buttons: a left swipe slides it aside by the
 * offset the button layout returns, and editStatus_ holds off layouts while the row is open.
 * prepareForReuse empties the item and shuts the row before the cell serves another.
 */
#include "app/subscriptions/mine/SubscribedResViewCell.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/petal/PetalImageButton.h"
#include "app/petal/records/FlowerConfigInfo.h"
#include "app/resource/records/FolderInfor.h"
#include "app/resource/records/PetalInfo.h"
#include "app/resource/records/QMResInfo.h"
#include "app/resource/records/QMResParser.h"
#include "app/resource/records/ResControlInfo.h"
#include "app/resource/records/ResModel.h"
#include "app/webapp/records/RssAppInfo.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITableView.h"

namespace {

// One device pixel in points, for the thinnest visible border: 0.5 on a screen of scale 2, a third
// of a point at scale 3.
CGFloat srvHairline() { return 1 / UIScreen::mainScreen().scale(); }
bool srvWideScreen() { return UIScreen::mainScreen().bounds().size.width >= 375; }  // iPhone 6 and later
bool srvPlusScreen() { return UIScreen::mainScreen().bounds().size.width >= 414; }  // iPhone 6 Plus
CGFloat srvLineHeight(CGFloat size) { return UIFont::systemFontOfSize(size)->lineHeight(); }

std::shared_ptr<UILabel> srvLabel(CGFloat size, const UIColor& colour) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setBackgroundColor(UIColor::clearColor());
  label->setFont(UIFont::systemFontOfSize(size));
  label->setTextColor(colour);
  return label;
}

std::shared_ptr<UIButton> srvActionButton(const UIColor& background, const std::string& title) {
  auto button = std::make_shared<UIButton>(CGRectZero);
  button->setBackgroundColor(background);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
  return button;
}

// Petal counts are optional on a resource. Both layouts use this test to decide whether the title
// gives up 31 points for the petal.
bool srvHasPetalCounts(const QMResInfo& res) { return res.petalInfo && !res.petalInfo->hasPetalZero(); }

// These kinds carry a 14 point icon beside the title. bindResource picks the image by this test
// and layoutResource takes 19 points off the title for it, so both must go by the same answer.
bool srvHasKindIcon(const std::string& cate) {
  return cate == QMResInfo::kCateVideo || cate == QMResInfo::kCateAudioBook || cate == QMResInfo::kCateVideoSeries;
}

// The image shown while a logo loads, or in its place when there is no URL. `shelfApp` matters
// only for the app and library categories; the rest ignore it.
std::string srvPlaceholder(const QMResInfo& res, bool shelfApp) {
  const std::string& cate = res.cateIdStr;
  if (cate == QMResInfo::kCateAudioBook) return "res_default_video.png";
  if (cate == QMResInfo::kCateApp2 || cate == QMResInfo::kCateApp || cate == QMResInfo::kCateLibrary) {
    return shelfApp ? "res_folder_logo.png" : "rss_app_icon.png";
  }
  return "res_default_logo.png";
}

// The title's frame size: one line up to `limit` wide, at most two lines high.
CGSize srvTitleSize(const UILabel& label, CGFloat limit) {
  // The width is the text's one-line width, rounded up so that the last glyph isn't cut, but no
  // more than `limit`; a negative limit counts as 0. The text is then wrapped at that width. A
  // title 130.2 wide with a limit of 190 gets 131 and stays on one line; with a limit of 100 it
  // gets 100 and wraps, and from the third line on the height stays capped at two lines.
  const UIFontPtr font = label.font();
  const CGFloat oneLine = sizeWithFont(label.text(), font).width;
  const CGFloat width = std::min(std::ceil(oneLine), std::max<CGFloat>(limit, 0));
  const CGFloat twoLines = font->lineHeight() * 2;
  const CGFloat wrapped = sizeWithFont(label.text(), font, CGSizeMake(width, 10000), NSLineBreakByWordWrapping).height;
  return CGSizeMake(width, std::min(std::ceil(wrapped), twoLines));
}

}  // namespace

// The delete confirmation: "确定" hands the bound item to the owner.
class SubscribedResDeleteAlert : public UIAlertViewDelegate {
 public:
  explicit SubscribedResDeleteAlert(SubscribedResViewCell& cell) : cell_(cell) {}
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override {
    // Every button but the confirming one ends here, so cancelling leaves the owner uninformed.
    if (buttonIndex != alert.firstOtherButtonIndex()) return;
    if (auto owner = delegate.lock()) owner->didTriggerDeleteEventInCellWithInfo(cell_.dataInfo());
  }
  // Weak, so an open alert doesn't keep the owner alive; once the owner is gone, confirming does
  // nothing.
  std::weak_ptr<SubscribedResViewCellDelegate> delegate;

 private:
  SubscribedResViewCell& cell_;
};

// Types 0, 2 and 4 get the full row with a control panel, type 1 the recommendation row with add
// and added buttons, type 3 a title with an arrow. Another type builds no views at all, and
// layoutSubviews then stops at the missing content panel.
SubscribedResViewCell::SubscribedResViewCell(int cellType, std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, std::move(reuseIdentifier)), cellType_(cellType) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  switch (cellType_) {
    case 0:
    case 2:
    case 4:
      // The control panel has to be added before the content panel: later subviews lie on top, and
      // the content must cover the buttons until it slides away.
      buildControlPanel();
      buildContentViews();
      // Type 2 has the panel but no gestures of its own, so neither a swipe nor a tap on the row
      // is reported from there.
      if (cellType_ != 2) installGestures();
      break;
    case 1:
      buildRecommendViews();
      break;
    case 3:
      contentPanel_ = std::make_shared<UIView>(CGRectZero);
      contentPanel_->setBackgroundColor(UIColor::whiteColor());
      contentView().addSubview(contentPanel_);
      titleLabel_ = srvLabel(15, UIColor::colorWithRGB255(51, 51, 51));
      contentPanel_->addSubview(titleLabel_);
      arrowView_ = std::make_shared<UIImageView>(UIImage::imageNamed("global_table_accessory.png"));
      contentPanel_->addSubview(arrowView_);
      break;
    default:
      break;
  }
}

void SubscribedResViewCell::buildControlPanel() {
  controlPanel_ = std::make_shared<UIView>(CGRectZero);
  controlPanel_->setBackgroundColor(UIColor::whiteColor());
  // The covered panel takes no touches until slideContentTo has opened the row or
  // enableSelectedModel switches selection on.
  controlPanel_->setUserInteractionEnabled(false);
  contentView().addSubview(controlPanel_);

  btnSelect_ = std::make_shared<UIButton>(CGRectZero);
  btnSelect_->setImage(UIImage::imageNamed("create_group_option_unselect.png"), UIControlStateNormal);
  btnSelect_->setImage(UIImage::imageNamed("create_group_option_person_selected.png"), UIControlStateSelected);
  btnSelect_->setEnabled(false);
  // The button flips its own state before it reports, so the owner receives the new state and
  // needn't work it out.
  btnSelect_->addTarget(
      [this](UIControl&, UIEvent*) {
        btnSelect_->setSelected(!btnSelect_->isSelected());
        if (auto d = owner()) d->didTriggerSelectEventInCellWithInfo(dataInfo_, btnSelect_->isSelected());
      },
      UIControlEventTouchUpInside);
  controlPanel_->addSubview(btnSelect_);

  btnIndex1_ = srvActionButton(UIColor::colorWithRGB255(153, 204, 255), "置顶");
  btnIndex2_ = srvActionButton(UIColor::redColor(), "删除");
  btnIndex0_ = srvActionButton(UIColor::colorWithRGB255(245, 143, 9), "移动");
  btnIndex3_ = srvActionButton(UIColor::colorWithRGB255(0, 210, 119), "编辑");
  btnIndex4_ = srvActionButton(UIColor::colorWithRGB255(98, 159, 211), "发布");
  btnIndex1_->setHidden(true);
  // The button handlers read dataInfo_ when pressed, not when built. They are installed once and
  // stay right for whatever item the reused cell is bound to later.
  btnIndex2_->addTarget([this](UIControl&, UIEvent*) { confirmDelete(); }, UIControlEventTouchUpInside);
  btnIndex0_->addTarget([this](UIControl&, UIEvent*) {
    if (auto d = owner()) d->didTriggerMoveToFolderEventInCellWithInfo(dataInfo_);
  }, UIControlEventTouchUpInside);
  btnIndex3_->addTarget([this](UIControl&, UIEvent*) {
    if (auto d = owner()) d->didTriggerEditFolderEventInCellWithInfo(dataInfo_);
  }, UIControlEventTouchUpInside);
  btnIndex4_->addTarget([this](UIControl&, UIEvent*) {
    if (auto d = owner()) d->didTriggerPublicAreaEventInCellWithInfo(dataInfo_);
  }, UIControlEventTouchUpInside);
  // All the buttons live on the panel for good; getBtnOffsetAfterLayoutControlButtons decides per
  // item which are visible and where.
  for (const auto& button : {btnIndex0_, btnIndex1_, btnIndex2_, btnIndex3_, btnIndex4_}) controlPanel_->addSubview(button);
}

void SubscribedResViewCell::buildContentViews() {
  contentPanel_ = std::make_shared<UIView>(CGRectZero);
  contentPanel_->setBackgroundColor(UIColor::whiteColor());
  contentView().addSubview(contentPanel_);

  logoView_ = std::make_shared<UIImageView>(CGRectZero);
  logoView_->setBackgroundColor(UIColor::clearColor());
  contentPanel_->addSubview(logoView_);
  // Groups show this composed picture instead of logoView_. Both views exist in the row, and
  // layoutResource shows one and hides the other.
  grpHeadPicView_ = std::make_shared<GroupHeadPicView>(CGRectZero);
  grpHeadPicView_->setHasMargin(false);
  grpHeadPicView_->setHidden(true);
  contentPanel_->addSubview(grpHeadPicView_);
  maskView_ = std::make_shared<UIImageView>(CGRectZero);
  maskView_->setBackgroundColor(UIColor::clearColor());
  contentPanel_->addSubview(maskView_);

  titleLabel_ = srvLabel(15, UIColor::colorWithRGB255(51, 51, 51));
  titleLabel_->setNumberOfLines(2);
  titleLabel_->setLineBreakMode(NSLineBreakByWordWrapping);
  contentPanel_->addSubview(titleLabel_);
  timeLab_ = srvLabel(srvWideScreen() ? 14 : 12, UIColor::colorWithRGB255(179, 179, 179));
  timeLab_->setTextAlignment(NSTextAlignmentRight);
  contentPanel_->addSubview(timeLab_);
  detailLabel_ = srvLabel(14, UIColor::colorWithRGB255(153, 153, 153));
  contentPanel_->addSubview(detailLabel_);
  msgCountLabel_ = srvLabel(10, UIColor::whiteColor());
  msgCountLabel_->setTextAlignment(NSTextAlignmentCenter);
  msgCountLabel_->setClipsToBounds(true);
  msgCountLabel_->layer().setCornerRadius(10);
  msgCountLabel_->setHidden(true);
  contentPanel_->addSubview(msgCountLabel_);
  resCountLabel_ = srvLabel(14, UIColor::colorWithRGB255(153, 153, 153));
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
  // This button reports folderInfo_, the folder the row's item lies in, and not dataInfo_. Only
  // the two-argument bind sets it.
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
  myCreateButton_->layer().setBorderWidth(srvHairline());
  myCreateButton_->layer().setBorderColor(UIColor::colorWithRGB255(0, 153, 255));
  myCreateButton_->setUserInteractionEnabled(false);
  myCreateButton_->setHidden(true);
  contentPanel_->addSubview(myCreateButton_);

  // Type 2 alone gets this button among the full rows. It stays hidden until layoutResource finds
  // a special topic that isn't subscribed yet (resState 0).
  if (cellType_ == 2) {
    addToButton_ = std::make_shared<UIButton>(CGRectZero);
    addToButton_->setImage(UIImage::imageNamed("rss_add_to_collection_study_border_new.png"), UIControlStateNormal);
    addToButton_->addTarget([this](UIControl&, UIEvent*) {
      if (auto d = owner()) d->didTriggerAddToEventInCellWithInfo(dataInfo_);
    }, UIControlEventTouchUpInside);
    addToButton_->setHidden(true);
    contentPanel_->addSubview(addToButton_);
  }
}

void SubscribedResViewCell::buildRecommendViews() {
  contentPanel_ = std::make_shared<UIView>(CGRectZero);
  contentPanel_->setBackgroundColor(UIColor::whiteColor());
  contentView().addSubview(contentPanel_);
  logoView_ = std::make_shared<UIImageView>(CGRectZero);
  contentPanel_->addSubview(logoView_);
  titleLabel_ = srvLabel(15, UIColor::colorWithRGB255(51, 51, 51));
  titleLabel_->setNumberOfLines(2);
  titleLabel_->setLineBreakMode(NSLineBreakByWordWrapping);
  contentPanel_->addSubview(titleLabel_);
  detailLabel_ = srvLabel(14, UIColor::colorWithRGB255(153, 153, 153));
  contentPanel_->addSubview(detailLabel_);
  petalButton_ = std::make_shared<PetalImageButton>(CGRectMake(0, 0, 31, 31));
  petalButton_->setHidden(true);
  contentPanel_->addSubview(petalButton_);
  addToButton_ = std::make_shared<UIButton>(CGRectZero);
  addToButton_->setImage(UIImage::imageNamed("rss_add_to_collection_study_border_new.png"), UIControlStateNormal);
  addedButton_ = std::make_shared<UIButton>(CGRectZero);
  addedButton_->setImage(UIImage::imageNamed("rss_add_to_collection_done_study_new.png"), UIControlStateNormal);
  // The add and added buttons share one place and swap only when the owner returns true. Without
  // an owner, or when it refuses, the row keeps showing the old state.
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

// One tap recognizer would also fire at the end of a swipe or long press, so the tap is made to
// wait until those have failed. The loop picks up the swipes added above it, which is why the tap
// is set up last.
void SubscribedResViewCell::installGestures() {
  for (const bool left : {true, false}) {
    auto swipe = std::make_shared<UISwipeGestureRecognizer>([this, left](UIGestureRecognizer&) { handleSwipe(left); });
    swipe->setDirection(left ? UISwipeGestureRecognizerDirectionLeft : UISwipeGestureRecognizerDirectionRight);
    addGestureRecognizer(swipe);
  }
  auto longPress = std::make_shared<UILongPressGestureRecognizer>([this](UIGestureRecognizer& g) {
    // A long press reports several states while the finger stays down; only the first counts, so
    // the owner hears of it once. In select mode it is ignored.
    if (g.state() != UIGestureRecognizerStateBegan || isSelectModel_) return;
    if (auto d = owner()) d->didTriggerLongPressEventInCellWithInfo(dataInfo_);
  });
  addGestureRecognizer(longPress);
  auto tap = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { handleTap(); });
  tap->requireGestureRecognizerToFail(longPress);
  for (const auto& other : gestureRecognizers()) {
    if (other != longPress && other != tap) tap->requireGestureRecognizerToFail(other);
  }
  addGestureRecognizer(tap);
}

// --- Binding ----------------------------------------------------------------------

bool SubscribedResViewCell::isShelfApp(const QMResInfo& res) const {
  // The answer comes from the app record parsed out of the resource, so a resource that holds no
  // app record is never a shelf app.
  const auto app = QMResParser::realAppSiteInfoWithInfo(res);
  return app && app->siteAppID == kShelfAppLink;
}

void SubscribedResViewCell::bindDataToCellWithInfo(const SubscribedItem& item) {
  // An empty item, and likewise a null folder or resource further down, returns before dataInfo_
  // is assigned, so the row keeps the item it had.
  if (std::holds_alternative<std::monostate>(item)) return;
  if (const auto* text = std::get_if<std::string>(&item)) {
    dataInfo_ = item;
    if (titleLabel_) titleLabel_->setText(*text);
    return;
  }
  if (const auto* folder = std::get_if<std::shared_ptr<FolderInfor>>(&item)) {
    if (!*folder) return;
    dataInfo_ = item;
    if (cellType_ == 0 || cellType_ == 2 || cellType_ == 4) bindFolder(**folder);
    return;
  }
  const auto& res = std::get<std::shared_ptr<QMResInfo>>(item);
  if (!res) return;
  dataInfo_ = item;
  // bindResource uses views that only types 0, 2 and 4 build, and bindRecommend those of types 1
  // and 3. The type test keeps either from touching a view that was never made.
  if (cellType_ == 0 || cellType_ == 2 || cellType_ == 4) {
    bindResource(*res);
  } else if (cellType_ == 1 || cellType_ == 3) {
    bindRecommend(*res);
  }
  setNeedsLayout();
}

void SubscribedResViewCell::bindDataToCellWithInfo(const SubscribedItem& item,
                                                   const std::shared_ptr<FolderInfor>& folder) {
  // The plain bind has to run first: for type 4 it can hide the folder button, which the end of
  // this method shows again. A null folder means the item lies at the root, so the button then
  // shows the root title, faded and disabled.
  bindDataToCellWithInfo(item);
  folderInfo_ = folder;
  if (!flodButton_) return;
  if (folder) {
    flodButton_->setTitle(folder->cfName, UIControlStateNormal);
    flodButton_->setEnabled(true);
    flodButton_->setAlpha(1);
    flodButton_->setTitleColor(UIColor::colorWithRGB255(80, 168, 255), UIControlStateNormal);
  } else {
    flodButton_->setTitle(kRootFolderTitle, UIControlStateNormal);
    flodButton_->setEnabled(false);
    flodButton_->setAlpha(0.4);
    flodButton_->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
  }
  const CGSize size = contentPanel_->bounds().size;
  // Uses the panel's size at binding time. For type 4, layoutResource sets the same frame again
  // from the laid-out size, while for types 0 and 2 it hides the button.
  flodButton_->setFrame(CGRectMake(size.width - 100, size.height - 40, 90, 30));
  flodButton_->titleLabel()->setTextAlignment(NSTextAlignmentRight);
  flodButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  flodButton_->setHidden(false);
}

void SubscribedResViewCell::bindFolder(const FolderInfor& folder) {
  // A reused cell may still carry the rounded, bordered logo of a resource from layoutResource;
  // the folder picture needs both taken off.
  logoView_->layer().setCornerRadius(0);
  logoView_->layer().setBorderWidth(0);
  titleLabel_->setText(folder.cfName);
  detailLabel_->setHidden(true);
  maskView_->setHidden(true);
  logoView_->setImage(UIImage::imageNamed("res_folder_logo.png"));
  if (cellType_ == 4) {
    flodButton_->setHidden(true);
    myCreateButton_->setHidden(true);
  }
}

void SubscribedResViewCell::bindResource(const QMResInfo& res) {
  // A shelf app uses the same picture for the unselected and the selected state, so its mark looks
  // alike in both; other resources get two different pictures.
  const bool shelfApp = isShelfApp(res);
  const std::string selected = shelfApp ? "res_shelf_selected.png" : "create_group_option_person_selected.png";
  btnSelect_->setImage(UIImage::imageNamed(shelfApp ? selected : "create_group_option_unselect.png"),
                       UIControlStateNormal);
  btnSelect_->setImage(UIImage::imageNamed(selected), UIControlStateSelected);

  // Folders that arrive as a resource record are finished inside this branch. The return keeps
  // them from the petal, icon and logo steps below, which are meant for real resources.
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
    // A folder with nothing in it shows no number instead of a 0.
    resCountLabel_->setText(count >= 1 ? stringWithFormat("%ld", static_cast<long>(count)) : "");
    if (cellType_ == 4) {
      flodButton_->setHidden(true);
      myCreateButton_->setHidden(true);
    }
    return;
  }
  titleLabel_->setText(QMResParser::titelForSiteInRes(res).value_or(""));
  const std::string detail = QMResParser::detailTitleForSiteInRes(res).value_or("");
  detailLabel_->setText(detail);
  detailLabel_->setHidden(detail.empty());
  // Without petal counts the button gets a default-made PetalInfo, so a reused cell doesn't go on
  // showing the counts of its previous resource.
  const PetalInfo counts = res.petalInfo ? *res.petalInfo : PetalInfo{};
  petalButton_->setPetalSizeWithSubscribe(counts.subCount, counts.praiseCount, counts.topicCount, counts.readCount);
  petalButton_->setEnabled(!counts.hasPetalZero());
  const bool kind = srvHasKindIcon(res.cateIdStr);
  // Clearing the image as well as hiding the view removes what a previous video row may have left
  // in the cell.
  maskView_->setImage(kind ? UIImage::imageNamed("res_mask_video.png") : nullptr);
  maskView_->setHidden(!kind);

  const std::string placeholder = srvPlaceholder(res, shelfApp);
  if (res.cateIdStr == QMResInfo::kCateGroup) {
    if (const auto group = QMResParser::realGroupInfoWithInfo(res)) {
      // A group's own picture wins; without one the head view is composed from the members'
      // pictures. logoView_ isn't filled for groups because layoutResource hides it.
      if (!group->groupPicUrl.empty()) {
        grpHeadPicView_->setGroupHeadPicViewWithPicUrl(group->groupPicUrl);
      } else {
        grpHeadPicView_->setGroupHeadPicViewWithPicArray(group->groupMemberPicArray,
                                                         static_cast<int64_t>(group->groupMemberPicArray.size()));
      }
    }
  } else {
    const std::string url = QMResParser::logoURLForSiteInRes(res).value_or("");
    // A shelf app keeps its local picture even when the record has a logo URL.
    if (shelfApp || url.empty()) {
      logoView_->setImage(UIImage::imageNamed(placeholder));
    } else {
      // The service sizes the logo for the screen's pixels.
      const std::string pixels =
          stringWithFormat("%d", static_cast<int>(UIScreen::mainScreen().scale()) * 45);
      // Both placeholders in the URL become the 45 point logo side in pixels: "90" at scale 2,
      // "135" at scale 3. A URL without placeholders goes out unchanged. Changing the logo size in
      // layoutResource means changing the 45 here too.
      setImageWithURL(*logoView_, Strings::replaceAll(Strings::replaceAll(url, "{WIDTH}", pixels), "{HEIGHT}", pixels),
                      UIImage::imageNamed(placeholder));
    }
  }
}

void SubscribedResViewCell::bindRecommend(const QMResInfo& res) {
  titleLabel_->setText(QMResParser::titelForSiteInRes(res).value_or(""));
  // Type 3 has no petal button, and it leaves at the type test just below because it has no detail
  // line, logo or add buttons either.
  if (petalButton_) {
    const PetalInfo counts = res.petalInfo ? *res.petalInfo : PetalInfo{};
    petalButton_->setPetalSizeWithSubscribe(counts.subCount, counts.praiseCount, counts.topicCount, counts.readCount);
  }
  if (cellType_ != 1) return;
  std::string detail = QMResParser::detailTitleForSiteInRes(res).value_or("");
  if (res.cateIdStr == QMResInfo::kCateSpecialTopic) {
    // Special topics show their subscriber count after the detail text, four spaces apart: "abc"
    // with 12 subscribers gives "abc    订阅:12", and an empty detail leaves just "订阅:12".
    const std::string count = stringWithFormat("订阅:%ld", static_cast<long>(res.subscriberCount));
    detail = detail.empty() ? count : detail + "    " + count;
  }
  detailLabel_->setText(detail);
  detailLabel_->setHidden(detail.empty());
  // resState 1 means subscribed here: it shows the added button, and every other state shows the
  // add button. Exactly one of the two is visible after a bind.
  const bool subscribed = res.resState == 1;
  addedButton_->setHidden(!subscribed);
  addToButton_->setHidden(subscribed);
  logoView_->setImage(UIImage::imageNamed("res_default_logo.png"));
}

// --- Layout -----------------------------------------------------------------------

void SubscribedResViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  if (!contentPanel_) return;
  if (petalButton_) {
    if (BaseAppConfigInfo::hasFlowerConfig()) {
      if (const auto config = BaseAppConfigInfo::getFlowerConfigSubscribe()) {
        petalButton_->setPetalSizeRangeArray(config->petalSizeRangeSubscribe());
      }
    }
    // Hidden at the start of a pass; layoutResource and layoutRecommend show it again just for
    // resources with counts, and only when a flower configuration exists.
    petalButton_->setHidden(true);
  }
  // An open row stops here. The code below would put the content panel back at x 0 and cover the
  // buttons while editStatus_ still calls the row open.
  if (editStatus_) return;
  const CGSize size = contentView().bounds().size;
  const CGFloat w = size.width, h = size.height;
  if (cellType_ == 3) {
    contentPanel_->setFrame(CGRectMake(0, 0, w, h));
    titleLabel_->setFrame(CGRectMake(10, (h - 25) / 2, 160, 25));
    arrowView_->setFrame(CGRectMake(w - 26, (h - 14) / 2, 14, 14));
    return;
  }
  if (cellType_ == 1) {
    contentPanel_->setFrame(CGRectMake(0, 0, w, h));
    if (const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&dataInfo_); res && *res) layoutRecommend(**res, w, h);
    return;
  }
  // In select mode the content moves 40 points right and uncovers the select button on the panel
  // beneath. On a 320 wide row it then spans 40 to 320.
  if (isSelectModel_) {
    btnSelect_->setFrame(CGRectMake(0, 0, 40, h));
    contentPanel_->setFrame(CGRectMake(40, 0, w - 40, h));
  } else {
    contentPanel_->setFrame(CGRectMake(0, 0, w, h));
  }
  // Must follow the setFrame above, because layoutContent takes its width and height from the
  // content panel's bounds, not from the cell.
  layoutContent();
  controlPanel_->setFrame(CGRectMake(0, 0, w, h));
}

void SubscribedResViewCell::layoutContent() {
  const CGSize size = contentPanel_->bounds().size;
  // A folder can be bound as a FolderInfor or as a resource of the folder category. Both use the
  // folder layout, but only the second gets the count and the arrow. Text or an empty item leaves
  // the views where they are.
  if (const auto* folder = std::get_if<std::shared_ptr<FolderInfor>>(&dataInfo_); folder && *folder) {
    setMsgCount((*folder)->unReadMsgCount);
    layoutUserFolder(size.width, size.height, true);
    return;
  }
  const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&dataInfo_);
  if (!res || !*res) return;
  if ((*res)->cateIdStr == kUserFolderCate) {
    setMsgCount((*res)->unReadMsgCount);
    layoutUserFolder(size.width, size.height, false);
  } else {
    layoutResource(**res, size.width, size.height);
  }
}

void SubscribedResViewCell::layoutUserFolder(CGFloat w, CGFloat h, bool plainFolder) {
  msgCountLabel_->setFrame(CGRectMake(38, 7, 20, 20));
  if (addToButton_) addToButton_->setHidden(true);
  // With count and arrow the title ends exactly where the count begins: at w 320 it runs from 58
  // to 249 (320 - 129 = 191 wide), the count from 249 to 289 and the arrow from 294 to 308. In
  // select mode both are hidden and the title takes w - 70.
  CGFloat titleWidth = w - 70;
  if (!plainFolder) {
    resCountLabel_->setHidden(isSelectModel_);
    arrowView_->setHidden(isSelectModel_);
    if (!isSelectModel_) {
      resCountLabel_->setFrame(CGRectMake(w - 71, (h - 14) / 2, 40, 14));
      arrowView_->setFrame(CGRectMake(w - 26, (h - 14) / 2, 14, 14));
      titleWidth = w - 129;
    }
  }
  titleLabel_->setFrame(CGRectMake(58, (h - 25) / 2, titleWidth, 25));
  logoView_->setFrame(CGRectMake(12, (h - 36) / 2, 36, 36));
  logoView_->setHidden(false);
  grpHeadPicView_->setHidden(true);
}

void SubscribedResViewCell::layoutResource(const QMResInfo& res, CGFloat w, CGFloat h) {
  if (cellType_ == 4) {
    flodButton_->setFrame(CGRectMake(w - 100, h - 40, 90, 30));
    flodButton_->setHidden(false);
  } else {
    flodButton_->setHidden(true);
  }
  // `logo` carries the picture's width into the badge position and the title limit below: 36 for a
  // shelf app, 45 for the rest.
  const bool shelfApp = isShelfApp(res);
  CGFloat logo = 45;
  if (shelfApp) {
    logoView_->setFrame(CGRectMake(12, (h - 36) / 2, 36, 36));
    logoView_->setHidden(false);
    logoView_->layer().setCornerRadius(0);
    logoView_->layer().setBorderWidth(0);
    grpHeadPicView_->setHidden(true);
    logo = 36;
  } else {
    const CGRect frame = CGRectMake(10, (h - 45) / 2, 45, 45);
    logoView_->setFrame(frame);
    grpHeadPicView_->setFrame(frame);
    const bool group = res.cateIdStr == QMResInfo::kCateGroup;
    logoView_->setHidden(group);
    grpHeadPicView_->setHidden(!group);
    // The border goes to whichever view is visible. A radius of 22 on a 45 point square makes
    // group pictures practically round, while logos get slightly rounded corners; clipping is what
    // makes the radius cut the image.
    auto& border = group ? grpHeadPicView_->layer() : logoView_->layer();
    (group ? static_cast<UIView&>(*grpHeadPicView_) : *logoView_).setClipsToBounds(true);
    border.setCornerRadius(group ? 22 : 5);
    border.setBorderWidth(srvHairline());
    border.setBorderColor(UIColor::colorWithRGB255(235, 236, 238));
  }
  setMsgCount(res.unReadMsgCount);
  // Using the logo's width as x lets the 20 point badge overlap the picture's right edge: a 45
  // wide logo spans 10 to 55 and its badge 45 to 65.
  msgCountLabel_->setFrame(CGRectMake(logo, 2, 20, 20));

  CGFloat add = 0;
  if (addToButton_) {
    // When the button isn't shown its width is 0, so the title and detail line get those 60 points
    // back.
    const bool show = cellType_ == 2 && res.cateIdStr == QMResInfo::kCateSpecialTopic && res.resState == 0;
    add = show ? 60 : 0;
    addToButton_->setHidden(!show);
    addToButton_->setFrame(CGRectMake(w - 60, (h - 55) / 2, add, 55));
  }

  // Only groups carry a time; a zero time reads as nothing.
  const std::string time =
      res.groupLastUpdateTime == 0
          ? std::string()
          : GroupAPI::getTimeByGroupTimeForm(Json(stringWithFormat("%lld", static_cast<long long>(res.groupLastUpdateTime))));
  CGFloat timeWidth = 0;
  timeLab_->setText(time);
  timeLab_->setHidden(time.empty());
  if (!time.empty()) {
    const CGFloat line = srvLineHeight(srvWideScreen() ? 14 : 12);
    timeWidth = TextMetrics::width(time, getDefaultFontWithSize(srvWideScreen() ? 14 : 13), line);
    timeLab_->setFrame(CGRectMake(w - 10 - timeWidth, (h - 45) / 2, timeWidth, line));
  }

  const CGFloat pad = srvPlusScreen() ? 32 : 30;
  // What is left for the title once logo, add button, time, the "自建" mark and the gaps are taken
  // off. At w 320 with a 45 logo, no add button, no time and a pad of 30 this gives 190; petals
  // bring it to 159, and a kind icon on top of that to 140. srvTitleSize copes with a result below
  // 0.
  CGFloat limit = w - 20 - 10 - logo - add - timeWidth - 5 - pad - 10 - 10;
  const bool petals = srvHasPetalCounts(res);
  if (petals) limit -= 31;
  const bool kind = srvHasKindIcon(res.cateIdStr);
  if (kind) limit -= 19;
  const CGSize title = srvTitleSize(*titleLabel_, limit);
  const CGFloat detailLine = srvLineHeight(14);
  // The title and the detail line are centred as one block. In a 60 high row with an 18 high
  // title, no detail puts the title at y 21; a 17 high detail line adds 20 with its gap and moves
  // the title up to 11.
  const CGFloat extra = detailLabel_->text().empty() ? 0 : detailLine + 3;
  const CGFloat y = (h - title.height - extra) / 2;
  titleLabel_->setFrame(CGRectMake(shelfApp ? 58 : 65, y, title.width, title.height));

  // Type 2 rows never show the "自建" mark, whatever the record says.
  const bool mine = cellType_ != 2 && QMResParser::addMyCreate(&res);
  myCreateButton_->setHidden(!mine);
  if (mine) {
    myCreateButton_->setFrame(
        CGRectMake(title.width + 70, y + 3, srvPlusScreen() ? 32 : 30, srvPlusScreen() ? 16 : 15));
  }
  if (petals) {
    // Heights are rounded up, so two lines are recognised within half a point instead of by
    // equality. Beside one line the 31 point petal is centred on the title: an 18 high title puts
    // it 6.5 above the title's top. Beside two lines it sits 4 above.
    const bool twoLines = std::fabs(title.height - titleLabel_->font()->lineHeight() * 2) < 0.5;
    petalButton_->setFrame(CGRectMake(title.width + 63, y + (twoLines ? -4 : (title.height - 31) / 2), 31, 31));
    petalButton_->setHidden(!BaseAppConfigInfo::hasFlowerConfig());
  }
  maskView_->setFrame(CGRectMake(title.width + 70, y + 2, kind ? 14 : 0, kind ? 14 : 0));
  detailLabel_->setFrame(CGRectMake(65, y + title.height + 3, w - 30 - logo - add, detailLine));
  // Only folder rows use the count and the arrow; hiding them here clears what a folder may have
  // left in a reused cell.
  resCountLabel_->setHidden(true);
  arrowView_->setHidden(true);
}

void SubscribedResViewCell::layoutRecommend(const QMResInfo& res, CGFloat w, CGFloat h) {
  logoView_->setFrame(CGRectMake(10, (h - 45) / 2, 45, 45));
  logoView_->setHidden(false);
  logoView_->setClipsToBounds(true);
  logoView_->layer().setCornerRadius(5);
  logoView_->layer().setBorderWidth(srvHairline());
  logoView_->layer().setBorderColor(UIColor::colorWithRGB255(235, 236, 238));
  titleLabel_->setText(QMResParser::titelForSiteInRes(res).value_or(""));
  const bool petals = srvHasPetalCounts(res);
  // The 135 is 65 points on the left for the logo and its margins, 60 for the add button and a gap
  // of 10. At w 320 the title gets at most 185 and ends at 250, with the button starting at 260;
  // petals take another 31.
  const CGSize title = srvTitleSize(*titleLabel_, w - 135 - (petals ? 31 : 0));
  const CGFloat detailLine = srvLineHeight(14);
  // A special topic is given room for a detail line even when the label is empty.
  const bool withDetail = !detailLabel_->text().empty() || res.cateIdStr == QMResInfo::kCateSpecialTopic;
  const CGFloat y = withDetail ? (h - title.height - detailLine - 3) / 2 : (h - title.height) / 2;
  if (petals) {
    const bool twoLines = std::fabs(title.height - titleLabel_->font()->lineHeight() * 2) < 0.5;
    petalButton_->setFrame(CGRectMake(title.width + 63, y + (twoLines ? -4 : (title.height - 31) / 2), 31, 31));
    petalButton_->setHidden(!BaseAppConfigInfo::hasFlowerConfig());
  }
  titleLabel_->setFrame(CGRectMake(65, y, title.width, title.height));
  detailLabel_->setFrame(CGRectMake(65, y + title.height + 3, w - 135, detailLine));
  // Both buttons take the same frame, since binding and the two tap handlers keep just one of them
  // visible.
  addToButton_->setFrame(CGRectMake(w - 60, (h - 55) / 2, 60, 55));
  addedButton_->setFrame(CGRectMake(w - 60, (h - 55) / 2, 60, 55));
}

void SubscribedResViewCell::setMsgCount(int64_t count) {
  if (!msgCountLabel_) return;
  // Zero and negative counts clear the badge fully, so a reused cell doesn't keep the old number.
  if (count <= 0) {
    msgCountLabel_->setBackgroundColor(UIColor::clearColor());
    msgCountLabel_->setText("");
    msgCountLabel_->setHidden(true);
    return;
  }
  msgCountLabel_->setBackgroundColor(UIColor::redColor());
  msgCountLabel_->setText(stringWithFormat("%ld", static_cast<long>(count)));
  msgCountLabel_->setHidden(false);
  // The font size follows the count to fit the 20 point circle: 8 is drawn at 13, 9 at 10, 10 to
  // 98 at 12, and 99 or more at 10.
  const CGFloat size = count <= 8 ? 13 : count == 9 ? 10 : count <= 98 ? 12 : 10;
  msgCountLabel_->setFont(UIFont::systemFontOfSize(size));
}

// True for a bare folder and for a resource whose parsed content is a folder. The button layout
// relies on this: once text, empty items and folders are out, only a resource can be left.
bool SubscribedResViewCell::isFolderItem() const {
  if (std::holds_alternative<std::shared_ptr<FolderInfor>>(dataInfo_)) return true;
  const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&dataInfo_);
  return res && *res && resModelAs<FolderInfor>(QMResParser::getItemInfoInResInfo(ResModel(*res)));
}

// Places the buttons for the bound item and returns the x the content must slide to, 0 or
// negative. handleSwipe calls this on each accepted swipe, because the result is both the target
// for opening and the position expected when closing.
CGFloat SubscribedResViewCell::getBtnOffsetAfterLayoutControlButtons() {
  if (!controlPanel_) return 0;
  const CGSize size = controlPanel_->bounds().size;
  const CGFloat w = size.width, h = size.height;
  // All buttons are hidden first, since the previous item may have shown a different set.
  for (const auto& b : {btnIndex0_, btnIndex1_, btnIndex2_, btnIndex3_, btnIndex4_}) b->setHidden(true);
  if (std::holds_alternative<std::monostate>(dataInfo_) || std::holds_alternative<std::string>(dataInfo_)) return 0;
  // Type 4 rows offer just the move button, for folders and resources alike.
  if (cellType_ == 4) {
    btnIndex0_->setFrame(CGRectMake(w - 50, 0, 50, h));
    btnIndex0_->setHidden(false);
    return -50;
  }
  if (isFolderItem()) {
    btnIndex2_->setTitle("删除", UIControlStateNormal);
    const std::shared_ptr<UIButton> order[] = {btnIndex2_, btnIndex3_, btnIndex0_, btnIndex4_};
    // Buttons are laid from the right edge inwards, 50 points each: at w 320 delete starts at 270,
    // edit at 220, move at 170 and publish at 120. Four of them make the -200 returned below; a
    // button added to the list must change that number too.
    CGFloat x = w;
    for (const auto& b : order) {
      x -= 50;
      b->setFrame(CGRectMake(x, 0, 50, h));
      b->setHidden(false);
    }
    return -200;
  }
  const auto& res = std::get<std::shared_ptr<QMResInfo>>(dataInfo_);
  if (!res) return 0;
  btnIndex1_->setTitle(res->resTop == 1 ? "取消置顶" : "置顶", UIControlStateNormal);
  // The longer title "取消订阅" needs 75 points where "删除" needs 50. The content therefore slides to
  // -100 for a plain delete and to -125 for a cancelled subscription.
  const bool plainDelete = QMResParser::getDeleteFlagInRes(res.get()) || res->cateIdStr == QMResInfo::kCateCourse;
  const CGFloat d = plainDelete ? 50 : 75;
  btnIndex2_->setTitle(plainDelete ? "删除" : "取消订阅", UIControlStateNormal);
  btnIndex2_->setFrame(CGRectMake(w - d, 0, d, h));
  btnIndex0_->setFrame(CGRectMake(w - d - 50, 0, 50, h));
  btnIndex2_->setHidden(false);
  btnIndex0_->setHidden(false);
  return -(50 + d);
}

// --- Panel, gestures ------------------------------------------------------------------

void SubscribedResViewCell::enableSelectedModel(bool on) {
  // The flag is kept even by cells without a control panel; for those, getSelecteStatus falls back
  // on the table's own selection. The layout asked for at the end is what moves the content aside
  // or back.
  isSelectModel_ = on;
  if (!controlPanel_) return;
  btnSelect_->setEnabled(on);
  if (on) controlPanel_->setUserInteractionEnabled(true);
  for (const auto& b : {btnIndex0_, btnIndex1_, btnIndex2_, btnIndex3_}) b->setEnabled(!on);
  setNeedsLayout();
}

void SubscribedResViewCell::setSeletceStatus(bool selected) {
  if (btnSelect_) btnSelect_->setSelected(selected);
}

bool SubscribedResViewCell::getSelecteStatus() const {
  return isSelectModel_ && btnSelect_ ? btnSelect_->isSelected() : isSelected();
}

void SubscribedResViewCell::slideContentTo(CGFloat x, bool animated, bool openWhenDone) {
  auto panel = contentPanel_;
  auto control = controlPanel_;
  // Changes x alone, so the content keeps the size of the last layout while it moves.
  const auto move = [panel, x] {
    CGRect frame = panel->frame();
    frame.origin.x = x;
    panel->setFrame(frame);
  };
  // Runs after the slide, whether or not the animation was cut short. On closing, editStatus_
  // falls only now, so a layout during the slide can't interfere. Opening leaves the flag alone,
  // because handleSwipe has already set it. The panel takes touches only once the row is open.
  const auto done = [this, control, openWhenDone](bool) {
    if (!openWhenDone) editStatus_ = false;
    control->setUserInteractionEnabled(openWhenDone);
  };
  if (animated) {
    UIView::animateWithDuration(kSlideDuration, move, done);
  } else {
    move();
    done(true);
  }
}

void SubscribedResViewCell::handleSwipe(bool left) {
  if (isSelectModel_ || !contentPanel_) return;
  auto d = owner();
  // The owner's answers are optional. Only an explicit false stops the swipe; no answer counts as
  // consent, here and in the two questions below.
  if (d && d->canTriggerSwipeEvent() == std::optional<bool>(false)) return;
  // Rows with resTop 2 can't be opened. The owner still gets the question it would get before an
  // opening, but its answer isn't used.
  if (const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&dataInfo_); res && *res && (*res)->resTop == 2) {
    if (d) d->canShowEditStatus();
    return;
  }
  const CGFloat offset = getBtnOffsetAfterLayoutControlButtons();
  if (isEditing()) return;
  const CGFloat x = contentPanel_->frame().origin.x;
  if (left) {
    // Opens only from the closed position. The owner is asked before the position is checked, so
    // it hears the question even when the row is already open.
    if ((d && d->canShowEditStatus() == std::optional<bool>(false)) || x != 0) return;
    // Set before the slide starts, so that a layout during the animation doesn't put the content
    // back at 0.
    editStatus_ = true;
    slideContentTo(offset, true, true);
  } else {
    // Closes only when the content stands at the offset just computed for this item, so a right
    // swipe on a closed row does nothing.
    if ((d && d->canCloseEditStatu() == std::optional<bool>(false)) || x != offset) return;
    slideContentTo(0, true, false);
  }
}

void SubscribedResViewCell::handleTap() {
  // A tap on an open row closes it and isn't reported. Until the closing slide has finished the
  // flag is still set, so further taps are swallowed as well.
  if (editStatus_) {
    if (contentPanel_->frame().origin.x < 0) slideContentTo(0, true, false);
    return;
  }
  if (auto d = owner()) d->didTriggerSingleTapEventInCellWithInfo(dataInfo_);
}

// Looks only at the rows on screen, since prepareForReuse shuts those that are reused after
// scrolling away. Cells of another class are skipped. The result tells the caller whether a row
// was open at all.
bool SubscribedResViewCell::closeOpenRowsIn(UITableView& table) {
  bool closed = false;
  for (const auto& cell : table.visibleCells()) {
    if (auto* row = dynamic_cast<SubscribedResViewCell*>(cell.get()); row && row->editStatus()) {
      row->closeEditStatusAnimated(true);
      closed = true;
    }
  }
  return closed;
}

void SubscribedResViewCell::closeEditStatusAnimated(bool animated) {
  // A content panel at 0, or at 40 in select mode, isn't open, so the call does nothing. That
  // makes it fit for calling on rows in an unknown state.
  if (!contentPanel_ || contentPanel_->frame().origin.x >= 0) return;
  // Here the flag falls at once and not at the end of the slide, so right after the call the row
  // already counts as closed for taps and layouts.
  editStatus_ = false;
  slideContentTo(0, animated, false);
}

void SubscribedResViewCell::confirmDelete() {
  const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&dataInfo_);
  std::string message = "真的要取消订阅吗(>﹏<)";
  if (res && *res) {
    const QMResInfo& info = **res;
    if (info.cateIdStr == QMResInfo::kCateSpecialTopic) {
      const auto control = QMResParser::getControlInfoWithResInfo(info);
      const auto uid = VeldoUserConfigInfo::getUserUID();
      // Only the topic's own author reads "delete"; everyone else merely cancels a subscription.
      // The stored id must be a string equal to the signed-in user's. If the control record, its
      // configuration, the id or the user is absent, the default text stays. The wording alone
      // depends on this: confirming leads to the same owner call in every case.
      if (control && control->otherConfig.is_object() && uid) {
        const auto author = control->otherConfig.find("authorPuid");
        if (author != control->otherConfig.end() && author->is_string() && author->get<std::string>() == *uid) {
          message = "真的要删除专题吗(>﹏<)";
        }
      }
    } else if (info.cateIdStr == QMResInfo::kCateCourse) {
      message = "真的要删除课程吗(>﹏<)";
    } else if (info.cateIdStr == kUserFolderCate) {
      message = "真的要删除文件夹吗(>﹏<)";
    }
  }
  auto alert = std::make_shared<SubscribedResDeleteAlert>(*this);
  alert->delegate = delegate_;
  // The cell holds on to the alert's delegate object; asking again replaces the earlier one.
  deleteAlert_ = alert;
  UIAlertView::create("提示", message, alert, std::string("取消"), {"确定"})->show();
}

void SubscribedResViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  dataInfo_ = std::monostate{};
  if (logoView_) {
    // A logo still loading for the old item would otherwise arrive after the cell has been bound
    // to another one.
    cancelImageLoad(*logoView_);
    logoView_->setImage(nullptr);
  }
  // Without animation the slide and its closing step run at once, so the row is fully shut before
  // it is bound again. Select mode isn't touched here and outlasts the reuse; only the mark is
  // cleared.
  closeEditStatusAnimated(false);
  if (btnSelect_) btnSelect_->setSelected(false);
}
