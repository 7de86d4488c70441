/*
 * Lays a text out with Pango into lines with UTF-16 ranges, baselines and rectangles, then answers
 * size, hit, caret and drawing requests from those lines. `make` looks in a cache shared by the
 * process, under a key of options, runs and text, and builds a layout only on a miss. The
 * constructor configures Pango, collects the lines that fit the limits and aligns them itself, so
 * `draw` can align the same lines within another width. Work on Pango's layouts here takes the
 * text engine's mutex, while the cache has its own lock, not held during a build. Pango's byte
 * offsets and scaled units are converted at the border.
 */
#include "platform/ui/TextLayout.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <list>
#include <unordered_map>

#include "platform/ui/CGContext.h"
#include "platform/ui/internal/CairoContext.h"
#include "platform/ui/internal/FontDescription.h"
#include "platform/ui/internal/TextEngine.h"
#include "platform/ui/internal/Utf16.h"
#include "platform/ui/internal/Utf16Cursor.h"

// Owns one reference to the layout and one to each line in `lines`. `lines` and `rawX` run
// parallel to the layout's `lines_`, so an index into one is valid in the others.
struct TextLayout::Impl {
  PangoLayout* layout = nullptr;
  std::vector<PangoLayoutLine*> lines;  // the visible ones, with their raw x
  std::vector<CGFloat> rawX;
  std::vector<size_t> byteOffsets;      // UTF-16 position to byte offset
  CGFloat alignmentWidth = 0;
  NSTextAlignment alignment = NSTextAlignmentLeft;
  ~Impl() {
    for (auto* l : lines) pango_layout_line_unref(l);
    if (layout) g_object_unref(layout);
  }
};

namespace {

constexpr double kPango = PANGO_SCALE;

// Zero, negative and huge widths all mean no limit. The half leaves room for a caller that took
// insets off MAXFLOAT: the rest still counts as unbounded.
bool bounded(CGFloat width) { return width > 0 && width < MAXFLOAT / 2; }

bool truncates(NSLineBreakMode m) {
  return m == NSLineBreakByTruncatingHead || m == NSLineBreakByTruncatingTail || m == NSLineBreakByTruncatingMiddle;
}

// Start and end are byte offsets, the end exclusive. The list takes the attribute over, so callers
// must not free it.
void addAttribute(PangoAttrList* list, PangoAttribute* attr, size_t start, size_t end) {
  attr->start_index = static_cast<guint>(start);
  attr->end_index = static_cast<guint>(end);
  pango_attr_list_insert(list, attr);
}

// Clamping comes first, since a value above 1 would wrap around in 16 bits. 0.5 gives 32767.5 and
// rounds to 32768.
guint16 channel(CGFloat v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

// Ranges' attributes as Pango attributes (byte offsets).
// A run's font that is the layout's own adds no attribute: the layout's description
// already gives it, and pango itemizes and shapes a text without font attributes
// faster.
PangoAttrList* attributeList(const NSAttributedString& text, const std::vector<size_t>& offsets,
                             const UIFont* layoutFont) {
  // The caller owns the returned list and must unref it. `offsets` needs an entry for the text's
  // end too, because a run that reaches the end looks up its exclusive end there.
  PangoAttrList* list = pango_attr_list_new();
  for (const auto& run : text.runs()) {
    size_t a = offsets[run.range.location], b = offsets[NSMaxRange(run.range)];
    if (auto font = NSAttributesFont(run.attributes); font && !(layoutFont && font->isEqual(*layoutFont))) {
      PangoFontDescription* d = ui_internal::newFontDescription(*font);
      addAttribute(list, pango_attr_font_desc_new(d), a, b);
      pango_font_description_free(d);
    }
    // A Pango colour carries no alpha, so each colour becomes two attributes over the same bytes.
    if (auto c = NSAttributesColor(run.attributes, NSForegroundColorAttributeName)) {
      addAttribute(list, pango_attr_foreground_new(channel(c->red()), channel(c->green()), channel(c->blue())), a, b);
      addAttribute(list, pango_attr_foreground_alpha_new(channel(c->alpha())), a, b);
    }
    if (auto c = NSAttributesColor(run.attributes, NSBackgroundColorAttributeName)) {
      addAttribute(list, pango_attr_background_new(channel(c->red()), channel(c->green()), channel(c->blue())), a, b);
      addAttribute(list, pango_attr_background_alpha_new(channel(c->alpha())), a, b);
    }
    // A missing attribute and one that holds something other than a number both read as 0, which
    // adds no Pango attribute below.
    auto number = [&](const std::string& name) -> double {
      auto it = run.attributes.find(name);
      if (it == run.attributes.end()) return 0;
      auto v = std::get_if<double>(&it->second);
      return v ? *v : 0;
    };
    if (number(NSUnderlineStyleAttributeName) != 0)
      addAttribute(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), a, b);
    if (number(NSStrikethroughStyleAttributeName) != 0) addAttribute(list, pango_attr_strikethrough_new(TRUE), a, b);
    // Points become Pango units, of which 1024 make a point: a kern of 1.5 is passed as 1536.
    if (double kern = number(NSKernAttributeName); kern != 0)
      addAttribute(list, pango_attr_letter_spacing_new(static_cast<int>(kern * kPango)), a, b);
  }
  return list;
}

// The key of a layout: every option and attribute that shapes it, numbers written
// exactly (shortest round trip), then the text.
class CacheKey {
 public:
  // The shortest exact form of a double fits well within 32 characters. `to_chars` writes no
  // terminating zero, so the text is appended up to the returned end.
  CacheKey& number(double v) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    key_.append(buffer, end);
    return *this;
  }
  CacheKey& text(const std::string& t) {
    key_ += t;
    return *this;
  }
  CacheKey& mark(char c) {
    key_ += c;
    return *this;
  }
  // Moves the string out, so a key is built once and taken once.
  std::string take() { return std::move(key_); }

