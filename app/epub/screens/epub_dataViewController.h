#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/epub/screens/epubPageTurning.h"
#include "platform/ui/UIViewController.h"

class DOVezuruZevoduvIred;
class UIImage;
class UIImageView;
class UILabel;
class book_info;

// One page of the curl mode: the page bitmap, the book's title above it, the page
// label below, a spinner while it has no picture and, as one half of a two-page
// spread, the spine's shadow strip. Index 0 is a blank filler page. Main thread.
class epub_dataViewController : public UIViewController, public epubPageContent {
 public:
  // A half of a spread: its content and the width the spine strip overlaps.
  static constexpr CGFloat kHalfWidth = 458;
  static constexpr CGFloat kHalfHeight = 734;
  static constexpr CGFloat kSpineOverlap = 20;
  static constexpr CGFloat kLeftStripEnd = 478;
  static constexpr const char* kLeftStripImage = "Folivant.bundle/epub_landscape_page_spliter_left.png";
  static constexpr const char* kLeftStripNightImage = "Folivant.bundle/epub_landscape_page_spliter_left_nightmode.png";
  static constexpr const char* kRightStripImage = "Folivant.bundle/epub_landscape_page_spliter_right.png";
  static constexpr const char* kRightStripNightImage = "Folivant.bundle/epub_landscape_page_spliter_right_nightmode.png";

  // Which half of a spread the page is, by its spine strip.
  enum class Half { None, Left, Right };

  epub_dataViewController(std::shared_ptr<book_info> book, int index, bool night);

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }
  bool shouldAutorotate() const override { return true; }

  // epubPageContent. The picture and label are set on the main thread; from another
  // thread they are posted there.
  int m_index() const override { return m_index_; }
  void set_content_image(const std::vector<uint8_t>& bytes, int mode) override;
  void setCurrentPage(int page, int style) override;

  void setM_index(int index);
  bool m_mode() const { return m_mode_; }
  void setM_mode(bool half) { m_mode_ = half; }
  const std::shared_ptr<book_info>& m_book_info() const { return m_book_info_; }
  void setM_book_info(std::shared_ptr<book_info> book);
  void hidePageLabel(bool hide);
  void set_left_spliter(bool show);
  void set_right_spliter(bool show);
  // Drops the picture and shows the spinner.
  void resetImage();
  void setNightMode(bool night);
  bool nightMode() const { return nightMode_; }

  // Every fill of this page is numbered; one that was overtaken (by a later fill or
  // a reset) is not shown.
  uint64_t fillTicket() const { return fillTicket_; }
  uint64_t nextFillTicket() { return ++fillTicket_; }

  // What the page shows, for its owner and tests.
  const std::shared_ptr<UIImage>& m_content_image() const { return m_content_image_; }
  UIImageView& m_epub_content() const { return *m_epub_content_; }
  UIImageView& m_landscape_page_spliter() const { return *m_landscape_page_spliter_; }
  bool hasSpineStrip() const;
  Half spineHalf() const { return half_; }
  UILabel& m_page_label() const { return *m_page_label_; }
  UILabel& m_title_label() const { return *m_title_label_; }
  DOVezuruZevoduvIred& m_active_view() const { return *m_active_view_; }

 private:
  std::shared_ptr<epub_dataViewController> self();
  void contentImage(const std::vector<uint8_t>& bytes);
  void contentImageMode(int mode);
  void layoutContent();
  void setSpine(Half half, bool show);
  void refreshStripImage();
  void refreshPageLabel();

  std::shared_ptr<UIImageView> m_landscape_page_spliter_;
  std::shared_ptr<UIImageView> m_epub_content_;
  std::shared_ptr<UIImage> m_content_image_;
  std::shared_ptr<DOVezuruZevoduvIred> m_active_view_;
  std::shared_ptr<UILabel> m_page_label_;
  std::shared_ptr<UILabel> m_title_label_;
  std::shared_ptr<book_info> m_book_info_;
  int m_index_ = 0;
  bool m_mode_ = false;
  bool shouldHidePageLabel_ = false;
  bool nightMode_ = false;
  Half half_ = Half::None;
  uint64_t fillTicket_ = 0;
};
