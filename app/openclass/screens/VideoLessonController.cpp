/*
 * Runs the screen of open-class lessons: a paged list, a category chooser that drops from under
 * the title bar, and a search field with its history. Requests run on a background queue and
 * answer on the main queue, where the answer updates the paging state and then the table. Choosing
 * a category starts the list over from an empty state, and a counter tells its answers from those
 * of earlier requests. Searching stores the words and hands a new search screen to the delegate,
 * which does the navigation. The views of the chooser and of the search are made on first use and
 * then kept.
 */
#include "app/openclass/screens/VideoLessonController.h"


#include "app/academic/screens/search/academicSearchbar.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/webAppSqlite.h"
#include "app/openclass/screens/OpenClassRequests.h"
#include "app/openclass/screens/VideoScreenParts.h"
#include "app/openclass/screens/VideoSearchController.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kLessonsChooserHeight = 90;
// The root view grows by this height while the chooser is shown and shrinks by it when the chooser
// hides.
constexpr CGFloat kLessonsTabBarHeight = 44;

// The owner under whom search words are saved, read and deleted. These calls must agree on it, or
// a deletion would miss the words saved before. The user name stands in when there is no user id.
std::string lessonsHistoryUser() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

}  // namespace

VideoLessonController::VideoLessonController() = default;

VideoLessonController::~VideoLessonController() {
  // The observer is registered in viewDidLoad(), so a screen whose view was never loaded has none
  // to remove.
  if (keyboardObserver_.isValid()) NSNotificationCenter::defaultCenter().removeObserver(keyboardObserver_);
}

// The order matters. The table is added before the title bar, so the bar lies above it, and both
// the table and the hint box must exist before requestLessons(), which uses them without a check.
void VideoLessonController::viewDidLoad() {
  UIView& root = VideoScreenParts::setUpRoot(*this);
  const CGRect bounds = root.bounds();
  const CGFloat top = ScreenParts::barHeight();
  table_ = UIMyTableView::create(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // Pulling up asks for the next page; there is no pulling down to refresh.
  table_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  table_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self()));
  root.addSubview(table_);

  bar_ = ScreenParts::addTitleBar(root, "", "goback_button_background.png", [this] { goBack(); });
  categoryButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  categoryButton_->setFrame(CGRectMake((bounds.size.width - 150) / 2, top - 34, 150, 25));
  categoryButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  categoryButton_->titleLabel()->setFont(getDefaultFontWithSize(18));
  categoryButton_->setTitleColor(bar_->fontColor().value_or(UIColor::colorWithRGB255(51, 51, 51)),
                                 UIControlStateNormal);
  categoryButton_->setImage(UIImage::imageNamed("class_triangle.png"), UIControlStateNormal);
  categoryButton_->addTarget([this](UIControl&, UIEvent*) { categoryButtonPressed(); }, UIControlEventTouchUpInside);
  bar_->addSubview(categoryButton_);
  setCategoryTitle(kAllCategories);
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(CGRectMake(bounds.size.width - 50, top - 42, 50, 40));
  searchButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  searchButton_->setImage(UIImage::imageNamed("class_search.png"), UIControlStateNormal);
  searchButton_->addTarget([this](UIControl&, UIEvent*) { searchButtonPressed(); }, UIControlEventTouchUpInside);
  bar_->addSubview(searchButton_);

  hintBox_ = ScreenParts::addHintBox(root);
  hintBox_->setShowIndicator(true);
  requestLessons();
  // The notification center keeps the block, so a strong pointer in it would keep the screen alive
  // and the destructor that removes the observer would never run.
  std::weak_ptr<VideoLessonController> weak = self();
  keyboardObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      UIKeyboard::kWillShowNotification, nullptr, [weak](const NSNotification& note) {
        if (auto screen = weak.lock()) screen->keyboardWillShow(note);
      });
}

