/*
 * Stores text as bytes together with a list of attribute runs whose ranges count UTF-16 units. The
 * runs are in order, touch each other and cover the whole text; an empty text has none. Edits
 * split runs at the borders of the edited range, change or move whole runs, and finish with
 * normalise(), which joins equal neighbours again. Lookups and substrings are built on the two
 * enumerate methods, and ranges from callers are clipped to the text rather than rejected.
 */
#include "platform/ui/NSAttributedString.h"

#include <algorithm>

#include "platform/ui/internal/Utf16.h"

bool NSAttributeValuesEqual(const NSAttributeValue& a, const NSAttributeValue& b) {
  if (a.index() != b.index()) return false;
  if (auto fa = std::get_if<UIFontPtr>(&a)) {
    auto fb = std::get<UIFontPtr>(b);
    // Fonts are compared by isEqual, not by pointer, so two objects for the same font do not split
    // a run. A null font equals only another null.
    if (!*fa || !fb) return *fa == fb;
    return (*fa)->isEqual(*fb);
  }
  return a == b;
}

bool NSAttributesEqual(const NSAttributes& a, const NSAttributes& b) {
  if (a.size() != b.size()) return false;
  // Walks both containers in step, which relies on equal contents being iterated in the same
  // order.
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    if (ia->first != ib->first || !NSAttributeValuesEqual(ia->second, ib->second)) return false;
  }
  return true;
}

UIFontPtr NSAttributesFont(const NSAttributes& attrs) {
  auto it = attrs.find(NSFontAttributeName);
  if (it == attrs.end()) return nullptr;
  // A value of another type stored under this name counts as no font.
  auto f = std::get_if<UIFontPtr>(&it->second);
  return f ? *f : nullptr;
}

std::optional<UIColor> NSAttributesColor(const NSAttributes& attrs, const std::string& name) {
  auto it = attrs.find(name);
  if (it == attrs.end()) return std::nullopt;
  auto c = std::get_if<UIColor>(&it->second);
  return c ? std::optional<UIColor>(*c) : std::nullopt;
}

std::optional<NSParagraphStyle> NSAttributesParagraphStyle(const NSAttributes& attrs) {
  auto it = attrs.find(NSParagraphStyleAttributeName);
  if (it == attrs.end()) return std::nullopt;
  auto p = std::get_if<NSParagraphStyle>(&it->second);
  return p ? std::optional<NSParagraphStyle>(*p) : std::nullopt;
}

namespace {
// attributesAtIndex returns a reference, so its "nothing here" result needs an object that
// outlives the call.
const NSAttributes kNoAttributes;

// For a length of 10, {3, 100} becomes {3, 7} and {12, 5} becomes {10, 0}. The length is compared
// with the space left, not added to the location, so a huge length cannot overflow.
NSRange clip(NSRange r, size_t length) {
  size_t loc = std::min(r.location, length);
  size_t len = std::min(r.length, length - loc);
  return {loc, len};
}
}  // namespace

NSAttributedString::NSAttributedString(std::string text, NSAttributes attributes) {
  setText(std::move(text));
  // An empty text gets no run, so its attributes are dropped.
  if (length_ > 0) runs_.push_back({{0, length_}, std::move(attributes)});
}

void NSAttributedString::setText(std::string text) {
  text_ = std::move(text);
  // length_ is a cached count and must change together with text_.
  length_ = ui_internal::utf16Length(text_);
}

// Turns a UTF-16 index into a byte position: in "aéb" as UTF-8, index 2 is byte 3. Indexes at or
// past the end give the byte size. The table is rebuilt on each call, so avoid calling this once
// per character.
size_t NSAttributedString::byteOffset(size_t utf16Index) const {
  if (utf16Index >= length_) return text_.size();
  auto offsets = ui_internal::utf16ToByteOffsets(text_);
  return offsets[utf16Index];
}

const NSAttributes& NSAttributedString::attributesAtIndex(size_t index, NSRange* effective) const {
  for (const auto& run : runs_) {
    if (NSLocationInRange(index, run.range)) {
      if (effective) *effective = run.range;
      return run.attributes;
    }
  }
  // Outside the runs the effective range is empty and starts at the index asked for.
  if (effective) *effective = {index, 0};
  return kNoAttributes;
}

