/*
 * Builds the account page: a title bar, a table whose header shows the user, and rows drawn from
 * the model arrCellInfo_. A logged-in page has the counters, the pages and the settings as its
 * sections; a logged-out one has the settings alone, so settings are reached as the last section.
 * Methods that change the model reload the table afterwards, and the table callbacks read the
 * model by index. Profile data and the cache size are fetched in the background and then refresh
 * just their own rows. Taps leave through the weakly held delegate, mostly as row ids.
 */
#include "app/me/screens/UserCenterView.h"

#include <cstdio>

#include "app/account/data/service/UserApi.h"
#include "app/account/data/AccountNotifications.h"
#include "app/account/data/records/User_Infor.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/resource/data/store/UserInfoMationTool.h"
#include "app/me/screens/TwoDimensionCodeTableViewCell.h"
#include "app/petal/screens/FlowerReluTool.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/petal/data/records/FlowerConfigInfo.h"
#include "app/petal/data/records/PetalStarValues.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/RemoteImageManager.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableViewCell.h"

namespace user_center_view_detail {

UIColor userCenterGrey(int level) { return UIColor::colorWithRGB255(level, level, level); }
UIColor userCenterBackground() { return UIColor::colorWithRGB255(239, 239, 244); }
UIColor userCenterBlue() { return UIColor::colorWithRGB255(57, 161, 255); }

// Rows whose title is wide and that have no arrow.
bool userCenterWideRow(int32_t id) {
  return id == UserCenterView::kQrCode || id == UserCenterView::kCodeInstructions ||
         id == UserCenterView::kClearCache || id == UserCenterView::kQrSwitch ||
         id == UserCenterView::kTopicSubscribers;
}

// An empty logo name also sets logoHidden, which makes configureRow() skip the icon and start the
// title at x 10 instead of 48.
UserFunctionInfo userCenterRow(int32_t id, const std::string& title, const std::string& logo) {
  UserFunctionInfo row;
  row.fuctionId = id;
  row.title = title;
  row.logoName = logo;
  row.logoHidden = logo.empty();
  return row;
}

std::string userCenterCount(int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  return text;
}

bool userCenterLoggedIn() { return BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0); }

}  // namespace user_center_view_detail

std::shared_ptr<UserCenterView> UserCenterView::create(CGRect frame) {
  // setup() takes weak references to the view through self(), so it runs on the finished object
  // that make_shared returns, not inside the constructor.
  auto view = std::make_shared<UserCenterView>(frame);
  view->setup();
  return view;
}

UserCenterView::UserCenterView(CGRect frame) : UIView(frame) {}

UserCenterView::~UserCenterView() {
  // The centre keeps its blocks until their tokens are removed. The blocks hold the view weakly,
  // so they don't stop this destructor from running.
  for (const auto& token : tokens_) NSNotificationCenter::defaultCenter().removeObserver(token);
}

std::shared_ptr<UserCenterView> UserCenterView::self() {
  return std::static_pointer_cast<UserCenterView>(sharedView());
}

// Zero has its own short text. The switch to MB comes above 1048576 bytes, not at it: 1048576
// gives "1024.00KB", 1572864 gives "1.50MB" and 512 gives "0.50KB".
std::string UserCenterView::cacheSizeText(uint64_t bytes) {
  if (bytes == 0) return "0KB";
  char text[64];
  if (bytes > 1048576) {
    std::snprintf(text, sizeof text, "%.2fMB", static_cast<double>(bytes) / 1048576.0);
  } else {
    std::snprintf(text, sizeof text, "%.2fKB", static_cast<double>(bytes) / 1024.0);
  }
  return text;
}

