#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/screens/SourceListCells.h"
#include "app/resource/screens/SourceSubscribingRows.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/resource/data/records/RssMarketRequest.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIViewController.h"

class FunctionAccessGate;
class MessageView;
class ScreenDispatchHost;
class ToolbarWithTitle;
class UISegmentedControl;
struct SourceListReply;
class rssAreaInfo;
class rssCatagoryInfo;
class rssSiteInfo;

// The market of newspapers (kind 1) or web reading sources (kind 4): channel 0 "推荐",
// the recommended sources with their subscribe buttons, and channel 1 "导航", the
// categories (or the newspaper areas), each opening its source list. Each channel is
// fetched the first time it is shown while empty (again after an empty answer) and
// kept; answers after the back button, or after the screen is gone, are dropped.
class RssMarketViewController : public UIViewController,
                                public UIMyTableViewDataSource,
                                public UIMyTableViewDelegate,
                                public SourceSubscribingRows {
 public:
  static constexpr long kRecommendTag = 2000;
  static constexpr long kCategoryTag = 3000;
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kAreaDescription = "最新，最热门报纸阅读";

  explicit RssMarketViewController(RssMarketRequest request);
  ~RssMarketViewController() override;

  const RssMarketRequest& request() const { return request_; }
  // The signed address of a channel's list ("" for a kind without markets).
  std::string channelAddress(int channel) const;

  UISegmentedControl* channelBar() const { return channelBar_.get(); }
  UIMyTableView& recommendList() const { return *recommendList_; }
  UIMyTableView& categoryList() const { return *categoryList_; }
  ToolbarWithTitle& toolbar() const { return *toolbar_; }
  MessageView& messageView() const { return *messageView_; }
  const std::vector<std::shared_ptr<rssSiteInfo>>& arrRecommend() const { return arrRecommend_; }
  const std::vector<std::shared_ptr<rssCatagoryInfo>>& categories() const { return categories_; }
  const std::vector<std::shared_ptr<rssAreaInfo>>& areas() const { return areas_; }
  int shownChannel() const { return shownChannel_; }
  bool isLoading(int channel) const { return channel == 0 ? isLoadingReco_ : isLoadingCata_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Selects a channel on the channel bar, as a tap would.
  void setDefaultSelectedSegmentIndex(int64_t index);
  void segmentedControlDidChange();
  // Shows the category channel.
  void getRssCategoryInfo();
  void getResListDataInChannelIndex(int channel);
  void backButtonBepressed();

  // --- the lists ---
  int64_t numberOfRowsInSection(UITableView& table, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView& table, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

  // --- subscribing (recommend rows) ---
  bool answersRemoveFromCollection() const override { return true; }

 private:
  std::shared_ptr<RssMarketViewController> self();
  void showChannel(int channel);
  void applyChannel(int channel, SourceListReply answer);
  UIMyTableView& listOf(int channel) const { return channel == 0 ? *recommendList_ : *categoryList_; }
  void resetResCellSubscribedStatus();
  std::shared_ptr<SourceSubscribingRows> subscribingScreen() override { return self(); }
  void redrawSubscribedMarks() override { resetResCellSubscribedStatus(); }
  // Both lists again, unless the shown channel's fetch runs.
  void subscriptionWasFiled() override;
  // The channel not shown, unless the shown channel's fetch runs.
  void subscriptionWasRemoved() override;

  RssMarketRequest request_;
  bool hasExitView_ = false;
  bool isLoadingReco_ = false;
  bool isLoadingCata_ = false;
  int shownChannel_ = 0;
  std::vector<std::shared_ptr<rssSiteInfo>> arrRecommend_;
  std::vector<std::shared_ptr<rssCatagoryInfo>> categories_;  // kind 4
  std::vector<std::shared_ptr<rssAreaInfo>> areas_;           // kind 1

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIView> channelStrip_;
  std::shared_ptr<UISegmentedControl> channelBar_;
  std::shared_ptr<UIMyTableView> recommendList_;
  std::shared_ptr<UIMyTableView> categoryList_;
};
