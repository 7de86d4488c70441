/*
 * Registers a font mapping that keeps the point size and replaces the face, and resizes a label's
 * font through setFont, so that the installed mapping applies there too.
 */
#include "app/widgets/BaseChangeDefaultFont.h"

#include "platform/ui/TextFontRule.h"
#include "platform/ui/UILabel.h"

UIFontPtr setBaseFont(const UIFontPtr& font) {
  if (!font) return nullptr;
  if (UIFontPtr face = UIFont::fontWithName("PingFangSC-Light", font->pointSize())) return face;
  return getDefaultFontWithSize(font->pointSize());
}

void installBaseChangeDefaultFont() { TextFontRule::install(setBaseFont); }

void setCurFontSize(UILabel& label, double size) {
  const UIFontPtr current = label.font();
  if (!current) return;
  if (UIFontPtr resized = current->fontWithSize(size)) label.setFont(resized);
}