// The title, with the triangle right of it.
void VideoLessonController::setCategoryTitle(const std::string& title) {
  categoryButton_->setTitle(title, UIControlStateNormal);
  const CGSize titleSize = categoryButton_->titleLabel()->sizeThatFits(CGSizeMake(150, 25));
  const auto image = UIImage::imageNamed("class_triangle.png");
  const CGFloat imageWidth = image ? image->size().width : 0;
  // A button puts its image left of the title by default. Opposite insets on the two sides move a
  // part without resizing it: with a title 60 wide and an image 10 wide, the title moves 10 to the
  // left and the image 64 to the right, which leaves a gap of 4.
  categoryButton_->setTitleEdgeInsets(UIEdgeInsetsMake(0, -imageWidth, 0, imageWidth));
  categoryButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, titleSize.width + 4, 0, -titleSize.width - 4));
}

// --- lessons ---

void VideoLessonController::requestLessons() {
  // Without a page to ask for nothing changes: no hint is shown and the generation isn't counted
  // up, so a request under way stays valid.
  const std::optional<int64_t> page = lessons_.beginLoadMore();
  if (!page) return;
  if (reloadView_) reloadView_->setHidden(true);
  ScreenParts::showHint(*hintBox_, OpenClassRequests::kLoadingText);
  const uint64_t generation = ++lessonGeneration_;  // an older request's answer is dropped
  table_->setIsUpdating(true);
  // The address is put together here, on the main queue, and handed to the background work as a
  // value. That work therefore reads none of the screen's members, and a category chosen meanwhile
  // can't change the request.
  std::weak_ptr<VideoLessonController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(), weak,
      [address = OpenClassRequests::lessonsAddress(currentLessonID_, *page)] { return OpenClassRequests::fetch(address); },
      [weak, generation, page = *page](auto answer) {
        if (auto screen = weak.lock())
          screen->lessonsArrived(generation, page, answer.result, std::move(answer.lessons), answer.pageCount);
      });
}

// Takes a page of lessons in. It counts as a success only with result 0 and at least one lesson;
// both outcomes must call finish() with the page, which ends the load begun in requestLessons().
void VideoLessonController::lessonsArrived(uint64_t generation, int64_t page, int64_t result,
                                           std::vector<std::shared_ptr<VideoLessonModel>> lessons, int64_t pageCount) {
  // Must come before anything else: after a change of category lessons_ is a new list, and a late
  // answer would mix the former category's lessons into it. If request 4 is under way when request
  // 5 starts, answer 4 ends here.
  if (generation != lessonGeneration_) return;
  hintBox_->dismiss();
  if (result == 0 && !lessons.empty()) {
    // An answer without a page count leaves the known one in place.
    if (pageCount > 0) lessonPageCount_ = static_cast<uint64_t>(pageCount);
    // The page after the last is the last itself. With 3 pages, page 2 leads to 3 and page 3 stays
    // at 3.
    const bool last = static_cast<uint64_t>(page) == lessonPageCount_;
    lessons_.finish(page, decltype(lessons_)::Page{std::move(lessons), last ? page : page + 1});
    if (reloadView_) reloadView_->setHidden(true);
    table_->loadDataSucceed();
    if (last) table_->hasLoadAll();
    return;
  }
  // A page without lessons counts as failed: the same page is asked for again.
  lessons_.finish(page, std::nullopt);
  // The reload view appears only over an empty list; lessons already shown stay visible when a
  // later page fails. Result 0 here means that the request worked but found nothing.
  if (lessons_.empty()) showReloadView(result != 0);
  table_->loadDataFaild();
  if (static_cast<uint64_t>(page) == lessonPageCount_ || lessons_.empty()) table_->hasLoadAll();
}

