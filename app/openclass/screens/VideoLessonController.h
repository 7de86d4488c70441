/*
 * Declares a screen that is at once data source and delegate of its table and delegate of its
 * rows, its category chooser, its search history view and its search field, so the events of these
 * parts come back to one object. Lessons and categories are paged apart: lessons_ carries its own
 * loading and more-to-come state, while the categories use a page number, a page count and a flag
 * held as plain fields. Widget pointers start empty, so a getter that returns a reference needs
 * the widget to exist already, while one that returns a pointer can give null.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/openclass/data/records/OpenClassScreenRequests.h"
#include "app/academic/screens/search/AcademicMainPageSearchView.h"
#include "app/openclass/screens/OpenClassCategoryView.h"
#include "app/openclass/screens/VideoLessonCell.h"
#include "app/player/screens/movie/PopPushDelegate.h"
#include "app/widgets/PagedList.h"
#include "app/widgets/Screen.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"

// These types are only named here in pointers, references and signatures, so declarations are
// enough; code that calls into them must include their own headers.
class LoadView;
class MessageCenterView;
class ToolbarWithTitle;
class UIAlertView;
class UIButton;
class VideoLessonModel;
class academicSearchbar;

// The open-class lessons page by page, all of them or those of one category: a
// category chooser drops from the title bar, a search field with the user's search
// history opens the search screen, and each lesson row opens in place to show its
// introductions and plays in the video player. Portrait only; main thread only.
class VideoLessonController : public Screen<VideoLessonController, UIViewController>,
                              public UIMyTableViewDataSource,
                              public UIMyTableViewDelegate,
                              public VideoLessonCellDelegate,
                              public OpenClassCategoryViewDelegate,
                              public AcademicMainPageSearchDelegate,
                              public UITextFieldDelegate,
                              public PopPushChild {
 public:
  static constexpr const char* kScreenName = VideoLessonRequest::kScreen;
  static constexpr int64_t kSearchChannel = 2;
  static constexpr const char* kAllCategories = "全部";
  static constexpr const char* kCategoryFailedText = "获取分类列表失败";
  static constexpr const char* kInvalidWordsText = "无效的检索词";
  // Two %@ slots filled in order, first the course introduction and then the lecturer's; swapping
  // the arguments would put each text under the wrong heading.
  static constexpr const char* kIntroduceFormat = "课程简介：\n%@\n讲师简介：\n%@";

  VideoLessonController();
  ~VideoLessonController() override;
  // Kept as a weak pointer, so this screen does not keep the delegate alive; it has to be locked,
  // and the result tested, at each use.
  void setDelegate(std::weak_ptr<PopPushDelegate> delegate) override { delegate_ = std::move(delegate); }

  void viewDidLoad() override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }

  // --- lessons ---
  void requestLessons();
  // Hands out the list's own storage, not a copy: do not hold the reference beyond the screen or
  // across a change to the list.
  const std::vector<std::shared_ptr<VideoLessonModel>>& lessons() const { return lessons_.items(); }
  // The page asked for next; the last page once every page said is loaded.
  uint64_t currentLessonPage() const {
    // With nextPage() at 4 this gives 4 while more is to come, and 3 once hasMore() is false. The
    // unsigned result relies on nextPage() being at least 1 when nothing more is left.
    return static_cast<uint64_t>(lessons_.hasMore() ? lessons_.nextPage() : lessons_.nextPage() - 1);
  }
  uint64_t lessonPageCount() const { return lessonPageCount_; }
  const std::string& currentLessonID() const { return currentLessonID_; }
  bool isLoadingLessons() const { return lessons_.loading(); }

  // --- the chooser ---
  void categoryButtonPressed();
  void showChooser();
  void hideChooser();
  bool isChooserShown() const { return chooserShown_; }
  bool hasCategories() const { return hasCategories_; }
  const std::vector<Json>& categories() const { return categories_; }
  bool isLoadingCategories() const { return categoriesLoading_; }
  // Null until a chooser has been made, so test it before use.
  OpenClassCategoryView* chooser() const { return chooser_.get(); }
  UIView* shade() const { return shade_.get(); }
  void categorySelected(int64_t index) override;
  bool isLoadedAll() override;
  void loadMoreCategoryItems() override;

  // --- search ---
  void searchButtonPressed();
  void searchWithWords(const std::string& words);
  const std::vector<std::string>& searchHistory() const { return history_; }
  academicSearchbar* searchField() const { return searchField_.get(); }
  AcademicMainPageSearchView* historyView() const { return historyView_.get(); }
  bool textFieldShouldReturn(UITextField& field) override;
  void textFieldDidBeginEditing(UITextField& field) override;
  void quitMainPageSearchView(bool animated) override;
  void cellSelectWithTitle(const std::string& word) override;
  void deleteSearchRecord() override;
  void deleteCellRecord(const std::string& word) override;

  // --- the list ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  void extendSwitch(VideoLessonCell& cell) override;
  void playButtonPressed(const std::shared_ptr<VideoLessonModel>& lesson) override;

  // This getter and the next four dereference their pointer without a test: call them only after
  // the widget was made.
  UIMyTableView& table() const { return *table_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
  UIButton& categoryButton() const { return *categoryButton_; }
  UIButton& searchButton() const { return *searchButton_; }
  MessageCenterView& hintBox() const { return *hintBox_; }
  // Unlike the references above, this can be null; test it.
  LoadView* reloadView() const { return reloadView_.get(); }

 private:
  void lessonsArrived(uint64_t generation, int64_t page, int64_t result,
                      std::vector<std::shared_ptr<VideoLessonModel>> lessons, int64_t pageCount);
  void showReloadView(bool failed);
  void setCategoryTitle(const std::string& title);
  void requestCategoryPage();
  void categoryPageArrived(int64_t result, std::vector<Json> entries, int64_t pageCount);
  void readHistory();
  void closeSearchField(bool animated);
  CGRect hiddenSearchFieldFrame();
  void keyboardWillShow(const NSNotification& note);
  void goBack();

  // The category's lessons; they end at the page count an answer said (none said:
  // they go on until a page fails).
  PagedList<std::shared_ptr<VideoLessonModel>> lessons_;
  uint64_t lessonPageCount_ = 0;
  std::string currentLessonID_;
  std::vector<Json> categories_;
  bool hasCategories_ = false;
  // The first category page is number 1; the count below starts at 0, before an answer has said
  // one.
  uint64_t currentCategoryPage_ = 1;
  uint64_t categoryPageCount_ = 0;
  bool categoriesLoading_ = false;
  bool chooserShown_ = false;
  std::vector<std::string> history_;
  uint64_t lessonGeneration_ = 0;  // the running lesson request; a newer one cancels it
  std::weak_ptr<PopPushDelegate> delegate_;

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> categoryButton_, searchButton_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<LoadView> reloadView_;
  std::shared_ptr<OpenClassCategoryView> chooser_;
  std::shared_ptr<UIView> shade_;
  std::shared_ptr<academicSearchbar> searchField_;
  std::shared_ptr<AcademicMainPageSearchView> historyView_;
  std::shared_ptr<UIAlertView> alert_;
  NSNotificationCenter::ObserverToken keyboardObserver_{};
};
