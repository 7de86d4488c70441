/*
 * Builds and lays out one row of a table: text and image in a content view, with accessories,
 * editing controls, a delete button, selection background and separator lines around it. Setters
 * store a state flag, create or drop the part it calls for, let attachParts put the parts in their
 * order from the back, and mark the cell for layout. layoutSubviews then works out every frame
 * from those flags, so a flag has to be set before either of them runs. Taps on the cell's
 * controls go up the superview chain to the enclosing table, which decides what happens.
 */
#include "platform/ui/UITableViewCell.h"

#include <algorithm>

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/internal/TableCellControl.h"

using ui_internal::TableCellControl;

namespace {

const UIColor kDetailGray = UIColor::colorWithRGB255(142, 142, 147);
const UIColor kSelectionGray = UIColor::colorWithRGB255(217, 217, 217);
const UIColor kValue2Blue = UIColor::colorWithRGB255(0, 122, 255);
const UIColor kDeleteRed = UIColor::colorWithRGB255(255, 59, 48);

// The clear background lets the selection background show through the text. Since the highlighted
// colour is black for every label, the gray and blue texts turn black while the row is lit.
std::shared_ptr<UILabel> makeCellLabel(CGFloat size, const UIColor& colour) {
  auto label = std::make_shared<UILabel>();
  label->setFont(UIFont::systemFontOfSize(size));
  label->setTextColor(colour);
  label->setBackgroundColor(UIColor::clearColor());
  label->setHighlightedTextColor(UIColor::blackColor());
  return label;
}

std::optional<TableCellControl::Kind> markFor(UITableViewCellAccessoryType type) {
  switch (type) {
    case UITableViewCellAccessoryDisclosureIndicator: return TableCellControl::Kind::Disclosure;
    case UITableViewCellAccessoryDetailDisclosureButton: return TableCellControl::Kind::DetailDisclosure;
    case UITableViewCellAccessoryCheckmark: return TableCellControl::Kind::Checkmark;
    case UITableViewCellAccessoryDetailButton: return TableCellControl::Kind::Detail;
    case UITableViewCellAccessoryNone: break;
  }
  return std::nullopt;
}

}  // namespace

// Parts that belong directly to the cell are only made here and get attached later by attachParts.
// The default style has no detail label, so code shared by all styles must test detailTextLabel_
// before using it. Both lines stay hidden until setSeparator shows them.
UITableViewCell::UITableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UIView(CGRectMake(0, 0, 320, 44)), style_(style), reuseIdentifier_(reuseIdentifier) {
  setBackgroundColor(UIColor::whiteColor());
  contentView_ = std::make_shared<UIView>(bounds());
  contentView_->setBackgroundColor(UIColor::clearColor());
  textLabel_ = makeCellLabel(17, UIColor::blackColor());
  imageView_ = std::make_shared<UIImageView>();
  contentView_->addSubview(imageView_);
  contentView_->addSubview(textLabel_);
  switch (style) {
    case UITableViewCellStyleDefault: break;
    case UITableViewCellStyleValue1:
      detailTextLabel_ = makeCellLabel(17, kDetailGray);
      detailTextLabel_->setTextAlignment(NSTextAlignmentRight);
      break;
    case UITableViewCellStyleValue2:
      textLabel_->setFont(UIFont::boldSystemFontOfSize(12));
      textLabel_->setTextColor(kValue2Blue);
      textLabel_->setTextAlignment(NSTextAlignmentRight);
      detailTextLabel_ = makeCellLabel(15, UIColor::blackColor());
      break;
    case UITableViewCellStyleSubtitle: detailTextLabel_ = makeCellLabel(12, UIColor::blackColor()); break;
  }
  if (detailTextLabel_) contentView_->addSubview(detailTextLabel_);
  separator_ = std::make_shared<UIView>();
  separator_->setHidden(true);
  topSeparator_ = std::make_shared<UIView>();
  topSeparator_->setHidden(true);
}