// One view serves two cases. After a failure it shows the picture and the reload text and can be
// tapped to ask again; when nothing was found the picture is hidden and taps are off, since the
// request itself had succeeded. It is made the first time it is needed, and requestLessons() hides
// it again.
void VideoLessonController::showReloadView(bool failed) {
  if (!reloadView_) {
    std::weak_ptr<VideoLessonController> weak = self();
    reloadView_ = VideoScreenParts::addReloadView(*view(), *table_, [weak] {
      if (auto screen = weak.lock()) screen->requestLessons();
    });
  }
  reloadView_->setHidden(false);
  reloadView_->noticeImage().setHidden(!failed);
  reloadView_->noticeLabel().setText(failed ? OpenClassRequests::kReloadText : OpenClassRequests::kNothingFoundText);
  reloadView_->setEnabled(failed);
}

// --- the list ---

int64_t VideoLessonController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(lessons_.items().size());
}

std::shared_ptr<UITableViewCell> VideoLessonController::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  return VideoLessonCell::rowInList(table, path, lessons_.items(), std::static_pointer_cast<VideoLessonCellDelegate>(self()));
}

CGFloat VideoLessonController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  return VideoLessonCell::heightInList(path, lessons_.items());
}

void VideoLessonController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  // One pull can trigger this repeatedly; a page being loaded must arrive before the next is asked
  // for.
  if (!lessons_.loading()) requestLessons();
}

void VideoLessonController::extendSwitch(VideoLessonCell& cell) {
  // With false the pull-up strip is placed half a second later, not during the row's animation.
  VideoLessonCell::extendInList(cell, lessons_.items(), *table_, false);
}

void VideoLessonController::playButtonPressed(const std::shared_ptr<VideoLessonModel>& lesson) {
  if (!lesson) return;
  // The text handed to the player joins the course's introduction and the lecturer's.
  OpenClassRequests::play(*this, lesson,
                          stringWithFormat(kIntroduceFormat, lesson->lessonDescription, lesson->lessonTeacherDescription));
}

// --- the chooser ---

void VideoLessonController::categoryButtonPressed() {
  // The flag changes as soon as an animation starts, so a second tap during it turns the chooser
  // back.
  if (chooserShown_) {
    hideChooser();
  } else {
    showChooser();
  }
}

void VideoLessonController::showChooser() {
  // The root's height is changed below, so showing twice without hiding would add the 44 points
  // twice. The same check in hideChooser() keeps the two in balance.
  if (chooserShown_) return;
  chooserShown_ = true;
  UIView& root = *view();
  const CGFloat width = root.bounds().size.width;
  const CGFloat top = ScreenParts::barHeight();
  if (!chooser_) {
    // Starts hidden behind the title bar, its lower edge level with the bar's. With a bar of 64 it
    // waits at 64 - 90 = -26 and drops to 64.
    chooser_ = OpenClassCategoryView::create(CGRectMake(10, top - kLessonsChooserHeight, width - 20, kLessonsChooserHeight));
    chooser_->setColumnCount(3);
    chooser_->setDelegate(std::static_pointer_cast<OpenClassCategoryViewDelegate>(self()));
    chooser_->layer().setCornerRadius(3);
    chooser_->layer().setShadowColor(UIColor::darkGrayColor());
    chooser_->layer().setShadowRadius(3);
    chooser_->layer().setShadowOpacity(0.8);
    chooser_->layer().setShadowOffset(CGSizeMake(0, 3));
    chooser_->setHidden(true);
  }
  if (!shade_) {
    shade_ = std::make_shared<UIView>(CGRectZero);
    shade_->setBackgroundColor(UIColor::blackColor());
    // The shade belongs to the screen and owns this button, so a strong pointer in the tap's block
    // would make a cycle that keeps the screen alive.
    std::weak_ptr<VideoLessonController> weak = self();
    auto tap = UIButton::buttonWithType(UIButtonTypeCustom);
    tap->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tap->addTarget([weak](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->hideChooser();
    }, UIControlEventTouchUpInside);
    shade_->addSubview(tap);
  }
  // The area grows over the root's tab bar, so that the shade covers it too.
  CGRect frame = root.frame();
  frame.size.height += kLessonsTabBarHeight;
  root.setFrame(frame);
  // Uses the grown height: a root of 436 becomes 480, and below a bar of 64 the shade is 416 high.
  shade_->setFrame(CGRectMake(0, top, width, frame.size.height - top));
  // The button was made with an empty frame, so it is given the shade's size here each time the
  // chooser opens.
  shade_->subviews().front()->setFrame(shade_->bounds());
  shade_->setAlpha(0);
  // Each view is put directly below the bar, so the second one ends above the first: the chooser
  // lies over the shade and both lie under the bar.
  root.insertSubviewBelow(shade_, bar_.get());
  root.insertSubviewBelow(chooser_, bar_.get());
  chooser_->setHidden(false);
  CGRect down = chooser_->frame();
  down.origin.y = top;
  UIView::animateWithDuration(0.2, [this, down] {
    chooser_->setFrame(down);
    shade_->setAlpha(0.5);
  });
  // The first page of categories is asked for when the chooser first opens. If that fails
  // hasCategories_ stays false, so the next opening tries again.
  if (!hasCategories_ && !categoriesLoading_) requestCategoryPage();
}

