#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class NewNoteView;
class NoteInfo;
class UIButton;

// What a note row of the picker tells its owner: its selection button was tapped.
class NewNoteCellDelegate {
 public:
  virtual ~NewNoteCellDelegate() = default;
  virtual void newNoteCellDidSelected(const std::shared_ptr<NoteInfo>& info) = 0;
};

// A note row of the picker: the selection button (selection mode only) and the
// note panel.
class NewNoteCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "newNoteCell";
  static constexpr const char* kUnselectedImage = "create_group_option_unselect.png";
  static constexpr const char* kSelectedImage = "create_group_option_person_selected.png";

  explicit NewNoteCell(const std::string& reuseIdentifier = kReuseIdentifier);

  void configCellWithInfo(const std::shared_ptr<NoteInfo>& info, double cellWidth, bool isSelectedModel, int64_t type);
  static double heightForCellWithInfo(const std::shared_ptr<NoteInfo>& info, double cellWidth, int64_t type);

  std::weak_ptr<NewNoteCellDelegate> delegate;
  const std::shared_ptr<NoteInfo>& info() const { return info_; }
  UIButton& selectButton() const { return *selectButton_; }
  NewNoteView& noteView() const { return *noteView_; }

 private:
  std::shared_ptr<NoteInfo> info_;
  std::shared_ptr<UIButton> selectButton_;
  std::shared_ptr<NewNoteView> noteView_;
};
