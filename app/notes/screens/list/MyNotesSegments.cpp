/*
 * Drives the three-part switch of the notes tab: the shared feed at index 0, the groups home at 1
 * and the personal list at 2. The feed and the groups home are made in build and then shown or
 * hidden, while the personal list and the write button are reached through the host's callbacks. A
 * button over the first segment opens the filter sheet, and a choice there replaces the feed with
 * a new one and retitles the segment. selectType_ keeps the chosen filter, and feedLeft_ tells
 * whether a return to the feed should refresh it. build has to come first, since several handlers
 * use its views without a check.
 */
#include "app/notes/screens/list/MyNotesSegments.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/MyGroupRequest.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/editor/AddFileViewController.h"
#include "app/notes/screens/editor/NoteViewController.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
#include "app/group/data/records/GroupMemberScreenRequests.h"
#include "app/resource/data/records/MoveToFolderRequest.h"

namespace {

constexpr double kNotesSegmentTop = 27;
constexpr double kNotesSegmentHeight = 30;

// The feed of the shared notes, by name until its owner registers it; the filter
// travels in its arguments.
std::shared_ptr<UIViewController> notesFeedScreen(int64_t selectType) {
  return ScreenMakers::make(MyNotesSegments::kFeedScreen,
                            Json{{"type", 2}, {"hideToolbar", true}, {"showSearchBar", true}, {"selectType", selectType}});
}

}  // namespace

MyNotesSegments::MyNotesSegments(Host host) : host_(std::move(host)) {}

// The type is the row of the filter sheet: 1, 2 and 3 are its second to fourth rows, with the last
// shown under a shorter name, and other values give the title for everything. The trailing spaces
// move the centred text to the left, clear of the arrow that lies over the right part of the
// segment.
std::string MyNotesSegments::segmentZeroTitle(int64_t type) {
  switch (type) {
    case 3: return "关注   ";
    case 2: return "好友   ";
    case 1: return "小组   ";
    default: return "全部   ";
  }
}

