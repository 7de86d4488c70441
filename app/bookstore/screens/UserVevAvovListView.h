#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class UIButton;
class UILabel;
class UserVevAvovListAddItem;
class UserVevAvovListItem;
class UserVevAvovListView;

class UserVevAvovListViewDelegate {
 public:
  virtual ~UserVevAvovListViewDelegate() = default;
  // An animated layout has finished (never sent after one without animation).
  virtual void didLayoutItems(UserVevAvovListView&) {}
};

class UserVevAvovListItemDelegate {
 public:
  virtual ~UserVevAvovListItemDelegate() = default;
  virtual void didDeleteItem(UserVevAvovListItem&) {}
  virtual void didSelectItem(UserVevAvovListItem&) {}
};

class UserVevAvovListAddItemDelegate {
 public:
  virtual ~UserVevAvovListAddItemDelegate() = default;
  virtual void addItemPressed(UserVevAvovListAddItem&) {}
};

// The tile of one catalogue: a grid look (0, a bordered box with its title at the
// top right) or a list look (1, a row with its title on the left and an arrow on
// the right), with a delete button that shows in edit mode. Built-in tiles (type
// 1) and tiles that cannot be edited never enter edit mode.
class UserVevAvovListItem : public UIView {
 public:
  static constexpr int64_t kTypeUser = 0;
  static constexpr int64_t kTypeBuiltIn = 1;
  static constexpr int32_t kGridLook = 0;
  static constexpr int32_t kListLook = 1;
  static constexpr double kPulseDuration = 0.5;
  static constexpr const char* kNextImage = "Folivant.bundle/book_store_nav_next.png";
  static constexpr const char* kDeleteImage = "Folivant.bundle/shu_yuan_list_delete.png";

  explicit UserVevAvovListItem(CGRect frame);

  void setCoverByAddress(const std::string& address);
  void setCoverByImageName(const std::string& name);
  void setStatus(bool editing);
  void setTitle(const std::string& title);
  void setLabelTitle(const std::string& text, int32_t layoutType);
  std::string labelTitle() const;
  void beginEditAnimation();
  void endEidtAnimation();
  void didDeleteItem();
  void didSelectItem();

  int64_t Type() const { return type_; }
  void setType(int64_t type) { type_ = type; }
  bool canEdit() const { return canEdit_; }
  void setCanEdit(bool on) { canEdit_ = on; }
  bool isEditing() const { return isEditing_; }
  void setIsEditing(bool on) { isEditing_ = on; }
  int32_t layoutType() const { return layoutType_; }
  void setLayoutType(int32_t type) { layoutType_ = type; }
  std::shared_ptr<UserVevAvovListItemDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UserVevAvovListItemDelegate> delegate) { delegate_ = std::move(delegate); }

  UIButton& coverButton() const { return *coverButton_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UIButton& closeButton() const { return *closeButton_; }
  UIButton& nextButton() const { return *nextButton_; }

 private:
  bool canEdit_ = true;
  bool isEditing_ = false;
  int32_t layoutType_ = kGridLook;
  int64_t type_ = kTypeUser;
  std::weak_ptr<UserVevAvovListItemDelegate> delegate_;
  std::shared_ptr<UIButton> coverButton_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIButton> closeButton_;
  std::shared_ptr<UIButton> nextButton_;
  std::shared_ptr<UIView> bottomLine_;
};

// A dashed tile that adds a catalogue.
class UserVevAvovListAddItem : public UIView {
 public:
  static constexpr const char* kAddImage = "Folivant.bundle/shu_yuan_list_add.png";

  explicit UserVevAvovListAddItem(CGRect frame);
  void drawRect(CGRect rect) override;
  void addItemPressed();

  std::shared_ptr<UserVevAvovListAddItemDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UserVevAvovListAddItemDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::weak_ptr<UserVevAvovListAddItemDelegate> delegate_;
  std::shared_ptr<UIButton> button_;
};

// The tiles of the catalogues, laid out as a grid (0) or a list (1), with edit
// mode for all of them. It knows nothing of the catalogues: its owner keeps their
// records in tile order and finds them by index.
class UserVevAvovListView : public UIView {
 public:
  static constexpr int32_t kGridLayout = 0;
  static constexpr int32_t kListLayout = 1;
  static constexpr double kLayoutDuration = 0.4;
  static constexpr CGFloat kMargin = 15;
  static constexpr CGFloat kGap = 10;

  explicit UserVevAvovListView(CGRect frame);

  void setStatus(bool editing);
  void addItem(std::shared_ptr<UserVevAvovListItem> item);
  void deleteItem(UserVevAvovListItem& item);
  void deleteItemCustom(UserVevAvovListItem& item);
  // The even-spaced grid.
  void layoutItems(bool animated);
  void layoutItemsCustom(bool animated, int32_t layoutType);
  UserVevAvovListItem* itemAtIndex(size_t index) const;
  // The index of the tile that is `view` or holds it; nothing otherwise.
  std::optional<size_t> indexOfViewOrSubView(const UIView* view) const;
  size_t countOfItems() const { return currentItems_.size(); }
  void setAddItem(std::shared_ptr<UserVevAvovListAddItem> item);
  const std::shared_ptr<UserVevAvovListAddItem>& addItem() const { return addItem_; }
  // Some tile is of a catalogue the user added (type 0).
  bool hasUserOpds() const;

  bool isEditing() const { return isEditing_; }
  void setIsEditing(bool on) { isEditing_ = on; }
  int32_t layoutType() const { return layoutType_; }
  std::shared_ptr<UserVevAvovListViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UserVevAvovListViewDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  // The tiles followed by the add tile, when one is set.
  std::vector<UIView*> sequence() const;
  void removeTile(UserVevAvovListItem& item);
  // Runs `place` (which answers the list's new height) in an animation of the
  // layout's length, or at once; an animated layout tells the delegate when done.
  void runLayout(bool animated, std::function<CGFloat()> place);

  std::vector<std::shared_ptr<UserVevAvovListItem>> currentItems_;
  std::shared_ptr<UserVevAvovListAddItem> addItem_;
  bool isEditing_ = false;
  int32_t layoutType_ = kGridLayout;
  std::weak_ptr<UserVevAvovListViewDelegate> delegate_;
};