 private:
  std::string key_;
};

// Whatever comes to change a layout must be written here as well, or two different layouts would
// share a key. The colour given to `draw` is absent because it does not shape the lines. Width
// 320, no height limit and 2 lines begin the key with "320|0|2|".
std::string cacheKey(const NSAttributedString& text, const TextLayout::Options& o) {
  CacheKey k;
  k.number(o.width).mark('|').number(o.maxHeight).mark('|').number(o.numberOfLines).mark('|');
  k.number(o.lineBreakMode).mark('|').number(o.alignment).mark('|').number(o.wraps).mark('|');
  // Without a font nothing stands between the bars, so a text in the default font and the same
  // text with that font named are kept as two entries.
  if (o.font) k.text(o.font->fontName()).mark('|').number(o.font->pointSize());
  k.mark('|');
  for (const auto& run : text.runs()) {
    // A run over the first 5 units opens with "0,5{"; each attribute in it ends with a semicolon.
    k.number(static_cast<double>(run.range.location)).mark(',').number(static_cast<double>(run.range.length)).mark('{');
    for (const auto& [name, value] : run.attributes) {
      k.text(name).mark('=');
      if (auto f = std::get_if<UIFontPtr>(&value)) {
        if (*f) k.text((*f)->fontName()).mark('/').number((*f)->pointSize());
        else k.mark('-');
      } else if (auto c = std::get_if<UIColor>(&value)) {
        k.number(c->red()).mark(',').number(c->green()).mark(',').number(c->blue()).mark(',').number(c->alpha());
      } else if (auto p = std::get_if<NSParagraphStyle>(&value)) {
        k.number(p->alignment).mark(',').number(p->lineBreakMode).mark(',').number(p->lineSpacing).mark(',');
        k.number(p->paragraphSpacing).mark(',').number(p->firstLineHeadIndent).mark(',').number(p->headIndent);
        k.mark(',').number(p->minimumLineHeight).mark(',').number(p->maximumLineHeight);
      } else if (auto s = std::get_if<std::string>(&value)) {
        k.text(*s);
      } else if (auto d = std::get_if<double>(&value)) {
        k.number(*d);
      } else if (auto j = std::get_if<Json>(&value)) {
        k.text(j->dump());
      }
      k.mark(';');
    }
    k.mark('}');
  }
  // The text goes last, behind a separator, as it may itself contain any of the marks used above.
  k.mark('\x1f').text(text.string());
  return k.take();
}