void MyNotesSegments::build(UIView& root, ToolbarWithTitle& bar) {
  const auto screen = host_.screen.lock();
  if (!screen) return;
  const CGRect area = root.bounds();
  const std::weak_ptr<MyNotesSegments> weak = weak_from_this();
  const UIColor blue = UIColor::colorWithRed(0, 0.6, 1, 1);
  segmentView_ = std::make_shared<UISegmentedControl>(std::vector<std::string>{segmentZeroTitle(0), "小组", "个人"});
  segmentView_->setFrame(CGRectMake((area.size.width - kSegmentWidth) / 2, kNotesSegmentTop, kSegmentWidth, kNotesSegmentHeight));
  segmentView_->setTintColor(blue);
  segmentView_->layer().setBorderColor(blue);
  segmentView_->layer().setCornerRadius(4);
  segmentView_->setTitleTextAttributes(getDefaultFontWithSize(15), blue, UIControlStateNormal);
  segmentView_->setTitleTextAttributes(getDefaultFontWithSize(15), UIColor::whiteColor(), UIControlStateSelected);
  segmentView_->setSelectedSegmentIndex(0);
  segmentView_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto segments = weak.lock()) segments->segmentedControlDidChange();
  }, UIControlEventValueChanged);
  bar.addSubview(segmentView_);

  // The arrow's button covers exactly the first segment, 212 / 3 or about 70.67 points wide from
  // the control's left edge. Being added after the control, it takes the taps there, which is why
  // indicatorBtnAction has to switch the segment itself.
  const double third = kSegmentWidth / 3;
  indicatorButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  indicatorButton_->setFrame(CGRectMake(segmentView_->frame().origin.x, kNotesSegmentTop, third, kNotesSegmentHeight));
  NoteScreenChrome::onTap(*indicatorButton_, [weak] {
    if (auto segments = weak.lock()) segments->indicatorBtnAction();
  });
  const UIImagePtr arrow = UIImage::imageNamed(kArrowImage);
  // If the image cannot be loaded, a size of 10 by 6 stands in, which puts the empty arrow view at
  // y = (30 - 6) / 2 = 12.
  const CGSize arrowSize = arrow ? arrow->size() : CGSizeMake(10, 6);
  indicatorImage_ = std::make_shared<UIImageView>(
      CGRectMake(45.33, (kNotesSegmentHeight - arrowSize.height) / 2, arrowSize.width, arrowSize.height));
  indicatorImage_->setImage(arrow);
  indicatorImage_->setUserInteractionEnabled(false);
  indicatorButton_->addSubview(indicatorImage_);
  bar.addSubview(indicatorButton_);

  friendButton_ = NoteScreenChrome::imageButton("group_publish_btn.png", area.size.width, [weak] {
    if (auto segments = weak.lock()) segments->friendBtnAction();
  });
  friendButton_->setHidden(true);
  bar.addSubview(friendButton_);

  // The feed and the groups home below the title bar.
  const double top = NoteScreenChrome::kBarHeight;
  const CGRect below = CGRectMake(0, top, area.size.width, area.size.height - top);
  shareList_ = notesFeedScreen(selectType_);
  shareList_->view()->setFrame(below);
  root.addSubview(shareList_->view()->sharedView());
  // The feed becomes a child at once because it is shown first. The groups home has only its view
  // added, hidden, and becomes a child when its segment is chosen.
  screen->addChildViewController(shareList_);
  MyGroupRequest groups;
  groups.isFromNote = true;
  groups.isFromWeb = false;
  groupHome_ = ScreenMakers::make(groups);
  groupHome_->view()->setFrame(below);
  groupHome_->view()->setHidden(true);
  root.addSubview(groupHome_->view()->sharedView());

  // The first segment is selected, so this hides the screen's write button and shows the friend
  // button hidden above.
  resetToolbarBtns();

  const UIImagePtr sheet = UIImage::imageNamed(FriendGroupSheetView::kBackgroundImage);
  const double sheetWidth = sheet ? sheet->size().width : 120;
  // The x position centres the sheet under the first segment. On a view 320 wide with a sheet of
  // 120, the segment starts at 54 and the sheet at 54 - (120 - 70.67) / 2 = 29.33; both have their
  // middle at 89.33.
  fgSheetView_ = FriendGroupSheetView::initWithParentView(
      root,
      CGRectMake((area.size.width - kSegmentWidth) / 2 - (sheetWidth - third) / 2, 56, sheetWidth, kSheetHeight),
      {"全部", "小组", "好友", "特别关注"}, std::static_pointer_cast<FriendGroupSheetViewDelegate>(shared_from_this()));
}

void MyNotesSegments::showFeed(UIView& root) {
  shareList_->view()->setHidden(false);
  root.bringSubviewToFront(shareList_->view());
}

void MyNotesSegments::segmentedControlDidChange() {
  const auto screen = host_.screen.lock();
  if (!segmentView_ || !screen) return;
  const int64_t segment = segmentView_->selectedSegmentIndex();
  // The groups home is a child only while it shows, and is told so: it loads its
  // groups as it appears.
  const bool groupsWereShown = !groupHome_->view()->isHidden();
  // The groups home is told that it goes while it is still a visible child; the matching call
  // below comes after it has been added and unhidden. Choosing its segment while it already shows
  // sends neither, so the groups are not loaded again.
  if (groupsWereShown && segment != 1) {
    groupHome_->beginAppearanceTransition(false, false);
    groupHome_->endAppearanceTransition();
  }
  // The home is taken out whichever segment was chosen and put back only for segment 1, so it is
  // never added twice.
  groupHome_->removeFromParentViewController();
  host_.showList(segment == 2);
  shareList_->view()->setHidden(segment != 0);
  groupHome_->view()->setHidden(segment != 1);
  if (segment == 1) screen->addChildViewController(groupHome_);
  if (segment == 1 && !groupsWereShown) {
    groupHome_->beginAppearanceTransition(true, false);
    groupHome_->endAppearanceTransition();
  }
  if (segment == 0) showFeed(*screen->view());
  // Back on the feed: its first page again, where the list stands.
  if (segment == 0 && feedLeft_)
    NSNotificationCenter::defaultCenter().postNotificationName(kFeedRefresh, shareList_.get());
  // Remembering the departure lets the next return post the refresh once. The first showing after
  // build, or the feed chosen again while it shows, posts nothing.
  feedLeft_ = segment != 0;
  resetSegmentIndexZeroWithType(selectType_, segment == 0);
  resetToolbarBtns();
}