// Zero and negative minutes give a bare "0" without a unit. Below an hour only minutes are shown,
// so 59 gives "59分钟"; from 60 on both parts appear, so 60 gives "1小时0分钟" and 125 gives "2小时5分钟".
std::string UserCenterView::readingTimeText(int64_t minutes) {
  if (minutes <= 0) return "0";
  char text[64];
  if (minutes < 60) {
    std::snprintf(text, sizeof text, "%d分钟", static_cast<int>(minutes));
  } else {
    std::snprintf(text, sizeof text, "%d小时%d分钟", static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
  }
  return text;
}

void UserCenterView::setup() {
  namespace d = user_center_view_detail;
  const CGFloat width = bounds().size.width;
  const CGFloat height = bounds().size.height;
  setBackgroundColor(d::userCenterBackground());
  std::weak_ptr<UserCenterView> weak = self();

  // Added before the table, so it lies behind it. The table's clear background lets this line show
  // wherever no row covers it.
  bottomHint_ = std::make_shared<UILabel>(CGRectMake(0, height - 10 - 16, width, 16));
  bottomHint_->setFont(getDefaultFontWithSize(12));
  bottomHint_->setTextColor(d::userCenterGrey(153));
  bottomHint_->setTextAlignment(NSTextAlignmentCenter);
  bottomHint_->setBackgroundColor(UIColor::clearColor());
  bottomHint_->setText("电脑访问请登录 " + ConfigUtil::StringAboutWithKey("serviceWebSite"));
  addSubview(bottomHint_);

  toolbar_ = AccountTitleBar::make(
      width, kTitle,
      [weak] {
        auto view = weak.lock();
        if (!view) return;
        if (auto owner = view->delegate_.lock()) owner->dissmissUserCenterView();
      },
      &backButton_);
  const CGFloat top = AccountTitleBar::height();
  table_ = std::make_shared<UITableView>(CGRectMake(0, top, width, height - top), UITableViewStyleGrouped);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setSeparatorColor(d::userCenterGrey(217));
  table_->setSeparatorInset(UIEdgeInsets{0, 0, 0, 0});
  // The table may ask for rows from here on. setup() puts none in arrCellInfo_;
  // refreshFuntionCount() fills it, as does updatePetalStarView() for a logged-in user.
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  addSubview(table_);
  addSubview(toolbar_);

  // The header panel.
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, kHeaderHeight));
  header->setBackgroundColor(UIColor::clearColor());
  headerPanel_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 70));
  headerPanel_->setBackgroundColor(UIColor::whiteColor());
  header->addSubview(headerPanel_);
  // One device pixel in points: at scale 2 this is 0.5, and the hairline lies at y 69.5, just
  // inside the 70-point panel.
  const CGFloat pixel = 1.0 / UIScreen::mainScreen().scale();
  auto hairline = std::make_shared<UIView>(CGRectMake(0, 70 - pixel, width, pixel));
  hairline->setBackgroundColor(d::userCenterGrey(217));
  headerPanel_->addSubview(hairline);
  avatar_ = std::make_shared<UIImageView>(CGRectMake(10, 10, 50, 50));
  avatar_->layer().setCornerRadius(25);
  avatar_->layer().setMasksToBounds(true);
  avatar_->layer().setBorderWidth(pixel);
  avatar_->layer().setBorderColor(d::userCenterGrey(204));
  avatar_->setImage(UIImage::imageNamed(kPlaceholderPhoto));
  headerPanel_->addSubview(avatar_);
  // These frames are provisional. refreshHeadViews() places the labels again from the font's line
  // height and the current texts.
  for (auto* label : {&titleLabel_, &detailLabel_}) {
    *label = std::make_shared<UILabel>(CGRectMake(75, 0, width - 114, 20));
    (*label)->setFont(getDefaultFontWithSize(16));
    (*label)->setTextColor(d::userCenterGrey(51));
    (*label)->setBackgroundColor(UIColor::clearColor());
    headerPanel_->addSubview(*label);
  }
  auto arrow = std::make_shared<UIImageView>(CGRectMake(width - 24, 28, 14, 14));
  arrow->setImage(UIImage::imageNamed("global_table_accessory.png"));
  headerPanel_->addSubview(arrow);
  // An empty button over the whole panel turns a tap anywhere on it into kHeaderPanel. psView_ is
  // added after it and so lies on top, which lets the stars take their own taps.
  headerButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  headerButton_->setFrame(headerPanel_->bounds());
  headerButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->sendAction(kHeaderPanel);
  }, UIControlEventTouchUpInside);
  headerPanel_->addSubview(headerButton_);
  psView_ = std::make_shared<PetalStarView>(CGRectMake(75, 10, PetalStarValues::kBaseWidth, 35));
  psView_->setHidden(true);
  psView_->setPetalStarViewBack([weak] {
    auto view = weak.lock();
    if (!view) return;
    if (auto owner = view->delegate_.lock())
      owner->userCenterPetalTapEventWithPetalInfo(UserInfoMationTool::shareInfoMationTool().personMation());
  });
  headerPanel_->addSubview(psView_);
  table_->setTableHeaderView(header);
  auto footer = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
  footer->setBackgroundColor(UIColor::clearColor());
  table_->setTableFooterView(footer);

  // The controls of the rows that have one; each row that shows it takes it.
  qrSwitch_ = std::make_shared<UISwitch>(
      CGRectMake(width - 10 - UISwitch::kWidth, (kRowHeight - UISwitch::kHeight) / 2, UISwitch::kWidth, UISwitch::kHeight));
  // A single switch serves the page and configureRow() moves it into the cell being built. The
  // handler takes the state from the control it is passed and holds the view weakly, so the switch
  // doesn't keep its owner alive.
  qrSwitch_->addTarget([weak](UIControl& control, UIEvent*) {
    auto view = weak.lock();
    if (auto* turned = dynamic_cast<UISwitch*>(&control); view && turned) view->qrSwitchChanged(turned->isOn());
  }, UIControlEventValueChanged);
  instructionButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  instructionButton_->setFrame(CGRectMake(width - 10 - 72, (kRowHeight - 28) / 2, 72, 28));
  instructionButton_->setTitle(kInstructionTitle, UIControlStateNormal);
  instructionButton_->setTitleColor(d::userCenterBlue(), UIControlStateNormal);
  instructionButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  instructionButton_->layer().setCornerRadius(4);
  instructionButton_->layer().setBorderWidth(1);
  instructionButton_->layer().setBorderColor(d::userCenterBlue());
  // The action goes out only while the button carries kInstructionTitle. configureRow() sets the
  // title from the row's numberString, so the text that insertQrRows() stores there must stay the
  // same constant.
  instructionButton_->addTarget([weak](UIControl& control, UIEvent*) {
    auto view = weak.lock();
    auto* button = dynamic_cast<UIButton*>(&control);
    if (view && button && button->currentTitle() == kInstructionTitle)
      view->sendAction(kCodeInstructions);
  }, UIControlEventTouchUpInside);
  sizeSpinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  sizeSpinner_->setFrame(CGRectMake(width - 10 - 20, (kRowHeight - 20) / 2, 20, 20));
  // Lets configureRow() leave the spinner in the cell once the size is known: stopping it is
  // enough to make it disappear beside the value.
  sizeSpinner_->setHidesWhenStopped(true);

  // Comes last because the refresh dereferences the avatar, the labels and psView_, which all have
  // to exist by then, and the observers reach the same views.
  observe();
  refreshUserViewIfNeeded();
}

