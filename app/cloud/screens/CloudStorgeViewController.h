#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cloud/data/records/CloudScreenRequests.h"
#include "app/cloud/screens/CloudScreen.h"
#include "app/cloud/screens/CloudStorgeGuideView.h"
#include "app/cloud/screens/CloudStorgeHotListView.h"
#include "app/cloud/screens/CloudStorgeMoreView.h"
#include "app/cloud/screens/CloudStorgeMyListView.h"
#include "app/cloud/screens/CloudStorgeNamingView.h"
#include "app/cloud/screens/CloudStorgeWifiTransferView.h"
#include "app/cloud/screens/CloudyStorgeSearchView.h"

class CloudStorgeInfor;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;

// The cloud disk's entry: the popular disks and my disk under one title bar,
// switched by a bottom bar, with the search page, the more menu, the naming view
// and the guide over them. It holds my disk's name and public state and
// publishes or withdraws my disk.
class CloudStorgeViewController : public CloudScreen<CloudStorgeViewController>,
                                  public CloudStorgeHotListViewDelegate,
                                  public CloudStorgeMyListViewDelegate,
                                  public CloudyStorgeSearchViewDelegate,
                                  public CloudStorgeGuideViewDelegate,
                                  public CloudStorgeMoreViewDelegate,
                                  public CloudStorgeNamingViewDelegate {
 public:
  static constexpr const char* kScreen = CloudStorgeRequest::kScreen;
  static constexpr const char* kHotTitle = "热门云盘";
  static constexpr const char* kMineTitle = "我的云盘";
  static constexpr const char* kWifiTitle = "WIFI传书";
  static constexpr double kFade = 0.25;
  static constexpr double kBarHeight = 49;

  void viewDidLoad() override;

  void setBottomTabSelectedIndex(int64_t index);
  void setTitleForTopToolbar();
  void asyGetMyClouldStorgeInfor();
  void showSearchView();
  void showCSMoreView();
  void showCSNamingView();
  void startNetIndicator();
  void stopNetIndicator();
  void GoBackToHomePage();
  // A bar button with tag 10 + page.
  void selectBarItem(int tag);

  void didselecteCSInforInHotView(const std::shared_ptr<CloudStorgeInfor>& disk) override;
  void showUserGuideForMyZeroCS() override;
  void dismissCSGuideViewAnimated(bool animated) override;
  void pushShelfViewController() override;
  void dismissSearchViewWithSearchWords(const std::optional<std::string>& words,
                                                    int64_t fieldIndex) override;
  std::shared_ptr<CloudStorgeInfor> myCloudStorgeInfo() override { return myDisk_; }
  void didSelectedSwichCellInCSMoreViewWithStatus(bool on) override;
  void didSelectedUploadCellInCSMoreView() override;
  void didSelectedUploadListCellInCSMoreView() override;
  void dismissCSMoreView() override;
  void dismissCSNamingViewWithName(const std::optional<std::string>& name) override;

  int64_t currentPage() const { return currentPage_; }
  ToolbarWithTitle& titleBar() const { return *titleBar_; }
  UIButton& searchButton() const { return *searchButton_; }
  UIButton& moreButton() const { return *moreButton_; }
  const std::vector<std::shared_ptr<UIButton>>& itemButtons() const { return itemButtons_; }
  CloudStorgeHotListView& hotList() const { return *hotList_; }
  CloudStorgeMyListView& myList() const { return *myList_; }
  CloudStorgeWifiTransferView& wifiPage() const { return *wifiPage_; }
  CloudStorgeMoreView* moreView() const { return moreView_.get(); }
  CloudStorgeNamingView* namingView() const { return namingView_.get(); }
  CloudyStorgeSearchView* searchView() const { return searchView_.get(); }
  CloudStorgeGuideView* guideView() const { return guideView_.get(); }
  bool isRequesting() const { return requests_ > 0; }

 private:
  UIView* page(int64_t index) const;
  // Over the whole screen, or just above `above` (so over it) when one is given.
  void fadeIn(const std::shared_ptr<UIView>& overlay, CGRect frame, UIView* above = nullptr);
  void fadeOut(const std::shared_ptr<UIView>& overlay, double duration = kFade);
  // A my-disk request on the global queue; its reply applied on the main queue.
  void sendMyDiskRequest(std::string path, std::function<void()> then);

  std::shared_ptr<CloudStorgeInfor> myDisk_;
  int64_t currentPage_ = -1;
  int requests_ = 0;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<UIButton> moreButton_;
  std::shared_ptr<UIImageView> bottomBar_;
  std::vector<std::shared_ptr<UIButton>> itemButtons_;
  std::shared_ptr<CloudStorgeHotListView> hotList_;
  std::shared_ptr<CloudStorgeMyListView> myList_;
  std::shared_ptr<CloudStorgeWifiTransferView> wifiPage_;  // in the view once page 2 is chosen
  std::shared_ptr<CloudyStorgeSearchView> searchView_;
  std::shared_ptr<CloudStorgeMoreView> moreView_;
  std::shared_ptr<CloudStorgeNamingView> namingView_;
  std::shared_ptr<CloudStorgeGuideView> guideView_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
};
