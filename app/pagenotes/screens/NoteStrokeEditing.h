#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/pagenotes/screens/NoteEditActionViewController.h"
#include "app/pagenotes/screens/note_edit_view.h"
#include "app/pagenotes/screens/note_type_info.h"
#include "app/widgets/PopoverController.h"

class UIView;

// The selection side of a note layer: the hit test that finds the stroke under a
// point, a stroke lifted onto the edit overlay with its edit popover (colour, width,
// clear), the select tool's moves, and the overlay's and popover's results. The
// strokes stay with the layer; this part changes them in place and asks the layer
// to save.
class NoteStrokeEditing : public std::enable_shared_from_this<NoteStrokeEditing>,
                          public note_edit_delegate,
                          public NoteEditActionViewControllerDelegate,
                          public PopoverControllerDelegate {
 public:
  static constexpr int64_t kLineHitDistance = 11;
  static constexpr CGFloat kHitMargin = 10;

  struct Host {
    // The layer: the overlay covers it and the popover points into it.
    std::weak_ptr<UIView> view;
    // The layer's strokes (nullptr once it is gone).
    std::function<std::vector<note_stroke>*()> strokes;
    // Saves the strokes as the page's notes.
    std::function<void()> save;
    // Refreshes the zoom factors; the factors as they stand (base to view, view to base).
    std::function<void()> refreshZoom;
    std::function<std::pair<float, float>()> zoom;
    std::function<CGSize()> baseSize;
    // Where the current touch began, in the layer's points.
    std::function<CGPoint()> touchStart;
    std::function<void(CGPoint)> setTouchStart;
    // The host page's screen mode (0 when there is none).
    std::function<int32_t()> screenMode;
    // The lifted stroke went back: the layer's edit mode ends.
    std::function<void()> editEnded;
  };

  static std::shared_ptr<NoteStrokeEditing> make(Host host, CGRect bounds);
  ~NoteStrokeEditing() override;

  // The stroke under the touch's start, or -1.
  int32_t find_shape_in_view();
  static int64_t distanceFromPointToline(CGPoint point, CGPoint lineStart, CGPoint lineEnd, float zoomIn);
  static int32_t get_mid_points_between(int32_t a, int32_t b);
  // The select tool: the stroke under the touch's start becomes the selected one,
  // and moves with the finger.
  void selectShapeAtTouchStart() { m_edit_index_ = find_shape_in_view(); }
  void moveSelectedStroke(CGPoint previous, CGPoint finger);
  // A long press lifted stroke `index`: onto the overlay, with the popover.
  void liftStroke(int32_t index);
  void set_shape_state_edit(int32_t index, bool state);
  void redraw_action();
  void delete_selected_note();
  void change_shape_from_edit_list(const note_stroke& stroke);
  // The layer left its window: the popover goes.
  void dismissVisiblePopover();

  // The edit popover's calls.
  void annotationDidChanged(int32_t action, int64_t editType) override;
  void change_color(const note_stroke& stroke) override;
  void change_line_width(const note_stroke& stroke) override;
  void resize_popover_view(CGSize size) override;
  void popoverControllerDidDismissPopover(PopoverController& popover) override;

  // The overlay's calls.
  void dismissPopover() override;
  void didMoveToPoint(CGPoint point) override;
  void didMoveNewPos(CGPoint point) override;
  void did_save_new_position() override;
  int32_t currentShapeIDWithPoint(CGPoint point) override;
  CGSize baseSizeForEditView() override { return host_.baseSize(); }
  int32_t screenModeForAnnotationContent() override { return host_.screenMode(); }

  int32_t m_edit_index() const { return m_edit_index_; }
  const std::shared_ptr<note_edit_view>& m_note_edit_view() const { return m_note_edit_view_; }
  const std::shared_ptr<PopoverController>& action_list_controller() const { return action_list_controller_; }

 private:
  explicit NoteStrokeEditing(Host host) : host_(std::move(host)) {}
  // The selected stroke, or nullptr when the index is outside the strokes.
  note_stroke* selectedStroke() const;
  void create_edit_popover(int32_t index);
  void show_edit_action_button();
  void hide_edit_action_button();

  Host host_;
  int32_t m_edit_index_ = -1;
  std::shared_ptr<note_edit_view> m_note_edit_view_;
  std::shared_ptr<NoteEditActionViewController> m_edit_action_list_;
  std::shared_ptr<PopoverController> action_list_controller_;
};
