#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resource/screens/SitePaging.h"
#include "app/resource/screens/SourceListCells.h"
#include "app/resource/screens/SourceSubscribing.h"
#include "app/resource/screens/SourceSubscribingRows.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/resource/data/records/RSSSiteListRequest.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIViewController.h"

class FunctionAccessGate;
class MessageView;
class ScreenDispatchHost;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class rssSiteInfo;

// The sources of one market category, newspaper area or search, 24 to a page, with
// their subscribe buttons: a subscription goes into a folder of the user's choice
// and into the device's subscription store, and is broadcast ("didAddRssSite",
// "didRemoveRssSite"); the screens that listen tell the server. Answers that come
// after the screen was left are dropped.
class RSSSiteListViewController : public UIViewController,
                                  public UIMyTableViewDataSource,
                                  public UIMyTableViewDelegate,
                                  public SourceSubscribingRows {
 public:
  static constexpr int64_t kPageSize = 24;
  static constexpr const char* kNothingFoundText = "没有找到检索内容\n换个关键词试试吧";
  static constexpr const char* kSubscribedText = SourceSubscribing::kSubscribedText;
  static constexpr const char* kSubscribeFailedText = SourceSubscribing::kSubscribeFailedText;

  // What a list kind fetches and shows.
  struct ListKind {
    const char* path = nullptr;  // nullptr: nothing is fetched
    int64_t parseKind = 0;
    int32_t cellType = 0;
    CGFloat rowHeight = 55;
  };
  static ListKind listKindOf(int32_t cateType);

  explicit RSSSiteListViewController(RSSSiteListRequest request);
  ~RSSSiteListViewController() override;

  const RSSSiteListRequest& request() const { return request_; }
  // The signed address of a page ("" for a kind that fetches nothing).
  std::string pageAddress(int64_t page) const;

  const std::vector<std::shared_ptr<rssSiteInfo>>& sitesArray() const { return sites_.items(); }
  int64_t totalResultPages() const { return sites_.pageCount(); }
  int64_t currentResultPageIndex() const { return sites_.lastPage(); }
  bool isFetching() const { return sites_.loading(); }
  bool hasLoadAllData() const { return hasLoadAllData_; }
  UIMyTableView& listWidget() const { return *table_; }
  ToolbarWithTitle& toolbar() const { return *toolbar_; }
  MessageView& messageView() const { return *messageView_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }

  void viewDidLoad() override;
  // The subscribed marks are read again after a news list, a player or a picker.
  void viewWillAppear(bool animated) override;

  // Fetches the next page (a pull-up does the same while no fetch runs).
  void getRSSSiteList();
  void toggleGoBack();

  // --- the list ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kind_.rowHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  // --- subscribing ---
  bool answersRemoveFromCollection() const override { return true; }

 private:
  std::shared_ptr<RSSSiteListViewController> self();
  void applyPage(int64_t page, std::vector<std::shared_ptr<rssSiteInfo>> sites, int64_t pages);
  void reloadTableView();
  std::shared_ptr<SourceSubscribingRows> subscribingScreen() override { return self(); }
  void redrawSubscribedMarks() override;
  // The category a source was found in; none for an area or a search.
  std::optional<std::string> categoryOfNewSubscription() const override;

  RSSSiteListRequest request_;
  ListKind kind_;
  SitePaging sites_;
  // What the last page left the pull-up: false until a first page answered.
  bool hasLoadAllData_ = false;

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
};
