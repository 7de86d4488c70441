#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/group/data/records/ImagePreviewRequest.h"
#include "app/group/screens/widgets/ImagePreviewView.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"

class MessageCenterView;
class UIButton;
class UIImage;
class UILabel;


// A network address given as an address object (chat pictures); a plain text of
// such a list is a file path.
struct ImagePreviewURL {
  std::string absoluteString;
};

// One picture of the viewer's list: an address or path, a dictionary with
// "imgUrl", picture bytes, a picture, or an address object.
using ImagePreviewEntry =
    std::variant<std::monostate, std::string, Json, std::vector<uint8_t>, std::shared_ptr<UIImage>, ImagePreviewURL>;

// The full-screen, paged picture viewer: one zoomable page per picture on a
// near-black background, a page counter and an optional delete button; a long press
// offers saving to the album and opening a web address found in a QR code of the
// picture. Only the page in view and its neighbours exist (see loadPageNum).
class ImagePreviewViewController : public UIViewController,
                                   public ImagePreviewViewDelegate,
                                   public UIScrollViewDelegate,
                                   public UIActionSheetDelegate,
                                   public UIAlertViewDelegate {
 public:
  // What the entries are.
  enum : int32_t {
    kNetworkURLs = 1,
    kAssetURLs = 2,
    kDictionaries = 3,
    kImageData = 4,
    kImages = 5,
    kChatPictures = 6,
    kAssetOrNetworkURLs = 7,
  };
  static constexpr long kDeleteButtonTag = 101;
  static constexpr long kDeleteAlertTag = 3000;
  static constexpr const char* kDeleteButtonImage = "group_ImagePreView.png";
  static constexpr const char* kLastPageHint = "已是最后一页";
  static constexpr const char* kDeleteQuestion = "删除图片后将无法恢复！确认删除？";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kSaveTitle = "保存到相册";
  static constexpr const char* kQRCodeTitle = "识别图中二维码";
  static constexpr const char* kSavedHint = "保存图片成功!";
  static constexpr const char* kSaveFailedHint = "保存图片失败!";

  ImagePreviewViewController();
  ~ImagePreviewViewController() override;
  // The viewer a request of another subsystem asks for (registered by name).
  static std::shared_ptr<ImagePreviewViewController> create(const ImagePreviewRequest& request);

  // Settings, made before the view loads. The list is held, not copied: a deletion
  // removes its entry from this very list.
  void setArrPreviewImg(std::shared_ptr<std::vector<ImagePreviewEntry>> entries) {
    arrPreviewImg_ = std::move(entries);
  }
  const std::shared_ptr<std::vector<ImagePreviewEntry>>& arrPreviewImg() const { return arrPreviewImg_; }
  int64_t curIndex() const { return curIndex_; }
  void setCurIndex(int64_t index) { curIndex_ = index; }
  int32_t image_url_type() const { return imageUrlType_; }
  void setImage_url_type(int32_t kind) { imageUrlType_ = kind; }
  void setDeleteHidden(bool on) { deleteHidden_ = on; }
  void setDeleteAlert(bool on) { deleteAlert_ = on; }
  void setSavePhotoEnabled(bool on) { savePhotoEnabled_ = on; }
  void setIsCanZoom(bool on) { isCanZoom_ = on; }
  void setLoadPageNum(int64_t n) { loadPageNum_ = n; }
  void setDelegate(std::weak_ptr<ImagePreviewViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  // What the screen shows.
  UIScrollView& pagesView() const { return *scrollView_; }
  UILabel& pageLabel() const { return *pageLabel_; }
  UIButton& deleteButton() const { return *deleteButton_; }
  MessageCenterView& messageView() const { return *messageView_; }
  // The built page of an index, nullptr for an empty slot.
  ImagePreviewView* cacheForPage(int64_t index) const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return true; }
  UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyleLightContent; }

  void showAndDismissMessage(const std::string& text);
  void displayMessage(const std::string& text);
  void updateMsg(const std::string& text);
  void updateMsgAndDismiss(const std::string& text);
  void dismissMessageView();
  void dismissMessageViewAfterDelay(double seconds);

  void btnDeletePressed();
  void didDelete();
  void goBack();
  // The page whose middle is in view; -1 for none.
  int64_t caculateCurrentPage(CGFloat offsetX) const;
  // The pages kept built around `index`, in the order they are handled.
  std::vector<int64_t> pagesShouldLoad(int64_t index) const;
  void removeExcessCache(int64_t index);

  // The decoded texts of the QR codes in a picture; empty for none.
  static std::vector<std::string> QRCodeScanFromImage(const std::shared_ptr<UIImage>& image);
  bool isContainQRCode() const;
  void processQRCodeString(const std::vector<std::string>& texts);

  // Page, scroll view, sheet and alert answers.
  void tapGesture(UIGestureRecognizer& recognizer) override;
  void longPressGesture(UIGestureRecognizer& recognizer) override;
  void scrollViewDidScroll(UIScrollView& scrollView) override;
  void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) override;
  using UIAlertViewDelegate::willDismissWithButtonIndex;
  void clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) override;
  void willDismissWithButtonIndex(UIActionSheet& sheet, long buttonIndex) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  CGFloat pageWidth() const;
  int64_t count() const { return arrPreviewImg_ ? static_cast<int64_t>(arrPreviewImg_->size()) : 0; }
  void createScrollView();
  void createToolBar();
  void createMessageView();
  std::shared_ptr<ImagePreviewView> generateDetailViewWithIndex(int64_t index, bool addToView);
  void showPreviewPages(int64_t index);
  // Drops the pages outside the window, builds the missing ones, adds them and
  // sets the label.
  void refreshWindow(int64_t index);
  void setPageLabel(int64_t current, int64_t total);
  void placeOffset(CGFloat x, bool animated);
  std::shared_ptr<UIImage> currentImage() const;
  void saveImageToPhotoLibrary();

  std::shared_ptr<std::vector<ImagePreviewEntry>> arrPreviewImg_;
  int64_t curIndex_ = 0;
  int32_t imageUrlType_ = 0;
  bool deleteHidden_ = false, deleteAlert_ = false, savePhotoEnabled_ = true, isCanZoom_ = false;
  int64_t loadPageNum_ = 0;
  std::weak_ptr<ImagePreviewViewControllerDelegate> delegate_;

  std::vector<std::shared_ptr<ImagePreviewView>> cache_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<UIView> toolBar_;
  std::shared_ptr<UILabel> pageLabel_;
  std::shared_ptr<UIButton> deleteButton_;
  std::shared_ptr<MessageCenterView> messageView_;
  bool sheetShown_ = false, scrollHandling_ = true, deleteAndAdvance_ = false, adjustingAfterDelete_ = false,
       labelFrozen_ = false;
  // Set once the viewer starts to close: later scrolls and taps close nothing more.
  bool closing_ = false;
};
