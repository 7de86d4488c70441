#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/forwarding/screens/share/RenRenWeibo.h"
#include "app/forwarding/screens/share/ShareAccountRows.h"
#include "app/forwarding/screens/share/SinaWeibo.h"
#include "app/forwarding/screens/share/TencentWeibo.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"

class UILabel;
class UIView;
class UIViewController;

// The submission form's share-to section: "分享到" over a list of the bound share
// accounts whose authorisation holds (an alert offers to authorise again the ones
// that lapsed), each with a switch kept per platform, and a row that opens the
// binding screen; and the posting of an accepted entry to the switched-on ones,
// during which the owner's submit button waits. The form owns it; the live form
// does not mount its list.
class ContestShareTo : public UITableViewDataSource,
                       public UITableViewDelegate,
                       public SentWeiboViewCellDelegate,
                       public UIAlertViewDelegate,
                       public SinaWeiboDelegate,
                       public TencentWeiboDelegate,
                       public RenRenWeiboDelegate,
                       public std::enable_shared_from_this<ContestShareTo> {
 public:
  static constexpr CGFloat kShareRowHeight = 50;
  static constexpr long kShareTableTag = 1000;
  static constexpr const char* kShareToTitle = "分享到";
  static constexpr const char* kBindRowTitle = "绑定微博帐号";
  static constexpr const char* kAccountFormat = "账号：%@";
  static constexpr const char* kExpiredTitle = "账号失效";
  static constexpr const char* kExpiredFormat = "您所绑定的%@账号授权都已失效，是否重新授权";
  static constexpr const char* kDefaultPostFormat = "来自%@davir活动。";
  static constexpr const char* kShareCellId = "SentWeiboTableViewCell";
  static constexpr const char* kBindCellId = "SentWeiboTableViewCellForSection2";

  struct Host {
    // The screen that shows the binding screen over itself; null while there is none.
    std::function<UIViewController*()> holder;
    // The owner's submit button.
    std::function<void(bool enabled)> submitEnabled;
    // The list has this many accounts now.
    std::function<void(size_t listed)> listed;
  };

  explicit ContestShareTo(Host host) : host_(std::move(host)) {}
  static std::shared_ptr<ContestShareTo> make(Host host) { return std::make_shared<ContestShareTo>(std::move(host)); }

  // The title and the list in `parent` from `top`, `width` wide; once.
  void createShareToMicroBlog(UIView& parent, CGFloat top, CGFloat width);
  void createTableView(UIView& parent, CGFloat top, CGFloat width);

  // The share clients are taken: from now on the list shows their accounts.
  void getAllWeiboInstances();
  // The accounts whose authorisation holds, listed again.
  void getAllAuthValidWeiboInstances();
  void showShareViewController();
  static bool enableShareStateForWeibo(int weiboType);
  static void saveEnableShareState(bool on, int weiboType);
  // Posts `entryText` (the default text when it is empty), with the uploaded
  // picture's address when there is one, to each switched-on account.
  void sentWeibo(const std::string& entryText, const std::string& imageUrl);
  // The post text of an entry text (the default one when it is empty), at most 140 units.
  static std::string postTextFor(const std::string& entryText);

  // Offered for other owners; the contest does not use it.
  void setTableViewEnable(bool enabled);

  UITableView* shareTableView() const { return shareTable_.get(); }
  const std::vector<int>& listedAccounts() const { return listed_; }

  int64_t numberOfSectionsInTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kShareRowHeight; }
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t) override { return 5; }
  std::optional<CGFloat> heightForFooterInSection(UITableView&, int64_t) override { return 5; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  void switchStateChanged(bool on, const NSIndexPath& indexPath) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  void sinaweiboDidFinishedPostStatus(SinaWeibo& client, const std::optional<ShareError>& error) override;
  void sinaweiboAccessTokenInvalidOrExpired(SinaWeibo& client, const ShareError& error) override;
  void tencentweiboDidFinishedPostStatus(TencentWeibo& client, const std::optional<ShareError>& error) override;
  void renrenweiboDidFinishedPostStatus(RenRenWeibo& client, const std::optional<ShareError>& error) override;
  void renrenweiboAccessTokenInvalidOrExpired(RenRenWeibo& client, const ShareError& error) override;

 private:
  void postFinished(int weiboType);
  void submitEnabled(bool enabled) const {
    if (host_.submitEnabled) host_.submitEnabled(enabled);
  }

  Host host_;
  std::shared_ptr<UILabel> shareLabel_;
  std::shared_ptr<UITableView> shareTable_;
  bool clientsTaken_ = false;
  std::vector<int> listed_;
  std::array<bool, 4> posting_{};
  std::array<bool, 4> postDone_{};
  std::shared_ptr<UIAlertView> expiredAlert_;
};
