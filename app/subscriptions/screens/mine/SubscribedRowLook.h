/*
 * Holds the small pieces the subscription rows are built from. The factories return labels and
 * buttons with an empty frame and no parent, so a row has to add them and place them in its
 * layout. The screen and line measures feed that layout, the tests on a resource choose what a row
 * shows, and nothing here keeps state.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/resource/data/records/PetalInfo.h"
#include "app/resource/data/records/QMResInfo.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

// The looks the subscription rows share: their labels, action buttons, screen
// classes, and the title's size.
namespace subscribed_row_look {

inline CGFloat hairline() { return 1 / UIScreen::mainScreen().scale(); }
inline bool wideScreen() { return UIScreen::mainScreen().bounds().size.width >= 375; }  // iPhone 6 and later
inline bool plusScreen() { return UIScreen::mainScreen().bounds().size.width >= 414; }  // iPhone 6 Plus
inline CGFloat lineHeight(CGFloat size) { return UIFont::systemFontOfSize(size)->lineHeight(); }

inline std::shared_ptr<UILabel> label(CGFloat size, const UIColor& colour) {
  auto made = std::make_shared<UILabel>(CGRectZero);
  made->setBackgroundColor(UIColor::clearColor());
  made->setFont(UIFont::systemFontOfSize(size));
  made->setTextColor(colour);
  return made;
}

inline std::shared_ptr<UIButton> actionButton(const UIColor& background, const std::string& title) {
  auto button = std::make_shared<UIButton>(CGRectZero);
  button->setBackgroundColor(background);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
  return button;
}

// Missing petal data and data for which hasPetalZero() holds both count as nothing to show. The
// null check has to come first.
inline bool hasPetalCounts(const QMResInfo& res) { return res.petalInfo && !res.petalInfo->hasPetalZero(); }

inline bool hasKindIcon(const std::string& cate) {
  return cate == QMResInfo::kCateVideo || cate == QMResInfo::kCateAudioBook || cate == QMResInfo::kCateVideoSeries;
}

// The title's frame size: one line up to `limit` wide, at most two lines high.
inline CGSize titleSize(const UILabel& title, CGFloat limit) {
  const UIFontPtr font = title.font();
  const CGFloat oneLine = sizeWithFont(title.text(), font).width;
  // With a limit of 200, a title 150.3 wide gets 151, since rounding down could wrap its end; one
  // 320 wide gets 200 and wraps. A negative limit counts as 0.
  const CGFloat width = std::min(std::ceil(oneLine), std::max<CGFloat>(limit, 0));
  const CGFloat twoLines = font->lineHeight() * 2;
  const CGFloat wrapped = sizeWithFont(title.text(), font, CGSizeMake(width, 10000), NSLineBreakByWordWrapping).height;
  return CGSizeMake(width, std::min(std::ceil(wrapped), twoLines));
}

}  // namespace subscribed_row_look