void UserCenterView::observe() {
  std::weak_ptr<UserCenterView> weak = self();
  auto& center = NSNotificationCenter::defaultCenter();
  // These three can change who the header shows, so headerMarked_ is set before the refresh;
  // without it refreshUserViewIfNeeded() would renew only the avatar and keep the old texts. The
  // rows are not rebuilt here.
  for (const char* name : {kUserInfoModified, AccountNotifications::kUserDidChanged,
                           AccountNotifications::kAutoLoginThreadOver}) {
    tokens_.push_back(center.addObserverForName(name, nullptr, [weak](const NSNotification&) {
      auto view = weak.lock();
      if (!view) return;
      view->headerMarked_ = true;
      view->refreshUserViewIfNeeded();
    }));
  }
  tokens_.push_back(center.addObserverForName(kUserMsgIndicator, nullptr, [weak](const NSNotification&) {
    if (auto view = weak.lock()) view->refreshFuntionCellIndicator();
  }));
  tokens_.push_back(center.addObserverForName(kFlowerConfigChanged, nullptr, [weak](const NSNotification&) {
    if (auto view = weak.lock()) view->flowerConfigChanged();
  }));
  tokens_.push_back(center.addObserverForName(kReloadUserData, nullptr, [weak](const NSNotification&) {
    if (auto view = weak.lock()) view->updatePetalStarView();
  }));
}

void UserCenterView::sendAction(int32_t code) {
  // delegate_ is weak, so an action raised after the owner has gone is dropped.
  if (auto owner = delegate_.lock()) owner->userCenterAction(code);
}

// --- the header ---

void UserCenterView::initUserInfoIfNeed() {
  const std::string realName = BaseUserConfigInfo::getUserRealName();
  const std::string account = BaseUserConfigInfo::getUserName();
  // Chooses the two header texts. A logged-in user gets the real name over the account name, but
  // the guest account name is left blank instead of being shown.
  if (user_center_view_detail::userCenterLoggedIn()) {
    headerTitle_ = realName;
    headerDetail_ = account == User_Infor::kGuestName ? "" : account;
  } else if (BaseUserConfigInfo::getCurrUserTypeCode() == 1 && BaseUserConfigInfo::getCurrLoginEventStatus() == 1) {
    // While a login is under way the suffix is added only to a real name. With no name the title
    // stays empty, so the suffix never stands alone and refreshHeadViews() shows just the account.
    headerTitle_ = realName.empty() ? "" : realName + " (登录中)";
    headerDetail_ = account;
  } else {
    // The empty title doubles as a signal: refreshHeadViews() then uses its one-line layout, and
    // updatePetalStarView() doesn't unhide the stars.
    headerTitle_.clear();
    headerDetail_ = kNotLoggedInText;
  }
}

