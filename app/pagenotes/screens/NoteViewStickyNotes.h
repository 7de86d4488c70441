#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pagenotes/data/LongPressCheck.h"
#include "app/pagenotes/screens/NoteEditActions.h"
#include "app/pagenotes/screens/note_paper_content_view.h"
#include "app/pagenotes/screens/note_type_info.h"

class NoteEditActionViewController;
class PopoverController;
class UIView;
class base_note_object;
class note_notepaper;
class note_paper_icon_view;

// The sticky notes of a note layer: their icons on the layer, the editor, the edit
// popover a long press on an icon opens, and the dragging of icons. An icon's id is
// its 1-based place among the icons, which is also the note's place among the
// layer's sticky-note strokes; the strokes themselves stay with the layer, which
// this part tells of every change.
class NoteViewStickyNotes : public std::enable_shared_from_this<NoteViewStickyNotes>,
                            public note_content_delegate,
                            public NoteEditActionViewControllerDelegate {
 public:
  static constexpr double kLongPressInterval = 0.1;
  static constexpr double kLongPressDelay = 0.5;
  static constexpr CGFloat kIconGrowth = 1.2;
  static constexpr double kIconGrowDuration = 0.15;
  static constexpr CGFloat kIconDragTop = 35;
  static constexpr CGFloat kIconDragBottom = 15;
  static constexpr CGFloat kIconDragWindowBottom = 88;
  static constexpr int32_t kChangeNote = 1;
  static constexpr int32_t kDeleteNote = 2;

  struct Host {
    // The layer: the icons, the editor and the popover are shown on it.
    std::weak_ptr<UIView> view;
    // Refreshes the layer's zoom factors and answers them (base to view, view to base).
    std::function<std::pair<float, float>()> zoom;
    // The layer's sticky-note strokes: a new note, a changed or deleted one (by icon
    // id and action), and a note moved to a new start point in base units.
    std::function<void(const std::shared_ptr<note_notepaper>&)> addNote;
    std::function<void(int32_t, const std::shared_ptr<note_notepaper>&, int32_t)> modifyNote;
    std::function<void(int32_t, CGPoint)> moveNote;
  };

  static std::shared_ptr<NoteViewStickyNotes> make(Host host);
  ~NoteViewStickyNotes() override;

  // Dragging and long presses need note editing on; set with the layer's own switch.
  void setNoteEnabled(bool enabled) { noteEnabled_.store(enabled); }

  void new_note_paper_icon(const std::shared_ptr<base_note_object>& note);
  // An icon for every stroke that is a sticky note.
  void showLocalAnnotationTag(const std::vector<note_stroke>& strokes);
  bool annotationTagShow() const;
  void note_paper_content_show(bool show, const std::string& text);
  void disappear_notepaper_content_view();
  void modify_note_paper_icon(int32_t iconId, const std::shared_ptr<note_notepaper>& note, int32_t action);
  // Removes every icon and the editor.
  void clearIcons();
  // A new sticky note at a point in base units, opened in the editor.
  void newAnnotationTag(CGPoint basePoint);

  // The editor's calls.
  void modify_exists_note(int32_t iconId, const std::shared_ptr<note_notepaper>& note, int32_t action) override;
  void new_notepaper(const std::shared_ptr<note_notepaper>& note) override;
  // The edit popover's calls.
  void annotationDidChanged(int32_t action, int64_t editType) override;
  void resize_popover_view(CGSize size) override;

  // A touch on the layer at a point of it; each answers whether the touch is the
  // sticky notes' (the layer then leaves it alone).
  bool annotationTapAction(CGPoint point);
  bool annotationMoveAction(CGPoint point);
  bool annotationEndTapAction();
  // The touch was taken away: no icon is touched.
  void touchCancelled();
  // The last touch that began closed an open editor.
  bool closedEditor() const { return quitNoteContent_; }
  // The layer left its window: the popover goes.
  void dismissPopover();

  const std::vector<std::shared_ptr<note_paper_icon_view>>& m_icon_view_array() const { return icons_; }
  const std::shared_ptr<note_paper_content_view>& m_note_paper_content_view() const { return editor_; }
  const std::shared_ptr<PopoverController>& annotationTagPopController() const { return popover_; }
  // The long-press check's loop is running; stopped at every touch's end.
  bool isCheckingTouchTime() const { return longPress_.isRunning(); }
  void stopTouchTimer() { longPress_.cancel(); }

 private:
  explicit NoteViewStickyNotes(Host host) : host_(std::move(host)) {}
  void anntationTagCheckTouchTime();  // on the check's thread
  void createAnnotationTagPopover();
  bool canMovedDown(CGPoint point) const;

  Host host_;
  std::vector<std::shared_ptr<note_paper_icon_view>> icons_;
  std::shared_ptr<note_paper_icon_view> currentIcon_;
  std::shared_ptr<note_paper_content_view> editor_;
  std::shared_ptr<PopoverController> popover_;
  std::shared_ptr<NoteEditActionViewController> actions_;
  LongPressCheck longPress_;
  bool quitNoteContent_ = false;
  std::atomic<bool> noteEnabled_{false};
  std::atomic<double> touchStartTime_{0};
  std::atomic<bool> editNotePaper_{false};  // the current touch opened the edit popover
  std::atomic<bool> iconMoved_{false};
  std::atomic<bool> iconTouched_{false};
};
