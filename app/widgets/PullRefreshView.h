#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIView.h"

class PullRefreshView;
class UIImageView;
class UILabel;
class UIScrollView;

// What a refresh view asks of the list that hosts it.
class MyTableRefreshViewDelegate {
 public:
  virtual ~MyTableRefreshViewDelegate() = default;
  // True blocks arming and starting.
  virtual bool refreshTableHeaderDataSourceIsLoading(PullRefreshView& view) = 0;
  virtual void refreshTableHeaderDidTriggerPullDownRefresh(PullRefreshView&) {}
  virtual void refreshTableHeaderDidTriggerPullUpRefresh(PullRefreshView&) {}
  // The time of the last refresh (seconds since 1970); nothing: no time line.
  virtual std::optional<double> refreshTableHeaderDataSourceLastUpdated(PullRefreshView&) { return std::nullopt; }
};

// The strip above the first row (pull-down) or below the last row (pull-up) of a
// list: an arrow or a spinner beside a prompt, and an optional time line. It follows
// the host's scroll events, which the host forwards, and moves the host's insets
// while a load runs. The one state machine of the strips lives here; a kind of strip
// gives its spinner and answers the hooks below (whether it shows the arrow, the
// distances that start a load).
class PullRefreshView : public UIView {
 public:
  enum PullType : int32_t { kPullUp = 0, kPullDown = 1 };
  enum State : int32_t { kPulling = 0, kNormal = 1, kLoading = 2 };
  static constexpr const char* kDefaultArrowImageName = "table_refresh_blueArrow.png";
  static constexpr const char* kLastRefreshKey = "RefreshTableView_LastRefresh";
  static constexpr double kArrowTurnDuration = 0.18;
  static constexpr double kStartLoadDuration = 0.2;
  static constexpr double kEndLoadDuration = 0.3;
  static constexpr const char* kPullDownText = "下拉刷新";
  static constexpr const char* kPullUpText = "上拉可查看更多";
  static constexpr const char* kReleaseText = "释放刷新";
  static constexpr const char* kLoadingText = "正在刷新...";

  PullRefreshView(CGRect frame, const std::string& arrowImageName);
  ~PullRefreshView() override;

  // Loading shows the spinner and the loading text; normal the pull prompt (and the
  // time line); pulling the release prompt with the arrow turned.
  void setState(int32_t state);
  // While loading the strip's inset follows the offset; while dragging it arms and
  // disarms. A strip with a scroll start distance starts pulled up that far.
  void refreshScrollViewDidScroll(UIScrollView& scrollView);
  // Starts a load when released beyond the release distance of its type.
  void refreshScrollViewDidEndDragging(UIScrollView& scrollView);
  void refreshScrollViewDataSourceDidFinishedLoading(UIScrollView& scrollView);
  void refreshLastUpdatedDate();

  int32_t state() const { return state_; }
  int32_t pullType() const { return pullType_; }
  virtual void setPullType(int32_t type) { pullType_ = type; }
  std::shared_ptr<MyTableRefreshViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MyTableRefreshViewDelegate> d) { delegate_ = std::move(d); }
  double topInset() const { return topInset_; }
  void setTopInset(double inset) { topInset_ = inset; }
  bool showLastUpdateTime() const { return showLastUpdateTime_; }
  void setShowLastUpdateTime(bool on) { showLastUpdateTime_ = on; }
  double refreshViewHeight() const { return refreshViewHeight_; }
  double triggerRefreshEventLength() const { return triggerRefreshEventLength_; }

  UILabel& statusLabel() const { return *statusLabel_; }
  UILabel& loadingLable() const { return *loadingLable_; }
  UILabel& lastUpdatedLabel() const { return *lastUpdatedLabel_; }
  UIImageView& arrowImage() const { return *arrowImage_; }
  bool isArrowTurned() const;

 protected:
  // The spinner beside the prompt.
  virtual UIView& spinner() const = 0;
  virtual void startSpinner() = 0;
  virtual void stopSpinner() = 0;
  // Whether the arrow and the pull and release prompts show (else only the spinner).
  virtual bool usesArrow() const { return true; }
  virtual bool hidesArrowWhileLoading() const { return usesArrow(); }
  // How far a pull-up strip pulled beyond the end starts a load while scrolling;
  // nothing: only a release starts one.
  virtual std::optional<double> pullUpScrollStartDistance() const { return std::nullopt; }
  // How far beyond its edge a release starts a load (nothing: never on release).
  virtual double pullDownReleaseDistance() const { return triggerRefreshEventLength_; }
  virtual std::optional<double> pullUpReleaseDistance() const { return triggerRefreshEventLength_; }
  // A strip moved by program rather than by a finger takes the scroll event here
  // and answers true.
  virtual bool followScrollByProgram(UIScrollView&) { return false; }
  virtual bool endsLoadAtOnce() const { return false; }

  bool isHostLoading();
  double pullDistanceBeyondEnd(const UIScrollView& s) const;  // y - B
  void startPullDownLoad(UIScrollView& s);
  void startPullUpLoad(UIScrollView& s);
  // While loading the strip's inset follows the offset, so it scrolls away with the rows.
  void followWhileLoading(UIScrollView& s);
  // Arming and disarming while the user drags; resets a load's inset.
  void trackDrag(UIScrollView& s);
  void turnArrow(bool armed, bool animated);
  void setPrompt(bool armed);
  // Runs `changes` with implicit animations switched off.
  static void quietly(const std::function<void()>& changes);
  static CGRect spinnerFrame(CGSize size);

  int32_t pullType_ = kPullDown;
  int32_t state_ = kPulling;
  double topInset_ = 0;
  double refreshViewHeight_ = 0;
  double triggerRefreshEventLength_ = 0;
  bool showLastUpdateTime_ = false;

 private:
  std::shared_ptr<UILabel> statusLabel_;
  std::shared_ptr<UILabel> loadingLable_;
  std::shared_ptr<UILabel> lastUpdatedLabel_;
  std::shared_ptr<UIImageView> arrowImage_;
  std::weak_ptr<MyTableRefreshViewDelegate> delegate_;
};
