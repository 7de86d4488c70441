#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/pagenotes/data/LongPressCheck.h"
#include "app/pagenotes/screens/NoteEditActions.h"
#include "app/pagenotes/screens/note_paper_content_view.h"

class NoteLayer;
class PopoverController;
class UIView;
class note_notepaper;
class note_page;
class note_paper_icon_view;

// The sticky notes of one page view: their icons over the page, the editor, the
// edit popover a long press opens, and the dragging of icons. An icon's id is its
// 1-based place among the icons. The notes themselves are kept by the page's note
// layer; this part mirrors them as icons and hands every change to the layer.
class PageStickyNotes : public std::enable_shared_from_this<PageStickyNotes>,
                        public note_content_delegate,
                        public NoteEditActionViewControllerDelegate {
 public:
  static constexpr double kLongPressInterval = 0.1;
  static constexpr double kLongPressDelay = 0.5;
  static constexpr double kIconGrowDuration = 0.15;
  static constexpr CGFloat kIconGrowth = 1.2;
  static constexpr CGFloat kDragTopLimit = 35;
  static constexpr CGFloat kDragBottomLimit = 15;
  static constexpr CGFloat kDragWindowLimit = 88;
  static constexpr int32_t kChangeNote = 1;
  static constexpr int32_t kDeleteNote = 2;
  static constexpr const char* kNoteEvent = "annonote";
  static constexpr const char* kNoteEventText = "使用便笺";

  struct Host {
    // The page's view: the icons, the editor and the popover are shown on it.
    std::weak_ptr<UIView> view;
    std::shared_ptr<NoteLayer> layer;
    // Refreshes the page's zoom factors and answers them (note to view, view to note).
    std::function<std::pair<float, float>()> zoom;
    // The notes of the page on show.
    std::function<std::shared_ptr<note_page>()> notePage;
    // The height of the shown bitmap, which icons are kept inside.
    std::function<CGFloat()> contentHeight;
    // A dragged icon moved its note on the page.
    std::function<void()> noteMoved;
  };

  static std::shared_ptr<PageStickyNotes> make(Host host);
  ~PageStickyNotes() override;

  void setNoteEnabled(bool enabled) { noteEnabled_.store(enabled); }
  bool noteEnabled() const { return noteEnabled_.load(); }

  void new_note_paper_icon(const std::shared_ptr<note_notepaper>& note);
  // A new note at a point of the note layer, opened in the editor; only closes the
  // editor when one is open.
  void note_view_new_note_paper(CGPoint point);
  void note_paper_content_show(bool show, const std::string& text);
  void modify_note_paper_icon(int32_t id, const std::shared_ptr<note_notepaper>& note, int32_t action);
  // Closes an open editor: saved when its text holds more than white space, else deleted.
  bool closeEditor();
  // Removes every icon and the editor.
  void clearIcons();

  // The editor's calls.
  void modify_exists_note(int32_t id, const std::shared_ptr<note_notepaper>& note, int32_t action) override;
  void new_notepaper(const std::shared_ptr<note_notepaper>& note) override;
  // The edit popover's calls.
  void annotationDidChanged(int32_t action, int64_t editType) override;
  void resize_popover_view(CGSize size) override;

  // A touch on the page, at a point of the page's view (none for a touch without
  // points). The beginning answers whether it closed an open editor; the end answers
  // whether the touch was an icon's.
  bool touchBegan(std::optional<CGPoint> point);
  void touchMoved(CGPoint point);
  bool touchEnded();

  const std::vector<std::shared_ptr<note_paper_icon_view>>& m_icon_view_array() const { return icons_; }
  note_paper_content_view& m_note_paper_content_view() const { return *editor_; }
  const std::shared_ptr<PopoverController>& action_list_controller() const { return popover_; }
  // The long-press check's loop is running.
  bool isCheckingLongPress() const { return longPress_.isRunning(); }

 private:
  explicit PageStickyNotes(Host host) : host_(std::move(host)) {}
  void longPressCheck();
  void create_edit_popover();
  std::shared_ptr<note_notepaper> noteAtIcon(int32_t id) const;
  void moveNoteOfIcon(note_paper_icon_view& icon);

  Host host_;
  std::vector<std::shared_ptr<note_paper_icon_view>> icons_;
  std::shared_ptr<note_paper_icon_view> currentIcon_;
  std::shared_ptr<note_paper_content_view> editor_;
  std::shared_ptr<PopoverController> popover_;
  LongPressCheck longPress_;
  std::atomic<bool> noteEnabled_{false};
  std::atomic<double> touchStartTime_{0};
  std::atomic<bool> editNotePaper_{false};  // the current touch opened the edit popover
  std::atomic<bool> iconMoved_{false};       // the current icon moved during this touch
  std::atomic<bool> iconTouched_{false};     // a touch is on an icon
};
