#pragma once

#include <memory>
#include <vector>

#include "app/course/screens/older/StudentClazzView.h"
#include "platform/ui/UITableViewCell.h"

class Clazz;

// The receiver of a class chosen in the course list.
class StudentClazzCellDelegate {
 public:
  virtual ~StudentClazzCellDelegate() = default;
  virtual void clazzItemSelected(const std::shared_ptr<Clazz>& clazz) = 0;
};

// A row of the course list: two class tiles side by side (tags 101 and 102), the
// second hidden when the row has one class.
class StudentClazzCell : public UITableViewCell, public StudentClazzViewDelegate {
 public:
  static constexpr long kFirstTileTag = 101;

  StudentClazzCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  static std::shared_ptr<StudentClazzCell> create(const std::string& reuseIdentifier);

  // Hides both tiles, then shows and fills one per class given (two at most).
  void setClazzData(const std::vector<std::shared_ptr<Clazz>>& classes);
  void didTapStudentClazzItem(const std::shared_ptr<Clazz>& clazz) override;
  // The tiles keep 6 points to the edges and between them as the row resizes.
  void layoutSubviews() override;

  std::shared_ptr<StudentClazzCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<StudentClazzCellDelegate> delegate) { delegate_ = std::move(delegate); }
  StudentClazzView& tile(size_t index) const { return *tiles_[index]; }

 private:
  void createSubviews();

  std::shared_ptr<StudentClazzView> tiles_[2];
  std::weak_ptr<StudentClazzCellDelegate> delegate_;
};
