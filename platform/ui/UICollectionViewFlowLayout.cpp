/*
 * Turns item sizes, spacings and insets into fixed frames, then answers queries from those frames.
 * prepareLayout walks the sections in order, and layOutSection advances one running offset through
 * each of them, storing its lines and rectangles in sections_. The attribute lookups only read
 * that stored result, so they reflect the last prepareLayout, and a changed setting shows up after
 * the next one. Both scroll directions share the same arithmetic, with the axes swapped at the
 * edges.
 */
#include "platform/ui/UICollectionViewFlowLayout.h"

#include <algorithm>

namespace flow_layout_detail {

// Room for rounding when items are meant to fill a line exactly.
constexpr CGFloat kFitTolerance = 1e-6;

}  // namespace flow_layout_detail

void UICollectionViewFlowLayout::setItemSize(CGSize size) {
  // An unchanged value returns early, here and in the other setters, so repeating an assignment
  // does not force a new layout.
  if (size == itemSize_) return;
  itemSize_ = size;
  invalidateLayout();
}

void UICollectionViewFlowLayout::setMinimumLineSpacing(CGFloat spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  invalidateLayout();
}

void UICollectionViewFlowLayout::setMinimumInteritemSpacing(CGFloat spacing) {
  if (spacing == interitemSpacing_) return;
  interitemSpacing_ = spacing;
  invalidateLayout();
}

void UICollectionViewFlowLayout::setSectionInset(UIEdgeInsets insets) {
  if (insets == sectionInset_) return;
  sectionInset_ = insets;
  invalidateLayout();
}

void UICollectionViewFlowLayout::setScrollDirection(UICollectionViewScrollDirection direction) {
  if (direction == direction_) return;
  direction_ = direction;
  invalidateLayout();
}

void UICollectionViewFlowLayout::setHeaderReferenceSize(CGSize size) {
  if (size == headerSize_) return;
  headerSize_ = size;
  invalidateLayout();
}

void UICollectionViewFlowLayout::setFooterReferenceSize(CGSize size) {
  if (size == footerSize_) return;
  footerSize_ = size;
  invalidateLayout();
}

void UICollectionViewFlowLayout::prepareLayout() {
  // Old results go first, so without a collection view the layout is empty rather than stale.
  sections_.clear();
  contentSize_ = CGSizeZero;
  UICollectionView* view = collectionView();
  if (!view) return;
  // Must be stored before the loop: layOutSection takes the line length from it, and
  // shouldInvalidateLayoutForBoundsChange compares against it later.
  preparedSize_ = view->bounds().size;
  CGFloat offset = 0;
  for (int64_t s = 0; s < view->numberOfSections(); ++s) layOutSection(s, offset);
  contentSize_ = vertical() ? CGSize{preparedSize_.width, offset} : CGSize{offset, preparedSize_.height};
}