const NSAttributeValue* NSAttributedString::attributeAtIndex(const std::string& name, size_t index,
                                                             NSRange* effective) const {
  const NSAttributeValue* found = nullptr;
  // Searches the whole string, so the effective range can span several runs that differ only in
  // other attributes. An index past the end leaves effective untouched. The pointer returned
  // refers into runs_ and lasts only until the runs change.
  enumerateAttribute(name, {0, length_}, Forward, [&](const NSAttributeValue* v, NSRange r, bool& stop) {
    if (NSLocationInRange(index, r)) {
      found = v;
      if (effective) *effective = r;
      stop = true;
    }
  });
  return found;
}

void NSAttributedString::enumerateAttributesInRange(
    NSRange range, EnumerationOptions options,
    const std::function<void(const NSAttributes&, NSRange, bool& stop)>& block) const {
  range = clip(range, length_);
  std::vector<std::pair<const NSAttributes*, NSRange>> parts;
  for (const auto& run : runs_) {
    size_t a = std::max(run.range.location, range.location);
    size_t b = std::min(NSMaxRange(run.range), NSMaxRange(range));
    // Keeps the overlap only: the range {2, 4} takes {2, 1} from a run {0, 3}. The pointers
    // collected refer into runs_, so the block must not edit this string.
    if (a < b) parts.push_back({&run.attributes, {a, b - a}});
  }
  if (options == Reverse) std::reverse(parts.begin(), parts.end());
  bool stop = false;
  for (auto& [attrs, r] : parts) {
    block(*attrs, r, stop);
    if (stop) break;
  }
}

void NSAttributedString::enumerateAttribute(
    const std::string& name, NSRange range, EnumerationOptions options,
    const std::function<void(const NSAttributeValue*, NSRange, bool& stop)>& block) const {
  std::vector<std::pair<const NSAttributeValue*, NSRange>> parts;
  // Always collected forward, whatever the options say, because joining needs each part to start
  // where the last one ended. Stretches without the attribute are joined too and reach the block
  // as a null value.
  enumerateAttributesInRange(range, Forward, [&](const NSAttributes& attrs, NSRange r, bool&) {
    auto it = attrs.find(name);
    const NSAttributeValue* v = it == attrs.end() ? nullptr : &it->second;
    if (!parts.empty() && NSMaxRange(parts.back().second) == r.location &&
        ((!v && !parts.back().first) || (v && parts.back().first && NSAttributeValuesEqual(*v, *parts.back().first)))) {
      parts.back().second.length += r.length;
    } else {
      parts.push_back({v, r});
    }
  });
  if (options == Reverse) std::reverse(parts.begin(), parts.end());
  bool stop = false;
  for (auto& [v, r] : parts) {
    block(v, r, stop);
    if (stop) break;
  }
}

std::string NSAttributedString::substring(NSRange range) const {
  range = clip(range, length_);
  auto offsets = ui_internal::utf16ToByteOffsets(text_);
  // Also reads the table at the end position, so it needs an entry for length_ itself.
  size_t a = offsets[range.location], b = offsets[NSMaxRange(range)];
  return text_.substr(a, b - a);
}

NSAttributedString NSAttributedString::attributedSubstringFromRange(NSRange range) const {
  range = clip(range, length_);
  NSAttributedString out;
  out.setText(substring(range));
  enumerateAttributesInRange(range, Forward, [&](const NSAttributes& attrs, NSRange r, bool&) {
    // Ranges are shifted to start at 0: cutting out {4, 6} turns a part at 7 into one at 3.
    out.runs_.push_back({{r.location - range.location, r.length}, attrs});
  });
  out.normalise();
  return out;
}

bool NSAttributedString::isEqualToAttributedString(const NSAttributedString& other) const {
  // Comparing run by run relies on normalised runs; otherwise the same attributes cut up
  // differently would compare as unequal.
  if (text_ != other.text_ || runs_.size() != other.runs_.size()) return false;
  for (size_t i = 0; i < runs_.size(); ++i) {
    if (runs_[i].range != other.runs_[i].range || !NSAttributesEqual(runs_[i].attributes, other.runs_[i].attributes))
      return false;
  }
  return true;
}

// Drops empty runs and joins equal neighbours. Only lengths are added, which is right because the
// runs touch: equal {0, 4} and {4, 6} become {0, 10}.
void NSAttributedString::normalise() {
  std::vector<Run> merged;
  for (auto& run : runs_) {
    if (run.range.length == 0) continue;
    if (!merged.empty() && NSAttributesEqual(merged.back().attributes, run.attributes)) {
      merged.back().range.length += run.range.length;
    } else {
      merged.push_back(std::move(run));
    }
  }
  runs_ = std::move(merged);
}

