#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class NoteFileInfo;
class UIButton;
class UIImageView;
class UILabel;

// What a notebook row of the picker tells its owner: its selection button was tapped.
class NewNoteBookCellDelegate {
 public:
  virtual ~NewNoteBookCellDelegate() = default;
  virtual void newNoteBookCellDidSelected(const std::shared_ptr<NoteFileInfo>& info) = 0;
};

// A notebook row of the picker, 55 points high: the selection button, the scope
// icon, the name (highlighted in search results), the scope text, the number of
// its live notes and the arrow.
class NewNoteBookCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "newNoteBookCell";
  static constexpr const char* kArrowImage = "note_dir_next.png";

  explicit NewNoteBookCell(const std::string& reuseIdentifier = kReuseIdentifier);

  void configCellWithInfo(const std::shared_ptr<NoteFileInfo>& info, double cellWidth, bool isSelectedModel);
  static double heightForCell() { return 55; }

  std::weak_ptr<NewNoteBookCellDelegate> delegate;
  const std::shared_ptr<NoteFileInfo>& info() const { return info_; }
  UIButton& selectButton() const { return *selectButton_; }
  UIImageView& iconView() const { return *icon_; }
  UILabel& titleLabel() const { return *title_; }
  UILabel& subtitleLabel() const { return *subtitle_; }
  UILabel& countLabel() const { return *count_; }

 private:
  std::shared_ptr<NoteFileInfo> info_;
  std::shared_ptr<UIButton> selectButton_;
  std::shared_ptr<UIImageView> icon_, arrow_;
  std::shared_ptr<UILabel> title_, subtitle_, count_;
};