void UICollectionViewFlowLayout::layOutSection(int64_t s, CGFloat& offset) {
  UICollectionView& view = *collectionView();
  // keep holds on to the delegate for the whole call, since flow is just a raw pointer into it.
  // With no delegate, or one of another type, flow is null and the layout's own values apply.
  auto keep = view.delegate();
  auto* flow = dynamic_cast<UICollectionViewDelegateFlowLayout*>(keep.get());
  const bool v = vertical();
  const UIEdgeInsets inset = (flow ? flow->insetForSectionAtIndex(view, *this, s) : std::nullopt).value_or(sectionInset_);
  const CGFloat lineSpacing =
      (flow ? flow->minimumLineSpacingForSectionAtIndex(view, *this, s) : std::nullopt).value_or(lineSpacing_);
  const CGFloat itemSpacing =
      (flow ? flow->minimumInteritemSpacingForSectionAtIndex(view, *this, s) : std::nullopt).value_or(interitemSpacing_);
  const CGSize header = (flow ? flow->referenceSizeForHeaderInSection(view, *this, s) : std::nullopt).value_or(headerSize_);
  const CGSize footer = (flow ? flow->referenceSizeForFooterInSection(view, *this, s) : std::nullopt).value_or(footerSize_);

  // "Across" runs along a line, "along" in the scrolling direction.
  const CGFloat extent = v ? preparedSize_.width : preparedSize_.height;
  auto across = [v](CGSize size) { return v ? size.width : size.height; };
  auto along = [v](CGSize size) { return v ? size.height : size.width; };
  // Maps the two axes back to x and y: rect(5, 100, 50, 20) is x 5, y 100, 50 by 20 when vertical,
  // and x 100, y 5, 20 by 50 when horizontal.
  auto rect = [v](CGFloat acrossAt, CGFloat alongAt, CGFloat acrossSize, CGFloat alongSize) {
    return v ? CGRectMake(acrossAt, alongAt, acrossSize, alongSize) : CGRectMake(alongAt, acrossAt, alongSize, acrossSize);
  };
  const CGFloat lead = v ? inset.left : inset.top, trail = v ? inset.right : inset.bottom;
  const CGFloat before = v ? inset.top : inset.left, after = v ? inset.bottom : inset.right;

  Section sec;
  sec.start = offset;
  if (along(header) > 0) sec.header = rect(0, offset, extent, along(header));
  // A negative header size counts as zero. With offset 0, a header of 40 and a leading inset of
  // 10, the first line starts at 50; the insets count even in a section with no items.
  offset += std::max<CGFloat>(0, along(header)) + before;

  const int64_t n = view.numberOfItemsInSection(s);
  std::vector<CGSize> sizes(static_cast<size_t>(n), itemSize_);
  if (flow) {
    for (int64_t i = 0; i < n; ++i) {
      if (auto size = flow->sizeForItemAtIndexPath(view, *this, {s, i})) sizes[static_cast<size_t>(i)] = *size;
    }
  }
  sec.items.resize(sizes.size());
  const CGFloat room = extent - lead - trail;
  std::optional<CGFloat> previousSpacing;
  bool previousCentred = false;
  size_t i = 0;
  while (i < sizes.size()) {
    size_t j = i;
    CGFloat used = 0, total = 0, depth = 0;
    while (j < sizes.size()) {
      const CGFloat a = across(sizes[j]);
      // The first item of a line is taken without a fit test, even if it is larger than the room.
      // Without that, j would stay at i and the outer loop would never advance.
      const CGFloat need = j == i ? a : used + itemSpacing + a;
      if (j > i && need > room + flow_layout_detail::kFitTolerance) break;
      used = need;
      total += a;
      depth = std::max(depth, along(sizes[j]));
      ++j;
    }
    const size_t count = j - i;
    const bool full = j < sizes.size();  // the next item did not fit
    CGFloat spacing = itemSpacing;
    CGFloat start = lead;
    if (full && count > 1) {
      // Shares the leftover room among the gaps. With room 350, items of 100 and a minimum of 10,
      // three items need 320 and a fourth would need 430, so the gaps become (350 - 300) / 2 = 25.
      spacing = (room - total) / static_cast<CGFloat>(count - 1);
    } else if (full || (previousCentred && count == 1)) {
      // An item larger than the room sticks out equally on both sides: 120 in a room of 100 starts
      // 10 before the leading inset.
      start = lead + (room - total) / 2;
    } else if (previousSpacing && total + previousSpacing.value() * static_cast<CGFloat>(count - 1) <=
                                      room + flow_layout_detail::kFitTolerance) {
      // Reached by the section's last line. After the line above with gaps of 25, two items of 100
      // need 225 of 350 and so line up with the first two columns. If the earlier gap would
      // overflow the room, the minimum spacing stays.
      spacing = *previousSpacing;
    }
    CGFloat x = start;
    for (size_t k = i; k < j; ++k) {
      const CGFloat a = across(sizes[k]), d = along(sizes[k]);
      // Centres the item in the line's depth: an item 40 deep in a line of 60 sits 10 further
      // along.
      sec.items[k] = rect(x, offset + (depth - d) / 2, a, d);
      x += a + spacing;
    }
    sec.lines.push_back({offset, offset + depth, i, count});
    // Only a spread line updates this; a single centred item has no gap to pass on.
    if (full && count > 1) previousSpacing = spacing;
    previousCentred = full && count == 1;
    offset += depth;
    // Spacing goes between lines only, so the trailing inset follows the last line directly.
    if (j < sizes.size()) offset += lineSpacing;
    i = j;
  }
  offset += after;
  if (along(footer) > 0) sec.footer = rect(0, offset, extent, along(footer));
  offset += std::max<CGFloat>(0, along(footer));
  sec.end = offset;
  sections_.push_back(std::move(sec));
}

