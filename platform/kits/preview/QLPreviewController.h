#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIViewController.h"

class ConvertedDocument;
class PreviewPagesView;
struct PreviewFile;
class QLPreviewController;
class UINavigationBar;

// One document to preview: its address (a file address, "file:///…", or a plain
// absolute path; FileURL) and a title (the file's name when empty).
struct QLPreviewItem {
  std::string previewItemURL;
  std::string previewItemTitle;

  // The file address of a path (percent-encoded).
  static QLPreviewItem fileItem(const std::string& path, std::string title = {});
  // The path a file address or plain path names; nothing for other addresses.
  std::optional<std::string> filePath() const;
};

class QLPreviewControllerDataSource {
 public:
  virtual ~QLPreviewControllerDataSource() = default;
  virtual long numberOfPreviewItemsInPreviewController(QLPreviewController& controller) = 0;
  virtual QLPreviewItem previewItemAtIndex(QLPreviewController& controller, long index) = 0;
};

// Every call is optional.
class QLPreviewControllerDelegate {
 public:
  virtual ~QLPreviewControllerDelegate() = default;
  // A link inside the document was tapped; true lets the application open it.
  virtual bool previewControllerShouldOpenURL(QLPreviewController&, const std::string& url, const QLPreviewItem&) {
    (void)url;
    return true;
  }
  // The previewer was presented and is being dismissed (its "完成" button or a dismissal
  // by program): told before it goes and after it has gone.
  virtual void previewControllerWillDismiss(QLPreviewController&) {}
  virtual void previewControllerDidDismiss(QLPreviewController&) {}
};

// The document previewer, pushed onto a navigation stack or presented. It shows its
// data source's current item: PDF pages in a paging scroll view (a swipe turns one
// page), pictures through the media decoders, text files as text, and office files
// (Word, PowerPoint, Excel) as the PDF LibreOffice makes of them in the app's tmp
// folder when it is installed (OfficeDocumentConverter; a spinner meanwhile).
// Anything else, and a file that does not open, shows a page with the file's name,
// kind and size. Presented without a navigation stack it brings its own bar with the
// title and "完成"; the content lies below the status bar and the bar that shows.
class QLPreviewController : public UIViewController {
 public:
  // Text files are shown up to this many bytes.
  static constexpr size_t kMaxTextBytes = 1 << 20;

  QLPreviewController();
  ~QLPreviewController() override;

  std::shared_ptr<QLPreviewControllerDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<QLPreviewControllerDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  std::shared_ptr<QLPreviewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QLPreviewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  static bool canPreviewItem(const QLPreviewItem& item);
  long currentPreviewItemIndex() const { return currentIndex_; }
  void setCurrentPreviewItemIndex(long index);
  // The item shown, as the data source gave it.
  const std::optional<QLPreviewItem>& currentPreviewItem() const { return item_; }
  // Asks the data source again and shows the current item.
  void reloadData();
  void refreshCurrentPreviewItem();

  enum class Content { None, Converting, PdfPages, Picture, Text, FileFacts };
  Content content() const { return content_; }
  // While PDF pages show: their view (nullptr otherwise).
  PreviewPagesView* pagesView() const;
  UIView* contentView() const { return contentView_.get(); }
  // The bar the previewer brings when presented on its own (nullptr otherwise).
  UINavigationBar* ownBar() const { return ownBar_.get(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskAllButUpsideDown; }

 private:
  void showItem();
  void showFile(const PreviewFile& file);
  bool showPdf(const std::string& path);
  bool showPicture(const std::string& path);
  bool showText(const std::string& path);
  void showFacts(const PreviewFile& file);
  void convertOfficeFile(const std::string& path);
  void setContent(Content content, std::shared_ptr<UIView> view);
  void openLink(const std::string& url);
  void updateOwnBar();
  CGRect contentFrame();
  bool isBeingDismissedWithAncestors() const;

  std::weak_ptr<QLPreviewControllerDataSource> dataSource_;
  std::weak_ptr<QLPreviewControllerDelegate> delegate_;
  long currentIndex_ = 0;
  std::optional<QLPreviewItem> item_;
  Content content_ = Content::None;
  std::shared_ptr<UIView> contentView_;
  std::shared_ptr<UINavigationBar> ownBar_;
  UINavigationItem ownItem_;
  std::shared_ptr<ConvertedDocument> converted_;
  uint64_t generation_ = 0;  // replies of conversions for an item no longer shown are dropped
  bool loaded_ = false;
  bool dismissing_ = false;
};
