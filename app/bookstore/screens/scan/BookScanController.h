/*
 * Joins camera scanning, manual ISBN entry and the lookups that follow on one screen object. A
 * code given to processBarCodeString, or a number typed into the input view, ends in another
 * screen, in closing the scanner or in an alert box. The roads share the waiting overlay, one
 * lookup handle and three busy flags, which stop repeated readings of the same code from piling up
 * work or boxes. Worker answers find the screen through a weak pointer, so it has to be owned by a
 * shared_ptr.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bookstore/data/records/BookScanRequest.h"
#include "app/bookstore/data/BookScanLookup.h"
#include "app/bookstore/screens/scan/InputBarCodeView.h"
#include "app/bookstore/screens/scan/ScanToolbarView.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UIAlertView.h"

class CameraCapture;
class CameraFrameSource;
class ProgressHUD;
class UIButton;
class UIImageView;
class UIImagePickerControllerDelegate;
class book_info;
struct DetectedBarcode;

// The full-screen scanner of ISBN barcodes and QR codes: the camera's picture
// under a mask, a toolbar (manual input, torch, album, cancel) and the reminder
// texts. Codes go to the dispatch (BookScanDispatch.cpp), or back to the opener
// in the sign-in and web-page modes. Portrait only.
class BookScanController : public QMViewController,
                           public UIAlertViewDelegate,
                           public InputBarCodeViewDelegate {
 public:
  using CameraSourceMaker = std::function<std::unique_ptr<CameraFrameSource>()>;

  static constexpr const char* kDefaultInputTitle = "手动输入ISBN号";
  static constexpr const char* kReminderLine1 = "将二维码/条形码放入框内";
  static constexpr const char* kReminderLine2 = "即可自动扫描";
  static constexpr const char* kNoTorchLine = "未检测到相应设备。";
  static constexpr const char* kNoCodeInPictureLine = "未发现二维码/条码";
  static constexpr const char* kTorchOnTitle = "关 闭";
  static constexpr const char* kTorchOffTitle = "打 开";
  static constexpr const char* kLoadingLine = "正在载入数据，请稍候...";
  static constexpr const char* kLoadingDetail = "点击屏幕取消";
  static constexpr const char* kLoginLine = "您还没有登录，请登录后再试试吧";
  // Stands in whenever getBookInfoFailedWithMessage is given an empty message.
  static constexpr const char* kNotFoundLine = "抱歉，没有查到此书!";
  // The placeholder takes the book's name. This line is shown under kMessageTag, not kOnShelfTag.
  static constexpr const char* kOnShelfFormat = "《%@》已在本地书架中";
  static constexpr const char* kPutOnShelfLine = "图书已放到书架了，快去看看吧";
  static constexpr const char* kGroupLookupFailedLine = "读取信息失败";
  static constexpr const char* kNoServerLine = "亲，无法连接服务器，请检查您的网络设置";
  static constexpr const char* kUnreadableReplyLine = "信息解析失败！";
  // Used when a refused invitation brings no text of its own, and for answer kinds without a
  // branch.
  static constexpr const char* kVerifyFailedLine = "验证失败！";
  static constexpr const char* kToPresentUserLoginComponent = "ToPresentUserLoginComponent";
  // Notification name; the book to fetch is posted as its object.
  static constexpr const char* kDownloadBook = "downloadBook";
  static constexpr CGFloat kToolbarHeight = 80;

  // Alert tags.
  static constexpr long kCameraRefusedTag = 20140514;
  // didDismissWithButtonIndex receives the box as an argument, so the tag is what tells one box
  // from another; keep the values distinct.
  static constexpr long kMessageTag = 4281838;
  static constexpr long kUnsupportedTag = 4281839;
  static constexpr long kNoCodeInPictureTag = 4281840;
  // Goes with kPutOnShelfLine, the box shown once a download has been requested.
  static constexpr long kOnShelfTag = 4281055;
  static constexpr long kLoginTag = 4281405;

  // Where the camera's pictures come from; the desktop's video device unless set
  // (tests and the end-to-end road feed picture files).
  static void setCameraSourceMaker(CameraSourceMaker maker);

  static std::shared_ptr<BookScanController> create(const BookScanRequest& request);
  // The buttons left out, the mode and the opener are the request's, as it was made.
  explicit BookScanController(BookScanRequest request);
  // Has its body elsewhere because capture_ is a unique_ptr to a type that is only
  // forward-declared here; an inline destructor would have to delete an incomplete type.
  ~BookScanController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool prefersStatusBarHidden() const override { return true; }

  // The camera.
  void captureOutput(const std::vector<DetectedBarcode>& codes);
  void restartScan();
  void stopScan();
  bool isScanning() const;

  // The toolbar's buttons.
  void scanPhotoFromAlbum();
  void albumPictureChosen(const std::shared_ptr<UIImage>& picture);
  void torchButtonPressed();
  void cancelButtonPressed();
  void showInputView();
  void hideInputView();

  // InputBarCodeViewDelegate
  void InputViewBtnPressed(const std::string& text) override;
  void QuitInputView() override;

  // The waiting overlay.
  void showIndicator();
  void hideIndicator();
  void cancelLoad();

  void showAlertView(const std::string& message, long tag);
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

  // Leaving the scanner.
  void goBackViewControllerAnimated(bool animated, std::function<void()> then = {});
  void leaveFor(const std::shared_ptr<UIViewController>& screen);
  void jumpBackPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);

  // The dispatch (BookScanDispatch.cpp).
  void processBarCodeString(const std::string& code, bool isQRCode);
  // Returns true even when it only showed the login box, so the result does not tell whether a
  // search began.
  bool scanBookBarCode(const std::string& code);
  void getBookInfoFailedWithMessage(const std::string& message);
  void putBookToGlobalShelf(const std::shared_ptr<book_info>& book);
  void gotoShelf();

  // For drivers and checks.
  UIView* readerPanelView() const { return panel_.get(); }
  // These getters lend raw pointers. The scanner keeps ownership, and a getter gives null while
  // its part does not exist.
  UIImageView* previewView() const { return preview_.get(); }
  UIView* shadowView() const { return shadowView_.get(); }
  UIView* toolbar() const { return toolbar_.get(); }
  UIButton* toolbarButton(long tag) const { return toolbar_ ? toolbar_->button(tag) : nullptr; }
  InputBarCodeView* inputIsbnView() const { return inputIsbnView_.get(); }
  ProgressHUD* indicator() const { return indicator_.get(); }
  UIAlertView* alert() const { return alert_.get(); }
  CameraCapture* capture() const { return capture_.get(); }
  // The code's lookup while it runs on the workers; nothing once it is cancelled.
  const std::shared_ptr<BookScanLookup>& runningLookup() const { return lookup_; }
  bool hasAlertShow() const { return hasAlertShow_; }
  bool isRequest() const { return isRequest_; }
  bool isLoadingPersonInfo() const { return isLoadingPersonInfo_; }
  const std::string& manualInputTitle() const { return manualInputTitle_; }

 private:
  // Needed because the dispatch sets the private flags and replaces lookup_ directly.
  friend class BookScanDispatch;
  std::weak_ptr<BookScanController> weakSelf();
  void setupCamera();
  void createScanToolbarView();
  void createReminder();
  void updatePreview();
  void setTorchTitle(const std::string& title);
  void cancelLookup();
  void leaveWithResult(std::function<void()> send);
  bool isPresented() const;

  // Const, so the mode and the opener cannot change while an answer is still on its way.
  const BookScanRequest request_;
  const std::string manualInputTitle_;

  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UIImageView> preview_;
  std::shared_ptr<UIView> shadowView_;
  std::shared_ptr<UIImageView> mask_;
  std::shared_ptr<ScanToolbarView> toolbar_;
  std::shared_ptr<ProgressHUD> indicator_;
  std::shared_ptr<InputBarCodeView> inputIsbnView_;
  // Callbacks hold this weakly. Replacing or resetting it therefore makes the older lookup's
  // answer count as dropped.
  std::shared_ptr<BookScanLookup> lookup_;
  std::shared_ptr<UIAlertView> alert_;
  std::shared_ptr<UIImagePickerControllerDelegate> albumReader_;
  std::unique_ptr<CameraCapture> capture_;
  int torchObserver_ = 0;

  // Raised before a refusal, login or message box is shown. Refusals and login boxes are skipped
  // while it is set; messages are not.
  bool hasAlertShow_ = false;
  // True from the reading of a group code until its answer arrives; further group codes are
  // ignored meanwhile.
  bool isRequest_ = false;
  // The same kind of guard, shared by person codes and invitation codes.
  bool isLoadingPersonInfo_ = false;
};
