/*
 * Declares the screen that joins a PC list, a ControlPPTDisplay link and the slide and wait views.
 * An address comes in from the list through selecteIP, the worker-side methods use the link on
 * queue_, and the link reports back through didReceivePage and ControlPPTDisplayWithSocketError.
 * State that both sides may touch is atomic; the plain integers have no such protection and belong
 * to a single thread.
 */
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "app/projector/data/ControlPPTDisplay.h"
#include "app/projector/screens/ProjectorSelectViewController.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/UIAlertView.h"

// Forward declarations are enough here: the members are shared_ptr, which can be declared and
// destroyed while the type is incomplete.
class UIActivityIndicatorView;
class UIButton;
class UIGestureRecognizer;
class UIImageView;
class UILabel;

// The presentation remote: lets the user pick a PC, uploads the presentation, shows the
// picture of the slide that comes next and steps the PC's presentation by taps and
// drags, and closes it there with "结束". Every exchange with the PC runs on the serial
// queue "ControlPPT_Dispatch"; views change on the main thread only.
class ProjectorPPTViewController : public QMViewController,
                                   public ProjectorSelectViewControllerDelegte,
                                   public ControlPPTDelegate,
                                   public UIAlertViewDelegate {
 public:
  static constexpr const char* kQueueLabel = "ControlPPT_Dispatch";
  static constexpr const char* kEndTitle = "结束";
  static constexpr const char* kNextLabel = "下一页 ";
  // Takes two integers in this order: 3 and 10 give "下一页：3/10".
  static constexpr const char* kNextFormat = "下一页：%d/%d";
  static constexpr const char* kConnectingText = "正在尝试连接服务器...";
  static constexpr const char* kConnectFailedText = "连接服务器失败.....";
  static constexpr const char* kUploadingText = "正在向服务器传送PPT文件....";
  static constexpr const char* kUploadFailedText = "向服务器传送PPT文件失败！";
  static constexpr const char* kParseFailedText = "服务器解析PPT文件失败，请查看PPT文件是否完整";
  static constexpr const char* kWaitingText = "正在等待服务器解析PPT数据....";
  static constexpr const char* kNoSlidesText = "未收到服务端解析数据";
  static constexpr const char* kReconnectingText = "网络出现异常正在重新连接";
  static constexpr const char* kEndingText = "正在退出中......";
  static constexpr const char* kAlertTitle = "提示";
  static constexpr const char* kAlertMessage = "网络连接失败";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kChooseTitle = "选择网络";
  static constexpr double kSlideWait = 120;

  // The constructor is private, so callers get the screen from here, already owned by a
  // shared_ptr. self() and the weak pointers given to blocks depend on that ownership.
  static std::shared_ptr<ProjectorPPTViewController> initWithPPTFilePath(std::string path);
  ~ProjectorPPTViewController() override;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  void selecteIP(ProjectorSelectViewController& list, const std::string& ip) override;
  void ProjectorSelectViewControllerBackButtonTouch(ProjectorSelectViewController&) override;
  void didReceivePage(ControlPPTDisplay&, int slide) override;
  void ControlPPTDisplayWithSocketError(ControlPPTDisplay&, const std::string&, bool retry) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  void setIPAndConnect(const std::string& ip);
  void nextPosition();
  void prevPosition();
  void changePPTPageImage();
  void buttonEndTouchDown();
  void displaySelectViewController();
  void changeWaitStatusToHide(bool hide);

  // What the screen shows, for tests.
  int pageCount() const { return pageCount_; }
  int currentSlide() const { return currentSlide_; }
  int displayedSlide() const { return displayedSlide_; }
  // The view getters lend raw pointers that the screen keeps owning; they are null until the view
  // has been made.
  UIImageView* slidePicture() const { return picture_.get(); }
  UILabel* slideLabel() const { return label_.get(); }
  UILabel* waitText() const { return waitText_.get(); }
  UIButton* endButton() const { return endButton_.get(); }
  bool waitShown() const { return waitShown_; }
  const std::string& shownPicturePath() const { return shownPath_; }
  ControlPPTDisplay* protocol() const { return display_.get(); }

 private:
  explicit ProjectorPPTViewController(std::string path) : pptFilePath_(std::move(path)) {}
  std::shared_ptr<ProjectorPPTViewController> self();
  // Worker side (the serial queue).
  // Connects and uploads; true when the screen then waits for the first picture.
  bool connectAndUpload();
  // Static and given just a weak pointer, so a long wait need not keep the screen alive. Lock the
  // pointer before touching a member, and expect the lock to fail.
  static void waitForSlides(const std::weak_ptr<ProjectorPPTViewController>& weak);
  void threadDisplayErrorMsg(const std::string& text);
  void showWaitOnMain(const std::string& text);
  void netCanNotConnectIfNeedRetry(bool retry);
  void step(int32_t command);
  void pan(UIGestureRecognizer& recognizer);

  std::string pptFilePath_;
  std::shared_ptr<ControlPPTDisplay> display_;
  // Held through a shared_ptr so that a block with its own copy of the pointer can still read the
  // flag after the screen has been destroyed.
  std::shared_ptr<std::atomic<bool>> closing_ = std::make_shared<std::atomic<bool>>(false);
  std::atomic<int> pageCount_{0};
  int currentSlide_ = 0;
  // Starts at -1, unlike currentSlide_ at 0, so the two differ until a slide has been recorded as
  // displayed.
  int displayedSlide_ = -1;
  bool listShownOnce_ = false;
  std::atomic<bool> waitShown_{false};
  // Serial: blocks run one after another in the order they were queued, so a block that waits also
  // holds back those behind it.
  std::shared_ptr<DispatchQueue> queue_ = DispatchQueue::serial(kQueueLabel);
  std::string shownPath_;
  std::shared_ptr<UIImageView> picture_;
  std::shared_ptr<UILabel> label_;
  std::shared_ptr<UIButton> endButton_;
  std::shared_ptr<UIView> overlay_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<UILabel> waitText_;
  std::shared_ptr<UIAlertView> alert_;
};
