#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/course/screens/older/DiscussNewViewController.h"
#include "app/course/data/service/CourseApi.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UITableView.h"

class Chapter;
class Clazz;
class Course;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;

// The discussions of one course class (of one chapter when given): all of them or
// the best ones, switched in the bottom bar, which slides away while the list is
// dragged towards later rows and comes back the other way. A row opens the
// discussion, "新建讨论" the composer.
class MyClassDiscussViewController : public QMViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public DiscussNewViewControllerDelegate {
 public:
  static constexpr const char* kCellIdentifier = "discussCell";
  static constexpr CGFloat kBottomBarHeight = 44;

  static std::shared_ptr<MyClassDiscussViewController> initWithCourse(std::shared_ptr<Course> course,
                                                                      std::shared_ptr<Clazz> clazz,
                                                                      std::shared_ptr<Chapter> chapter, int64_t type);

  // Opened by name without a class: the user's first studied class is looked up first.
  void setLookUpFirstClass(bool lookUp) { lookUpFirstClass_ = lookUp; }
  void viewDidLoad() override;
  void loadData(bool best, bool both, bool switching);
  void loadDataOK();
  void showEssenceOrAll();
  void newDiscussAction();
  void publishDiscussFinished() override;
  std::string getChapterIndexString(const std::string& chapterId) const;
  void hideOrShowBottomBar(bool hide);
  void backAction();

  // UITableViewDataSource / UITableViewDelegate
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 81.0; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void scrollViewWillBeginDragging(UIScrollView&) override;
  void scrollViewDidEndDragging(UIScrollView&, bool willDecelerate) override;
  void scrollViewDidScroll(UIScrollView&) override;

  const std::shared_ptr<Course>& course() const { return course_; }
  const std::shared_ptr<Clazz>& clazz() const { return clazz_; }
  // The list the table shows now.
  const DiscussList* shownList() const;
  const std::optional<DiscussList>& discussData() const { return discussData_; }
  const std::optional<DiscussList>& discussDelicateData() const { return discussDelicateData_; }
  bool isOnlyShowDelicate() const { return isOnlyShowDelicate_; }
  bool isLoading(bool best) const { return best ? isLoadingDelicateData_ : isLoadingDiscussData_; }
  // The requests of a list sent so far, and the answers of each that came back.
  int64_t requestsSent(bool best) const { return best ? delicateRequests_ : discussRequests_; }
  int64_t answersCame(bool best) const { return best ? delicateAnswers_ : discussAnswers_; }
  UITableView& tableView() const { return *tableView_; }
  UIView& bottomBar() const { return *bottomBar_; }
  UIButton& essenceButton() const { return *essenceButton_; }
  UIButton& newDiscussButton() const { return *newButton_; }
  UIActivityIndicatorView& spinner() const { return *activityIndicator_; }

 private:
  void request(bool best);
  void apply(bool best, int64_t generation, CourseAnswer<DiscussList> answer);
  void updateSpinner();

  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UIActivityIndicatorView> activityIndicator_;
  std::shared_ptr<Course> course_;
  std::shared_ptr<Clazz> clazz_;
  std::shared_ptr<Chapter> chapter_;
  std::optional<DiscussList> discussData_;
  std::optional<DiscussList> discussDelicateData_;
  bool isLoadingDiscussData_ = false;
  bool isLoadingDelicateData_ = false;
  bool isOnlyShowDelicate_ = false;
  int64_t discussRequests_ = 0;
  int64_t delicateRequests_ = 0;
  int64_t discussAnswers_ = 0;
  int64_t delicateAnswers_ = 0;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIView> bottomBar_;
  std::shared_ptr<UIButton> essenceButton_;
  std::shared_ptr<UIButton> newButton_;
  int64_t type_ = 0;
  bool lookUpFirstClass_ = false;
  CGFloat contentOffsetY_ = 0;
  CGFloat oldContentOffsetY_ = 0;
  CGFloat newContentOffsetY_ = 0;
};