// showIndicator true means the feed's segment is in use: it gets the plain arrow and an open sheet
// stays open. With false the arrow follows the selected index, blue like the title of an
// unselected segment, and the sheet closes. The title is set either way.
void MyNotesSegments::resetSegmentIndexZeroWithType(int64_t type, bool showIndicator) {
  if (!segmentView_) return;
  if (showIndicator) {
    indicatorImage_->setImage(UIImage::imageNamed(kArrowImage));
  } else {
    indicatorImage_->setImage(UIImage::imageNamed(segmentView_->selectedSegmentIndex() != 0 ? kBlueArrowImage : kArrowImage));
    closeFriendGroupSheetView();
  }
  segmentView_->setTitle(segmentZeroTitle(type), 0);
}

void MyNotesSegments::resetToolbarBtns() {
  if (!segmentView_) return;
  // Both buttons are placed from the same right edge, so they must not show together: the friend
  // button belongs to the feed, the write button to the other two segments.
  const bool feed = segmentView_->selectedSegmentIndex() == 0;
  host_.showWriteButton(!feed);
  friendButton_->setHidden(!feed);
}

// A tap does one of three things: it closes an open sheet, returns to the feed from another
// segment without opening the sheet, or, on the feed itself, opens the sheet and gives the arrow
// half a turn.
void MyNotesSegments::indicatorBtnAction() {
  if (fgSheetView_->isShow()) {
    closeFriendGroupSheetView();
    return;
  }
  if (segmentView_->selectedSegmentIndex() != 0) {
    segmentView_->setSelectedSegmentIndex(0);
    // Setting the index in code does not send the control's value-changed event, so the handler is
    // called directly.
    segmentedControlDidChange();
    return;
  }
  fgSheetView_->show();
  indicatorImage_->setTransform(CGAffineTransformMakeRotation(M_PI));
}

// The arrow turns back together with the sheet. didClose ends here as well, so the arrow also
// follows when the sheet reports its own closing.
void MyNotesSegments::closeFriendGroupSheetView() {
  if (fgSheetView_) fgSheetView_->close();
  if (indicatorImage_) indicatorImage_->setTransform(CGAffineTransformIdentity);
}

void MyNotesSegments::didSelectedWithIndexPath(const NSIndexPath& indexPath) {
  const auto screen = host_.screen.lock();
  if (!screen) return;
  closeFriendGroupSheetView();
  selectType_ = indexPath.row;
  // The feed with the new filter, from its top.
  auto feed = notesFeedScreen(selectType_);
  // The frame is taken from the old feed while shareList_ still points to it; the pointer moves to
  // the new one only after the old has left the view and the children.
  feed->view()->setFrame(shareList_->view()->frame());
  shareList_->view()->removeFromSuperview();
  shareList_->removeFromParentViewController();
  shareList_ = feed;
  screen->view()->addSubview(shareList_->view()->sharedView());
  screen->addChildViewController(shareList_);
  // Adding the new feed put it above everything else in the view. The sheet's control and then the
  // sheet are brought forward again, in this order, so that the sheet ends up over its control.
  if (fgSheetView_) {
    screen->view()->bringSubviewToFront(&fgSheetView_->control());
    screen->view()->bringSubviewToFront(fgSheetView_.get());
  }
  resetSegmentIndexZeroWithType(selectType_, true);
}