// The cell's own parts, in their order from the back; the cell may not be owned yet
// while it is being made, so this also runs at every layout.
void UITableViewCell::attachParts() {
  if (weak_from_this().expired()) return;
  size_t i = 0;
  auto place = [&](const std::shared_ptr<UIView>& v) {
    if (!v) return;
    // A part already at its index is left alone, so a layout pass in which nothing changed doesn't
    // touch the subview list. Missing parts don't advance i, which keeps the indices of the others
    // dense.
    if (i >= subviews().size() || subviews()[i] != v) insertSubview(v, i);
    ++i;
  };
  place(backgroundView_);
  // The flag decides, not the pointer: applyHighlight creates this view even for an unlit cell.
  // The same goes for the delete button, which is kept for the next time after it is hidden.
  if (lit_) place(selectedBackgroundView_);
  if (showingDeleteConfirmation_) place(deleteButton_);
  place(contentView_);
  place(accessoryView_);
  place(accessoryMark_);
  place(editingControl_);
  place(reorderControl_);
  // The lines stay on top.
  size_t n = subviews().size();
  // The count is tested first because n is unsigned: with a single subview, n - 2 would wrap
  // around to a huge index. Adding both lines again, in this order, brings them back above
  // anything added to the cell since.
  if (n < 2 || subviews()[n - 2] != separator_ || subviews()[n - 1] != topSeparator_) {
    addSubview(separator_);
    addSubview(topSeparator_);
  }
}

UITableViewCell::~UITableViewCell() = default;

// Looked up on each call, so nothing has to be updated when the cell changes hands. The result is
// null while the cell is in no table, and the tap handlers then do nothing.
UITableView* UITableViewCell::table() const {
  for (UIView* v = superview(); v; v = v->superview()) {
    if (auto* t = dynamic_cast<UITableView*>(v)) return t;
  }
  return nullptr;
}

// Clears only the passing states, without animation; the alpha is restored in case the cell faded
// out with a deleted row. Texts, image, accessories and editing state stay as the last row left
// them, so whoever fills the cell again must set whatever differs between rows.
void UITableViewCell::prepareForReuse() {
  setHighlighted(false, false);
  setSelected(false, false);
  hideDeleteConfirmation(false);
  setAlpha(1);
}

// ---- Accessories ----

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type) {
  accessoryType_ = type;
  buildAccessory();
}

// A custom view takes precedence over the standard mark, in editing mode too. Passing null lets
// the mark for the current accessory type return.
void UITableViewCell::setAccessoryView(std::shared_ptr<UIView> view) {
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  buildAccessory();
}

void UITableViewCell::setEditingAccessoryType(UITableViewCellAccessoryType type) {
  editingAccessoryType_ = type;
  buildAccessory();
}

// The mark is rebuilt from scratch each time, because its kind depends on the accessory type, the
// editing flag and whether a custom view is set. setEditing must therefore change editing_ before
// calling this.
void UITableViewCell::buildAccessory() {
  if (accessoryMark_) accessoryMark_->removeFromSuperview();
  accessoryMark_.reset();
  auto kind = markFor(editing_ ? editingAccessoryType_ : accessoryType_);
  if (!accessoryView_ && kind) {
    accessoryMark_ = std::make_shared<TableCellControl>(*kind);
    if (accessoryMark_->takesTouches()) {
      accessoryMark_->addTarget([this](UIControl&, UIEvent*) { accessoryTapped(); }, UIControlEventTouchUpInside, this);
    }
  }
  attachParts();
  setNeedsLayout();
}

void UITableViewCell::accessoryTapped() {
  if (auto* t = table()) t->cellAccessoryButtonTapped(*this);
}

// ---- Selection ----

void UITableViewCell::setSelectionStyle(UITableViewCellSelectionStyle style) {
  selectionStyle_ = style;
  applyHighlight();
}

void UITableViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  attachParts();
  setNeedsLayout();
}

// Creates the plain gray view on first use, so callers never get null.
std::shared_ptr<UIView> UITableViewCell::selectedBackgroundView() {
  if (!selectedBackgroundView_) {
    selectedBackgroundView_ = std::make_shared<UIView>();
    selectedBackgroundView_->setBackgroundColor(kSelectionGray);
  }
  return selectedBackgroundView_;
}

// The old view leaves first, then applyHighlight puts the new one in at once if the cell is lit.
// With null the getter makes a new gray view, so this restores the default look.
void UITableViewCell::setSelectedBackgroundView(std::shared_ptr<UIView> view) {
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  applyHighlight();
}

// The animation argument is ignored here and in setSelected: the look changes at once.
void UITableViewCell::setHighlighted(bool highlighted, bool) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  applyHighlight();
}

void UITableViewCell::setSelected(bool selected, bool) {
  if (selected_ == selected) return;
  selected_ = selected;
  applyHighlight();
}