// The layouts asked for more than once, the last used first. A text is kept from its
// second layout on: one shown once (a label whose text changes every frame) would
// only push out the layouts that are asked for again, and every kept layout is
// memory that stays touched.
class LayoutCache {
 public:
  std::shared_ptr<const TextLayout> find(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Splicing moves the node to the front without copying it, and the iterators held in `index_`
    // stay valid.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->second;
  }
  // The first call for a key only leaves its mark and keeps nothing; a later call stores the
  // layout if the mark is still there.
  void insert(const std::string& key, std::shared_ptr<const TextLayout> layout) {
    std::lock_guard lock(mutex_);
    if (!seenBefore(key)) return;
    // The layout is built outside this lock, so two threads can miss the same key and both arrive
    // here; the first one's entry stays.
    if (index_.count(key)) return;
    order_.emplace_front(key, std::move(layout));
    index_[key] = order_.begin();
    if (order_.size() > kCapacity) {
      // The index entry goes first, since the key it is erased by lives in the list node that is
      // dropped next.
      index_.erase(order_.back().first);
      order_.pop_back();
    }
  }
  void clear() {
    std::lock_guard lock(mutex_);
    index_.clear();
    order_.clear();
    // With the marks gone too, a text must again be laid out twice before it is kept.
    seen_.fill(0);
  }
  std::atomic<bool> enabled{true};

 private:
  // Whether the key was laid out before, as far as the table of the last keys' hashes
  // remembers (one slot a hash: a key whose slot another took counts as new again).
  bool seenBefore(const std::string& key) {
    const size_t hash = std::hash<std::string>{}(key);
    // Setting the low bit loses nothing: the table's size is even, so hashes that differ only
    // there use different slots. Hash 10 takes slot 10 with mark 11, hash 11 takes slot 11 with
    // mark 11, and hash 4106 would replace the mark in slot 10.
    const size_t mark = hash | 1;  // 0 marks an empty slot
    size_t& slot = seen_[hash % kSeen];
    if (slot == mark) return true;
    slot = mark;
    return false;
  }

  static constexpr size_t kCapacity = 2048;
  static constexpr size_t kSeen = 4096;
  std::array<size_t, kSeen> seen_{};
  std::mutex mutex_;
  std::list<std::pair<std::string, std::shared_ptr<const TextLayout>>> order_;
  std::unordered_map<std::string, decltype(order_)::iterator> index_;
};

LayoutCache& cache() {
  // Never deleted, so the cache remains usable by code that runs while the program's statics are
  // destroyed.
  static LayoutCache* c = new LayoutCache();
  return *c;
}

}  // namespace

// Switching the cache off only bypasses it; what it holds stays and is found again once it is
// switched on.
void TextLayout::setCacheEnabled(bool enabled) { cache().enabled = enabled; }
// Layouts still held by callers live on through their shared pointers.
void TextLayout::clearCache() { cache().clear(); }

std::shared_ptr<const TextLayout> TextLayout::make(const std::string& text, const Options& options) {
  return make(NSAttributedString(text), options);
}

std::shared_ptr<const TextLayout> TextLayout::make(const NSAttributedString& text, const Options& options) {
  // Long texts (pages of a book) are laid out each time rather than kept.
  constexpr size_t kLongestCachedText = 4096;
  // The limit counts bytes of the string, not characters, so a text outside ASCII reaches it with
  // fewer characters.
  if (!cache().enabled || text.string().size() > kLongestCachedText) return std::make_shared<TextLayout>(text, options);
  std::string key = cacheKey(text, options);
  if (auto hit = cache().find(key)) return hit;
  auto layout = std::make_shared<TextLayout>(text, options);
  cache().insert(key, layout);
  return layout;
}

