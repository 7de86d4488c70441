/*
 * Builds a left-hand panel with three lists under a tab bar, and relays what the lists ask to a
 * weakly held delegate. The book has to be set before the view loads, because the tabs and lists
 * are made from it then. A tab change picks a list, which is added to the panel on its first
 * showing and hidden when another takes over. Showing and dismissing just set the end position and
 * backdrop, so the slide comes from the caller's animation block. The exit button, a tap beside
 * the panel and the lists' own exits end in the same call to the delegate, which has to take the
 * panel away.
 */
#include "app/pagenotes/screens/catalogue/CatalogueViewController.h"

#include <algorithm>
#include <cstdlib>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

// atof reads the leading number, so "7.1.2" counts as 7.1; text that doesn't start with a number
// gives 0 and so false.
bool catalogueSystem7() { return std::atof(DeviceProfile::current().systemVersion.c_str()) >= 7; }

UIColor catalogueGrey(int level) { return UIColor::colorWithRGB255(level, level, level); }

}  // namespace

std::shared_ptr<ContentsPanel> ContentsPanel::make(std::shared_ptr<book_info> book,
                                                   std::weak_ptr<CatalogueViewControllerDelegate> delegate) {
  auto panel = std::make_shared<CatalogueViewController>();
  // Must come before anything asks for the view, since viewDidLoad reads the book.
  panel->setBookInfor(std::move(book));
  panel->setDelegate(std::move(delegate));
  return panel;
}

CatalogueViewController::CatalogueViewController() = default;
CatalogueViewController::~CatalogueViewController() = default;

bool CatalogueViewController::isEpubBook() const {
  // Without a book this is false, and the panel gets the three-tab layout.
  return bookInfor_ && BookCatalogListView::isEpubBook(*bookInfor_);
}

CGRect CatalogueViewController::listFrame() {
  // The tab bar's top (30 or 10) plus its height of 35 and a gap of 10. viewDidLoad works out the
  // same value, so change both together.
  const CGFloat t = catalogueSystem7() ? 75 : 55;
  const CGFloat h = view()->bounds().size.height;
  return CGRectMake(10, t, panelWidth_ - 20, h - t - 10);
}

void CatalogueViewController::viewDidLoad() {
  UIView& root = *view();
  const CGSize size = root.bounds().size;
  // The shorter side, so a 1024 by 768 screen gives a 768-point panel and leaves 256 points to tap
  // beside it. It is measured once, and a rotation doesn't change it.
  panelWidth_ = std::min(size.width, size.height);
  const CGFloat w = panelWidth_, h = size.height, t = catalogueSystem7() ? 75 : 55;
  root.setBackgroundColor(UIColor::clearColor());

  // Starts just off the left edge, where dismissContentView puts it back.
  contentView_ = std::make_shared<UIView>(CGRectMake(-w, 0, w, h));
  contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
  root.addSubview(contentView_);

  auto self = std::static_pointer_cast<CatalogueViewController>(sharedController());
  // The order here must match segmentedControlDidChange: without the notes tab, bookmarks move
  // from index 2 to index 1.
  tabBar_ = std::make_shared<UISegmentedControl>(
      isEpubBook() ? std::vector<std::string>{"目录", "书签"} : std::vector<std::string>{"目录", "标注", "书签"});
  tabBar_->setFrame(CGRectMake(10, catalogueSystem7() ? 30 : 10, w - 20, 35));
  tabBar_->layer().setCornerRadius(0.2);
  tabBar_->addTarget(self, &CatalogueViewController::segmentedControlDidChange, UIControlEventValueChanged);
  contentView_->addSubview(tabBar_);

  const CGRect frame = listFrame();
  catalogList_ = BookCatalogListView::create(frame, bookInfor_);
  catalogList_->setDelegate(std::static_pointer_cast<BookCatalogListViewDelegate>(self));
  noteList_ = std::make_shared<BookNoteListView>(frame, bookInfor_);
  noteList_->setDelegate(std::static_pointer_cast<BookNoteListViewDelegate>(self));
  bookmarkList_ = std::make_shared<BookmarkListView>(frame, bookInfor_);
  bookmarkList_->setDelegate(std::static_pointer_cast<BookmarkListViewDelegate>(self));
  // The lists aren't in the panel yet; showList adds them. The note list is made for EPUB books
  // too, so showList can go through the three without null checks.
  for (UIView* list : {static_cast<UIView*>(catalogList_.get()), static_cast<UIView*>(noteList_.get()),
                       static_cast<UIView*>(bookmarkList_.get())}) {
    list->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    list->setBackgroundColor(UIColor::clearColor());
  }

  // Centred on the list's height and flush with the panel's right edge. With h 667 and t 75 the
  // list spans 75 to 657 and the button starts at 331.5, so both have their middle at 366.
  exitButton_ = std::make_shared<UIButton>(CGRectMake(w - 35, t + (h - t - 10 - 69) / 2, 35, 69));
  exitButton_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  exitButton_->setBackgroundImage(UIImage::imageNamed(kExitImage), UIControlStateNormal);
  exitButton_->addTarget(self, &CatalogueViewController::exitPanel, UIControlEventTouchUpInside);
  contentView_->addSubview(exitButton_);

  // Has to follow the lists and the exit button, which showList uses.
  setDefaultSelectedSegmentIndex(kContentsTab);
  // Applies a mode set before the view loaded, when setNightModeEnable could just store it.
  changeNightModeStatus(isNightMode_);

  closeTap_ = std::make_shared<UITapGestureRecognizer>();
  closeTap_->setNumberOfTapsRequired(1);
  closeTap_->setNumberOfTouchesRequired(1);
  closeTap_->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(self));
  // The panel arrives as an argument, so the lambda captures nothing and adds no ownership cycle
  // through closeTap_.
  closeTap_->addTarget(self, [](CatalogueViewController& panel, UIGestureRecognizer& tap) {
    if (tap.state() == UIGestureRecognizerStateEnded) panel.exitPanel();
  });
  root.addGestureRecognizer(closeTap_);
}