void UITableViewCell::applyHighlight() {
  // Either flag is enough. When a tapped row becomes selected and its highlight then ends, false
  // || true keeps it lit without a flicker. With selection style None both flags are still
  // recorded, but nothing shows.
  bool lit = (highlighted_ || selected_) && selectionStyle_ != UITableViewCellSelectionStyleNone;
  lit_ = lit;
  auto shown = selectedBackgroundView();
  if (lit) {
    // attachParts reads lit_, so the flag had to be set above. The frame is set right here because
    // this path doesn't request a layout.
    attachParts();
    shown->setFrame(bounds());
  } else {
    shown->removeFromSuperview();
  }
  textLabel_->setHighlighted(lit);
  if (detailTextLabel_) detailTextLabel_->setHighlighted(lit);
  imageView_->setHighlighted(lit);
}

// ---- Editing ----

void UITableViewCell::setEditing(bool editing, bool animated) {
  if (editing_ == editing) return;
  editing_ = editing;
  // Runs after editing_ has changed, so an animated layout started by it already aims at the
  // frames outside editing mode.
  if (!editing) hideDeleteConfirmation(animated);
  buildAccessory();
  updateEditingControls();
  if (animated) {
    // The layout has to happen inside the block for the new frames to be animated; a mere
    // setNeedsLayout would leave it to a later pass outside the animation.
    UIView::animateWithDuration(0.3, [this] { layoutIfNeededNow(); });
  } else {
    setNeedsLayout();
  }
}

// The table gives a shown cell its look again after every update: what is already so
// lays nothing out again.
void UITableViewCell::setEditingStyle(UITableViewCellEditingStyle style) {
  if (editingStyle_ == style) return;
  editingStyle_ = style;
  updateEditingControls();
}

void UITableViewCell::setShowsReorderControl(bool on) {
  if (showsReorderControl_ == on) return;
  showsReorderControl_ = on;
  updateEditingControls();
}

void UITableViewCell::setShouldIndentWhileEditing(bool on) {
  if (shouldIndentWhileEditing_ == on) return;
  shouldIndentWhileEditing_ = on;
  setNeedsLayout();
}

void UITableViewCell::setIndentationLevel(long level) {
  if (indentationLevel_ == level) return;
  indentationLevel_ = level;
  setNeedsLayout();
}

void UITableViewCell::setIndentationWidth(CGFloat width) {
  indentationWidth_ = width;
  setNeedsLayout();
}

// setSeparator recognises an inset as the cell's own by its difference from the one the table gave
// last. A value equal to the table's therefore keeps following the table.
void UITableViewCell::setSeparatorInset(UIEdgeInsets insets) {
  separatorInset_ = insets;
  setNeedsLayout();
}

UIView* UITableViewCell::editingControl() const { return editingControl_.get(); }
UIView* UITableViewCell::reorderControl() const { return reorderControl_.get(); }

void UITableViewCell::updateEditingControls() {
  using Kind = TableCellControl::Kind;
  std::optional<Kind> wanted;
  if (editing_ && editingStyle_ == UITableViewCellEditingStyleDelete) wanted = Kind::Delete;
  if (editing_ && editingStyle_ == UITableViewCellEditingStyleInsert) wanted = Kind::Insert;
  // A control that already has the wanted kind is kept. One of another kind, or one no longer
  // wanted, is dropped here, and the next step makes its replacement. Outside editing mode nothing
  // is wanted, so a style set then is only stored until setEditing calls this.
  if (!wanted || (editingControl_ && editingControl_->kind() != *wanted)) {
    if (editingControl_) editingControl_->removeFromSuperview();
    editingControl_.reset();
  }
  if (wanted && !editingControl_) {
    editingControl_ = std::make_shared<TableCellControl>(*wanted);
    editingControl_->addTarget([this](UIControl&, UIEvent*) { editingControlTapped(); }, UIControlEventTouchUpInside,
                               this);
  }
  bool reorder = editing_ && showsReorderControl_;
  if (!reorder && reorderControl_) {
    reorderControl_->removeFromSuperview();
    reorderControl_.reset();
  }
  if (reorder && !reorderControl_) {
    // No target is added, unlike for the delete and insert control: the table follows the drag
    // with its own pan recognizer.
    reorderControl_ = std::make_shared<TableCellControl>(Kind::Reorder);
  }
  attachParts();
  setNeedsLayout();
}

void UITableViewCell::editingControlTapped() {
  if (auto* t = table()) t->cellEditingControlTapped(*this);
}

void UITableViewCell::showDeleteConfirmation(const std::string& title, bool animated) {
  // The button is made once and reused, but its title is set on every call since it can differ
  // from row to row.
  if (!deleteButton_) {
    deleteButton_ = std::make_shared<UIButton>();
    deleteButton_->setBackgroundColor(kDeleteRed);
    deleteButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    deleteButton_->addTarget([this](UIControl&, UIEvent*) { deleteTapped(); }, UIControlEventTouchUpInside, this);
  }
  deleteButton_->setTitle(title, UIControlStateNormal);
  showingDeleteConfirmation_ = true;
  attachParts();
  if (animated) UIView::animateWithDuration(0.3, [this] { layoutIfNeededNow(); });
  else setNeedsLayout();
}