CGSize TextLayout::oneLineSize(const std::string& text, const UIFontPtr& font) {
  if (text.empty()) return {0, 0};  // as an empty layout measures
  UIFontPtr face = font ? font : UIFont::systemFontOfSize(UIFont::labelFontSize());
  auto& engine = ui_internal::TextEngine::shared();
  // The lock also guards the shared `measure` below, which is made and changed only while it is
  // held.
  std::lock_guard lock(engine.mutex());
  // One layout serves every such measure, with the description of the last font
  // (kept alive, so its address names it).
  struct OneLineMeasure {
    PangoContext* context = nullptr;
    uint64_t generation = 0;
    PangoLayout* layout = nullptr;
    UIFontPtr font;
  };
  static OneLineMeasure* measure = new OneLineMeasure();
  // A layout belongs to the context it was made from. When the engine has another context or
  // generation, the layout is made anew and the font forgotten, so that the next step sets the
  // description again.
  if (!measure->layout || measure->context != engine.context() || measure->generation != engine.generation()) {
    if (measure->layout) g_object_unref(measure->layout);
    measure->context = engine.context();
    measure->generation = engine.generation();
    measure->layout = pango_layout_new(measure->context);
    // Line breaks in the text must not start a second line, or the box would cover more than one.
    pango_layout_set_single_paragraph_mode(measure->layout, TRUE);
    measure->font = nullptr;
  }
  if (measure->font != face) {
    PangoFontDescription* desc = ui_internal::newFontDescription(*face);
    pango_layout_set_font_description(measure->layout, desc);
    pango_font_description_free(desc);
    measure->font = face;
  }
  pango_layout_set_text(measure->layout, text.data(), static_cast<int>(text.size()));
  // One line, starting at the left: the layout's logical box is the line's.
  PangoRectangle logical;
  pango_layout_get_extents(measure->layout, nullptr, &logical);
  // Clamped and added to the width as the constructor does for its lines, so both ways of
  // measuring count the left edge alike. A logical width of 10240 units is 10 points.
  const CGFloat x = std::max(0.0, logical.x / kPango);
  return {x + logical.width / kPango, (logical.y + logical.height) / kPango};
}

// Defined here because destroying `impl_` needs the complete `Impl`.
TextLayout::~TextLayout() = default;