void MyNotesSegments::didClose() { closeFriendGroupSheetView(); }

void MyNotesSegments::showGroupsMenu(const UIView& anchor) {
  if (groupsMenu_ && groupsMenu_->isShowing()) {
    groupsMenu_->hidden();
    return;
  }
  const std::weak_ptr<MyNotesSegments> weak = weak_from_this();
  // Converting to a null view gives the anchor's rectangle in window coordinates, whatever bar the
  // anchor sits in.
  groupsMenu_ = PopMenuView::create({kNewGroupFolderTitle, kNewGroupTitle}, anchor.convertRectToView(anchor.bounds(), nullptr),
                                    [weak](int64_t index) {
                                      if (auto segments = weak.lock()) segments->groupsMenuChose(index);
                                    });
  groupsMenu_->show();
}

void MyNotesSegments::groupsMenuChose(int64_t index) {
  if (groupsMenu_) groupsMenu_->hidden();
  const auto screen = host_.screen.lock();
  UINavigationController* nav = screen ? screen->navigationController() : nullptr;
  if (!nav) return;
  std::shared_ptr<UIViewController> next;
  if (index == 0 && BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0))
    next = ScreenMakers::make(CreateFolderRequest{CreateFolderRequest::kGroupFolder});
  if (index == 1) next = ScreenMakers::make(CreateCircleRequest{});
  // An index other than 0 or 1, or a first choice by a user who is not authorized, leaves nothing
  // to push.
  if (!next) return;
  next->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(next, true);
}

// Looks the notebook up by name and makes it when there is none. The result is empty only when the
// new notebook could not be inserted.
std::optional<std::string> MyNotesSegments::defaultShareNoteFileCid() {
  NoteFileInfo key;
  key.fileName = kShareNotebookName;
  NoteSqlite store;
  store.selectNoteFileInfo(key);
  for (const auto& found : store.noteFileArray()) {
    if (found->fileName != kShareNotebookName) continue;
    // A notebook found with another scope is widened, stored and then uploaded. The upload is
    // given only the id, so the change is written to the store before it is asked for. One that
    // already has the scope is used without a write.
    if (found->open != NoteFileInfo::kFriendsAndUnit) {
      found->open = NoteFileInfo::kFriendsAndUnit;
      NoteSqlite().updateNoteFileInfo(*found);
      NoteSyncManage::sharedManage().async_uploadNoteBook(found->fileCid);
    }
    return found->fileCid;
  }
  auto made = std::make_shared<NoteFileInfo>();
  made->fileName = kShareNotebookName;
  made->state = 1;
  made->open = NoteFileInfo::kFriendsAndUnit;
  made->fileCid = NoteTool::createUUID();
  made->sort = AddFileViewController::sortForNewNotebook();
  // A failed insert returns before the upload, so no id is sent for a notebook that the store does
  // not hold.
  if (!NoteSqlite().insertNoteFileInfo(*made)) return std::nullopt;
  NoteSyncManage::sharedManage().async_uploadNoteBook(made->fileCid);
  return made->fileCid;
}

void MyNotesSegments::friendBtnAction() {
  const auto cid = defaultShareNoteFileCid();
  if (!cid) return;
  // The note exists only in memory here and carries nothing but its notebook's id; this method
  // writes no note to the store.
  auto note = std::make_shared<NoteInfo>();
  note->fileCid = *cid;
  auto editor = NoteViewController::initWithNoteType(1);
  editor->configureNoteDataSource(note);
  const auto screen = host_.screen.lock();
  if (UINavigationController* nav = screen ? screen->navigationController() : nullptr) nav->pushViewController(editor, true);
}