// Makes index a run border: {0, 10} split at 4 becomes {0, 4} and {4, 6}. An index already on a
// border, or outside the text, changes nothing.
void NSAttributedString::splitAt(size_t index) {
  for (size_t i = 0; i < runs_.size(); ++i) {
    Run& run = runs_[i];
    if (index > run.range.location && index < NSMaxRange(run.range)) {
      // Built before the run is shortened, as it needs the old end. After the insert below, run
      // may dangle.
      Run tail{{index, NSMaxRange(run.range) - index}, run.attributes};
      run.range.length = index - run.range.location;
      runs_.insert(runs_.begin() + static_cast<long>(i) + 1, std::move(tail));
      return;
    }
  }
}

// Applies f to the attributes of exactly the given range. After the two splits no run crosses a
// border of the range, so each one is either wholly inside and changed, or left alone.
template <class F>
void NSMutableAttributedString::modifyRange(NSRange range, F&& f) {
  range = clip(range, length_);
  if (range.length == 0) return;
  splitAt(range.location);
  splitAt(NSMaxRange(range));
  for (auto& run : runs_) {
    if (run.range.location >= range.location && NSMaxRange(run.range) <= NSMaxRange(range)) f(run.attributes);
  }
  normalise();
}

void NSMutableAttributedString::setAttributes(const NSAttributes& attributes, NSRange range) {
  modifyRange(range, [&](NSAttributes& a) { a = attributes; });
}

void NSMutableAttributedString::addAttribute(const std::string& name, const NSAttributeValue& value, NSRange range) {
  modifyRange(range, [&](NSAttributes& a) { a[name] = value; });
}

void NSMutableAttributedString::addAttributes(const NSAttributes& attributes, NSRange range) {
  modifyRange(range, [&](NSAttributes& a) {
    for (auto& [k, v] : attributes) a[k] = v;
  });
}

void NSMutableAttributedString::removeAttribute(const std::string& name, NSRange range) {
  modifyRange(range, [&](NSAttributes& a) { a.erase(name); });
}

void NSMutableAttributedString::appendAttributedString(const NSAttributedString& other) {
  insertAttributedString(other, length_);
}

void NSMutableAttributedString::insertAttributedString(const NSAttributedString& other, size_t index) {
  index = std::min(index, length_);
  // Taken while text_ is still the old text.
  size_t at = byteOffset(index);
  splitAt(index);
  std::vector<Run> runs;
  for (auto& run : runs_) {
    if (run.range.location < index) runs.push_back(run);
  }
  // Text and runs are assembled in locals and stored at the end, so other may be this very string.
  for (auto run : other.runs()) {
    run.range.location += index;
    runs.push_back(std::move(run));
  }
  for (auto run : runs_) {
    if (run.range.location >= index) {
      run.range.location += other.length();
      runs.push_back(std::move(run));
    }
  }
  std::string text = text_;
  text.insert(at, other.string());
  setText(std::move(text));
  runs_ = std::move(runs);
  normalise();
}

void NSMutableAttributedString::replaceCharactersInRange(NSRange range, const std::string& text) {
  range = clip(range, length_);
  NSAttributes attrs;
  // Replaced text hands on the attributes of its first character. A pure insertion takes those of
  // the character before it, so one at 5 uses index 4, and one at 0 uses the first character. They
  // are copied because the deletion below may destroy the run.
  if (length_ > 0) attrs = attributesAtIndex(range.length > 0 || range.location == 0 ? range.location : range.location - 1);
  deleteCharactersInRange(range);
  insertAttributedString(NSAttributedString(text, attrs), range.location);
}

void NSMutableAttributedString::deleteCharactersInRange(NSRange range) {
  range = clip(range, length_);
  if (range.length == 0) return;
  splitAt(range.location);
  splitAt(NSMaxRange(range));
  // Both offsets belong to the old text, so they are read before setText.
  size_t a = byteOffset(range.location), b = byteOffset(NSMaxRange(range));
  std::vector<Run> runs;
  for (auto run : runs_) {
    if (NSMaxRange(run.range) <= range.location) {
      runs.push_back(std::move(run));
    } else if (run.range.location >= NSMaxRange(range)) {
      // Deleting {3, 2} moves a run from 5 to 3; runs inside the range match neither branch and
      // vanish.
      run.range.location -= range.length;
      runs.push_back(std::move(run));
    }
  }
  std::string t = text_;
  t.erase(a, b - a);
  setText(std::move(t));
  runs_ = std::move(runs);
  normalise();
}

void NSMutableAttributedString::setAttributedString(const NSAttributedString& other) {
  // Assigns through the base class, replacing text, length and runs together.
  static_cast<NSAttributedString&>(*this) = other;
}