void VideoLessonController::hideChooser() {
  if (!chooserShown_) return;
  chooserShown_ = false;
  UIView& root = *view();
  CGRect frame = root.frame();
  frame.size.height -= kLessonsTabBarHeight;
  root.setFrame(frame);
  CGRect up = chooser_->frame();
  // Goes by the chooser's present height rather than the 90 it was made with, so it ends just
  // above the bar's lower edge even if its height has changed.
  up.origin.y = ScreenParts::barHeight() - up.size.height;
  std::weak_ptr<VideoLessonController> weak = self();
  UIView::animateWithDuration(0.2, [this, up] {
    chooser_->setFrame(up);
    shade_->setAlpha(0);
  }, [weak](bool) {
    auto screen = weak.lock();
    // The chooser may have been opened again within the 0.2 seconds; the views are then in use and
    // must stay.
    if (!screen || screen->chooserShown_) return;
    screen->shade_->removeFromSuperview();
    screen->chooser_->setHidden(true);
  });
}

void VideoLessonController::requestCategoryPage() {
  // Stays set until categoryPageArrived(). The callers check it before they come here, so that a
  // page isn't asked for twice.
  categoriesLoading_ = true;
  std::weak_ptr<VideoLessonController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(), weak,
      [address = OpenClassRequests::categoriesAddress(static_cast<int64_t>(currentCategoryPage_))] {
        return OpenClassRequests::fetch(address);
      },
      [weak](auto page) {
        if (auto screen = weak.lock()) screen->categoryPageArrived(page.result, std::move(page.categories), page.pageCount);
      });
}

// Adds a page of categories to the screen's own list and to the chooser. A failure leaves the page
// number as it is, so the next request asks for the same page.
void VideoLessonController::categoryPageArrived(int64_t result, std::vector<Json> entries, int64_t pageCount) {
  categoriesLoading_ = false;
  if (result != 0) {
    // The chooser is told, so its loading row goes and the page can be asked again.
    if (chooser_ && hasCategories_) chooser_->loadFailed();
    alert_ = UIAlertView::create("", kCategoryFailedText, {}, "确定", {});
    alert_->show();
    return;
  }
  if (pageCount > 0) categoryPageCount_ = static_cast<uint64_t>(pageCount);
  const bool first = !hasCategories_;
  std::vector<Json> handed;
  // The entry for all categories comes from here, not from the server. It is put in front once,
  // with the first page, and its empty id stands for no particular category.
  if (first) {
    hasCategories_ = true;
    const Json all{{"catename", kAllCategories}, {"id", ""}};
    categories_.push_back(all);
    handed.push_back(all);
  }
  categories_.insert(categories_.end(), entries.begin(), entries.end());
  // The chooser gets just the new entries, in the order in which they join categories_. The two
  // orders must match, because categorySelected() looks its index up in categories_.
  handed.insert(handed.end(), entries.begin(), entries.end());
  // The chooser exists by now: showChooser() makes it before it asks for the first page.
  chooser_->addItems(handed);
  if (first) chooser_->setSelectedCategory(1);
  if (currentCategoryPage_ != categoryPageCount_) ++currentCategoryPage_;
}

