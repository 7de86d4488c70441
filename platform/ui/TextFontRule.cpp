/*
 * Keeps one font rule for the whole program in a function-local static; an empty function means no
 * rule, and a null answer gives the requested font back.
 */
#include "platform/ui/TextFontRule.h"

namespace text_font_rule_detail {
TextFontRule::Rule& rule() {
  static TextFontRule::Rule installed;
  return installed;
}
}  // namespace text_font_rule_detail

void TextFontRule::install(Rule rule) { text_font_rule_detail::rule() = std::move(rule); }

bool TextFontRule::isInstalled() { return static_cast<bool>(text_font_rule_detail::rule()); }

UIFontPtr TextFontRule::apply(UIFontPtr requested) {
  const Rule& rule = text_font_rule_detail::rule();
  if (!rule) return requested;
  if (UIFontPtr chosen = rule(requested)) return chosen;
  return requested;
}