bool CatalogueViewController::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  UIView* touched = touch.view();
  // A view counts as its own descendant, so a tap on the panel's bare background is refused as
  // well. A touch without a view is let through.
  return !(touched && contentView_ && touched->isDescendantOfView(contentView_.get()));
}

void CatalogueViewController::showContentView() {
  loadViewIfNeeded();
  // The height is read afresh because the screen may have turned since the view loaded;
  // panelWidth_ needs the load above, being 0 until then.
  contentView_->setFrame(CGRectMake(0, 0, panelWidth_, view()->bounds().size.height));
  view()->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
}

void CatalogueViewController::dismissContentView() {
  loadViewIfNeeded();
  contentView_->setFrame(CGRectMake(-panelWidth_, 0, panelWidth_, view()->bounds().size.height));
  view()->setBackgroundColor(UIColor::clearColor());
}

void CatalogueViewController::setNightModeEnable(bool night) {
  if (night == isNightMode_) return;
  isNightMode_ = night;
  // Touching the parts earlier would hit null pointers.
  if (isViewLoaded()) changeNightModeStatus(night);
}

void CatalogueViewController::changeNightModeStatus(bool night) {
  contentView_->setBackgroundColor(night ? catalogueGrey(38) : UIColor::colorWithRGB255(237, 237, 242));
  tabBar_->setTintColor(night ? catalogueGrey(26) : UIColor::colorWithRGB255(13, 128, 253));
  tabBar_->layer().setBorderColor(catalogueGrey(night ? 76 : 179));
  // At night both title states use grey 89; by day the selected title is white and the others grey
  // 102.
  tabBar_->setTitleTextAttributes(getDefaultFontWithSize(14), night ? catalogueGrey(89) : UIColor::whiteColor(),
                                  UIControlStateSelected);
  tabBar_->setTitleTextAttributes(getDefaultFontWithSize(14), night ? catalogueGrey(89) : catalogueGrey(102),
                                  UIControlStateNormal);
  catalogList_->setNightModeEnable(night);
  bookmarkList_->setNightModeEnable(night);
}

// The index counts the tabs on show, so bookmarks are 1 for an EPUB or TXT book and 2 otherwise.
void CatalogueViewController::setDefaultSelectedSegmentIndex(int64_t index) {
  loadViewIfNeeded();
  tabBar_->setSelectedSegmentIndex(index);
  // Setting the index in code sends no value-changed event, so the handler is called directly.
  segmentedControlDidChange();
}

void CatalogueViewController::segmentedControlDidChange() {
  const int64_t tab = tabBar_->selectedSegmentIndex();
  // Contents is the fallback for an index that matches no other tab, including -1 for no
  // selection.
  UIView* shown = catalogList_.get();
  if (isEpubBook()) {
    if (tab == 1) shown = bookmarkList_.get();
  } else if (tab == kNotesTab) {
    shown = noteList_.get();
  } else if (tab == kBookmarksTab) {
    shown = bookmarkList_.get();
  }
  showList(*shown);
}

