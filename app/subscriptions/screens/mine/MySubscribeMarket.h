#pragma once

#include "app/subscriptions/data/SubscribedResRequests.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/webapp/screens/AppMarketCell.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIViewController.h"

class FunctionDispatcher;
class MessageView;
class QMResInfo;
class RssAppInfo;
class ScreenDispatchHost;
class ToolbarWithTitle;
class UIButton;
class UIImageView;
class UILabel;

// The row of a market folder or a built-in market: a round logo and the title.
class SubscribeMarketCell : public UITableViewCell {
 public:
  static constexpr CGFloat kLogoSide = 40;
  static constexpr const char* kPlaceholder = "rss_app_icon.png";

  SubscribeMarketCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  const std::shared_ptr<QMResInfo>& resInfo() const { return resInfo_; }
  // A new entry (another `resUID`) replaces the title and the logo; the same one changes nothing.
  void setResInfo(const std::shared_ptr<QMResInfo>& res);
  UIImageView& logoImageView() const { return *logoImageView_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  // The logo address with "{WIDTH}" and "{HEIGHT}" at the screen's pixels.
  static std::string sizedLogoURL(const std::string& url);

 private:
  std::shared_ptr<QMResInfo> resInfo_;
  std::shared_ptr<UIImageView> logoImageView_;
  std::shared_ptr<UILabel> titleLabel_;
};

// "资源市场" and its folders: what the server offers the user's unit and rights to
// subscribe, in the server's order. A market folder opens a deeper level, a built-in
// market its own screen, an app its function; an app row subscribes into a folder
// the user picks. Opened with `MySubscribeMarketRequest` (the title and the folder,
// empty for the top level).
class MySubscribeMarket : public UIViewController,
                          public UITableViewDataSource,
                          public UITableViewDelegate,
                          public AppMarketCellDelegate,
                          public MoveToFolderViewDelegate {
 public:
  static constexpr const char* kScreenName = "MySubscribeMarket";  // MySubscribeMarketRequest::kScreen
  static constexpr const char* kTopTitle = "资源市场";
  static constexpr const char* kPath = SubscribedResRequests::kMarketPath;
  static constexpr const char* kWrongFormatText = "错误的数据格式";
  static constexpr const char* kNoNetworkText = "亲，您的网络出错了哦";
  static constexpr const char* kSubscribedText = "订阅成功";
  static constexpr const char* kAlreadyBoundText = "订阅失败";
  static constexpr CGFloat kRowHeight = 76;
  static constexpr double kTimeout = SubscribedResRequests::kTimeout;

  static std::shared_ptr<MySubscribeMarket> create(const std::string& title, const std::string& pid);
  static void install();
  MySubscribeMarket();

  const std::string& resTitle() const { return resTitle_; }
  const std::string& resPID() const { return resPID_; }
  void setResTitle(const std::string& title) { resTitle_ = title; }
  void setResPID(const std::string& pid) { resPID_ = pid; }
  const std::vector<std::shared_ptr<QMResInfo>>& arrListdata() const { return arrListdata_; }
  bool isLoading() const { return loading_; }
  bool hasExitView() const { return hasExitView_; }
  UITableView* listTableView() const { return listTableView_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  ToolbarWithTitle* titleBar() const { return topToolbar_.get(); }
  FunctionDispatcher* dispatcher() const { return dispatcher_.get(); }

  // The query of the market request for the current user.
  static Json marketParameters(const std::string& pid);
  // The row kind of an entry: "0" folder or built-in market, "1" app, "2" anything else.
  static std::string kindOf(const QMResInfo& res);

  void viewDidLoad() override;
  void backButtonBepressed();
  void dealWithNextAction();

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  // The rows drawn again in place, a page's new ones joining the end.
  void redrawRows();
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

  void collectionButtonPressedInRssSiteListCell(const std::shared_ptr<RssAppInfo>& app) override;
  void removeFromCollectionInRssSiteListCell(const std::shared_ptr<RssAppInfo>& app) override;
  void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&, int64_t parentFid) override;
  void moveToFolderViewDidTriggerCancelEventWithMsg(MoveToFolderViewController&, const std::string&) override;

 private:
  std::shared_ptr<MySubscribeMarket> self();
  void asyncGetMarketData();
  void showFolderChooser(const std::shared_ptr<RssAppInfo>& app);
  void addToAppSubscription(const std::shared_ptr<RssAppInfo>& app);
  void openApp(const std::shared_ptr<RssAppInfo>& app);

  std::string resTitle_;
  std::string resPID_;
  std::vector<std::shared_ptr<QMResInfo>> arrListdata_;
  std::shared_ptr<RssAppInfo> pendingAdd_;
  bool hasExitView_ = false;
  bool loading_ = false;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIButton> backBtn_;
  std::shared_ptr<UITableView> listTableView_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  std::unique_ptr<FunctionDispatcher> dispatcher_;
};