void UserCenterView::refreshHeadViews() {
  const CGFloat width = bounds().size.width;
  const UIFontPtr font = getDefaultFontWithSize(16);
  const CGFloat line = font->lineHeight();
  titleLabel_->setText(headerTitle_);
  detailLabel_->setText(headerDetail_);
  // One line is centred on the avatar. With a line height of 20 it starts at (50 - 20) / 2 + 10 =
  // 25, so its middle is at 35, level with the middle of the 50-point picture that starts at 10.
  if (headerTitle_.empty()) {
    titleLabel_->setHidden(true);
    detailLabel_->setFrame(CGRectMake(75, (50 - line) / 2 + 10, width - 114, line));
    psView_->setHidden(true);
    return;
  }
  titleLabel_->setHidden(false);
  // Two lines with a 3-point gap are centred as one block: at line height 20 the title starts at
  // 13.5 and the detail at 36.5, which again puts the middle at 35.
  const CGFloat titleY = (50 - 2 * line - 3) / 2 + 10;
  // The cap leaves room for the stars to the right of a long name. On a 320-point page the title
  // gets at most 190 points, and psView_ then starts at 75 + 190 + 6 = 271.
  const CGFloat titleWidth = std::min(sizeWithFont(headerTitle_, font).width, width - 130);
  titleLabel_->setFrame(CGRectMake(75, titleY, titleWidth, line));
  detailLabel_->setFrame(CGRectMake(75, titleY + line + 3, width - 114, line));
  const auto counters = UserInfoMationTool::shareInfoMationTool().personMation();
  // The counters may be null, in which case the stars take their base width and stay hidden.
  // Otherwise each star adds 15.6 points, so three stars add 46.8; updatePetalStarView() uses the
  // same formula and has to match.
  const double stars = counters ? counters->starCount : 0;
  if (counters) {
    PetalStarValues values;
    UserInfoMationTool::shareInfoMationTool().setDataToPetalStarView(values);
    psView_->setValues(values);
  }
  psView_->setFrame(CGRectMake(75 + titleWidth + 6, titleY - 6, PetalStarValues::kBaseWidth + 15.6 * stars, 35));
  psView_->setHidden(!counters);
}

void UserCenterView::refreshUserViewIfNeeded() {
  // The texts are recomputed only when an observer or other code has marked them, whereas the
  // avatar is renewed on each call. The mark is cleared once both are done.
  if (headerMarked_) {
    initUserInfoIfNeed();
    refreshHeadViews();
  }
  userHeadModified();
  headerMarked_ = false;
}

void UserCenterView::userHeadModified() {
  auto placeholder = UIImage::imageNamed(kPlaceholderPhoto);
  if (!user_center_view_detail::userCenterLoggedIn()) {
    // Stops a load still running for the earlier user, whose picture could otherwise arrive later
    // and replace the placeholder.
    cancelImageLoad(*avatar_);
    avatar_->setImage(placeholder);
    return;
  }
  // Asks for the picture in device pixels to match the 50-point view: scale 2 requests 100 by 100,
  // scale 3 requests 150 by 150.
  const int pixels = static_cast<int>(50 * UIScreen::mainScreen().scale());
  const std::string address =
      BaseAppConfigInfo::constructQMHeadPicUrl(BaseUserConfigInfo::getUserHeadPicUrl(), pixels, pixels).value_or("");
  if (address.empty()) {
    avatar_->setImage(placeholder);
    return;
  }
  setImageWithURL(*avatar_, address, placeholder);
}

void UserCenterView::flowerConfigChanged() {
  // The new ranges go in before refreshHeadViews(), which hands psView_ its values again. Without
  // a configuration the view keeps the ranges it has and only the layout is renewed.
  if (auto config = BaseAppConfigInfo::getFlowerConfigPersonal())
    psView_->setPetalSizeRangeArray(config->petalSizeRangePersonal());
  refreshHeadViews();
}

// --- the rows ---

std::vector<UserFunctionInfo> UserCenterView::petalSection() const {
  namespace d = user_center_view_detail;
  const auto counters = UserInfoMationTool::shareInfoMationTool().personMation();
  // Stands in when there are no counters, so the rows are still built. Both it and counters live
  // to the end of the method, which keeps the reference c valid.
  const PetalInfo none;
  const PetalInfo& c = counters ? *counters : none;
  std::vector<UserFunctionInfo> rows;
  auto add = [&rows](int32_t id, const char* title, std::string value, std::string logo, double angle) {
    UserFunctionInfo row = d::userCenterRow(id, title, logo);
    row.numberString = std::move(value);
    row.angle = angle;
    rows.push_back(std::move(row));
  };
  add(kOwnTopics, "自建专题", d::userCenterCount(c.mySpecialCount), "user_star.png", 0);
  add(kTopicSubscribers, "自建专题订阅量", d::userCenterCount(c.subscribeCount), "user_star.png", 0);
  // This row and the four after it pass the petal indexes 0 to 4, and their angles are the
  // matching multiples of 2π/5 radians: 0, 72, 144, 216 and 288 degrees. configureRow() turns the
  // icon by that angle.
  add(kVisits, "使用", d::userCenterCount(c.visitCount), FlowerReluTool::getUserCenterpetalCount(c.visitCount, 0), 0);
  add(kNotes, "笔记", d::userCenterCount(c.note_topic_count),
      FlowerReluTool::getUserCenterpetalCount(c.note_topic_count, 1), 1.2566370614359172);
  add(kFriends, "好友", d::userCenterCount(c.friendCount), FlowerReluTool::getUserCenterpetalCount(c.friendCount, 2),
      2.5132741228718345);
  add(kSubscriptions, "订阅", d::userCenterCount(c.subCount), FlowerReluTool::getUserCenterpetalCount(c.subCount, 3),
      3.7699111843077517);
  // readDuration is in minutes for the text, but the petal is chosen by whole hours: 125 minutes
  // reads "2小时5分钟" and passes 2.
  add(kReading, "阅读", readingTimeText(c.readDuration),
      FlowerReluTool::getUserCenterpetalCount(c.readDuration / 60, 4), 5.026548245743669);
  return rows;
}