void UITableViewCell::hideDeleteConfirmation(bool animated) {
  // Besides saving work, this guards the pointer below: the flag is true only after
  // showDeleteConfirmation has made the button.
  if (!showingDeleteConfirmation_) return;
  showingDeleteConfirmation_ = false;
  if (animated) {
    // The completion holds the button itself rather than the cell, so it can still take the button
    // away if the cell is gone by then. Until then the button stays visible while the content
    // slides back.
    auto button = deleteButton_;
    UIView::animateWithDuration(0.3, [this] { layoutIfNeededNow(); },
                                [button](bool) { button->removeFromSuperview(); });
  } else {
    deleteButton_->removeFromSuperview();
    setNeedsLayout();
  }
}

void UITableViewCell::deleteTapped() {
  if (auto* t = table()) t->cellDeleteConfirmed(*this);
}

void UITableViewCell::setSeparator(bool visible, const UIColor& color, UIEdgeInsets insets, bool topLine,
                                   bool keepOwnInset) {
  separator_->setHidden(!visible);
  // Both lines get their colour together, so checking one of them is enough.
  const std::optional<UIColor> lines = separator_->backgroundColor();
  if (!lines || !(*lines == color)) {
    separator_->setBackgroundColor(color);
    topSeparator_->setBackgroundColor(color);
  }
  const UIEdgeInsets before = separatorInset_;
  // Compares with the table's previous inset, so tableSeparatorInset_ may be updated only
  // afterwards. If the table goes from 15 to 0, a cell at 15 follows to 0, while a cell that set
  // 40 itself stays at 40 when keepOwnInset is true. When it is false, the table's inset wins
  // regardless.
  if (!keepOwnInset || separatorInset_ == tableSeparatorInset_) separatorInset_ = insets;
  tableSeparatorInset_ = insets;
  topSeparator_->setHidden(!(visible && topLine));
  // Only the inset places the lines; their look is their own views'.
  if (!(separatorInset_ == before)) setNeedsLayout();
}

// ---- Layout ----

void UITableViewCell::layoutIfNeededNow() {
  // layoutIfNeeded does nothing for a view that isn't marked, so the mark comes first.
  setNeedsLayout();
  layoutIfNeeded();
}

void UITableViewCell::layoutSubviews() {
  attachParts();
  CGRect b = bounds();
  CGFloat w = b.size.width, h = b.size.height;
  if (backgroundView_) backgroundView_->setFrame(b);
  if (selectedBackgroundView_ && selectedBackgroundView_->superview() == this) selectedBackgroundView_->setFrame(b);

  // The free span for the content. The parts at either side move these edges inwards, and the
  // content view gets what remains.
  CGFloat left = 0, right = w;
  if (editingControl_) {
    CGSize s = editingControl_->sizeThatFits({});
    editingControl_->setFrame({{kMargin, (h - s.height) / 2}, s});
  }
  // Editing moves the whole content; the indentation level moves only the text and
  // image inside it (layoutLabels).
  if (editing_ && shouldIndentWhileEditing_ && editingStyle_ != UITableViewCellEditingStyleNone) left = kEditingIndent;
  if (reorderControl_) {
    CGSize s{38, h};
    right -= s.width;
    reorderControl_->setFrame({{right, 0}, s});
  }
  UIView* accessory = accessoryView_ ? accessoryView_.get() : accessoryMark_.get();
  if (accessory && !reorderControl_) {
    // A custom view keeps its own size and is only positioned; a standard mark is measured.
    CGSize s = accessoryView_ ? accessoryView_->frame().size : accessoryMark_->sizeThatFits({});
    CGFloat x = right - kMargin - s.width;
    accessory->setFrame({{x, (h - s.height) / 2}, s});
    // Adds the margin back because layoutLabels keeps that margin free at the content's right end.
    // In a 320 wide cell with a 20 wide accessory, right becomes 320 - 20 - 10 = 290, and the text
    // ends 10 points before the accessory.
    right = x - 10 + kMargin;
  }
  // The delete confirmation slides the content to the left.
  CGFloat shift = 0;
  if (showingDeleteConfirmation_ && deleteButton_) {
    // After a swipe the content keeps its width and slides out to the left; in editing mode it
    // stays put and gets narrower. With a button 80 wide in a 320 wide cell without other parts,
    // the content is at -80 and 320 wide after a swipe.
    shift = editing_ ? 0 : -kDeleteButtonWidth;
    if (editing_) right -= kDeleteButtonWidth;
    deleteButton_->setFrame({{w - kDeleteButtonWidth, 0}, {kDeleteButtonWidth, h}});
  }
  if (accessory && !reorderControl_) {
    // The accessory is a sibling of the content view, not inside it, so it needs the same shift to
    // move along.
    CGRect f = accessory->frame();
    accessory->setFrame(CGRectOffset(f, shift, 0));
  }
  CGRect content{{left + shift, 0}, {std::max<CGFloat>(0, right - left), h}};
  contentView_->setFrame(content);
  layoutLabels(contentView_->bounds(), indentationLevel_ * indentationWidth_);

  // One device pixel: 0.5 points at scale 2, which puts the bottom line of a 44 high cell at 43.5.
  // Only that line follows the inset; the top one spans the whole width.
  CGFloat hair = 1 / UIScreen::mainScreen().scale();
  separator_->setFrame({{separatorInset_.left, h - hair}, {std::max<CGFloat>(0, w - separatorInset_.left - separatorInset_.right), hair}});
  topSeparator_->setFrame({{0, 0}, {w, hair}});
}

