#pragma once

#include <memory>

#include "platform/ui/UIViewController.h"

class UIImageView;
class UILabel;

// The overlay a shelf cell lays over a book cover while the book is not complete: a
// state picture over a state text, both kept in the middle of the view whatever its
// size. The cell sizes it and sets its picture and text. Portrait only.
class downloadMaskView : public UIViewController {
 public:
  static constexpr CGFloat kDefaultWidth = 90;
  static constexpr CGFloat kDefaultHeight = 125;
  static constexpr const char* kDownloadingImage = "Folivant.bundle/book_shelf_download.png";
  static constexpr const char* kPausedImage = "Folivant.bundle/book_shelf_pause.png";

  downloadMaskView();

  UILabel* m_lbl_state() { return view() ? label_.get() : nullptr; }
  UIImageView* status_view() { return view() ? image_.get() : nullptr; }

  void loadView() override;
  void viewDidLoad() override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }
  bool shouldAutorotate() const override { return false; }

 private:
  std::shared_ptr<UILabel> label_;
  std::shared_ptr<UIImageView> image_;
};