TextLayout::TextLayout(NSAttributedString text, Options options)
    : text_(std::move(text)), options_(std::move(options)), impl_(std::make_unique<Impl>()) {
  UIFontPtr font = options_.font ? options_.font : UIFont::systemFontOfSize(UIFont::labelFontSize());
  auto& engine = ui_internal::TextEngine::shared();
  std::lock_guard lock(engine.mutex());

  // Paragraph settings come from the text's first paragraph style, else the options.
  NSParagraphStyle para;
  para.alignment = options_.alignment;
  para.lineBreakMode = options_.lineBreakMode;
  if (!text_.runs().empty()) {
    // The style replaces alignment and break mode together, even where it holds mere defaults; the
    // options then count for neither. Styles of later runs are not looked at.
    if (auto p = NSAttributesParagraphStyle(text_.runs().front().attributes)) para = *p;
  }
  NSLineBreakMode mode = para.lineBreakMode;

  // Kept beyond the constructor, because `caretOffset` needs the same table.
  impl_->byteOffsets = ui_internal::utf16ToByteOffsets(text_.string());
  PangoLayout* layout = pango_layout_new(engine.context());
  impl_->layout = layout;
  PangoFontDescription* desc = font ? ui_internal::newFontDescription(*font) : pango_font_description_new();
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, text_.string().data(), static_cast<int>(text_.string().size()));
  PangoAttrList* attrs = attributeList(text_, impl_->byteOffsets, font.get());
  pango_layout_set_attributes(layout, attrs);
  // The layout holds its own reference to the list by now.
  pango_attr_list_unref(attrs);
  pango_layout_set_spacing(layout, static_cast<int>(para.lineSpacing * kPango));
  if (para.firstLineHeadIndent != 0) pango_layout_set_indent(layout, static_cast<int>(para.firstLineHeadIndent * kPango));

  bool oneLine = !options_.wraps;  // single-line measuring
  bool widthBounded = bounded(options_.width);
  // Clipping never wraps: its lines keep their full length and only paragraph breaks start new
  // ones.
  bool wraps = !oneLine && widthBounded && mode != NSLineBreakByClipping;
  if (wraps) {
    pango_layout_set_width(layout, static_cast<int>(options_.width * kPango));
    pango_layout_set_wrap(layout, mode == NSLineBreakByCharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
  } else if (widthBounded && truncates(mode)) {
    // Reached only for one-line layouts, as a truncating mode otherwise wraps. Pango needs the
    // width here to know where to cut.
    pango_layout_set_width(layout, static_cast<int>(options_.width * kPango));
  }
  if (oneLine) pango_layout_set_single_paragraph_mode(layout, TRUE);
  if (truncates(mode) && widthBounded) {
    pango_layout_set_ellipsize(layout, mode == NSLineBreakByTruncatingHead     ? PANGO_ELLIPSIZE_START
                                       : mode == NSLineBreakByTruncatingMiddle ? PANGO_ELLIPSIZE_MIDDLE
                                                                               : PANGO_ELLIPSIZE_END);
    // The last visible line carries the ellipsis; without limits nothing is cut.
    if (oneLine) pango_layout_set_height(layout, -1);
    else if (options_.numberOfLines > 0) pango_layout_set_height(layout, -options_.numberOfLines);
    else if (options_.maxHeight > 0) pango_layout_set_height(layout, static_cast<int>(options_.maxHeight * kPango));
    else pango_layout_set_height(layout, G_MAXINT);
    // Fewer lines than asked for may fit the height: the last one that fits is cut.
    // A single line is its first line under either limit, so it is laid out once.
    if (!oneLine && options_.numberOfLines > 1 && options_.maxHeight > 0) {
      // Example: 5 lines of 20 points are allowed within a height of 50. The five measure 100, so
      // the height replaces the line count, two lines fit and the second carries the ellipsis.
      PangoRectangle extents;
      pango_layout_get_extents(layout, nullptr, &extents);
      if (extents.height / kPango > options_.maxHeight + 0.001)
        pango_layout_set_height(layout, static_cast<int>(options_.maxHeight * kPango));
    }
  }
  if (para.alignment == NSTextAlignmentJustified && wraps) pango_layout_set_justify(layout, TRUE);

  // Single-line layouts of a multi-paragraph text keep only the first line.
  int count = pango_layout_get_line_count(layout);
  // Counted after any ellipsis was applied, so this is what Pango laid out, not what the uncut
  // text would need.
  totalLines_ = static_cast<size_t>(count);
  truncated_ = pango_layout_is_ellipsized(layout);
  // Needed besides Pango's own limit, which counts lines per paragraph and is set only for
  // truncating modes; this one holds for the whole text.
  size_t limit = options_.numberOfLines > 0 ? static_cast<size_t>(options_.numberOfLines) : totalLines_;
  if (oneLine) limit = std::min<size_t>(limit, 1);

  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  ui_internal::Utf16Cursor positions(text_.string());
  CGFloat width = 0, bottom = 0;
  do {
    if (lines_.size() >= limit) break;
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    CGFloat top = logical.y / kPango, height = logical.height / kPango;
    CGFloat lineBottom = top + height;
    // The first line is kept even when it is taller than the limit, so a layout is never without
    // lines. The small tolerance absorbs rounding from the unit conversion.
    if (options_.maxHeight > 0 && !lines_.empty() && lineBottom > options_.maxHeight + 0.001) break;
    PangoLayoutLine* pl = pango_layout_iter_get_line_readonly(iter);
    CGFloat baseline = pango_layout_iter_get_baseline(iter) / kPango;
    Line line;
    line.ascent = baseline - top;
    line.descent = lineBottom - baseline;
    line.width = logical.width / kPango;
    CGFloat x = logical.x / kPango;
    x = std::max(0.0, x);
    line.origin = {x, baseline};
    size_t a = positions.utf16At(static_cast<size_t>(pl->start_index));
    size_t b = positions.utf16At(static_cast<size_t>(pl->start_index + pl->length));
    line.range = {a, b - a};
    lines_.push_back(line);
    // The reference keeps the line valid after the iterator is freed.
    impl_->lines.push_back(pango_layout_line_ref(pl));
    impl_->rawX.push_back(x);
    width = std::max(width, x + line.width);
    bottom = lineBottom;
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  // Lines dropped by the limits above count as truncation even though no ellipsis shows it.
  if (lines_.size() < totalLines_) truncated_ = true;
  if (text_.length() == 0) {
    // An empty text measures as nothing, like the platform's.
    width = 0;
    bottom = 0;
  }
  size_ = {width, bottom};

  // Wrapped layouts are already placed within their width; others align here.
  impl_->alignment = para.alignment;
  // Without a usable width the widest line serves: next to a line of 80, one of 50 moves by 30
  // when aligned right and by 15 when centred.
  impl_->alignmentWidth = bounded(options_.width) ? options_.width : width;
  for (size_t i = 0; i < lines_.size(); ++i) {
    Line& l = lines_[i];
    // `alignmentOffset` reads `rawX`, the line's width and the alignment, so all three must be set
    // before this loop.
    l.origin.x = impl_->rawX[i] + alignmentOffset(i, impl_->alignmentWidth);
    l.rect = {{l.origin.x, l.origin.y - l.ascent}, {l.width, l.ascent + l.descent}};
  }
}

CGFloat TextLayout::alignmentOffset(size_t i, CGFloat width) const {
  // Pango lays lines out from the left; alignment is ours to apply.
  CGFloat free = width - impl_->rawX[i] - lines_[i].width;
  switch (impl_->alignment) {
    case NSTextAlignmentCenter: return std::max(0.0, free) / 2;
    case NSTextAlignmentRight: return std::max(0.0, free);
    // Justified text lands here too; Pango has already stretched its lines.
    default: return 0;
  }
}

size_t TextLayout::characterIndexAtPoint(CGPoint p) const {
  auto& engine = ui_internal::TextEngine::shared();
  std::lock_guard lock(engine.mutex());
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    CGFloat top = l.origin.y - l.ascent, bottom = l.origin.y + l.descent;
    // The top belongs to the line and the bottom does not, so a point on a shared edge hits the
    // lower line. Points in the spacing between lines hit none.
    if (p.y < top || p.y >= bottom) continue;
    if (p.x < l.origin.x || p.x > l.origin.x + l.width) return NSNotFound;
    int index = 0, trailing = 0;
    int x = static_cast<int>((p.x - l.origin.x + impl_->rawX[i]) * kPango);
    if (!pango_layout_line_x_to_index(impl_->lines[i], x, &index, &trailing)) return NSNotFound;
    // `trailing` is not used: the answer is the character under the point, even when its right
    // half was hit.
    return ui_internal::byteOffsetToUtf16(text_.string(), static_cast<size_t>(index));
  }
  return NSNotFound;
}

