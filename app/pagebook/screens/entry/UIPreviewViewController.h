#pragma once

#include <memory>
#include <string>

#include "platform/kits/preview/QLPreviewController.h"
#include "platform/ui/UIGestureRecognizer.h"

class book_info;
class UIToolbar;
class UILabel;
class UITapGestureRecognizer;

// The preview of one office document that lies on the device, through the
// platform's document previewer; its own data source and delegate. The file is
// <work folder>/<m_file_dir>/<m_book_name of an imported document, else m_fvid>
// with the extension of its type (21 to 26; none for any other type). The screen
// checks nothing itself: a missing file goes to the previewer as it is.
class UIPreviewViewController : public QLPreviewController,
                                public QLPreviewControllerDataSource,
                                public QLPreviewControllerDelegate,
                                public UIGestureRecognizerDelegate {
 public:
  static constexpr CGFloat kTopToolbarHeight = 64;

  UIPreviewViewController();
  ~UIPreviewViewController() override;

  const std::shared_ptr<book_info>& bookinfor() const { return bookinfor_; }
  void setBookinfor(std::shared_ptr<book_info> book) { bookinfor_ = std::move(book); }
  const std::string& topToolbarTitle() const { return topToolbarTitle_; }
  void setTopToolbarTitle(std::string title) { topToolbarTitle_ = std::move(title); }

  // The documents folder for an imported document (status -1), else
  // Library/private_document.
  std::string work_dir() const;
  // The document's path (see above).
  std::string documentPath() const;

  long numberOfPreviewItemsInPreviewController(QLPreviewController& controller) override;
  QLPreviewItem previewItemAtIndex(QLPreviewController& controller, long index) override;
  bool previewControllerShouldOpenURL(QLPreviewController&, const std::string& url, const QLPreviewItem&) override;

  // Clears the data source and the delegate, then pops the screen, or dismisses it
  // when it was presented.
  void GoBack();

  // The screen's own title bar with a back button, installed only on request; a
  // single tap in the middle band of the width (30% to 60%) shows or hides it.
  void createTopToolbar();
  void addSingleTapGesture();
  void showTopToolbar();
  void hideTopToolbar();
  void handelSingleTap();
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;
  UIToolbar* topToolbar() const { return topToolbar_.get(); }

  // Writes the view tree above the screen's view to the log.
  void logViewTreeForPreviewViewController();

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  std::shared_ptr<book_info> bookinfor_;
  std::string topToolbarTitle_;
  std::shared_ptr<UIToolbar> topToolbar_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UITapGestureRecognizer> singleTap_;
};
