/*
 * Builds the hint label, adds it to the given root view and lets it fade out through a delayed
 * block on the main run loop.
 */
#include "app/friendcircle/screens/ShareNotePrivateHint.h"

#include "app/group/screens/widgets/GroupTextMarks.h"
#include "platform/core/Format.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace ShareNotePrivateHint {

std::shared_ptr<UILabel> show(UIView& root, CGFloat top, int64_t count, bool male) {
  const CGFloat W = root.bounds().size.width, pixel = 1 / UIScreen::mainScreen().scale();
  // At a screen scale of 2, `pixel` is 0.5, so a `top` of 64 puts the band at 63.5.
  auto hint = std::make_shared<UILabel>(CGRectMake(1, top - pixel, W - 1, 44));
  hint->setBackgroundColor(UIColor::colorWithRGB255(203, 223, 244));
  const std::string digits = stringWithFormat("%ld", static_cast<long>(count));
  const std::string text = stringWithFormat(kFormat, static_cast<long>(count), male ? "他" : "她");
  auto styled = GroupTextMarks::getAttributedString(text, digits);
  // When no styled string comes back, the plain text is used, so the font below is set in both
  // cases.
  NSMutableAttributedString whole(styled ? *styled : NSAttributedString(text));
  whole.addAttribute(NSFontAttributeName, UIFont::systemFontOfSize(14), NSMakeRange(0, whole.length()));
  hint->setAttributedText(whole);
  root.addSubview(hint);
  // The weak pointer keeps this timer from holding a label that its owners have dropped.
  RunLoop::main().performAfter(5, [weak = std::weak_ptr<UILabel>(hint)] {
    auto label = weak.lock();
    if (!label) return;
    UIView::animateWithDuration(1, [label] { label->setAlpha(0); }, [label](bool) { label->setHidden(true); });
  });
  return hint;
}

}  // namespace ShareNotePrivateHint
