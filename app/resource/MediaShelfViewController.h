#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/resource/MediaShelfItems.h"
#include "app/resource/RssSync.h"
#include "app/resource/records/RssSiteNotice.h"
#include "app/widgets/QMDiscoverySearchView.h"
#include "app/widgets/grids/QMMediaShelfTypes.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

class MessageView;
class QMMediaShelfView;
class QMPromptView;
class RssAppInfo;
class ToolbarWithTitle;
class UIButton;
class myMediaShelfItem;
class rssSiteInfo;

// The shelf of the user's sources of one kind (`mediaViewType`: 1 newspapers,
// 2 videos, 3 audio books, 4 web reading, 5 journals; 0 lists nothing), from the
// local subscription store, on the rearrangeable media shelf. A long press enters
// edit mode (select, delete several at once); a drag reorders (written on leaving
// for the shelf's own sources only). On its first appearance a logged-in user's
// list of the kind is merged from the server, keeping pending local changes; the
// web reading shelf fetches the covers of its sources into the cover cache.
class MediaShelfViewController : public UIViewController,
                                 public QMMediaShelfViewDataSource,
                                 public QMMediaShelfViewDelegate,
                                 public UIAlertViewDelegate,
                                 public RssSyncDelegate,
                                 public QMDiscoverySearchViewDelegate,
                                 public myMediaAddItemDelegate {
 public:
  using Source = std::variant<std::shared_ptr<rssSiteInfo>, std::shared_ptr<RssAppInfo>>;

  static constexpr const char* kAddedNotification = RssSiteNotice::kAdded;
  static constexpr const char* kRemovedNotification = RssSiteNotice::kRemoved;
  static constexpr const char* kDeleteMessage = "您确定要删除当前选定的订阅吗？";
  static constexpr const char* kNoNetworkText = "亲，您的网络出错了哦";
  static constexpr const char* kJournalCategory = "100000006";
  static constexpr const char* kCoverPath = "/rss/channelNewCover.jspx";
  static constexpr const char* kContentHostKey = "contentHost";
  static constexpr const char* kGuideHostKey = "guideHost";
  static constexpr const char* kGuidePath = "/views/guide/qolbern/mobiletransferpage.jsp";
  static constexpr double kBulkCoverInterval = 7200;
  static constexpr double kNewCoverDelay = 3;

  MediaShelfViewController();
  ~MediaShelfViewController() override;

  int32_t mediaViewType() const { return mediaViewType_; }
  void setMediaViewType(int32_t type) { mediaViewType_ = type; }

  // The type's title, empty-shelf tip, store table, category text and list kind.
  static std::string titleOfType(int32_t type);
  static std::string tipOfType(int32_t type);
  static const char* tableOfType(int32_t type);
  static std::string cataIdOfType(int32_t type);
  static std::optional<std::string> syncKindOfType(int32_t type);

  // --- the screen ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void refreshMediaShelf();
  const std::vector<Source>& mediaDataArray() const { return mediaDataArray_; }
  std::vector<std::string> names() const;
  QMMediaShelfView* shelfView() const { return shelf_.get(); }
  ToolbarWithTitle* toolbar() const { return toolbar_.get(); }
  UIButton* deleteButton() const { return deleteButton_.get(); }
  UIButton* doneButton() const { return doneButton_.get(); }
  UIButton* addButton() const { return addButton_.get(); }
  QMPromptView* promptView() const { return prompt_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  bool editMode() const { return editModeDisEnable_; }
  const std::vector<int32_t>& itemViewStatus() const { return itemViewStatus_; }

  // --- editing ---
  void swichEditMode();
  void didSelectedItem(int64_t index);
  void deleteItems();
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  void updateRssSitesOrder();
  void selectedAddButton();
  // The add tile's tap acts as the add button.
  void didAddEventBeTriggered() override { selectedAddButton(); }
  // An add tile of the shelf's type with this screen as its delegate (the list
  // never holds one).
  std::shared_ptr<myMediaAddItem> createMediaAddView();
  void searchWithWords(const std::string& words);

  // --- search (newspapers and journals) ---
  // The clear button over the header's search strip; null on other shelves.
  UIButton* searchButton() const { return searchButton_.get(); }
  // Made on the first search.
  QMDiscoverySearchView* searchView() const { return searchView_.get(); }
  void showDiscoverySearchView();
  void dismissDiscoverySearchViewWithSearchWords(const std::optional<std::string>& words) override;

  // --- the shelf ---
  int64_t numberOfItemsInMediaShelfView(QMMediaShelfView&) override;
  int64_t numberOFItemsInCellOfMediaShelfView(QMMediaShelfView&) override;
  std::shared_ptr<UIView> mediaShelfViewItemViewAtIndex(QMMediaShelfView& shelf, int64_t index) override;
  std::shared_ptr<UIView> mediaShelfViewCellViewForRow(QMMediaShelfView& shelf, int64_t row) override;
  CGFloat itemTopMarginOfMediaShelfView(QMMediaShelfView&) override;
  CGFloat itemBottomMarginOfMediaShelfView(QMMediaShelfView&) override;
  CGFloat itemHorizontalMarginOfMediaShelfView(QMMediaShelfView&) override;
  CGFloat itemWidthOfMediaShelfView(QMMediaShelfView&) override;
  CGFloat cellHeightOfMediaShelfView(QMMediaShelfView&) override;
  void mediaShelfViewBeginEdit() override;
  bool answersMediaShelfViewDidMoveItem() const override { return true; }
  void mediaShelfViewDidMoveItem(QMMediaShelfView&, int64_t from, int64_t to) override;
  std::set<int64_t> indexSetThatNotEditableInMediaShelfView(QMMediaShelfView&) override;

  // --- synchronisation ---
  void sync();
  void RssSyncActionDidFinished(int32_t action, const std::optional<Json>& result, const ResModel& rssSite) override;
  void RssSyncActionDidFailed(int32_t action, const HttpResponse& error, const ResModel& rssSite) override;
  // Merges the server's sources of the kind (types 1 to 4).
  void saveCloudRssSiteToLoacal(const std::vector<std::shared_ptr<rssSiteInfo>>& sitesFromCloud);
  // Merges the bound journals (type 5); a reply without a "msg" list changes nothing.
  void relayoutAfterGetWebApps(const Json& reply);
  bool isRssSiteDeletedAtLocal(const std::string& siteUUID) const;
  bool isRssSiteAddedAtLocal(const std::string& siteUUID) const;
  // Stores a source in "subscription_rss" before every other one of the current user
  // and unit (order: the smallest minus 1, -1 in an empty table).
  static void addToRssSubscription(rssSiteInfo& site);

  // --- covers (web reading) ---
  // The cover address of a source's newest item, or "".
  static std::string getLatestNewsLogoUrl(const rssSiteInfo& site);
  // Downloads a source's cover into its cache file; false leaves the file as it was.
  static bool downloadCover(const rssSiteInfo& site);
  void forceDownLoadAllRssLogo();
  // A source subscribed on another screen: its cover is fetched (3 s after the
  // start of a running bulk update at the earliest).
  void didAddRssSite(const std::shared_ptr<rssSiteInfo>& site);
  void updateLogoOfRssSite(const std::string& siteUUID);
  double lastUpdateLogoTime() const { return lastUpdateLogoTime_; }
  void setClockForTesting(std::function<double()> clock) { clock_ = std::move(clock); }

 private:
  std::shared_ptr<MediaShelfViewController> self();
  void displayButtons(bool editing);
  void setDeleteTitle();
  void resetTipMaskView();
  void openMediaAtIndex(int64_t index);
  void startSync();
  void userDidChanged();
  void asyncGetWebApp();
  double now() const;

  int32_t mediaViewType_ = 0;
  std::vector<Source> mediaDataArray_;
  bool editModeDisEnable_ = false;
  std::vector<int32_t> itemViewStatus_;
  std::set<int64_t> itemIndexsToBeRemoved_;
  bool needToUpdateOrder_ = false;
  std::vector<Source> mediaDataToBeRemoved_;
  std::shared_ptr<RssSync> rssSync_;
  double lastUpdateLogoTime_ = 0;
  std::shared_ptr<std::atomic<bool>> coverThreadCancelled_;
  bool firstStepIn_ = true;
  std::function<double()> clock_;

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backButton_, addButton_, deleteButton_, doneButton_;
  std::shared_ptr<QMMediaShelfView> shelf_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<QMPromptView> prompt_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<QMDiscoverySearchView> searchView_;
};