std::vector<UserFunctionInfo> UserCenterView::pageSection() const {
  namespace d = user_center_view_detail;
  return {d::userCenterRow(kFavourites, "我的收藏", "user_center_favorite.png"),
          d::userCenterRow(kMessageCentre, "消息中心", "user_center_message.png"),
          d::userCenterRow(kInvitationCode, "邀请码", "user_center_invite.png"),
          d::userCenterRow(kBorrowInfo, "借阅信息", "user_center_borrow.png"),
          d::userCenterRow(kScanHistory, "扫描历史", "user_center_scan.png"),
          d::userCenterRow(kStudyHistory, "学习历程", "user_center_study.png"),
          d::userCenterRow(kFeedback, "意见反馈", "user_center_feedback.png"),
          d::userCenterRow(kSettings, "设置", "user_center_settings.png")};
}

std::vector<UserFunctionInfo> UserCenterView::settingsSection() const {
  namespace d = user_center_view_detail;
  // The order matters. insertQrRows() and qrSwitchChanged() expect the switch row first and do
  // nothing otherwise, and the version row has to stay last because the next step marks
  // rows.back().
  std::vector<UserFunctionInfo> rows{d::userCenterRow(kQrSwitch, "个人二维码", ""),
                                     d::userCenterRow(kPrivacy, "个人隐私", "user_center_setting_pwd.png"),
                                     d::userCenterRow(kPassword, "密码设置", "user_center_setting.png"),
                                     d::userCenterRow(kClearCache, "清除缓存", "user_center_clearcache.png"),
                                     d::userCenterRow(kVersion, "软件版本", "user_center_about.png")};
  if (BaseAppConfigInfo::getCheckUpdateResult() == 1 && BaseAppConfigInfo::hasNewVersion()) rows.back().msgCount = 1;
  return rows;
}

// Turns the switch row on and puts the invitation code and QR rows directly below it, so five
// settings rows become seven. Repeated calls add nothing. The code row still has its plain title
// afterwards, so callers follow with setQrCodeAndTime() and a table reload.
void UserCenterView::insertQrRows() {
  if (arrCellInfo_.empty()) return;
  auto& settings = arrCellInfo_.back();
  if (settings.empty() || settings.front().fuctionId != kQrSwitch) return;
  settings.front().isOn = true;
  if (settings.size() > 1 && settings[1].fuctionId == kCodeInstructions) return;  // in already
  UserFunctionInfo code = user_center_view_detail::userCenterRow(kCodeInstructions, "邀请码", "");
  code.numberString = kInstructionTitle;
  UserFunctionInfo qr = user_center_view_detail::userCenterRow(kQrCode, "", "");
  settings.insert(settings.begin() + 1, {code, qr});
}

// Rebuilds all rows from the current login state. The saved switch setting is applied before
// setQrCodeAndTime(), which can fill only rows that already exist. An invitation code from an
// earlier reply is shown until the new fetch answers.
void UserCenterView::refreshFuntionCount() {
  arrCellInfo_.clear();
  const bool loggedIn = user_center_view_detail::userCenterLoggedIn();
  if (loggedIn) {
    arrCellInfo_.push_back(petalSection());
    arrCellInfo_.push_back(pageSection());
  }
  arrCellInfo_.push_back(settingsSection());
  if (loggedIn) {
    if (NSUserDefaults::standardUserDefaults().boolForKey(kOpenSwitchKey)) insertQrRows();
    setQrCodeAndTime();
    fetchUserInfo();
  }
  const UserFunctionInfo* switchRow = rowWithId(kQrSwitch);
  // The shared switch is set here too, not just when its row is configured, so it is off for a
  // logged-out user whatever the saved setting says.
  qrSwitch_->setOn(loggedIn && switchRow && switchRow->isOn);
  table_->reloadData();
}

void UserCenterView::fetchUserInfo() {
  // Read before the work is queued, so the request is made for the user current at this call.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  std::weak_ptr<UserCenterView> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weak,
      [uid] { return UserApi::getUserInfoWithUId(uid, "", uid); },
      [weak](std::optional<UserApi::ProfileReply> reply) {
        auto view = weak.lock();
        // A missing reply, missing info, a false result or a status other than 200 leaves the
        // earlier userInfo_ in place and the rows untouched.
        if (!view || !reply || !reply->info) return;
        const Json& fields = reply->fields;
        if (!DictionaryValues::flag(fields, "result")) return;
        if (DictionaryValues::integer(fields, BaseApi::kStatusCodeKey) != 200) return;
        // The order counts: the code row's text is rebuilt from userInfo_, and only then are the
        // cells made again. With the switch off neither row exists, so the reload does nothing and
        // the info waits for the next insertion.
        view->userInfo_ = reply->info;
        view->setQrCodeAndTime();
        view->reloadRows({kCodeInstructions, kQrCode});
      });
}

