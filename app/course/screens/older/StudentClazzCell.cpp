/*
 * Lays out two class tiles in a table row and passes their taps on. A tap travels from the tile to
 * this cell, its delegate, and from there to the cell's own delegate. Both links are weak, so
 * neither side keeps the other alive.
 */
#include "app/course/screens/older/StudentClazzCell.h"

#include "platform/ui/UIColor.h"

StudentClazzCell::StudentClazzCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  createSubviews();
}

// Use this rather than the constructor: the tiles need a shared pointer to the cell as delegate,
// and none exists until construction is over.
std::shared_ptr<StudentClazzCell> StudentClazzCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<StudentClazzCell>(UITableViewCellStyleDefault, reuseIdentifier);
  const std::shared_ptr<StudentClazzViewDelegate> self = cell;
  for (auto& tile : cell->tiles_) tile->setDelegate(self);
  return cell;
}

void StudentClazzCell::createSubviews() {
  const UIColor grey = UIColor::colorWithRGB255(240, 240, 240);
  setBackgroundColor(grey);
  contentView().setBackgroundColor(grey);
  const CGRect content = contentView().bounds();
  const CGFloat w = (content.size.width - 18) / 2;
  const CGFloat h = content.size.height - 6;
  for (int i = 0; i < 2; ++i) {
    tiles_[i] = std::make_shared<StudentClazzView>(CGRectMake(i == 0 ? 6 : 12 + w, 6, w, h));
    tiles_[i]->setTag(kFirstTileTag + i);
    tiles_[i]->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight |
                                   UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
    contentView().addSubview(tiles_[i]);
  }
}

void StudentClazzCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect content = contentView().bounds();
  // For a row 320 wide, w is 151: the tiles start at 6 and 163, and the second ends at 314,
  // leaving 6. Vertically only the top has a gap.
  const CGFloat w = (content.size.width - 18) / 2;
  const CGFloat h = content.size.height - 6;
  tiles_[0]->setFrame(CGRectMake(6, 6, w, h));
  tiles_[1]->setFrame(CGRectMake(12 + w, 6, w, h));
}

void StudentClazzCell::setClazzData(const std::vector<std::shared_ptr<Clazz>>& classes) {
  // A reused cell may still show two classes, so both tiles are hidden before any is filled.
  for (auto& tile : tiles_) tile->setHidden(true);
  for (size_t i = 0; i < classes.size() && i < 2; ++i) {
    tiles_[i]->setHidden(false);
    tiles_[i]->updateWithData(classes[i]);
  }
}

void StudentClazzCell::didTapStudentClazzItem(const std::shared_ptr<Clazz>& clazz) {
  if (auto delegate = delegate_.lock()) delegate->clazzItemSelected(clazz);
}
