#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/pagenotes/data/LongPressCheck.h"
#include "app/pagenotes/screens/NoteStrokeEditing.h"
#include "app/pagenotes/screens/NoteViewStickyNotes.h"
#include "app/pagenotes/screens/note_paper_content_view.h"
#include "app/pagenotes/screens/note_type_info.h"
#include "platform/ui/UIView.h"

class CGContext;
class DispatchQueue;
class base_note_object;
class book_info;
class note_notepaper;
class note_page;
class note_paper_icon_view;
class note_types;

// What a page's note layer asks of the page it lies on.
class note_delegate {
 public:
  virtual ~note_delegate() = default;
  // The page's notes changed; `page` is the page index. Runs on the note savers'
  // serial queue (note_view::saveQueue).
  virtual void note_page_change(int64_t page, const std::shared_ptr<note_page>& info) = 0;
  virtual int32_t screenModeForAnnotationContent() { return 0; }
  virtual CGSize baseSizeForAnnotationContent() { return CGSizeZero; }
  // Whether undo is possible now; sent before each saved page, on the same queue.
  virtual void note_undobutton_state_changed(bool enabled) { (void)enabled; }
  virtual void disappear_notepaper_content_view() {}
  virtual void note_page_display_note_paper(const std::vector<std::vector<std::shared_ptr<base_note_object>>>& shapes) {
    (void)shapes;
  }
  virtual void note_view_new_note_paper(CGPoint point) { (void)point; }
};

// The note layer laid over one page image. In note mode the touches on it draw with
// the current tool (straight lines, free lines, highlight bands and areas, sticky
// notes) or move a note with the select tool; a half-second press on a stroke lifts
// it onto the edit overlay with the edit popover (NoteStrokeEditing); the sticky
// notes' icons and editor are NoteViewStickyNotes. Strokes are kept in page base
// units and drawn scaled to the view. After every change the whole stroke list is
// copied on the main thread and converted into a page record on one serial queue
// shared by every note view, which hands it to the host in order.
class note_view : public UIView {
 public:
  static constexpr CGFloat kTabletBaseHeight = 1004;
  static constexpr double kLongPressInterval = 0.1;
  static constexpr double kLongPressDelay = 0.5;
  static constexpr int64_t kTouchSlop = 5;       // points (and base units for free lines)
  static constexpr CGFloat kRedrawMargin = 15;   // around the box of the newest segment
  static constexpr int32_t kChangeNote = NoteViewStickyNotes::kChangeNote;
  static constexpr int32_t kDeleteNote = NoteViewStickyNotes::kDeleteNote;

  // `initWithFrame:` with the host's book, page record, current tool and page index.
  static std::shared_ptr<note_view> create(CGRect frame, std::weak_ptr<note_delegate> delegate,
                                           std::shared_ptr<book_info> book, std::shared_ptr<note_page> page,
                                           std::shared_ptr<note_types> tool, int64_t index);
  explicit note_view(CGRect frame);
  ~note_view() override;

  // The one queue every note view saves on, in order.
  static DispatchQueue& saveQueue();

  void setM_book_info(std::shared_ptr<book_info> book) { m_book_info_ = std::move(book); }
  void setM_note_page(std::shared_ptr<note_page> page);
  std::shared_ptr<note_page> m_note_page() const;
  void setM_note_type(std::shared_ptr<note_types> tool) { m_note_type_ = std::move(tool); }
  void setAnnotationType(std::shared_ptr<note_types> tool) { setM_note_type(std::move(tool)); }
  const std::shared_ptr<note_types>& annotationType() const { return m_note_type_; }
  void setIndex(int64_t index) { index_ = index; }
  int64_t index() const { return index_; }
  void setDelegate(std::weak_ptr<note_delegate> delegate) { m_delegate_ = std::move(delegate); }
  std::shared_ptr<note_delegate> delegate() const { return m_delegate_.lock(); }
  void setM_bNote_enabled(bool enabled);
  bool m_bNote_enabled() const { return m_bNote_enabled_.load(); }
  void setM_screen_mode(int32_t mode) { m_screen_mode_ = mode; }
  void set_note_view_screen_mode(int32_t mode);