void VideoLessonController::categorySelected(int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(categories_.size())) return;
  const Json& entry = categories_[static_cast<size_t>(index)];
  const std::string id = OpenClassRequests::categoryField(entry, "id");
  // Choosing the current category again keeps the loaded lessons and the scroll position.
  if (id == currentLessonID_) return;
  setCategoryTitle(OpenClassRequests::categoryField(entry, "catename"));
  currentLessonID_ = id;
  // A fresh list forgets the lessons and the paging of the former category. The table is reloaded
  // right after, since its rows are counted from this list. The new id must be set before
  // requestLessons(), which builds the address from it.
  lessons_ = decltype(lessons_)();
  table_->reloadData();
  lessonPageCount_ = 0;
  requestLessons();
}

bool VideoLessonController::isLoadedAll() { return currentCategoryPage_ == categoryPageCount_; }

void VideoLessonController::loadMoreCategoryItems() {
  if (!categoriesLoading_) requestCategoryPage();
}

// --- search ---

CGRect VideoLessonController::hiddenSearchFieldFrame() {
  const CGFloat width = view()->bounds().size.width;
  // Places the field wholly above the top edge, 30 points high at -30. In a view 320 wide it is
  // 250 wide and ends at 260, which leaves 60 points free at the right.
  return CGRectMake(10, -30, width - 70, 30);
}

void VideoLessonController::searchButtonPressed() {
  // Hiding the chooser first also brings the root back to its normal height, from which the
  // history view is measured below.
  hideChooser();
  UIView& root = *view();
  const CGFloat top = ScreenParts::barHeight();
  // The field and the history view are made together, so closeSearchField() may check the field
  // alone and then use both.
  if (!searchField_) {
    searchField_ = std::make_shared<academicSearchbar>(hiddenSearchFieldFrame());
    searchField_->setPlaceholder("请输入关键字");
    searchField_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self()));
    root.addSubview(searchField_);
    historyView_ = AcademicMainPageSearchView::create(
        CGRectMake(0, top, root.bounds().size.width, root.bounds().size.height - top));
    historyView_->setDelegate(std::static_pointer_cast<AcademicMainPageSearchDelegate>(self()));
  }
  readHistory();
  historyView_->setSearchRecordArray(history_);
  historyView_->setAlpha(0);
  root.addSubview(historyView_);
  searchField_->setHidden(false);
  // The history view has just been added on top, so the field must be brought forward again.
  root.bringSubviewToFront(searchField_.get());
  CGRect shown = hiddenSearchFieldFrame();
  // With a bar of 64 the field slides down to 27 and ends at 57, within the bar.
  shown.origin.y = top - 37;
  UIView::animateWithDuration(0.3, [this, shown] {
    searchField_->setFrame(shown);
    historyView_->setAlpha(1);
  });
  searchField_->becomeFirstResponder();
}

void VideoLessonController::textFieldDidBeginEditing(UITextField&) {
  view()->bringSubviewToFront(searchField_.get());
  if (!historyView_) return;
  // Puts the history view back below the bar and fills it again each time editing starts.
  CGRect frame = historyView_->frame();
  frame.origin.y = ScreenParts::barHeight();
  historyView_->setFrame(frame);
  historyView_->setSearchRecordArray(history_);
}

void VideoLessonController::keyboardWillShow(const NSNotification& note) {
  if (!historyView_ || !historyView_->superview()) return;
  const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
  // The height left for the history between the bar and the keyboard. The root ends above the tab
  // bar, whose 44 points the keyboard covers too, so they are added: 436 + 44 - 64 - 216 = 200. It
  // stops at 0 if the keyboard leaves no room.
  const CGFloat height = view()->bounds().size.height + kLessonsTabBarHeight - ScreenParts::barHeight() -
                         keyboard.size.height;
  historyView_->setSearchRecordTableHeight(static_cast<float>(std::max<CGFloat>(0, height)));
}

