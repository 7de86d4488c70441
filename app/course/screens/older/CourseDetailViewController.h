#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/data/SegControlInfo.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/records/MyClassMoreContentInfo.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/Screen.h"
#include "platform/ui/UITableView.h"

class Clazz;
class Course;
class CourseHomeBoards;
class CourseHomeChapters;
class CourseHomeHeader;
class ToolbarWithTitle;
class UIButton;
class UIImageView;
class UIScrollView;
class VerificationModel;

// The older course home of one class: the course header, two segments over a
// paged area (a studied course: chapters and discussions; a taught one:
// discussions and notices) and the More menu of course pages. The chapter page
// is `CourseHomeChapters`, the discussion and notice pages `CourseHomeBoards`;
// the home lends them the course, the class and the captcha page.
class CourseDetailViewController : public Screen<CourseDetailViewController>,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public VerificationCodeGoBackDelegate {
 public:
  static constexpr const char* kTitle = "课程内容";
  static constexpr CGFloat kSegmentBarHeight = 40;
  static constexpr CGFloat kMenuRowHeight = 37;
  static constexpr long kIndicatorTag = 200;

  static std::shared_ptr<CourseDetailViewController> initWithClazz(std::shared_ptr<Clazz> clazz,
                                                                   std::shared_ptr<Course> course);
  // Opened by name: the user's first studied class is looked up first.
  void setLookUpFirstClass(bool lookUp) { lookUpFirstClass_ = lookUp; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Segments and pages.
  void setCurrentSegmentWithIndex(int64_t index);
  int64_t pageOfSegmentTag(int64_t tag) const;
  // The More menu.
  void moreButtonPressed();
  void closeMenu();
  void menuEntrySelected(size_t index);
  void backAction();

  // VerificationCodeGoBackDelegate: a closed captcha page frees the lists it held.
  void VerificationCodeGoBackBtnPressed() override { releaseCaptchaHolds(); }
  void VerificationCodeSuccessGoBack() override { releaseCaptchaHolds(); }

  // UITableViewDataSource / UITableViewDelegate, for the More menu; the pager's scrolling.
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void scrollViewDidScroll(UIScrollView&) override;

  const std::shared_ptr<Course>& course() const { return course_; }
  const std::shared_ptr<Clazz>& clazz() const { return clazz_; }
  bool taught() const;
  CourseHomeChapters& chapters() const { return *chapters_; }
  CourseHomeBoards& boards() const { return *boards_; }
  int64_t currSelectedIndex() const { return currSelectedIndex_; }
  const std::vector<SegControlInfo>& segControlArray() const { return segControlArray_; }
  const std::vector<MyClassMoreContentInfo>& moreArray() const { return moreArray_; }
  UITableView& menuTable() const { return *menuTable_; }
  UIScrollView& pager() const { return *pager_; }
  UIButton& segmentButton(size_t index) const { return *segmentButtons_[index]; }
  UIView& indicator() const { return *indicator_; }
  UIButton& moreButton() const { return *moreButton_; }
  CourseHomeHeader& header() const { return *header_; }
  UIView& tapLayer() const { return *tapLayer_; }

 private:
  void makeParts();
  void fillHeader();
  void buildMoreArray();
  void buildPages();
  std::shared_ptr<UITableView> makeList(CGRect frame);
  void loadsOnDisplay();
  // The header's task-point line, for the chapter page's unfinished task points.
  void showTaskPointLine();
  // Presents the captcha page; the list's in-flight mark stays held (`release`
  // frees it) until the page closes, or is freed at once when no page opened.
  void captchaFor(const VerificationModel& demand, std::function<void()> release);
  void releaseCaptchaHolds();
  std::string moreLink(const std::string& mark) const;

  std::shared_ptr<Clazz> clazz_;
  std::shared_ptr<Course> course_;
  std::shared_ptr<CourseHomeChapters> chapters_;
  std::shared_ptr<CourseHomeBoards> boards_;
  bool lookUpFirstClass_ = false;
  int64_t currSelectedIndex_ = -1;
  std::vector<SegControlInfo> segControlArray_;
  std::vector<MyClassMoreContentInfo> moreArray_;
  bool menuOpen_ = false;
  std::vector<std::function<void()>> captchaHolds_;
  bool leaving_ = false;
  // Views.
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> moreButton_;
  std::shared_ptr<CourseHomeHeader> header_;
  std::shared_ptr<UIView> segmentBar_;
  std::vector<std::shared_ptr<UIButton>> segmentButtons_;
  std::shared_ptr<UIView> indicator_;
  std::shared_ptr<UIScrollView> pager_;
  std::shared_ptr<UIView> tapLayer_;
  std::shared_ptr<UIImageView> menuBackground_;
  std::shared_ptr<UITableView> menuTable_;
};
