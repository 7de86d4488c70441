#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/notes/screens/list/FriendGroupSheetView.h"

class PopMenuView;
class ToolbarWithTitle;
class UIButton;
class UIImageView;
class UISegmentedControl;
class UIView;
class UIViewController;

// The notes tab root's three segments: the shared-note feed (filtered through the
// sheet), the groups home and the personal list. The feed and the groups home are
// the part's; the personal list and the write button are the screen's, which the
// part tells when they show. The friend button writes into the share notebook
// "共享". Main thread.
class MyNotesSegments : public FriendGroupSheetViewDelegate, public std::enable_shared_from_this<MyNotesSegments> {
 public:
  struct Host {
    // The tab root: its view and children, its stack.
    std::weak_ptr<UIViewController> screen;
    // The personal list (the third segment) shows or hides.
    std::function<void(bool shown)> showList;
    // The screen's write button shows (not on the feed) or hides.
    std::function<void(bool shown)> showWriteButton;
  };

  static constexpr const char* kShareNotebookName = "共享";
  static constexpr const char* kArrowImage = "indicator_arrow_down.png";
  static constexpr const char* kBlueArrowImage = "indicator_arrow_down_blue.png";
  static constexpr const char* kFeedScreen = "ShareNoteListViewController";
  // What the feed hears to load its first page again where it stands (the feed's
  // own broadcast; the feed is reached by name only).
  static constexpr const char* kFeedRefresh = "NOTIFICATION_REFRESH_SHARENOTELIST";
  static constexpr const char* kNewGroupFolderTitle = "新建文件夹";
  static constexpr const char* kNewGroupTitle = "新建小组";
  static constexpr double kSegmentWidth = 212;
  static constexpr double kSheetHeight = 164;

  explicit MyNotesSegments(Host host);

  // The segments and their buttons into `bar`, the feed and the groups home over
  // `root` below it, the feed first.
  void build(UIView& root, ToolbarWithTitle& bar);
  // The title of the feed's segment for a filter type.
  static std::string segmentZeroTitle(int64_t type);

  void segmentedControlDidChange();
  void resetSegmentIndexZeroWithType(int64_t type, bool showIndicator);
  void resetToolbarBtns();
  void indicatorBtnAction();
  void closeFriendGroupSheetView();
  void didSelectedWithIndexPath(const NSIndexPath& indexPath) override;
  void didClose() override;
  void friendBtnAction();
  // The groups segment's menu under `anchor` (the screen's write button there): a
  // new group folder or a new group, the groups home's own creations (the home
  // orders its rows on a long press); a second call closes it.
  void showGroupsMenu(const UIView& anchor);
  // The client id of the share notebook "共享" (made, or set to scope 3, on the way).
  std::optional<std::string> defaultShareNoteFileCid();

  UISegmentedControl* segmentView() const { return segmentView_.get(); }
  UIButton* indicatorButton() const { return indicatorButton_.get(); }
  UIImageView* indicatorImage() const { return indicatorImage_.get(); }
  UIButton* friendButton() const { return friendButton_.get(); }
  FriendGroupSheetView* sheetView() const { return fgSheetView_.get(); }
  PopMenuView* groupsMenu() const { return groupsMenu_.get(); }
  UIViewController* shareListViewController() const { return shareList_.get(); }
  UIViewController* groupViewController() const { return groupHome_.get(); }
  int64_t selectType() const { return selectType_; }

 private:
  void showFeed(UIView& root);
  void groupsMenuChose(int64_t index);

  Host host_;
  std::shared_ptr<UISegmentedControl> segmentView_;
  std::shared_ptr<UIButton> indicatorButton_, friendButton_;
  std::shared_ptr<UIImageView> indicatorImage_;
  std::shared_ptr<FriendGroupSheetView> fgSheetView_;
  std::shared_ptr<PopMenuView> groupsMenu_;
  std::shared_ptr<UIViewController> shareList_, groupHome_;
  int64_t selectType_ = 0;
  bool feedLeft_ = false;
};
