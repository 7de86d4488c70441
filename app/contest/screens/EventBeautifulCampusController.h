/*
 * Declares a screen controller that is data source and delegate for its own tab contents, so the
 * tab bar, the newest list, the ranking pages, the own entries and the submission form all call
 * back into this one object. Taps on the bar come in through itemSelected(), and the chosen index
 * is kept as state beside the two entry lists. Replies to requests come back through private
 * methods that take a ContestReply, one for the newest list and one for the ranking. The lists
 * hold shared pointers, so an entry handed to a view stays valid even if the list is refilled.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/contest/data/records/ContestScreenRequests.h"
#include "app/contest/screens/AboutBeautifulCampusViewController.h"
#include "app/contest/screens/BeautifulCampusDetailViewController.h"
#include "app/contest/screens/ContestPageScrollView.h"
#include "app/contest/data/ContestRequests.h"
#include "app/contest/screens/ContestViewerLists.h"
#include "app/contest/screens/CustomTabbarView.h"
#include "app/contest/screens/MyWorksView.h"
#include "app/contest/screens/NewPublishedView.h"
#include "app/contest/screens/PublishPhotoView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

// Forward declarations are enough here because these types appear only behind pointers, references
// and shared pointers. A source file that calls into one of them has to include its header itself.
class ContestPageInfo;
class LoadView;
class MessageView;
class ToolbarWithTitle;
class UIButton;

// The photo contest's home: the newest entries, the ranking, the submission and the
// user's own entries under a tab bar; the title bar's right button follows the tab.
class EventBeautifulCampusController : public UIViewController,
                                       public CustomTabbarDelegate,
                                       public NewPublishedViewDataSource,
                                       public NewPublishedViewDelegate,
                                       public ContestPageScrollViewDataSource,
                                       public ContestPageScrollViewDelegate,
                                       public MyWorksViewDelegate,
                                       public PublishPhotoViewDelegate,
                                       public AboutBeautifulCampusViewControllerDelegate,
                                       public UIAlertViewDelegate {
 public:
  // Taken from the request type, so the screen name has one definition and the two cannot drift
  // apart.
  static constexpr const char* kScreen = ContestHomeRequest::kScreen;
  static constexpr const char* kDefaultTitle = "davir";
  static constexpr const char* kFailedText = "点击屏幕 重新加载";
  static constexpr const char* kLoggingInText = "正在登录，请稍候...";
  static constexpr const char* kNotLoggedInText = "您还没有登录，请登录后再试试吧";
  static constexpr const char* kSubmitTitle = "提交";
  static constexpr CGFloat kTabBarHeight = 44;
  // Tab indexes count from 0 and have the type that itemSelected() receives. 0 is also the
  // starting value of customTabbarSelectedIndex_, so a new controller begins on this tab.
  static constexpr int64_t kTabNewest = 0;
  static constexpr int64_t kTabRanking = 1;
  static constexpr int64_t kTabPublish = 2;
  static constexpr int64_t kTabMyWorks = 3;

  EventBeautifulCampusController();
  ~EventBeautifulCampusController() override;

  void viewDidLoad() override;
  // Runs before each appearance, while viewDidLoad() runs once after the view is loaded. Work that
  // must not be repeated when the user comes back from a pushed screen belongs in the latter.
  void viewWillAppear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override;

  // Only stores the text. It does not touch the title bar, so a call does not by itself change a
  // title already on screen.
  void setEventTitle(const std::string& title) { eventTitle_ = title; }
  void GoBack();
  void infoButtonDown();
  void awardsButtonDown();
  void submitButtonDown();
  void didTriggerRefreshOrderData();
  void getMoreNewItemsData();

  // State, for the tab contents and tests.
  const std::vector<std::shared_ptr<ContestPageInfo>>& newItems() const { return newItems_; }
  // A reference to the live vector, not a copy: iterators into it can become invalid when the list
  // changes. Copy the shared pointer to hold on to an entry.
  const std::vector<std::shared_ptr<ContestPageInfo>>& orderItems() const { return orderItems_; }
  int64_t newPublishPageNum() const { return newPublishPageNum_; }
  int64_t newPublishTotalCount() const { return newPublishTotalCount_; }
  bool isLoadingData() const { return isLoadingData_; }
  bool isLoadingOrder() const { return loadingOrder_; }
  int64_t customTabbarSelectedIndex() const { return customTabbarSelectedIndex_; }
  // The accessors that return a reference dereference their pointer without a check, so they may
  // be called only once that view has been built.
  CustomTabbarView& bottomBar() const { return *bottomBar_; }
  NewPublishedView& newPublishedView() const { return *newPublishedView_; }
  // The accessors that return a raw pointer give null while their member is empty, so callers have
  // to test the result. Ownership stays with the controller.
  ContestPageScrollView* pageScrollView() const { return pageScrollView_.get(); }
  PublishPhotoView* publishMyPhotoView() const { return publishMyPhotoView_.get(); }
  MyWorksView* myWorksView() const { return myWorksView_.get(); }
  LoadView& refreshView() const { return *refreshView_; }
  LoadView* orderRefreshView() const { return orderRefreshView_.get(); }
  UIButton& submitButton() const { return *submitButton_; }
  UIButton& infoButton() const { return *infoButton_; }
  UIButton& awardsButton() const { return *awardsButton_; }
  UIButton& backButton() const { return *backButton_; }
  ToolbarWithTitle& titleBar() const { return *titleBar_; }
  MessageView& messageView() const { return *messageView_; }
  // The entry viewer over the newest list and the ranking.
  ContestViewerLists& viewer() const { return *viewer_; }
  // The frame every tab content fills.
  CGRect contentFrame();

  // Tab bar.
  void itemSelected(CustomItem& item, int64_t index) override;
  // Newest list.
  int64_t numberOfItemsInNewPublishedView(NewPublishedView&) override;
  std::shared_ptr<ContestPageInfo> dataInforAtIndex(NewPublishedView&, int64_t index) override;
  void didTriggerSearchEventWithWords(NewPublishedView&, const std::string& words) override;
  void didSelectedNewPublishedDataAtIndex(NewPublishedView&, int64_t index) override;
  void didTriggerLoadMoreNewPublishedData(NewPublishedView&) override;
  void didTriggerRefreshNewPublishedData(NewPublishedView&) override;
  // Overload for callers that have no list view at hand; the one above is the delegate callback.
  void didTriggerRefreshNewPublishedData();
  // Ranking.
  std::optional<ContestEntries> itemForPages() override;
  void selectPageView(ContestPageView& page, int64_t index) override;
  // Own entries and the submission form.
  void displayPublishPhotoView() override;
  void setSubmitButtonEnabled(bool enabled) override;
  void showMyWorks() override;

  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  void buildTitleBar();
  void buildTabBar();
  void buildNewestList();
  void showTab(int64_t index);
  void setRightButtonForTab(int64_t index);
  void loadNewest();
  // The page travels with the reply, so the handler knows which page was asked for even if
  // newPublishPageNum_ has changed in the meantime.
  void newestArrived(int64_t page, ContestReply reply);
  void newestSucceeded(int64_t page);
  void newestFailed(int64_t page);
  void orderArrived(ContestReply reply);
  void buildViewer();
  // An owning pointer can be handed out only when a shared pointer already owns the controller, so
  // this is not for use in the constructor.
  std::shared_ptr<EventBeautifulCampusController> self();

  std::string eventTitle_;
  std::vector<std::shared_ptr<ContestPageInfo>> newItems_;
  // Pages count from 1, not 0.
  int64_t newPublishPageNum_ = 1;
  int64_t newPublishTotalCount_ = 0;
  bool isLoadingData_ = false;
  // Kept apart from isLoadingData_, so one list can be loading while the other is idle.
  bool loadingOrder_ = false;
  std::vector<std::shared_ptr<ContestPageInfo>> orderItems_;
  int64_t customTabbarSelectedIndex_ = 0;
  bool beFirstStepIn_ = true;
  // Members are destroyed in reverse order of declaration, so the views below release their
  // pointers here before the two entry lists above go.
  std::shared_ptr<CustomTabbarView> bottomBar_;
  std::shared_ptr<NewPublishedView> newPublishedView_;
  std::shared_ptr<ContestPageScrollView> pageScrollView_;
  std::shared_ptr<PublishPhotoView> publishMyPhotoView_;
  std::shared_ptr<MyWorksView> myWorksView_;
  std::shared_ptr<LoadView> refreshView_;
  std::shared_ptr<LoadView> orderRefreshView_;
  std::shared_ptr<ContestViewerLists> viewer_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIButton> submitButton_;
  std::shared_ptr<UIButton> infoButton_;
  std::shared_ptr<UIButton> awardsButton_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<UIAlertView> loginAlert_;
};