void CatalogueViewController::showList(UIView& list) {
  // Once added, a list stays in the panel and is just hidden, so it keeps its state between tab
  // changes.
  if (list.superview() != contentView_.get()) contentView_->addSubview(list.sharedView());
  contentView_->bringSubviewToFront(&list);
  for (UIView* other : {static_cast<UIView*>(catalogList_.get()), static_cast<UIView*>(noteList_.get()),
                        static_cast<UIView*>(bookmarkList_.get())}) {
    other->setHidden(other != &list);
  }
  // A list outside the panel misses height changes made since viewDidLoad, so its frame is worked
  // out again.
  list.setFrame(listFrame());
  // Must come after the list is raised: the button starts 35 points from the right edge and the
  // list ends 10 from it, so they overlap by 25.
  contentView_->bringSubviewToFront(exitButton_.get());
}

void CatalogueViewController::exitPanel() {
  if (auto target = delegate_.lock()) target->catalogueExit();
}

// --- What the lists ask, handed to the reader unchanged ---------------------------

void CatalogueViewController::selectPage(int page) {
  // The lock keeps the reader alive for the whole call, even if handling it drops the last other
  // reference.
  if (auto target = delegate_.lock()) target->selectPage(page);
}
void CatalogueViewController::categoryChange(const std::shared_ptr<category_info>& category) {
  if (auto target = delegate_.lock()) target->categoryChange(category);
}
void CatalogueViewController::epubCatelogueSelected(const epubCatelogueInfo& entry) {
  if (auto target = delegate_.lock()) target->epubCatelogueSelected(entry);
}
std::vector<epubCatelogueInfo> CatalogueViewController::getEpubArrCatalogList() {
  auto target = delegate_.lock();
  // With the reader gone the list gets an empty catalogue instead of an error.
  return target ? target->getEpubArrCatalogList() : std::vector<epubCatelogueInfo>{};
}
void CatalogueViewController::PDGNoteDidChanged(const std::shared_ptr<note_info>& notes) {
  // The pointer is passed on, so the reader gets the same note object as the list, not a copy.
  if (auto target = delegate_.lock()) target->PDGNoteDidChanged(notes);
}
std::shared_ptr<note_info> CatalogueViewController::noteInfoForBook() {
  auto target = delegate_.lock();
  // Null when the reader is gone.
  return target ? target->noteInfoForBook() : nullptr;
}
void CatalogueViewController::PDGNoteNeedReloadCurrentPage(const std::shared_ptr<note_page>& page) {
  if (auto target = delegate_.lock()) target->PDGNoteNeedReloadCurrentPage(page);
}
void CatalogueViewController::openBookWithNotePageNumber(int page) {
  if (auto target = delegate_.lock()) target->openBookWithNotePageNumber(page);
}
void CatalogueViewController::didOpenPageWithPageNumber(int page) {
  if (auto target = delegate_.lock()) target->didOpenPageWithPageNumber(page);
}
void CatalogueViewController::PDGBookmarkDidRemovedWithPage(int page) {
  if (auto target = delegate_.lock()) target->PDGBookmarkDidRemovedWithPage(page);
}
void CatalogueViewController::gotoPageOfEpubBookmark(const epubBookmarkInfo& bookmark) {
  if (auto target = delegate_.lock()) target->gotoPageOfEpubBookmark(bookmark);
}
int CatalogueViewController::getPageNumOfEpubBookmark(const epubBookmarkInfo& bookmark) {
  auto target = delegate_.lock();
  // Page 0 stands in when there is no reader to ask.
  return target ? target->getPageNumOfEpubBookmark(bookmark) : 0;
}
std::optional<std::string> CatalogueViewController::getChapterTitleOfEpubBookmark(const epubBookmarkInfo& bookmark) {
  auto target = delegate_.lock();
  // A missing reader looks the same to the list as a bookmark without a chapter title.
  return target ? target->getChapterTitleOfEpubBookmark(bookmark) : std::nullopt;
}
std::optional<std::string> CatalogueViewController::getAbstractOfEpubBookmark(const epubBookmarkInfo& bookmark) {
  auto target = delegate_.lock();
  return target ? target->getAbstractOfEpubBookmark(bookmark) : std::nullopt;
}