void UserCenterView::updatePetalStarView() {
  const auto counters = UserInfoMationTool::shareInfoMationTool().personMation();
  const double stars = counters ? counters->starCount : 0;
  CGRect frame = psView_->frame();
  frame.size.width = PetalStarValues::kBaseWidth + 15.6 * stars;
  // Without counters only the width changes; position, visibility and rows stay as they were.
  if (!counters) return psView_->setFrame(frame);
  if (!headerTitle_.empty()) psView_->setHidden(false);
  PetalStarValues values;
  UserInfoMationTool::shareInfoMationTool().setDataToPetalStarView(values);
  psView_->setValues(values);
  psView_->setFrame(frame);
  if (!user_center_view_detail::userCenterLoggedIn()) return;  // a logged-out page keeps its one section
  // The counters are copied into the row texts, so the sections are built anew. That also drops
  // the two QR rows, which is why the saved setting is applied again. Unlike
  // refreshFuntionCount(), this asks for no new profile.
  arrCellInfo_.clear();
  arrCellInfo_.push_back(petalSection());
  arrCellInfo_.push_back(pageSection());
  arrCellInfo_.push_back(settingsSection());
  if (NSUserDefaults::standardUserDefaults().boolForKey(kOpenSwitchKey)) insertQrRows();
  setQrCodeAndTime();
  table_->reloadData();
}

void UserCenterView::qrSwitchChanged(bool on) {
  if (!user_center_view_detail::userCenterLoggedIn()) {
    // The control has already flipped by the time this runs, so it is turned back while the login
    // page is requested. The saved setting is not touched.
    qrSwitch_->setOn(false);
    AccountNotifications::post(AccountNotifications::kToPresentUserLoginComponent);
    return;
  }
  if (arrCellInfo_.empty()) return;
  auto& settings = arrCellInfo_.back();
  if (settings.empty() || settings.front().fuctionId != kQrSwitch) return;
  if (on) {
    insertQrRows();
    // Stored so that the next rebuild of the rows opens the QR rows again.
    NSUserDefaults::standardUserDefaults().setBool(true, kOpenSwitchKey);
    setQrCodeAndTime();
  } else {
    settings.front().isOn = false;
    // Removes the pair only when both rows stand right behind the switch row. The end of an erase
    // range is exclusive, so begin + 1 to begin + 3 takes indexes 1 and 2 and seven rows become
    // five again.
    if (settings.size() > 2 && settings[1].fuctionId == kCodeInstructions && settings[2].fuctionId == kQrCode)
      settings.erase(settings.begin() + 1, settings.begin() + 3);
    NSUserDefaults::standardUserDefaults().setBool(false, kOpenSwitchKey);
  }
  table_->reloadData();
}

void UserCenterView::setQrCodeAndTime() {
  for (auto& section : arrCellInfo_) {
    for (auto& row : section) {
      if (row.fuctionId != kCodeInstructions) continue;
      const std::string code = userInfo_ ? userInfo_->inviteCode : "";
      NSMutableAttributedString text("邀请码: " + code,
                                     NSAttributes{{NSFontAttributeName, getDefaultFontWithSize(16)},
                                                  {NSForegroundColorAttributeName, user_center_view_detail::userCenterGrey(51)}});
      // The prefix has five characters, and the tail starts at index 4, its closing space. With
      // the code "AB12" the length is 9 and the range is 4 to 8, so the space and the code turn
      // blue at size 20. With no code yet only the space is restyled.
      if (text.length() > 4) {
        const NSRange tail = NSMakeRange(4, text.length() - 4);
        text.addAttribute(NSForegroundColorAttributeName, user_center_view_detail::userCenterBlue(), tail);
        text.addAttribute(NSFontAttributeName, getDefaultFontWithSize(20), tail);
      }
      row.attributedString = text;
    }
  }
}

void UserCenterView::reloadRows(std::initializer_list<int32_t> ids) {
  // Only the rows a reply changes: a finger resting on another row keeps its cell.
  std::vector<NSIndexPath> paths;
  // Ids without a row are skipped, so callers needn't know whether the QR rows are open. The paths
  // come from arrCellInfo_ and fit the table only because changes in the number of rows are
  // followed by reloadData().
  for (int32_t id : ids) {
    if (auto path = indexPathOfRow(id)) paths.push_back(*path);
  }
  if (!paths.empty()) table_->reloadRowsAtIndexPaths(paths, UITableViewRowAnimationNone);
}

void UserCenterView::refreshFuntionCellIndicator() {
  // Forgetting the size makes configureRow() start a new measurement when the clear-cache row is
  // next built. Until it ends, taps on that row are ignored.
  cacheSizeKnown_ = false;
  table_->reloadData();
}

