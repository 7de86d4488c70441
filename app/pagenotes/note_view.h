#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/pagenotes/LongPressCheck.h"
#include "app/pagenotes/NoteEditActionViewController.h"
#include "app/pagenotes/note_edit_view.h"
#include "app/pagenotes/note_paper_content_view.h"
#include "app/pagenotes/note_type_info.h"
#include "app/widgets/PopoverController.h"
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
// it onto the edit overlay with the edit popover. Strokes are kept in page base
// units and drawn scaled to the view. After every change the whole stroke list is
// copied on the main thread and converted into a page record on one serial queue
// shared by every note view, which hands it to the host in order.
class note_view : public UIView,
                  public note_edit_delegate,
                  public note_content_delegate,
                  public NoteEditActionViewControllerDelegate,
                  public PopoverControllerDelegate {
 public:
  static constexpr CGFloat kTabletBaseHeight = 1004;
  static constexpr double kLongPressInterval = 0.1;
  static constexpr double kLongPressDelay = 0.5;
  static constexpr int64_t kTouchSlop = 5;       // points (and base units for free lines)
  static constexpr CGFloat kRedrawMargin = 15;   // around the box of the newest segment
  static constexpr int64_t kLineHitDistance = 11;
  static constexpr CGFloat kHitMargin = 10;
  static constexpr CGFloat kIconGrowth = 1.2;
  static constexpr double kIconGrowDuration = 0.15;
  static constexpr CGFloat kIconDragTop = 35;
  static constexpr CGFloat kIconDragBottom = 15;
  static constexpr CGFloat kIconDragWindowBottom = 88;
  static constexpr int32_t kChangeNote = 1;
  static constexpr int32_t kDeleteNote = 2;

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
  void setM_bNote_enabled(bool enabled) { m_bNote_enabled_.store(enabled); }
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
  int32_t find_shape_in_view();
  static int64_t distanceFromPointToline(CGPoint point, CGPoint lineStart, CGPoint lineEnd, float zoomIn);
  static int32_t get_mid_points_between(int32_t a, int32_t b);
  void set_shape_state_edit(int32_t index, bool state);
  void redraw_action();
  void delete_selected_note();
  void change_shape_from_edit_list(const note_stroke& stroke);
  void annotationDidChanged(int32_t action, int64_t editType) override;
  void change_color(const note_stroke& stroke) override;
  void change_line_width(const note_stroke& stroke) override;
  void resize_popover_view(CGSize size) override;
  void popoverControllerDidDismissPopover(PopoverController& popover) override;

  // note_edit_delegate: the overlay's calls.
  void dismissPopover() override;
  void didMoveToPoint(CGPoint point) override;
  void didMoveNewPos(CGPoint point) override;
  void did_save_new_position() override;
  int32_t currentShapeIDWithPoint(CGPoint point) override;
  CGSize baseSizeForEditView() override { return baseSize_; }
  int32_t screenModeForAnnotationContent() override;

  // Sticky notes.
  void new_note_paper_icon(const std::shared_ptr<base_note_object>& note);
  void showLocalAnnotationTag(const std::vector<note_stroke>& strokes);
  bool annotationTagShow() const;
  void note_paper_content_show(bool show, const std::string& text);
  void disappear_notepaper_content_view();
  void modify_note_paper_icon(int32_t iconId, const std::shared_ptr<note_notepaper>& note, int32_t action);
  void modify_exists_note(int32_t iconId, const std::shared_ptr<note_notepaper>& note, int32_t action) override;
  void modify_note_paper(int32_t iconId, const std::shared_ptr<note_notepaper>& note, int32_t action);
  void new_notepaper(const std::shared_ptr<note_notepaper>& note) override;
  void add_note_paper(const std::shared_ptr<note_notepaper>& note);
  void newAnnotationTag(CGPoint basePoint);

  // What the view holds, for its hosts and tests.
  const std::vector<note_stroke>& strokes() const { return m_touch_action_array_; }
  bool hasStrokes() const { return loaded_; }
  int32_t m_edit_index() const { return m_edit_index_; }
  const std::shared_ptr<note_edit_view>& m_note_edit_view() const { return m_note_edit_view_; }
  const std::shared_ptr<PopoverController>& action_list_controller() const { return action_list_controller_; }
  const std::shared_ptr<PopoverController>& annotationTagPopController() const { return annotationTagPopController_; }
  const std::vector<std::shared_ptr<note_paper_icon_view>>& m_icon_view_array() const { return m_icon_view_array_; }
  const std::shared_ptr<note_paper_content_view>& m_note_paper_content_view() const {
    return m_note_paper_content_view_;
  }
  // The long-press check's loop is running.
  bool isCheckingTouchTime() const;
  // The rectangle the last drawing pass was asked for.
  CGRect lastDrawnRect() const { return lastDrawnRect_; }

 private:
  void setUpParts();
  std::shared_ptr<note_type_info> makeRecord(CGPoint basePoint) const;
  CGPoint toBase(CGPoint viewPoint) const;
  std::optional<CGPoint> movePoint(CGPoint basePoint, int32_t kind) const;
  void redrawBoxForMove(const note_stroke& stroke, CGPoint finger, int32_t kind);
  void exchange_action_sequence();
  void draw_shapes(CGContext& context);
  void moveSelectedStroke(CGPoint previous, CGPoint finger);
  void logEventInNoteViewWithKind(int32_t kind) const;
  // Every save: a copy of the strokes taken here, converted on the save queue.
  void save_notes();
  void save_new_note() { save_notes(); }
  int32_t currentKind() const;
  bool isPad() const;

  // The long press on strokes.
  void startTouchTimer(bool onIcon);
  void stopTouchTimer();
  void checkTouchTime();          // on the timer's thread
  void anntationTagCheckTouchTime();  // on the timer's thread
  void liftStrokeAtStart();       // on main
  void create_edit_popover(int32_t index);
  void show_edit_action_button();
  void hide_edit_action_button();
  void createAnnotationTagPopover();

  // Touches on sticky-note icons; true when the touch is theirs.
  bool annotationTapAction(const UITouchSet& touches);
  bool annotationMoveAction(const UITouchSet& touches);
  bool annotationEndTapAction(const UITouchSet& touches);
  bool canMovedDown(CGPoint point) const;
  int32_t stickyStrokeIndex(int32_t iconId) const;
  // A sticky note's one record, with a tool of `kind` in the current colour and width.
  std::shared_ptr<note_type_info> stickyRecord(const note_notepaper& note, int32_t kind) const;

  std::shared_ptr<PopoverController> action_list_controller_;
  CGPoint m_current_touch_point_;
  CGPoint m_start_touch_point_;
  int32_t m_start_with_rotation_ = 0;
  std::vector<note_stroke> m_touch_action_array_;
  bool loaded_ = false;  // the stroke list exists (made at the first layout)
  std::atomic<double> m_touch_start_time_{0};
  std::atomic<bool> m_edit_mode_{false};
  std::atomic<bool> m_touch_move_{false};
  int32_t m_edit_index_ = -1;
  LongPressCheck m_touch_check_;
  std::shared_ptr<note_types> m_note_type_;
  std::shared_ptr<book_info> m_book_info_;
  // The page record as last loaded or saved; saves replace it on the save queue.
  struct PageSlot {
    std::mutex mutex;
    std::shared_ptr<note_page> page;
  };
  std::shared_ptr<PageSlot> pageSlot_ = std::make_shared<PageSlot>();
  std::shared_ptr<note_edit_view> m_note_edit_view_;
  std::shared_ptr<NoteEditActionViewController> m_edit_action_list_;
  std::weak_ptr<note_delegate> m_delegate_;
  int32_t m_screen_mode_ = 0;
  std::atomic<bool> m_bNote_enabled_{false};
  CGPoint m_prev_touch_point_;
  CGFloat contentWidthLandscape_ = 0;
  std::vector<std::shared_ptr<note_paper_icon_view>> m_icon_view_array_;
  std::shared_ptr<note_paper_icon_view> m_current_icon_view_;
  std::shared_ptr<note_paper_content_view> m_note_paper_content_view_;
  bool quitNoteContent_ = false;
  std::atomic<bool> m_edit_note_paper_{false};
  std::atomic<bool> iconMoved_{false};
  std::atomic<bool> iconTouched_{false};
  std::shared_ptr<PopoverController> annotationTagPopController_;
  std::shared_ptr<NoteEditActionViewController> tagActionController_;
  int64_t index_ = 0;
  float zoom_in_ = 1;
  float zoom_out_ = 1;
  CGSize baseSize_;
  CGRect lastDrawnRect_;
};
