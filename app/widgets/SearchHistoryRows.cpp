/*
 * Answers a table's questions about a search history and edits that history row by row.
 * numberOfRows and cell work from the same word list, so the clear row's index equals the word
 * count. A tap on a delete button hands the button to the screen's callback; rowOfDeleteButton
 * turns it back into a row, and removeRow then takes that row off the list and the table. Nothing
 * is stored here between calls.
 */
#include "app/widgets/SearchHistoryRows.h"

#include "app/widgets/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewUpdate.h"

namespace SearchHistoryRows {

namespace {

UIColor rowTextColor() { return UIColor::colorWithWhite(0.4, 1); }

// Runs once for each new cell, not on reuse, so `remove` stays with the cell while its word
// changes. That is why the callback gets the button and not a row number, which would go stale.
void layOutWordRow(UITableViewCell& cell, std::function<void(UIButton&)> remove) {
  cell.imageView()->setImage(UIImage::imageNamed(kHistoryImageName));
  cell.textLabel()->setFont(getDefaultFontWithSize(15));
  cell.textLabel()->setTextColor(rowTextColor());
  UIView& content = cell.contentView();
  const CGSize size = content.bounds().size;
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  // Flush right and centred in height: content of 320 x 44 puts the button at x 280, y 2. The
  // flexible margins keep it there when the cell is resized later.
  button->setFrame(CGRectMake(size.width - 40, (size.height - 40) / 2, 40, 40));
  button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin |
                              UIViewAutoresizingFlexibleBottomMargin);
  button->setImage(UIImage::imageNamed(kDeleteImageName), UIControlStateNormal);
  button->setBackgroundColor(UIColor::clearColor());
  button->addTarget([remove = std::move(remove)](UIControl& sender, UIEvent*) { remove(static_cast<UIButton&>(sender)); },
                    UIControlEventTouchUpInside);
  content.addSubview(button);
}

void layOutClearRow(UITableViewCell& cell) {
  UIView& content = cell.contentView();
  const CGSize size = content.bounds().size;
  // In content 320 wide the label starts at x 85 and the picture below at 75, overlapping the
  // label's left end by 20 points.
  auto label = std::make_shared<UILabel>(CGRectMake((size.width - 150) / 2, 0, 150, size.height));
  label->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                             UIViewAutoresizingFlexibleHeight);
  label->setBackgroundColor(UIColor::clearColor());
  label->setFont(getDefaultFontWithSize(15));
  label->setTextColor(rowTextColor());
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setText(kClearTitle);
  content.addSubview(label);
  // A picture only: the row takes the tap.
  auto picture =
      std::make_shared<UIImageView>(CGRectMake(label->frame().origin.x - 10, (size.height - 30) / 2, 30, 30));
  picture->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                               UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  picture->setImage(UIImage::imageNamed(kClearImageName));
  picture->setContentMode(UIViewContentModeCenter);
  content.addSubview(picture);
}

}  // namespace

// Also switches the separators, so they follow the words at each count. Two words give 3 rows; an
// absent or empty list gives 0, with no clear row.
int64_t numberOfRows(UITableView& table, const Words& words) {
  const size_t n = wordCount(words);
  table.setSeparatorStyle(n > 0 ? UITableViewCellSeparatorStyleSingleLine : UITableViewCellSeparatorStyleNone);
  return n > 0 ? static_cast<int64_t>(n) + 1 : 0;
}

std::shared_ptr<UITableViewCell> cell(UITableView& table, const NSIndexPath& path, const Words& words,
                                      std::function<void(UIButton&)> remove) {
  // With three words, rows 0 to 2 are word rows; row 3, like any index outside the list, is built
  // as the clear row.
  const bool wordRow = path.row >= 0 && static_cast<size_t>(path.row) < wordCount(words);
  // Separate identifiers keep a clear row's subviews from turning up in a reused word row.
  const std::string identifier = wordRow ? kWordCellIdentifier : kClearCellIdentifier;
  std::shared_ptr<UITableViewCell> row = table.dequeueReusableCellWithIdentifier(identifier);
  if (!row) {
    row = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, identifier);
    row->setBackgroundColor(UIColor::clearColor());
    if (wordRow)
      layOutWordRow(*row, std::move(remove));
    else
      layOutClearRow(*row);
  }
  // Set outside the creation branch, since a reused cell still shows its former word.
  if (wordRow) row->textLabel()->setText((*words)[static_cast<size_t>(path.row)]);
  return row;
}

// Climbs from the button to the nearest enclosing cell, so it doesn't depend on how deep the
// button sits.
std::optional<NSIndexPath> rowOfDeleteButton(UITableView& table, UIButton& button, const Words& words) {
  UITableViewCell* row = nullptr;
  for (UIView* v = button.superview(); v && !row; v = v->superview()) row = dynamic_cast<UITableViewCell*>(v);
  if (!row) return std::nullopt;
  const std::optional<NSIndexPath> path = table.indexPathForCell(*row);
  // The list may have become shorter than the table's rows, and the clear row has an index too;
  // neither may reach removeRow.
  if (!path || path->row < 0 || static_cast<size_t>(path->row) >= wordCount(words)) return std::nullopt;
  return path;
}

// `path.row` must be a valid index into `words`; it isn't checked here, but a path from
// rowOfDeleteButton with the same list fits.
void removeRow(UITableView& table, std::vector<std::string>& words, const NSIndexPath& path) {
  words.erase(words.begin() + path.row);
  // The word goes first so that the new row count matches: 3 words to 2 is 4 rows to 3, one
  // deletion. The last word takes the clear row with it, 2 rows to 0, so the section is reloaded
  // instead.
  if (!words.empty())
    table.deleteRowsAtIndexPaths({path}, UITableViewRowAnimationAutomatic);
  else
    table.reloadSections({0}, UITableViewRowAnimationAutomatic);
}

void setTableHeight(UITableView& table, CGFloat height, double duration) {
  UIView::animateWithDuration(duration, [&table, height] {
    CGRect f = table.frame();
    f.size.height = height;
    table.setFrame(f);
  });
}

}  // namespace SearchHistoryRows
