#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/me/screens/UserFunctionInfo.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"

class PetalInfo;
class PetalStarView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;
class UISwitch;
class User_Infor;

// What the me page view asks of its owner. The back button's call is required; the
// others do nothing unless the owner carries them out.
class UserCenterViewDelegate {
 public:
  virtual ~UserCenterViewDelegate() = default;
  virtual void dissmissUserCenterView() = 0;
  // A row, the header panel, the "使用说明" button or the QR row's download word.
  virtual void userCenterAction(int32_t code) { (void)code; }
  // The petal badge of the header, with the archived counters (or none).
  virtual void userCenterPetalTapEventWithPetalInfo(std::shared_ptr<PetalInfo> info) { (void)info; }
};

// The whole visible me page ("账号"): the title bar with its back button, the header
// panel with the avatar, names and petal badge, a grouped table of rows and the hint
// line at the foot. A logged-in user's table has the growth counters, the screens of
// the page and the settings; anybody else's only the settings. It keeps itself
// current through the user broadcasts, measures the caches, shows the personal QR
// code while its switch is on ("openSwitch", kept for the device) and hands every
// tap to its owner by an action code. Main thread only.
class UserCenterView : public UIView, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr const char* kTitle = "账号";
  static constexpr const char* kOpenSwitchKey = "openSwitch";
  static constexpr const char* kNotLoggedInText = "尚未登录";
  static constexpr const char* kInstructionTitle = "使用说明";
  static constexpr const char* kUserInfoModified = "UserInfoModified";
  static constexpr const char* kUserMsgIndicator = "UserMsgIndicator";
  static constexpr const char* kFlowerConfigChanged = "LocalFlowerConfigInfoChanged";
  static constexpr const char* kReloadUserData = "reloadUserData";
  static constexpr const char* kPlaceholderPhoto = "user_center_user_photo.png";
  static constexpr CGFloat kRowHeight = 44;
  static constexpr CGFloat kHeaderHeight = 80;

  // Row ids: a tap sends the id as the action code.
  enum RowId : int32_t {
    kHeaderPanel = 0,
    kFavourites = 1,
    kMessageCentre = 5,
    kVersion = 9,
    kInvitationCode = 10,
    kClearCache = 11,
    kPrivacy = 18,
    kPassword = 21,
    kOwnTopics = 49,
    kTopicSubscribers = 50,
    kVisits = 51,
    kNotes = 52,
    kFriends = 53,
    kSubscriptions = 54,
    kReading = 55,
    kQrSwitch = 56,
    kQrCode = 100,
    kCodeInstructions = 102,
    // The page's own screens without a code of their own.
    kBorrowInfo = 201,
    kScanHistory = 202,
    kStudyHistory = 203,
    kFeedback = 204,
    kSettings = 205,
  };

  static std::shared_ptr<UserCenterView> create(CGRect frame);
  explicit UserCenterView(CGRect frame);
  ~UserCenterView() override;

  void setDelegate(std::weak_ptr<UserCenterViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // "0KB" for nothing, "%.2fMB" above 1,048,576 bytes, else "%.2fKB".
  static std::string cacheSizeText(uint64_t bytes);
  // "0", "%d分钟" under an hour, else "%d小时%d分钟".
  static std::string readingTimeText(int64_t minutes);

  // Rebuilds the rows; for a logged-in user also fetches the user record for the
  // invitation code. The owner calls it whenever the page comes into view.
  void refreshFuntionCount();
  // Recomputes the header's texts when marked; always reloads the avatar.
  void refreshUserViewIfNeeded();
  // Forgets the cache-size figure and reloads, so that it is measured again.
  void refreshFuntionCellIndicator();
  // The red dot of "软件版本" after an update check.
  void userCheckUpdateFinish();
  // Redraws the rows with these ids, wherever they stand.
  void reloadRows(std::initializer_list<int32_t> ids);
  // Rewrites the invitation-code row ("邀请码: " and the fetched code).
  void setQrCodeAndTime();
  // The personal QR switch was turned.
  void qrSwitchChanged(bool on);

  const std::vector<std::vector<UserFunctionInfo>>& arrCellInfo() const { return arrCellInfo_; }
  // The row with the id, or nullptr.
  const UserFunctionInfo* rowWithId(int32_t id) const;
  std::optional<NSIndexPath> indexPathOfRow(int32_t id) const;
  const std::string& headerTitle() const { return headerTitle_; }
  const std::string& headerDetail() const { return headerDetail_; }
  const std::string& cacheSize() const { return cacheSize_; }
  bool cacheSizeKnown() const { return cacheSizeKnown_; }
  const std::shared_ptr<User_Infor>& userInfo() const { return userInfo_; }

  UITableView& tableView() const { return *table_; }
  ToolbarWithTitle& toolbar() const { return *toolbar_; }
  UIButton& backButton() const { return *backButton_; }
  UIButton& headerButton() const { return *headerButton_; }
  UIImageView& avatarView() const { return *avatar_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& detailLabel() const { return *detailLabel_; }
  PetalStarView& petalBadge() const { return *psView_; }
  UILabel& bottomHint() const { return *bottomHint_; }
  UISwitch& qrSwitch() const { return *qrSwitch_; }
  UIButton& instructionButton() const { return *instructionButton_; }

  // UITableViewDataSource / UITableViewDelegate
  int64_t numberOfSectionsInTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t) override { return 0; }
  std::optional<CGFloat> heightForFooterInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForFooterInSection(UITableView&, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

 private:
  void setup();
  void observe();
  std::shared_ptr<UserCenterView> self();
  void sendAction(int32_t code);
  void initUserInfoIfNeed();
  void refreshHeadViews();
  void userHeadModified();
  void updatePetalStarView();
  void flowerConfigChanged();
  std::vector<UserFunctionInfo> petalSection() const;
  std::vector<UserFunctionInfo> pageSection() const;
  std::vector<UserFunctionInfo> settingsSection() const;
  void insertQrRows();
  void fetchUserInfo();
  void measureCacheSize();
  void configureRow(UITableViewCell& cell, const UserFunctionInfo& row, CGFloat height);

  std::weak_ptr<UserCenterViewDelegate> delegate_;
  std::vector<std::vector<UserFunctionInfo>> arrCellInfo_;
  std::string headerTitle_;
  std::string headerDetail_;
  bool headerMarked_ = true;
  std::string cacheSize_ = "0KB";
  bool cacheSizeKnown_ = false;
  bool measuring_ = false;
  std::shared_ptr<User_Infor> userInfo_;

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIView> headerPanel_;
  std::shared_ptr<UIButton> headerButton_;
  std::shared_ptr<UIImageView> avatar_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> detailLabel_;
  std::shared_ptr<PetalStarView> psView_;
  std::shared_ptr<UILabel> bottomHint_;
  std::shared_ptr<UISwitch> qrSwitch_;
  std::shared_ptr<UIButton> instructionButton_;
  std::shared_ptr<UIActivityIndicatorView> sizeSpinner_;
  std::vector<NSNotificationCenter::ObserverToken> tokens_;
};