void UserCenterView::userCheckUpdateFinish() {
  if (BaseAppConfigInfo::getCheckUpdateResult() != 1 || arrCellInfo_.empty()) return;
  for (auto& row : arrCellInfo_.back()) {
    // Writes both outcomes, so a mark set earlier disappears when there is no new version. Rows
    // are changed in place and their number stays the same.
    if (row.fuctionId == kVersion) row.msgCount = BaseAppConfigInfo::hasNewVersion() ? 1 : 0;
  }
  table_->reloadData();
}

void UserCenterView::measureCacheSize() {
  // configureRow() calls this each time the clear-cache row is built without a known size, so the
  // flag keeps scrolling and reloading from starting a second measurement.
  if (measuring_) return;
  measuring_ = true;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), std::weak_ptr<UserCenterView>(self()),
      [] { return RemoteImageManager::imageCacheSize() + BookFileManager().getOnlineBookReadCacheSize(); },
      [weak = std::weak_ptr<UserCenterView>(self())](uint64_t bytes) {
        auto view = weak.lock();
        if (!view) return;
        view->cacheSize_ = cacheSizeText(bytes);
        // Has to be set before the reload: rebuilding the row with the size still unknown would
        // start the next measurement, and so on without end.
        view->cacheSizeKnown_ = true;
        view->measuring_ = false;
        view->reloadRows({kClearCache});
      });
}

// The pointer leads into arrCellInfo_, so use it before the rows are rebuilt, inserted or erased.
// Null means that no section has the id.
const UserFunctionInfo* UserCenterView::rowWithId(int32_t id) const {
  for (const auto& section : arrCellInfo_)
    for (const auto& row : section)
      if (row.fuctionId == id) return &row;
  return nullptr;
}

std::optional<NSIndexPath> UserCenterView::indexPathOfRow(int32_t id) const {
  for (size_t s = 0; s < arrCellInfo_.size(); ++s)
    for (size_t r = 0; r < arrCellInfo_[s].size(); ++r)
      if (arrCellInfo_[s][r].fuctionId == id)
        return NSIndexPath::indexPathForRow(static_cast<int64_t>(r), static_cast<int64_t>(s));
  return std::nullopt;
}

int64_t UserCenterView::numberOfSectionsInTableView(UITableView&) { return static_cast<int64_t>(arrCellInfo_.size()); }

int64_t UserCenterView::numberOfRowsInSection(UITableView&, int64_t section) {
  // A section outside the model has no rows, so a stale index is answered instead of being looked
  // up.
  return section >= 0 && section < static_cast<int64_t>(arrCellInfo_.size())
             ? static_cast<int64_t>(arrCellInfo_[static_cast<size_t>(section)].size())
             : 0;
}

std::optional<CGFloat> UserCenterView::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  // A page with one section gives its rows the common height without a look-up. Past this point
  // the path is used unchecked and must name an existing row.
  if (arrCellInfo_.size() == 1) return kRowHeight;
  const auto& section = arrCellInfo_[static_cast<size_t>(path.section)];
  return section[static_cast<size_t>(path.row)].fuctionId == kQrCode ? TwoDimensionCodeTableViewCell::kRowHeight
                                                                      : kRowHeight;
}

std::optional<CGFloat> UserCenterView::heightForFooterInSection(UITableView&, int64_t section) {
  // Leaves a 10-point gap after each section but the last: with three sections, 0 and 1 get one.
  // viewForFooterInSection() uses the same limit, so height and view agree.
  return section + 1 < static_cast<int64_t>(arrCellInfo_.size()) ? 10 : 0;
}

std::shared_ptr<UIView> UserCenterView::viewForFooterInSection(UITableView& table, int64_t section) {
  if (section + 1 >= static_cast<int64_t>(arrCellInfo_.size())) return nullptr;
  auto gap = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, 10));
  gap->setBackgroundColor(user_center_view_detail::userCenterBackground());
  return gap;
}

std::shared_ptr<UITableViewCell> UserCenterView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const UserFunctionInfo& row = arrCellInfo_[static_cast<size_t>(path.section)][static_cast<size_t>(path.row)];
  const CGFloat width = table.bounds().size.width;
  if (row.fuctionId == kQrCode) {
    auto cell = TwoDimensionCodeTableViewCell::cellWithTableView(table);
    cell->setFrame(CGRectMake(0, 0, width, TwoDimensionCodeTableViewCell::kRowHeight));
    // The picture and the block are set on each pass because the cell may be a reused one. Before
    // a profile has arrived the code is empty and no picture is drawn.
    cell->setQrCode(userInfo_ ? userInfo_->inviteCode : "");
    std::weak_ptr<UserCenterView> weak = self();
    cell->setDownLoadBlock([weak] {
      if (auto view = weak.lock()) view->sendAction(kQrCode);
    });
    return cell;
  }
  const CGFloat height = heightForRowAtIndexPath(table, path).value_or(kRowHeight);
  // Ordinary cells are made new each time, since configureRow() only adds subviews and would pile
  // them up in a reused cell.
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  cell->setFrame(CGRectMake(0, 0, width, height));
  configureRow(*cell, row, height);
  return cell;
}

