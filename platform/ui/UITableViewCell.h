#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UIButton;
class UIImageView;
class UILabel;
class UITableView;
namespace ui_internal {
class TableCellControl;
}

enum UITableViewCellStyle {
  UITableViewCellStyleDefault,
  UITableViewCellStyleValue1,
  UITableViewCellStyleValue2,
  UITableViewCellStyleSubtitle,
};

enum UITableViewCellSelectionStyle {
  UITableViewCellSelectionStyleNone,
  UITableViewCellSelectionStyleBlue,
  UITableViewCellSelectionStyleGray,
  UITableViewCellSelectionStyleDefault,
};

enum UITableViewCellAccessoryType {
  UITableViewCellAccessoryNone,
  UITableViewCellAccessoryDisclosureIndicator,
  UITableViewCellAccessoryDetailDisclosureButton,
  UITableViewCellAccessoryCheckmark,
  UITableViewCellAccessoryDetailButton,
};

enum UITableViewCellEditingStyle {
  UITableViewCellEditingStyleNone,
  UITableViewCellEditingStyleDelete,
  UITableViewCellEditingStyleInsert,
};

// One row of a table. The labels and the image view live in `contentView`, which
// the cell narrows for the accessory on the right and, while editing, for the
// editing control on the left and the reorder handle. Layout (44-point rows):
// image at x 15, centred; text 15 points after it; value 1 puts the detail text
// right-aligned in grey, value 2 a 91-point right-aligned blue title column before
// the detail, subtitle the detail under the text.
class UITableViewCell : public UIView {
 public:
  static constexpr CGFloat kMargin = 15;
  static constexpr CGFloat kEditingIndent = 38;
  static constexpr CGFloat kDeleteButtonWidth = 82;
  static constexpr CGFloat kValue2TitleWidth = 91;

  explicit UITableViewCell(UITableViewCellStyle style = UITableViewCellStyleDefault,
                           const std::string& reuseIdentifier = "");
  ~UITableViewCell() override;

  UITableViewCellStyle style() const { return style_; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  // Called by the table before it hands the cell out again; resets the states.
  virtual void prepareForReuse();

  UIView& contentView() const { return *contentView_; }
  std::shared_ptr<UIView> sharedContentView() const { return contentView_; }
  UILabel* textLabel() const { return textLabel_.get(); }
  // nullptr for the default style.
  UILabel* detailTextLabel() const { return detailTextLabel_.get(); }
  UIImageView* imageView() const { return imageView_.get(); }

  UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(UITableViewCellAccessoryType type);
  // A custom accessory replaces the type's mark.
  const std::shared_ptr<UIView>& accessoryView() const { return accessoryView_; }
  void setAccessoryView(std::shared_ptr<UIView> view);
  UITableViewCellAccessoryType editingAccessoryType() const { return editingAccessoryType_; }
  void setEditingAccessoryType(UITableViewCellAccessoryType type);

  UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(UITableViewCellSelectionStyle style);
  const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<UIView> view);
  // Shown while highlighted or selected (a grey view unless one is set).
  std::shared_ptr<UIView> selectedBackgroundView();
  void setSelectedBackgroundView(std::shared_ptr<UIView> view);

  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
  virtual void setHighlighted(bool highlighted, bool animated);
  bool isSelected() const { return selected_; }
  void setSelected(bool selected) { setSelected(selected, false); }
  virtual void setSelected(bool selected, bool animated);

  bool isEditing() const { return editing_; }
  void setEditing(bool editing) { setEditing(editing, false); }
  virtual void setEditing(bool editing, bool animated);
  bool showingDeleteConfirmation() const { return showingDeleteConfirmation_; }
  bool showsReorderControl() const { return showsReorderControl_; }
  void setShowsReorderControl(bool on);
  bool shouldIndentWhileEditing() const { return shouldIndentWhileEditing_; }
  void setShouldIndentWhileEditing(bool on);
  long indentationLevel() const { return indentationLevel_; }
  void setIndentationLevel(long level);
  CGFloat indentationWidth() const { return indentationWidth_; }
  void setIndentationWidth(CGFloat width);
  UIEdgeInsets separatorInset() const { return separatorInset_; }
  void setSeparatorInset(UIEdgeInsets insets);

  // The button that confirms a delete, while it shows.
  UIButton* deleteConfirmationButton() const { return deleteButton_.get(); }
  // The editing control (delete or insert circle) and the reorder handle, while editing.
  UIView* editingControl() const;
  UIView* reorderControl() const;

  void layoutSubviews() override;

  // A row that draws swipe buttons of its own (a panel under its face): the table's left
  // swipe asks it to open them in place of the delete button, and it answers whether it
  // did (false: nothing to offer now). The table closes them as it closes any swiped
  // row (a right swipe, a touch elsewhere, a scroll, a reload). The row adds no swipe
  // of its own: one swipe per table, so the two never compete for a finger.
  virtual bool openSwipeActions() { return false; }
  virtual void closeSwipeActions(bool animated) { (void)animated; }
  // Whether those buttons show now (the row's owner may have closed them itself).
  virtual bool showsSwipeActions() const { return false; }

  // Used by the table: the editing style shown, the delete confirmation, separators.
  void setEditingStyle(UITableViewCellEditingStyle style);
  void showDeleteConfirmation(const std::string& title, bool animated);
  void hideDeleteConfirmation(bool animated);
  // `insets` is the table's; with `keepOwnInset` an inset the row set on its cell since
  // the table last gave one stays (the table drawing its shown rows again after an update).
  void setSeparator(bool visible, const UIColor& color, UIEdgeInsets insets, bool topLine, bool keepOwnInset = false);

 private:
  void buildAccessory();
  void updateEditingControls();
  void applyHighlight();
  UITableView* table() const;
  void accessoryTapped();
  void editingControlTapped();
  void deleteTapped();
  // The image and labels in the content view's bounds, `indent` points in from the
  // left margin (the indentation level times its width).
  void layoutLabels(CGRect content, CGFloat indent);
  void layoutIfNeededNow();
  void attachParts();

  UITableViewCellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<UIView> contentView_;
  std::shared_ptr<UILabel> textLabel_;
  std::shared_ptr<UILabel> detailTextLabel_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UIView> accessoryView_;
  std::shared_ptr<ui_internal::TableCellControl> accessoryMark_;
  std::shared_ptr<ui_internal::TableCellControl> editingControl_;
  std::shared_ptr<ui_internal::TableCellControl> reorderControl_;
  std::shared_ptr<UIView> backgroundView_;
  std::shared_ptr<UIView> selectedBackgroundView_;
  std::shared_ptr<UIButton> deleteButton_;
  std::shared_ptr<UIView> separator_;
  std::shared_ptr<UIView> topSeparator_;
  UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryNone;
  UITableViewCellAccessoryType editingAccessoryType_ = UITableViewCellAccessoryNone;
  UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyleDefault;
  UITableViewCellEditingStyle editingStyle_ = UITableViewCellEditingStyleDelete;
  UIEdgeInsets separatorInset_{0, kMargin, 0, 0};
  UIEdgeInsets tableSeparatorInset_{0, kMargin, 0, 0};  // the inset the table last gave
  long indentationLevel_ = 0;
  CGFloat indentationWidth_ = 10;
  bool highlighted_ = false;
  bool lit_ = false;  // the selected background shows
  bool selected_ = false;
  bool editing_ = false;
  bool showingDeleteConfirmation_ = false;
  bool showsReorderControl_ = false;
  bool shouldIndentWhileEditing_ = true;
};
