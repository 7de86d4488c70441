#pragma once

#include <string>

#include "platform/ui/CGGeometry.h"

class UITableView;
class UITextView;
class UIView;

// What the note editor's text rows share: after a change of text they take the
// height their text needs, keep the caret in the list's view and let the list
// lay its rows out again without reloading.
namespace NoteEditorRows {

// The list the row stands in, or nullptr.
UITableView* enclosingTable(UIView& row);
// The vertical offset that brings `caret` (in the list's coordinates) into the
// visible part of a list with `frame` and `offsetY`: unchanged when it is visible,
// else moved by the caret's bottom against the visible bottom, or by the caret's
// top against the visible top when the caret is above it; never below 0.
CGFloat offsetShowingCaret(CGRect frame, CGFloat offsetY, CGRect caret);
// Steps 4 to 6 of a text change: the text view's height, the caret, the re-layout.
void followTextChange(UIView& row, UITextView& text);
// The caret rectangle at the start of the selection, in the text view.
CGRect caretRect(UITextView& text);

}  // namespace NoteEditorRows
