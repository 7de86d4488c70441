#pragma once

#include <functional>
#include <memory>

#include "platform/core/CGGeometry.h"

class UIView;

// The left-swipe buttons of a list row: the row's content panel slides left over the
// control panel beneath it, as far as the buttons laid out there reach, and back on a
// right swipe or a tap. The swipes are the table's (UITableViewCell::openSwipeActions
// forwards them here), so a row never competes with its table for a finger. The row
// tells what it allows and where the panel opens to; this keeps the open state
// (`editStatus`) that the row's layout reads.
class SwipeRowPanel {
 public:
  static constexpr double kSlideDuration = 0.25;

  struct Rules {
    // A left swipe may open the row (not while editing, the owner agreeing).
    std::function<bool()> mayOpen;
    // A right swipe may close it.
    std::function<bool()> mayClose;
    // Lays out the buttons and answers the panel's x when open (negative); 0 when the
    // row has no button to show.
    std::function<CGFloat()> openOffset;
    // A tap on the closed row.
    std::function<void()> tappedClosed;
  };

  SwipeRowPanel(std::shared_ptr<UIView> panel, std::shared_ptr<UIView> controls, Rules rules);

  // Slides `view` across to `x` over `seconds` (a row's face over its buttons).
  static void slideTo(const std::shared_ptr<UIView>& view, CGFloat x, double seconds);

  // The tap on `tapArea`: closes an open row, else tells the owner.
  void addGestures(UIView& tapArea);

  // A left swipe: opens the row when the owner agrees and there is a button to show;
  // whether the row is open now.
  bool swipedLeft();
  void swipedRight();
  void tapped();
  // Closes an open row: the state clears at once, the panel slides back (or jumps).
  void closeEditStatusAnimated(bool animated);
  // Slides the panel back; the state clears when it stands at 0.
  void slideClosed(bool animated);

  bool editStatus() const { return state_->editStatus; }
  bool isOpen() const;

 private:
  // Shared with the slide's completion, which may outlive nothing but the panel.
  struct State {
    bool editStatus = false;
  };
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UIView> controls_;
  Rules rules_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};
