#pragma once

#include "platform/core/CGGeometry.h"

class UIButton;
class UIEvent;
class UIView;

// The button extension Enlarge: a button answers touches in margins around it.
// The margins are attached to the button. installEnlarge makes enlargedHitTest the
// hit test of every button of the client; the application calls it once at start.

void setEnlargedEdgeWithTop(UIButton& button, double top, double left, double bottom, double right);
void setEnlargedEdge(UIButton& button, double margin);
// The top margin; 0 when none is stored.
double enlargedEdge(const UIButton& button);
// The bounds grown by the margins, or the bounds when none are stored.
CGRect enlargedRect(const UIButton& button);
// The button itself (never a subview) for a point in enlargedRect; nothing when it
// is nearly transparent (alpha 0.01 or less), disabled for touches or hidden.
UIView* enlargedHitTest(UIButton& button, CGPoint point, UIEvent* event);
void installEnlarge();
