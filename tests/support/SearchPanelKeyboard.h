#pragma once

#include <gtest/gtest.h>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIView.h"
#include "tests/support/UIDriver.h"

// A search's panel of recent words under its bar, in `host` (in a window), as the
// keyboard comes and goes: a keyboard up to the words' foot (`wordsBottom` below the
// panel's top) leaves the panel to the host's foot, one over the words' last 40
// points shortens it by them, and the panel grows back as the keyboard goes.
inline void expectWordsPanelEndsAboveTheKeyboard(UIDriver& ui, const UIView& host, const UIView& panel,
                                                 double wordsBottom) {
  const double V = host.bounds().size.height, top = panel.frame().origin.y;
  const double foot = top + wordsBottom;
  struct Case {
    const char* what;
    const char* notification;
    double keyboard, height;
  };
  const Case cases[] = {
      {"a keyboard up to the words' foot", UIKeyboard::kWillShowNotification, V - foot, V - top},
      {"a keyboard over the words' last 40 points", UIKeyboard::kWillShowNotification, V - foot + 40, V - top - 40},
      {"the keyboard gone", UIKeyboard::kWillHideNotification, 0, V - top},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NSNotificationCenter::defaultCenter().postNotificationName(
        c.notification, nullptr,
        Json{{UIKeyboard::kFrameEndUserInfoKey,
              {{"x", 0}, {"y", V - c.keyboard}, {"width", host.bounds().size.width}, {"height", c.keyboard}}},
             {UIKeyboard::kAnimationDurationUserInfoKey, 0.25}});
    ui.advance(0.5);
    EXPECT_DOUBLE_EQ(panel.frame().size.height, c.height);
  }
}