CGSize UICollectionViewFlowLayout::collectionViewContentSize() const { return contentSize_; }

std::vector<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForElementsInRect(
    CGRect rect) const {
  std::vector<UICollectionViewLayoutAttributes> out;
  rect = CGRectStandardize(rect);
  const CGFloat from = vertical() ? rect.origin.y : rect.origin.x;
  const CGFloat to = from + (vertical() ? rect.size.height : rect.size.width);
  // The empty test drops headers and footers that the section does not have.
  auto meets = [&rect](CGRect r) { return !CGRectIsEmpty(r) && CGRectIntersectsRect(r, rect); };
  for (size_t s = 0; s < sections_.size(); ++s) {
    const Section& sec = sections_[s];
    // A coarse filter along the scrolling axis; sections that merely touch the range pass, and the
    // rectangle tests below decide.
    if (sec.end < from || sec.start > to) continue;
    const auto section = static_cast<int64_t>(s);
    if (meets(sec.header)) {
      auto a = UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind(
          UICollectionElementKindSectionHeader, {section, 0});
      a.setFrame(sec.header);
      out.push_back(a);
    }
    auto line = std::lower_bound(sec.lines.begin(), sec.lines.end(), from,
                                 [](const Line& l, CGFloat y) { return l.end < y; });
    for (; line != sec.lines.end() && line->start <= to; ++line) {
      for (size_t k = line->first; k < line->first + line->count; ++k) {
        // Lines are matched along one axis only, so items outside the rectangle across the line
        // are dropped here.
        if (!CGRectIntersectsRect(sec.items[k], rect)) continue;
        auto a = UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath({section, static_cast<int64_t>(k)});
        a.setFrame(sec.items[k]);
        out.push_back(a);
      }
    }
    if (meets(sec.footer)) {
      auto a = UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind(
          UICollectionElementKindSectionFooter, {section, 0});
      a.setFrame(sec.footer);
      out.push_back(a);
    }
  }
  return out;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const NSIndexPath& p) const {
  // Paths outside the last prepared sections or items give no attributes instead of indexing past
  // the vectors.
  if (p.section < 0 || p.section >= static_cast<int64_t>(sections_.size())) return std::nullopt;
  const Section& sec = sections_[static_cast<size_t>(p.section)];
  if (p.row < 0 || p.row >= static_cast<int64_t>(sec.items.size())) return std::nullopt;
  auto a = UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(p);
  a.setFrame(sec.items[static_cast<size_t>(p.row)]);
  return a;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const NSIndexPath& p) const {
  if (p.section < 0 || p.section >= static_cast<int64_t>(sections_.size())) return std::nullopt;
  const Section& sec = sections_[static_cast<size_t>(p.section)];
  const bool header = kind == UICollectionElementKindSectionHeader;
  if (!header && kind != UICollectionElementKindSectionFooter) return std::nullopt;
  const CGRect r = header ? sec.header : sec.footer;
  if (CGRectIsEmpty(r)) return std::nullopt;
  // One header and one footer per section, so the row asked for is replaced by 0.
  auto a = UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind(kind, {p.section, 0});
  a.setFrame(r);
  return a;
}

bool UICollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(CGRect newBounds) const {
  return newBounds.size != preparedSize_;
}
