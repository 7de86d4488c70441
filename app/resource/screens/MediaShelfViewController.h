#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/resource/screens/MediaShelfItems.h"
#include "app/resource/screens/MediaShelfSearch.h"
#include "app/resource/screens/MediaShelfSync.h"
#include "app/resource/data/records/RssSiteNotice.h"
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
// web reading shelf fetches the covers of its sources into the cover cache (both
// by its `MediaShelfSync`). What differs between the kinds is `MediaShelfKinds`.
class MediaShelfViewController : public UIViewController,
                                 public QMMediaShelfViewDataSource,
                                 public QMMediaShelfViewDelegate,
                                 public UIAlertViewDelegate,
                                 public myMediaAddItemDelegate {
 public:
  using Source = MediaShelfSource;

  static constexpr const char* kAddedNotification = RssSiteNotice::kAdded;
  static constexpr const char* kRemovedNotification = RssSiteNotice::kRemoved;
  static constexpr const char* kDeleteMessage = "您确定要删除当前选定的订阅吗？";
  static constexpr const char* kNoNetworkText = "亲，您的网络出错了哦";

  MediaShelfViewController();
  ~MediaShelfViewController() override;

  int32_t mediaViewType() const { return mediaViewType_; }
  void setMediaViewType(int32_t type) { mediaViewType_ = type; }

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

  // --- search (newspapers and journals) ---
  // The search strip at the top of the shelf and its page; null on other shelves.
  MediaShelfSearch* search() const { return search_.get(); }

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

  // --- synchronisation and covers ---
  // Made with the screen, so that a test sets its clock before the screen shows.
  MediaShelfSync& shelfSync() const { return *sync_; }
  // A cover landed in the cache: the visible tile of its source shows it (not while editing).
  void updateLogoOfRssSite(const std::string& siteUUID);

 private:
  std::shared_ptr<MediaShelfViewController> self();
  void displayButtons(bool editing);
  void setDeleteTitle();
  void resetTipMaskView();
  void openMediaAtIndex(int64_t index);
  void userDidChanged();

  int32_t mediaViewType_ = 0;
  std::vector<Source> mediaDataArray_;
  bool editModeDisEnable_ = false;
  std::vector<int32_t> itemViewStatus_;
  std::set<int64_t> itemIndexsToBeRemoved_;
  bool needToUpdateOrder_ = false;
  std::vector<Source> mediaDataToBeRemoved_;
  std::shared_ptr<MediaShelfSync> sync_;
  bool firstStepIn_ = true;

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backButton_, addButton_, deleteButton_, doneButton_;
  std::shared_ptr<QMMediaShelfView> shelf_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<QMPromptView> prompt_;
  std::shared_ptr<MediaShelfSearch> search_;
};