bool VideoLessonController::textFieldShouldReturn(UITextField& field) {
  // The trimmed words are what gets saved and searched for. Words of blanks alone bring up the
  // alert, and the field keeps the focus.
  const std::string words = Strings::trimWhitespace(field.text());
  if (words.empty()) {
    alert_ = UIAlertView::create("", kInvalidWordsText, {}, "确定", {});
    alert_->show();
    return false;
  }
  field.resignFirstResponder();
  searchWithWords(words);
  return true;
}

void VideoLessonController::searchWithWords(const std::string& words) {
  // The history is read again only after the words were saved; if that fails the search still goes
  // ahead.
  if (webAppSqlite().saveSearchRecord(words, lessonsHistoryUser(), kSearchChannel)) readHistory();
  auto search = std::make_shared<VideoSearchController>();
  // The words are set before the screen is handed over, so it has them by the time it is shown.
  search->setCurrentSearchWords(words);
  if (auto delegate = delegate_.lock()) delegate->pushFromRootViewController(search);
  // Closed without animation, so the field and the history are already gone when the user comes
  // back to this screen.
  closeSearchField(false);
}

void VideoLessonController::cellSelectWithTitle(const std::string& word) {
  if (searchField_) {
    // A word picked from the history is put in the field and searched for as it is, without the
    // trimming and the check for blanks that typed words go through.
    searchField_->setText(word);
    searchField_->resignFirstResponder();
  }
  searchWithWords(word);
}

void VideoLessonController::deleteSearchRecord() {
  // Without a word the call deletes the user's whole history in this channel. If it fails, the
  // list on screen stays as it is.
  if (!webAppSqlite().deleteSearchRecordInChannel(kSearchChannel, lessonsHistoryUser())) return;
  readHistory();
  if (historyView_) historyView_->setSearchRecordArray(history_);
}

void VideoLessonController::deleteCellRecord(const std::string& word) {
  // Deletes one word and leaves the others; the list is read again from the store, not edited in
  // place.
  if (!webAppSqlite().deleteSearchRecordInChannel(kSearchChannel, lessonsHistoryUser(), word)) return;
  readHistory();
  if (historyView_) historyView_->setSearchRecordArray(history_);
}

void VideoLessonController::quitMainPageSearchView(bool animated) { closeSearchField(animated); }

void VideoLessonController::closeSearchField(bool animated) {
  if (!searchField_) return;
  searchField_->resignFirstResponder();
  const CGRect hidden = hiddenSearchFieldFrame();
  std::weak_ptr<VideoLessonController> weak = self();
  // The last step for both ways of closing: called directly without animation, else when the
  // animation ends. By then the screen may be gone, so it is held weakly.
  auto finish = [weak](bool) {
    auto screen = weak.lock();
    if (!screen) return;
    screen->searchField_->setHidden(true);
    screen->historyView_->removeFromSuperview();
  };
  if (!animated) {
    searchField_->setFrame(hidden);
    historyView_->setAlpha(0);
    finish(true);
    return;
  }
  UIView::animateWithDuration(0.3, [this, hidden] {
    searchField_->setFrame(hidden);
    historyView_->setAlpha(0);
  }, finish);
}

void VideoLessonController::readHistory() {
  // The same object must serve both calls, because the words found by the first are fetched from
  // it by the second.
  webAppSqlite store;
  if (!store.enumSearchRecordsInChannel(kSearchChannel, lessonsHistoryUser())) return;
  // Emptied only after a successful read, so a failure keeps the words known before.
  history_.clear();
  for (const std::string& word : store.arrayDataOf<std::string>())
    if (!word.empty()) history_.push_back(word);
}

void VideoLessonController::goBack() {
  // The delegate does the navigation; without one the button has no effect.
  if (auto delegate = delegate_.lock()) delegate->popFromRootViewController();
}
