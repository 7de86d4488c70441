#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/pagebook/screens/content/FVRefreshView.h"
#include "app/pagenotes/screens/NoteLayer.h"
#include "platform/ui/UIViewController.h"

class DOVezuruZevoduvIred;
class PageStickyNotes;
class UIImage;
class UIImageView;
class UILabel;
class base_note_object;
class book_info;
class note_page;
class note_types;

// What a page view tells the reader that owns it, besides the note layer's calls.
class pdgViewDelegate : public note_control_delegate {
 public:
  virtual void touch_middle_field() = 0;
  virtual void touch_left_field() = 0;
  virtual void touch_right_field() = 0;
  // Declared for the readers; the page view never sends it.
  virtual void modify_note_paper(int32_t id, int64_t page, int32_t action) {
    (void)id;
    (void)page;
    (void)action;
  }
  virtual void refreshPage(int64_t page) = 0;
};

// One page of the EPUB/TXT reader's slide mode: its bitmap with a waiting spinner
// and reload box, for text books a title and a page label, and over the page its
// note layer (the page notes' NoteLayer) with sticky notes as icons that can be
// moved, opened, edited and deleted (PageStickyNotes). Taps in the left and right
// sixths and in between go to the delegate.
class pdgView : public UIViewController, public note_control_delegate, public FVRefreshViewDelegate {
 public:
  static constexpr int32_t kUnknownPageCount = 999999;

  // Shared by every page view: the width the tap zones divide, the factors from
  // note coordinates to view coordinates and back, and the content view before a
  // rotation. Written on the main thread.
  static inline int32_t g_screen_width = 320;
  static inline float zoom_in_scale = 1.0f;
  static inline float zoom_out_scale = 1.0f;
  static inline float old_distance_to_left = 0;
  static inline float old_content_view_width = 0;

  // initWithImage:size:
  static std::shared_ptr<pdgView> create(std::shared_ptr<UIImage> image, CGSize size);
  pdgView(std::shared_ptr<UIImage> image, CGSize size);
  ~pdgView() override;

  void setDelegate(std::weak_ptr<pdgViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setM_book_info(std::shared_ptr<book_info> book) { book_ = std::move(book); }
  void setM_index(int32_t index) { m_index_ = index; }
  void setIsNightMode(bool night) { isNightMode_ = night; }
  void setM_note_type(std::shared_ptr<note_types> tool) { noteType_ = std::move(tool); }
  void setM_note_page(std::shared_ptr<note_page> page) { notePage_ = std::move(page); }
  void setFilepath(std::string path) { filepath_ = std::move(path); }

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  void resetImage(std::shared_ptr<UIImage> image, bool needScale);
  void setBlankImage();
  void setPageNum(int32_t n);
  void setPageLabelHidden(bool hidden);
  void startActive();
  void stopActive();
  void set_note_enabled(bool enabled);
  void clearAllNotePaper();
  void refreshNoteView();
  void note_type_changed(const note_types& tool);
  bool write_image(const std::shared_ptr<UIImage>& image);
  void displayShadowImage();
  void get_zoom_type();

  // The note layer's calls.
  void note_page_change(int64_t page, const std::shared_ptr<note_page>& info) override;
  void note_undobutton_state_changed(bool enabled) override;
  void note_page_display_note_paper(const std::vector<std::vector<std::shared_ptr<base_note_object>>>& shapes) override;
  void note_view_new_note_paper(CGPoint point) override;
  // The reload box's call.
  void refreshPage() override;

  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

  bool shouldAutorotate() const override { return true; }
  unsigned supportedInterfaceOrientations() const override;
  bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation o) const override;

  // What the page shows, for its owner and tests.
  const std::shared_ptr<UIImage>& m_source_image() const { return sourceImage_; }
  const std::shared_ptr<UIImage>& m_scaled_image() const { return scaledImage_; }
  UIImageView& m_content_view() const { return *contentView_; }
  DOVezuruZevoduvIred& m_active_view() const { return *activeView_; }
  FVRefreshView& refreshView() const { return *refreshView_; }
  UILabel* m_title_label() const { return titleLabel_.get(); }
  UILabel* m_page_label() const { return pageLabel_.get(); }
  NoteLayer& noteLayer() const { return *noteLayer_; }
  // The sticky notes' icons, editor and edit popover.
  PageStickyNotes& stickyNotes() const { return *stickyNotes_; }
  const std::shared_ptr<note_page>& m_note_page() const { return notePage_; }
  bool note_enabled() const;
  float m_scale_rate() const { return scaleRate_; }

 private:
  bool isTextBook() const;
  void loadImageView(std::shared_ptr<UIImage> image, bool needScale);
  std::shared_ptr<UIImage> scaleImage(const std::shared_ptr<UIImage>& source) const;
  void makeStickyNotes();
  void rotateContentView(UIInterfaceOrientation o);
  void pageTap(const UITouchSet& touches, UIEvent* event);

  std::shared_ptr<UIImage> sourceImage_;
  std::shared_ptr<UIImage> scaledImage_;
  std::shared_ptr<FVRefreshView> refreshView_;
  std::shared_ptr<UIImageView> contentView_;
  std::shared_ptr<DOVezuruZevoduvIred> activeView_;
  CGSize contentViewSize_;
  float scaleRate_ = 1.0f;
  std::weak_ptr<pdgViewDelegate> delegate_;
  std::string filepath_;
  mutable UIInterfaceOrientation currentOrientation_ = UIInterfaceOrientationUnknown;
  std::shared_ptr<note_types> noteType_;
  std::shared_ptr<NoteLayer> noteLayer_;
  std::shared_ptr<book_info> book_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> pageLabel_;
  std::shared_ptr<note_page> notePage_;
  std::shared_ptr<PageStickyNotes> stickyNotes_;
  bool disappearNotePaperContentView_ = false;
  int32_t m_index_ = 0;
  bool isNightMode_ = false;
};
