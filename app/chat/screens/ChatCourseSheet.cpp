/*
 * Builds a drop-down of buttons once, from a JSON list, and afterwards only turns the layer's
 * hidden flag on and off. Sheets are made through the static factory, because building takes a
 * weak reference to the sheet itself and so needs a shared pointer that already owns it. Each
 * button passes its item's tag to the callback given at creation, while a tap on the layer itself
 * goes to the layer's own handler, which hides it.
 */
#include "app/chat/screens/ChatCourseSheet.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

Json ChatCourseSheet::dictionaryWithTitle(const std::string& title, int64_t tag) {
  return Json{{"title", title}, {"tag", tag}};
}

ChatCourseSheet::ChatCourseSheet(CGRect frame) : UIControl(frame) {}

std::shared_ptr<ChatCourseSheet> ChatCourseSheet::create(CGRect frame, const Json& items,
                                                         std::function<void(int64_t tag)> chosen) {
  auto sheet = std::make_shared<ChatCourseSheet>(frame);
  sheet->chosen_ = std::move(chosen);
  // Anything but an array counts as an empty list: the sheet then has its background but no
  // buttons.
  sheet->build(items.is_array() ? items : Json::array());
  // The sheet keeps its own handlers, so a strong capture would make it own itself and never be
  // freed.
  std::weak_ptr<ChatCourseSheet> weak = sheet;
  sheet->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto layer = weak.lock()) layer->hideSheet();
      },
      UIControlEventTouchUpInside);
  return sheet;
}

void ChatCourseSheet::build(const Json& items) {
  setBackgroundColor(UIColor::clearColor());
  setAutoresizingMask(UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleWidth);
  const CGFloat width = bounds().size.width;
  const CGFloat count = static_cast<CGFloat>(items.size());
  // The height follows the item count: six items give 40 * 6 + 7 = 247 points. The 120-point
  // picture starts 127 from the right, which leaves a gap of 7.
  auto background = std::make_shared<UIImageView>(CGRectMake(width - 127, 0, 120, kItemHeight * count + 7));
  if (auto picture = UIImage::imageNamed(kBackgroundImage))
    background->setImage(picture->resizableImageWithCapInsets(UIEdgeInsetsMake(10, 10, 15, 25)));
  background->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  addSubview(background);
  auto area = std::make_shared<UIView>(CGRectMake(width - 125, 1, 115, kItemHeight * count + 4));
  area->setBackgroundColor(UIColor::clearColor());
  area->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  addSubview(area);
  // One device pixel in points, for hairline dividers: a scale of 2 gives 0.5.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  std::weak_ptr<ChatCourseSheet> weak = std::static_pointer_cast<ChatCourseSheet>(shared_from_this());
  for (size_t i = 0; i < items.size(); ++i) {
    const Json& item = items[i];
    // An item that isn't an object still gets a button, with tag 0 and an empty title, so button
    // positions keep matching item positions.
    const int64_t tag = item.is_object() ? DictionaryValues::integer(item, "tag") : 0;
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(0, 7 + kItemHeight * static_cast<CGFloat>(i), 115, kItemHeight));
    button->setTitle(item.is_object() ? DictionaryValues::text(item, "title") : "", UIControlStateNormal);
    button->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    if (button->titleLabel()) button->titleLabel()->setFont(getDefaultFontWithSize(16));
    button->setBackgroundColor(UIColor::clearColor());
    button->setTag(static_cast<long>(tag));
    button->addTarget(
        [weak, tag](UIControl&, UIEvent*) {
          auto sheet = weak.lock();
          if (sheet && sheet->chosen_) sheet->chosen_(tag);
        },
        UIControlEventTouchUpInside);
    area->addSubview(button);
    buttons_.push_back(button);
    // Dividers go between items only, each at the lower edge of its button: the first button spans
    // 7 to 47, so its line is at 47.
    if (i + 1 < items.size()) {
      auto line = std::make_shared<UIView>(CGRectMake(0, 47 + kItemHeight * static_cast<CGFloat>(i), 115, pixel));
      line->setBackgroundColor(UIColor::colorWithWhite(0.8));
      area->addSubview(line);
    }
  }
  setHidden(true);
}

void ChatCourseSheet::showSheet() {
  // Siblings may have been added or raised since the last showing. A sheet not yet in a view has
  // no parent and is only unhidden.
  if (UIView* parent = superview()) parent->bringSubviewToFront(this);
  setHidden(false);
}

void ChatCourseSheet::hideSheet() { setHidden(true); }

std::vector<std::string> ChatCourseSheet::titles() const {
  std::vector<std::string> texts;
  for (const auto& button : buttons_) texts.push_back(button->currentTitle());
  return texts;
}
