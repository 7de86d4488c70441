#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/CGGeometry.h"

class UIButton;
class UIView;
class note_types;

// The note tools as every note bar shows them, at 40 × 35 points in a row of 280
// points of buttons spread over the bar's width: the exit button at the left, the
// five drawing tools (tags 0 to 4: sticky note, straight line, free line,
// highlight band, highlight area) and, on bars that have one, the undo button at the
// right. One home for the reader's note panel and the free-standing note bar.
class NoteToolButtons {
 public:
  static constexpr CGFloat kButtonWidth = 40;
  static constexpr CGFloat kButtonHeight = 35;
  static constexpr long kLastToolTag = 4;
  static constexpr const char* kExitImage = "Folivant.bundle/pdg_note_exit.png";
  static constexpr const char* kUndoImage = "Folivant.bundle/pdg_note_undo.png";
  static constexpr const char* kSelectedBackgroundImage = "Folivant.bundle/note_click_background.png";
  static constexpr const char* kBarBackgroundImage = "Folivant.bundle/bottom_toolbar_background.png";

  // The space between buttons on a bar of that width: (W − 280) / 8.
  static CGFloat spacing(CGFloat barWidth);
  // x of the exit button, of tool i and of the undo button.
  static CGFloat exitX(CGFloat barWidth);
  static CGFloat toolX(long tag, CGFloat barWidth);
  static CGFloat undoX(CGFloat barWidth);

  static std::shared_ptr<UIButton> exitButton(CGFloat barWidth, CGFloat y);
  static std::shared_ptr<UIButton> undoButton(CGFloat barWidth, CGFloat y);
  // The five tool buttons with their pictures, keeping their share of the width.
  static std::vector<std::shared_ptr<UIButton>> toolButtons(CGFloat barWidth, CGFloat y);
  // A view filled with the bar's stretchable background picture.
  static std::shared_ptr<UIView> backgroundView(CGRect frame);

  // Deselects every tool button of the bar (tags 0 to 4) and selects the tapped one.
  static void selectTool(UIView& bar, UIButton& tapped);
  // The tool kind of a button: tag + 1, 6 (select and move) from tag 5 on.
  static int32_t kindForTag(long tag);
  // A new tool of that kind and width in palette colour `colorIndex` at the kind's alpha.
  static std::shared_ptr<note_types> tool(int32_t kind, int64_t colorIndex, int32_t lineWidth);
};
