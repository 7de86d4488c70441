/*
 * Declares a drawing bar and the two interfaces it reports to, split so that undo can be handled
 * by a different object from tool changes, exit and folding. The bar owns its buttons and shares
 * its current tool by pointer. It holds both delegates weakly, so they must be kept alive
 * elsewhere, and a tap meant for one that is gone is dropped.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/UIView.h"

class UIButton;
class UIControl;
class note_types;

class notetypeDelegate {
 public:
  virtual ~notetypeDelegate() = default;
  // The tool is the bar's own object and changes at the next tap, so copy what has to outlast it.
  virtual void note_type_changed(const std::shared_ptr<note_types>& tool) = 0;
  virtual void note_exit() = 0;
  virtual void noteToolbarDidHide(bool halfHidden) = 0;
};

class noteUndoDelegate {
 public:
  virtual ~noteUndoDelegate() = default;
  virtual void note_undo_last_action() = 0;
};

// A free-standing note bar: exit, the five drawing tools and undo in a 44-point band,
// under a 22-point strip whose thumb folds the bar away. It starts with the free
// line, width 2 and the palette's default colour.
class noteToolBar : public UIView {
 public:
  static constexpr CGFloat kThumbStrip = 22;
  static constexpr CGFloat kBandHeight = 44;
  static constexpr const char* kThumbImage = "Folivant.bundle/pdg_note_thumb.png";

  static std::shared_ptr<noteToolBar> create(CGRect frame);
  // Connects no button actions, because the bar has no shared owner yet; use create instead.
  explicit noteToolBar(CGRect frame);

  void setDelegate(std::weak_ptr<notetypeDelegate> delegate) { m_delegate = std::move(delegate); }
  void setM_noteUndoDelegate(std::weak_ptr<noteUndoDelegate> delegate) { m_noteUndoDelegate = std::move(delegate); }
  int64_t m_colorIndex() const { return colorIndex_; }
  // Just stored: the current tool keeps its colour until a tool button is next tapped.
  void setM_colorIndex(int64_t index) { colorIndex_ = index; }
  void setUndobuttonState(bool enabled);
  const std::shared_ptr<note_types>& m_note_type() const { return noteType_; }
  bool halfHide() const { return halfHide_; }

  UIButton* undoButton() const { return undoButton_.get(); }
  UIButton* thumbButton() const { return thumbButton_.get(); }
  UIButton* exitButton() const { return exitButton_.get(); }
  UIButton* toolButton(long tag) const;

  // Button actions.
  void styleButtonClicked(UIControl& sender);
  void done();
  void undo_note_action();
  void switchNoteToolbar();

 private:
  void wireButtons();

  // Made once in the constructor, then updated in place.
  std::shared_ptr<note_types> noteType_;
  bool halfHide_ = false;
  std::shared_ptr<UIButton> undoButton_;
  std::shared_ptr<UIButton> exitButton_;
  std::shared_ptr<UIButton> thumbButton_;
  std::vector<std::shared_ptr<UIButton>> toolButtons_;
  std::weak_ptr<notetypeDelegate> m_delegate;
  std::weak_ptr<noteUndoDelegate> m_noteUndoDelegate;
  // A palette index; one outside 0 to 4 ends up as red.
  int64_t colorIndex_ = 0;
};