// Works in the content view's own coordinates, so the editing indent and the swipe shift are
// already accounted for. A negative indent counts as zero.
void UITableViewCell::layoutLabels(CGRect content, CGFloat indent) {
  CGFloat w = content.size.width, h = content.size.height;
  const CGFloat start = kMargin + std::max<CGFloat>(0, indent);
  CGFloat x = start;
  if (auto image = imageView_->image()) {
    CGSize s = image->size();
    // Only shrinks, keeping the proportions: a 100 by 88 image in a 44 high row becomes 50 by 44.
    // Smaller images keep their size and are centred.
    if (s.height > h) s = {s.width * h / s.height, h};
    imageView_->setFrame({{start, (h - s.height) / 2}, s});
    x = start + s.width + kMargin;
  } else {
    imageView_->setFrame(CGRectZero);
  }
  CGFloat avail = std::max<CGFloat>(0, w - x - kMargin);
  auto lineHeight = [](const UILabel& l) { return std::ceil(l.font()->lineHeight()); };
  switch (style_) {
    case UITableViewCellStyleDefault:
      textLabel_->setFrame({{x, 0}, {avail, h}});
      break;
    case UITableViewCellStyleSubtitle: {
      CGFloat th = lineHeight(*textLabel_), dh = lineHeight(*detailTextLabel_);
      // Without a detail text the title takes the full height and so sits in the middle of the
      // row.
      bool hasDetail = !detailTextLabel_->text().empty();
      if (!hasDetail) {
        textLabel_->setFrame({{x, 0}, {avail, h}});
        detailTextLabel_->setFrame(CGRectZero);
        break;
      }
      // Centres the two lines as one block. With lines of 21 and 15 in a height of 44, top is (44
      // - 36) / 2 = 4, so the title covers 4 to 25 and the detail 25 to 40.
      CGFloat top = std::floor((h - th - dh) / 2);
      textLabel_->setFrame({{x, top}, {avail, th}});
      detailTextLabel_->setFrame({{x, top + th}, {avail, dh}});
      break;
    }
    case UITableViewCellStyleValue1: {
      // The detail is served first and the title gets the rest, less a gap of 8. Of 290 available,
      // a detail of 60 leaves the title 222; a detail that needs all of it leaves the title no
      // width.
      CGFloat dw = std::min(avail, std::ceil(detailTextLabel_->sizeThatFits({avail, h}).width));
      if (detailTextLabel_->text().empty()) dw = 0;
      detailTextLabel_->setFrame({{x + avail - dw, 0}, {dw, h}});
      textLabel_->setFrame({{x, 0}, {std::max<CGFloat>(0, avail - dw - (dw > 0 ? 8 : 0)), h}});
      break;
    }
    case UITableViewCellStyleValue2: {
      // Without image or indent x is kMargin, so the title column ends at kValue2TitleWidth in
      // each such row, and the details line up 6 points after it whatever the title's length.
      CGFloat tw = std::min(avail, kValue2TitleWidth - kMargin);
      textLabel_->setFrame({{x, 0}, {tw, h}});
      CGFloat dx = x + tw + 6;
      detailTextLabel_->setFrame({{dx, 0}, {std::max<CGFloat>(0, w - dx - kMargin), h}});
      break;
    }
  }
}
