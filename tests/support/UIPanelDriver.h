#pragma once

// Answers the alerts and sheets of the headless application by button index.
namespace UIPanelDriver {

// Waits for the alert or sheet shown last to fade in, taps its button `index` and
// lets it fade out; false when none is shown.
bool answerPanel(long index);

}  // namespace UIPanelDriver
