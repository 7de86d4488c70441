#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/course/screens/older/DiscussNewViewController.h"
#include "app/course/screens/older/PublishNoticeViewController.h"
#include "app/course/data/service/CourseApi.h"
#include "platform/ui/UITableView.h"

class Clazz;
class Course;
class UIActivityIndicatorView;
class UIButton;
class UIScrollView;
class UIViewController;
class VerificationModel;

// The discussion page of the older course home and, on a taught course, its
// notice page: each a list over a bottom bar ("显示精华" and "新建讨论", or
// "新建通知") that slides away while the list is dragged towards later rows and
// comes back the other way; the loads of all discussions, the best ones and the
// notices, each held while it runs (and while a captcha page it met is up); the
// composers, whose publishing loads the list again; a discussion row opens the
// discussion. The home keeps the course and the class and lends them, with the
// captcha page, its leaving and the pushing of a screen, through a `Host`.
class CourseHomeBoards : public UITableViewDataSource,
                         public UITableViewDelegate,
                         public DiscussNewViewControllerDelegate,
                         public PublishNoticeViewControllerDelegate,
                         public std::enable_shared_from_this<CourseHomeBoards> {
 public:
  static constexpr CGFloat kBarHeight = 44;

  struct Host {
    std::function<std::shared_ptr<Course>()> course;
    std::function<std::shared_ptr<Clazz>()> clazz;
    std::function<bool()> taught;
    // A load met a captcha demand: the page opens and `release` frees the load's
    // mark once it closes (at once when no page opened).
    std::function<void(const VerificationModel& demand, std::function<void()> release)> captcha;
    // The home is going back: answers that come later are dropped.
    std::function<bool()> leaving;
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
  };

  explicit CourseHomeBoards(Host host);

  // The lists on `pager` (the notice list only on a taught course), each `kBarHeight`
  // shorter than the page: their spinners and the bars below them are added.
  void attach(const std::shared_ptr<UIScrollView>& pager, const std::shared_ptr<UITableView>& discussTable,
              const std::shared_ptr<UITableView>& noticeTable);

  void getDiscussData(bool best, bool fromToggle);
  void getNoticeData();
  void showEssenceOrAll();
  void newDiscussAction();
  void newNoticeAction();
  void publishDiscussFinished() override;
  void publishNoticeFinished() override;
  std::string getChapterIndexString(const std::string& chapterId) const;
  void hideOrShowBar(bool discussList, bool hide);

  // UITableViewDataSource / UITableViewDelegate, for both lists.
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void scrollViewWillBeginDragging(UIScrollView&) override;
  void scrollViewDidEndDragging(UIScrollView&, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(UIScrollView&) override;

  const std::optional<DiscussList>& discussData() const { return discussData_; }
  const std::optional<DiscussList>& discussDelicateData() const { return discussDelicateData_; }
  const std::optional<NoticeList>& noticeData() const { return noticeData_; }
  bool isLoadingDiscussData() const { return isLoadingDiscussData_; }
  bool isLoadingDelicateData() const { return isLoadingDelicateData_; }
  bool isLoadingNoticeData() const { return isLoadingNoticeData_; }
  bool isOnlyShowDelicate() const { return isOnlyShowDelicate_; }
  // Answers that came back so far: discussions (all, best) and notices.
  int64_t discussAnswered(bool best) const { return best ? delicateAnswered_ : discussAnswered_; }
  int64_t noticeAnswered() const { return noticeAnswered_; }
  UITableView* discussTable() const { return discussTable_.get(); }
  UITableView* noticeTable() const { return noticeTable_.get(); }
  UIButton* essenceButton() const { return essenceButton_.get(); }
  UIView* discussBar() const { return discussBar_.get(); }
  UIView* noticeBar() const { return noticeBar_.get(); }
  UIActivityIndicatorView* discussSpinner() const { return discussSpinner_.get(); }
  UIActivityIndicatorView* noticeSpinner() const { return noticeSpinner_.get(); }

 private:
  std::shared_ptr<UIActivityIndicatorView> addSpinner(UITableView& table);
  std::shared_ptr<UIView> makeBottomBar(CGRect frame, bool discussion);
  void updateDiscussSpinner(bool fromToggle);
  const std::optional<DiscussList>& shownDiscussions() const;
  CGFloat pageHeight() const;

  Host host_;
  std::weak_ptr<UIScrollView> pager_;
  std::optional<DiscussList> discussData_;
  std::optional<DiscussList> discussDelicateData_;
  std::optional<NoticeList> noticeData_;
  bool isOnlyShowDelicate_ = false;
  bool isLoadingDiscussData_ = false;
  bool isLoadingDelicateData_ = false;
  bool isLoadingNoticeData_ = false;
  int64_t discussAnswered_ = 0, delicateAnswered_ = 0, noticeAnswered_ = 0;
  double discuss_contentOffsetY = 0, discuss_oldContentOffsetY = 0, discuss_newContentOffsetY = 0;
  double notice_contentOffsetY = 0, notice_oldContentOffsetY = 0, notice_newContentOffsetY = 0;
  std::shared_ptr<UITableView> discussTable_;
  std::shared_ptr<UITableView> noticeTable_;
  std::shared_ptr<UIView> discussBar_;
  std::shared_ptr<UIView> noticeBar_;
  std::shared_ptr<UIButton> essenceButton_;
  std::shared_ptr<UIActivityIndicatorView> discussSpinner_;
  std::shared_ptr<UIActivityIndicatorView> noticeSpinner_;
};