void UserCenterView::configureRow(UITableViewCell& cell, const UserFunctionInfo& row, CGFloat height) {
  namespace d = user_center_view_detail;
  const CGFloat width = cell.bounds().size.width;
  cell.setBackgroundColor(UIColor::whiteColor());
  cell.setSelectionStyle(UITableViewCellSelectionStyleGray);
  UIView& content = cell.contentView();
  if (!row.logoHidden && !row.logoName.empty()) {
    auto icon = std::make_shared<UIImageView>(CGRectMake(10, (height - 28) / 2, 28, 28));
    icon->setContentMode(UIViewContentModeCenter);
    icon->setImage(UIImage::imageNamed(row.logoName));
    if (row.angle != 0) icon->setTransform(CGAffineTransformMakeRotation(row.angle));
    content.addSubview(icon);
  }
  const bool wide = d::userCenterWideRow(row.fuctionId);
  const bool arrow = !wide;
  // A title beside an icon starts at 10 + 28 + 10 = 48, clear of the 28-point icon and its
  // margins.
  const CGFloat titleX = row.logoHidden ? 10 : 48;
  auto title = std::make_shared<UILabel>(CGRectMake(titleX, (height - 31) / 2, wide ? 220 : 120, 31));
  title->setFont(getDefaultFontWithSize(16));
  title->setTextColor(d::userCenterGrey(51));
  title->setBackgroundColor(UIColor::clearColor());
  if (row.attributedString) title->setAttributedText(row.attributedString);
  else title->setText(row.title);
  content.addSubview(title);
  if (arrow) {
    auto accessory = std::make_shared<UIImageView>(CGRectMake(width - 24, (height - 14) / 2, 14, 14));
    accessory->setImage(UIImage::imageNamed("global_table_accessory.png"));
    content.addSubview(accessory);
  }
  // Keeps the value clear of the arrow. In a 320-point row the 150-point label spans 140 to 290
  // with an arrow and 160 to 310 without one.
  const CGFloat valueRight = arrow ? 30 : 10;
  // For the invitation code row numberString is the button's title, used further down, so it must
  // not appear as a value as well.
  std::string value = row.fuctionId == kCodeInstructions ? "" : row.numberString;
  if (row.fuctionId == kClearCache) {
    // The spinner is shared, so it is taken out of the cell that held it before and put into this
    // one. An unknown size starts it and the measurement, whose reply rebuilds this row with the
    // text.
    sizeSpinner_->removeFromSuperview();
    content.addSubview(sizeSpinner_);
    if (cacheSizeKnown_) {
      sizeSpinner_->stopAnimating();
      value = cacheSize_;
    } else {
      sizeSpinner_->startAnimating();
      measureCacheSize();
    }
  }
  if (!value.empty()) {
    auto label = std::make_shared<UILabel>(CGRectMake(width - valueRight - 150, 0, 150, height));
    label->setTextAlignment(NSTextAlignmentRight);
    label->setFont(getDefaultFontWithSize(14));
    label->setTextColor(d::userCenterGrey(102));
    label->setBackgroundColor(UIColor::clearColor());
    label->setText(value);
    content.addSubview(label);
  }
  if (row.msgCount > 0) {
    auto dot = std::make_shared<UIView>(CGRectMake(width - valueRight - 14, (height - 10) / 2, 10, 10));
    dot->setBackgroundColor(UIColor::redColor());
    dot->layer().setCornerRadius(5);
    content.addSubview(dot);
  }
  if (row.fuctionId == kQrSwitch) {
    qrSwitch_->removeFromSuperview();
    // The row's own flag decides, but a logged-out user sees the switch off in any case. The row
    // can't be highlighted, as the switch is what reacts here.
    qrSwitch_->setOn(user_center_view_detail::userCenterLoggedIn() && row.isOn);
    content.addSubview(qrSwitch_);
    cell.setSelectionStyle(UITableViewCellSelectionStyleNone);
  }
  if (row.fuctionId == kCodeInstructions) {
    instructionButton_->removeFromSuperview();
    instructionButton_->setTitle(row.numberString, UIControlStateNormal);
    content.addSubview(instructionButton_);
    cell.setSelectionStyle(UITableViewCellSelectionStyleNone);
  }
}

void UserCenterView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  // The path is checked against the current model before it is used as an index, negative values
  // included.
  if (path.section < 0 || path.section >= static_cast<int64_t>(arrCellInfo_.size())) return;
  const auto& section = arrCellInfo_[static_cast<size_t>(path.section)];
  if (path.row < 0 || path.row >= static_cast<int64_t>(section.size())) return;
  const int32_t id = section[static_cast<size_t>(path.row)].fuctionId;
  // These two rows act through their own controls: the instruction button and the highlighted word
  // of the QR hint send the ids instead.
  if (id == kQrCode || id == kCodeInstructions) return;
  if (id == kClearCache && !cacheSizeKnown_) return;  // still measuring
  sendAction(id);
}
