#pragma once

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIFont.h"

class UILabel;

// The label and text-view extension BaseChangeDefaultFont: every label and text
// view of the client shows "PingFangSC-Light" at the size it is given, whatever
// family or weight was asked for. The application installs the rule once at start
// (installBaseChangeDefaultFont); from then on every setFont of a label or text
// view passes through setBaseFont.

// "PingFangSC-Light" at the given font's size; the app font of that size when the
// face is missing. A missing font gives nullptr (the view keeps its default).
UIFontPtr setBaseFont(const UIFontPtr& font);
void installBaseChangeDefaultFont();
// The label's current font at a new size (through setFont, so again the app face);
// nothing when the label has no font.
void setCurFontSize(UILabel& label, double size);
