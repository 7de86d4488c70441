#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/UIView.h"

class base_note_object;
class book_info;
class note_notepaper;
class note_page;
class note_types;
class note_view;

// What a page's note layer asks of the page it lies on.
class note_delegate {
 public:
  virtual ~note_delegate() = default;
  // The page's notes changed; `page` is the page number.
  virtual void note_page_change(int64_t page, const std::shared_ptr<note_page>& info) = 0;
  virtual int32_t screenModeForAnnotationContent() { return 0; }
  virtual CGSize baseSizeForAnnotationContent() { return CGSizeZero; }
  virtual void note_undobutton_state_changed(bool enabled) { (void)enabled; }
  virtual void disappear_notepaper_content_view() {}
  virtual void note_page_display_note_paper(const std::vector<std::vector<std::shared_ptr<base_note_object>>>& shapes) {
    (void)shapes;
  }
  virtual void note_view_new_note_paper(CGPoint point) { (void)point; }
};

// A page's note layer. STAND-IN until the note drawing layer is built: it keeps what
// it is given and records the calls made on it, and draws nothing.
class note_view : public UIView {
 public:
  note_view(CGRect frame, std::weak_ptr<note_delegate> delegate, std::shared_ptr<book_info> book,
            std::shared_ptr<note_page> page, std::shared_ptr<note_types> tool, int64_t pageNumber);

  void clearAllNote();
  bool annotationTagShow() const { return tagShown_; }
  void setAnnotationTagShown(bool shown) { tagShown_ = shown; }  // for the owners' tests
  void setAnnotationType(std::shared_ptr<note_types> tool) { tool_ = std::move(tool); }
  void setM_bNote_enabled(bool enabled) { noteEnabled_ = enabled; }
  void add_note_paper(const std::shared_ptr<note_notepaper>& note);
  void modify_note_paper(int32_t id, const std::shared_ptr<note_notepaper>& note, int32_t action);
  void rotate_note_view() { ++rotations_; }

  const std::shared_ptr<note_page>& notePage() const { return page_; }
  void setNotePage(std::shared_ptr<note_page> page) { page_ = std::move(page); }
  const std::shared_ptr<note_types>& annotationType() const { return tool_; }
  bool noteEnabled() const { return noteEnabled_; }
  int64_t pageNumber() const { return pageNumber_; }
  int clearCount() const { return clears_; }
  int rotationCount() const { return rotations_; }
  std::shared_ptr<note_delegate> delegate() const { return delegate_.lock(); }

 private:
  std::weak_ptr<note_delegate> delegate_;
  std::shared_ptr<book_info> book_;
  std::shared_ptr<note_page> page_;
  std::shared_ptr<note_types> tool_;
  int64_t pageNumber_ = 0;
  bool noteEnabled_ = false;
  bool tagShown_ = false;
  int clears_ = 0;
  int rotations_ = 0;
};