CGFloat TextLayout::caretOffset(size_t i, size_t index) const {
  if (i >= lines_.size()) return 0;
  const Line& l = lines_[i];
  // An index outside the line is drawn to its nearer end; the end itself is allowed, for a caret
  // behind the last character.
  index = std::clamp(index, l.range.location, NSMaxRange(l.range));
  auto& engine = ui_internal::TextEngine::shared();
  std::lock_guard lock(engine.mutex());
  int x = 0;
  pango_layout_line_index_to_x(impl_->lines[i], static_cast<int>(impl_->byteOffsets[index]), FALSE, &x);
  return l.origin.x - impl_->rawX[i] + x / kPango;
}

void TextLayout::draw(CGContext& context, CGPoint origin, CGFloat alignmentWidth, const UIColor& color) const {
  auto& engine = ui_internal::TextEngine::shared();
  std::lock_guard lock(engine.mutex());
  cairo_t* cr = context.impl().cr;
  ui_internal::ShadowedDrawing shadowed(context.impl());
  ++context.impl().operations;
  // Zero or less means the width the layout was made with. Another width moves lines only
  // sideways; they are not broken again.
  CGFloat width = alignmentWidth > 0 ? alignmentWidth : impl_->alignmentWidth;
  cairo_save(cr);
  // Serves runs without a foreground colour of their own, which is why one cached layout can be
  // drawn in several colours.
  cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha() * context.alpha());
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    CGFloat x = origin.x + impl_->rawX[i] + alignmentOffset(i, width);
    // Pango draws a line from its baseline, and `origin.y` of a line is that baseline, not its
    // top.
    cairo_move_to(cr, x, origin.y + l.origin.y);
    pango_cairo_show_layout_line(cr, impl_->lines[i]);
  }
  cairo_restore(cr);
}