  void layoutSubviews() override;
  // Off the window, the popovers go (they hold the view they were presented in).
  void didMoveToWindow() override;
  void drawRect(CGRect rect) override;
  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

  // Recomputes the factors between view points and base units; answers the base size.
  CGSize get_zoom_type();
  float zoomIn() const { return zoom_in_; }
  float zoomOut() const { return zoom_out_; }

  void clearAllNote();
  void rotate_note_view();
  bool can_undo() const;
  // Removes the last stroke when it was drawn here; false when there is none.
  bool undo();

  // Selection (the long press, the select tool, the overlay and the popover).
  NoteStrokeEditing& editing() const { return *editing_; }

  // Sticky notes: their icons and editor, and their strokes here.
  NoteViewStickyNotes& stickyNotes() const { return *stickyNotes_; }
  void modify_note_paper(int32_t iconId, const std::shared_ptr<note_notepaper>& note, int32_t action);
  void add_note_paper(const std::shared_ptr<note_notepaper>& note);

  // What the view holds, for its hosts and tests.
  const std::vector<note_stroke>& strokes() const { return m_touch_action_array_; }
  // The long-press check's loop (of a stroke or a sticky-note icon) is running.
  bool isCheckingTouchTime() const;
  // The rectangle the last drawing pass was asked for.
  CGRect lastDrawnRect() const { return lastDrawnRect_; }

 private:
  void setUpParts();
  NoteStrokeEditing::Host editingHost();
  NoteViewStickyNotes::Host stickyHost();
  std::shared_ptr<note_type_info> makeRecord(CGPoint basePoint) const;
  CGPoint toBase(CGPoint viewPoint) const;
  std::optional<CGPoint> movePoint(CGPoint basePoint, int32_t kind) const;
  void redrawBoxForMove(const note_stroke& stroke, CGPoint finger, int32_t kind);
  void exchange_action_sequence();
  void moveSelectedStroke(CGPoint previous, CGPoint finger);
  void logEventInNoteViewWithKind(int32_t kind) const;
  // Every save: a copy of the strokes taken here, converted on the save queue.
  void save_notes();
  void save_new_note() { save_notes(); }
  int32_t currentKind() const;
  bool isPad() const;

  // The long press on strokes.
  void startTouchTimer();
  void stopTouchTimer();
  void checkTouchTime();          // on the timer's thread
  void liftStrokeAtStart();       // on main

  int32_t stickyStrokeIndex(int32_t iconId) const;
  // A dragged icon's note starts at a new point (base units).
  void moveNotePaper(int32_t iconId, CGPoint start);
  // A sticky note's one record, with a tool of `kind` in the current colour and width.
  std::shared_ptr<note_type_info> stickyRecord(const note_notepaper& note, int32_t kind) const;

  CGPoint m_current_touch_point_;
  CGPoint m_start_touch_point_;
  int32_t m_start_with_rotation_ = 0;
  std::vector<note_stroke> m_touch_action_array_;
  bool loaded_ = false;  // the stroke list exists (made at the first layout)
  std::atomic<double> m_touch_start_time_{0};
  std::atomic<bool> m_edit_mode_{false};
  std::atomic<bool> m_touch_move_{false};
  LongPressCheck m_touch_check_;
  std::shared_ptr<note_types> m_note_type_;
  std::shared_ptr<book_info> m_book_info_;
  // The page record as last loaded or saved; saves replace it on the save queue.
  struct PageSlot {
    std::mutex mutex;
    std::shared_ptr<note_page> page;
  };
  std::shared_ptr<PageSlot> pageSlot_ = std::make_shared<PageSlot>();
  std::shared_ptr<NoteStrokeEditing> editing_;
  std::shared_ptr<NoteViewStickyNotes> stickyNotes_;
  std::weak_ptr<note_delegate> m_delegate_;
  int32_t m_screen_mode_ = 0;
  std::atomic<bool> m_bNote_enabled_{false};
  CGPoint m_prev_touch_point_;
  CGFloat contentWidthLandscape_ = 0;
  int64_t index_ = 0;
  float zoom_in_ = 1;
  float zoom_out_ = 1;
  CGSize baseSize_;
  CGRect lastDrawnRect_;
};
