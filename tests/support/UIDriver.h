#pragma once

#include <string>

#include "platform/ui/CGGeometry.h"

class UIView;

// Drives the headless application the way a person would: fingers on screen
// points, typing into the first responder, time on the virtual clock, and answers
// to alerts and sheets by button index.
namespace UIDriver {

// Down and up at a screen point, then the run loop for `settle` seconds.
void tapPoint(CGPoint screenPoint, double settle = 0.05);
// A tap in the middle of the view's visible rectangle.
void tapView(UIView& view, double settle = 0.05);
// A finger moved from one point to another in `steps` moves over `seconds`.
void drag(CGPoint from, CGPoint to, int steps = 10, double seconds = 0.2);
// Types into the first responder; false when no text input is first responder.
bool type(const std::string& text);
// Runs timers and animations for `seconds` of virtual time.
void advance(double seconds);
// Waits for the alert or sheet shown last to fade in, taps its button `index` and
// lets it fade out;
// false when none is shown.
bool answerPanel(long index);
// The view's text and the texts of its subviews, depth first, one per line.
std::string dumpTexts(UIView& view);

}  // namespace UIDriver
