/*
 * Builds fonts by face name and size, measures them with Pango and shares them through one table.
 * The public factories end in makeFont, which looks in the table, asks the text engine for the
 * family if needed, and constructs the font. Table entries belong to one engine generation and are
 * dropped when that number changes. The table and the engine have separate locks, and the
 * constructor takes the engine's, so a caller must not already hold it.
 */
#include "platform/ui/UIFont.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "platform/ui/internal/FontDescription.h"
#include "platform/ui/internal/TextEngine.h"

// Defined only in this file, so make_shared can reach the public constructor here while other code
// cannot create the argument it needs.
struct UIFont::Private {};

namespace ui_internal {

// The caller owns the result and must release it with pango_font_description_free.
PangoFontDescription* newFontDescription(const UIFont& font) {
  PangoFontDescription* d = pango_font_description_new();
  // The face name itself: the font configuration maps it to the pinned family.
  pango_font_description_set_family(d, font.fontName().c_str());
  pango_font_description_set_weight(d, font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, font.isItalic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // Absolute sizes are in device units and skip Pango's resolution scaling; size 14 is passed as
  // 14 * 1024 = 14336.
  pango_font_description_set_absolute_size(d, font.pointSize() * PANGO_SCALE);
  return d;
}

}  // namespace ui_internal

namespace {

// Medium faces count as bold too, so they are also requested from Pango at bold weight.
bool nameIsBold(const std::string& name) {
  return name.find("Bold") != std::string::npos || name.find("Medium") != std::string::npos;
}

struct FontTable {
  std::mutex mutex;
  std::map<std::pair<std::string, CGFloat>, UIFontPtr> fonts;
  std::map<std::string, std::string> families;
  uint64_t generation = 0;  // of the text engine's configuration the entries came from
};

FontTable& table() {
  // Allocated once and never deleted, so the table stays valid for code that still runs during
  // program exit.
  static FontTable* t = new FontTable();
  return *t;
}

// The font table's lock is never held while the text engine works (the engine's
// lock is taken inside), so measuring threads cannot deadlock against each other.
UIFontPtr makeFont(const std::string& name, CGFloat size, bool italic, const std::string& fallbackFamily = {}) {
  auto& t = table();
  // Italic has its own key, since the italic system font shares its face name with the upright
  // one: ".SystemFont#i" against ".SystemFont".
  auto key = std::make_pair(name + (italic ? "#i" : ""), size);
  std::string family;
  const uint64_t generation = ui_internal::TextEngine::shared().generation();
  {
    std::lock_guard lock(t.mutex);
    if (t.generation != generation) {  // another configuration: faces may map to other families
      t.fonts.clear();
      t.families.clear();
      t.generation = generation;
    }
    if (auto it = t.fonts.find(key); it != t.fonts.end()) return it->second;
    if (auto it = t.families.find(name); it != t.families.end()) family = it->second;
  }
  if (family.empty()) {
    family = ui_internal::TextEngine::shared().resolveFamily(name);
    std::lock_guard lock(t.mutex);
    t.families[name] = family;
  }
  // The fallback is applied after the family is stored, so the table keeps what the engine
  // answered and not one caller's substitute.
  if (family.empty()) family = fallbackFamily;
  if (family.empty()) return nullptr;
  auto font = std::make_shared<UIFont>(UIFont::Private{}, name, family, size, nameIsBold(name), italic);
  std::lock_guard lock(t.mutex);
  // Another thread may have built the same font meanwhile; emplace then keeps the earlier entry,
  // and both callers share it.
  return t.fonts.emplace(key, font).first->second;
}

}  // namespace

UIFont::UIFont(const Private&, std::string name, std::string family, CGFloat size, bool bold, bool italic)
    : name_(std::move(name)), family_(std::move(family)), size_(size), bold_(bold), italic_(italic) {
  auto& engine = ui_internal::TextEngine::shared();
  std::lock_guard lock(engine.mutex());
  // Reads the name, size and style through the accessors, which works because the initializer list
  // has already set them.
  PangoFontDescription* desc = ui_internal::newFontDescription(*this);
  PangoFont* font = pango_font_map_load_font(pango_context_get_font_map(engine.context()), engine.context(), desc);
  // If no font loads, the metrics keep their zero defaults.
  if (font) {
    PangoFontMetrics* m = pango_font_get_metrics(font, nullptr);
    ascender_ = pango_font_metrics_get_ascent(m) / double(PANGO_SCALE);
    descender_ = -pango_font_metrics_get_descent(m) / double(PANGO_SCALE);
    CGFloat height = pango_font_metrics_get_height(m) / double(PANGO_SCALE);
    // Leading is what the line height has beyond ascent and descent, never below zero. Ascent 12,
    // descent 4 and height 18 give descender -4 and leading 18 - 16 = 2.
    leading_ = std::max(0.0, height - (ascender_ - descender_));
    pango_font_metrics_unref(m);
    PangoLayout* layout = pango_layout_new(engine.context());
    pango_layout_set_font_description(layout, desc);
    auto inkHeight = [&](const char* text) {
      pango_layout_set_text(layout, text, -1);
      PangoRectangle ink;
      pango_layout_get_extents(layout, &ink, nullptr);
      // The distance from the baseline up to the top of the ink: a baseline at 15 with ink
      // starting at 4 gives 11.
      return (pango_layout_get_baseline(layout) - ink.y) / double(PANGO_SCALE);
    };
    capHeight_ = inkHeight("H");
    xHeight_ = inkHeight("x");
    g_object_unref(layout);
    g_object_unref(font);
  }
  pango_font_description_free(desc);
}

UIFontPtr UIFont::fontWithName(const std::string& name, CGFloat pointSize) {
  // Written as a negated comparison so that a NaN size is refused along with zero and negative
  // ones.
  if (name.empty() || !(pointSize > 0)) return nullptr;
  return makeFont(name, pointSize, false);
}

// The system font always exists: without the bundle's configuration it is the
// machine's sans-serif face.
UIFontPtr UIFont::systemFontOfSize(CGFloat pointSize) {
  return makeFont(kSystemFontName, pointSize > 0 ? pointSize : systemFontSize(), false, "sans-serif");
}

UIFontPtr UIFont::boldSystemFontOfSize(CGFloat pointSize) {
  return makeFont(kBoldSystemFontName, pointSize > 0 ? pointSize : systemFontSize(), false, "sans-serif");
}

UIFontPtr UIFont::italicSystemFontOfSize(CGFloat pointSize) {
  return makeFont(kSystemFontName, pointSize > 0 ? pointSize : systemFontSize(), true, "sans-serif");
}

// Passes its own family as the fallback, so resizing still works when the name alone resolves to
// nothing.
UIFontPtr UIFont::fontWithSize(CGFloat pointSize) const { return makeFont(name_, pointSize, italic_, family_); }

std::string UIFont::description() const {
  char buf[160];
  std::snprintf(buf, sizeof buf, "<UIFont: %s; size %g>", name_.c_str(), size_);
  return buf;
}
