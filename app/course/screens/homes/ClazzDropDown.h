#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/course/screens/homes/clazzInfoCell.h"
#include "platform/ui/UITableView.h"

class Clazz;
class UIControl;
class UIView;

// The class bar of the teacher pages and its drop-down class list: a white bar 50
// points high naming the current class (with a down arrow when there is more than
// one, disabled with one), and below it a dim layer holding the list, 44 points a
// class, the current class's row marked. A tap on the bar or the dim area opens or
// closes the list; a chosen row goes to the owner, which makes it current.
class ClazzDropDown : public UITableViewDataSource, public UITableViewDelegate {
 public:
  using ClazzList = std::vector<std::shared_ptr<Clazz>>;
  using Chosen = std::function<void(const std::shared_ptr<Clazz>&)>;

  static constexpr const char* kArrowDown = "TeacherCourseImage.bundle/Teacher_Course_Arrow_Down.png";
  static constexpr const char* kArrowUp = "TeacherCourseImage.bundle/Teacher_Course_Arrow_Up.png";
  static constexpr const char* kCellIdentifier = "clazzCell";
  static constexpr long kNameLabelTag = 20150924164801;
  static constexpr long kArrowTag = 20150924164802;
  static constexpr long kRowLineTag = clazzInfoCell::kRowLineTag;
  static constexpr CGFloat kBarHeight = 50;
  static constexpr CGFloat kRowHeight = 44;
  static constexpr double kListSeconds = 0.2;

  // The bar at (0, top) across `root`, hidden until `resetBar`, and the dim layer
  // with the closed list below it, both added to `root`.
  static std::shared_ptr<ClazzDropDown> make(UIView& root, CGFloat top, Chosen chosen);

  void setClasses(std::shared_ptr<const ClazzList> classes);
  const ClazzList& classes() const { return *classes_; }
  void setCurrent(std::shared_ptr<Clazz> clazz);

  // Rebuilds the bar for the classes and the current class and shows it.
  void resetBar();
  // Places the current class's name (and the arrow after it) in the bar.
  void placeNameLabel();
  // Opens a closed list, closes an open one (0.2 s).
  void toggle();
  void setListHeight(CGFloat height);
  void reload();

  UIControl& bar() const { return *bar_; }
  UIControl& dimLayer() const { return *dimLayer_; }
  UITableView& table() const { return *table_; }

  // UITableViewDataSource / UITableViewDelegate
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

 private:
  ClazzDropDown() = default;

  std::weak_ptr<ClazzDropDown> self_;
  Chosen chosen_;
  std::shared_ptr<const ClazzList> classes_ = std::make_shared<const ClazzList>();
  std::shared_ptr<Clazz> current_;
  std::shared_ptr<UIControl> bar_;
  std::shared_ptr<UIControl> dimLayer_;
  std::shared_ptr<UITableView> table_;
};

// What a teacher page with the class bar keeps: the drop-down, the current class and
// its id, and the list operations its bar, dim layer and rows run. The page makes the
// drop-down and says, in its `selectedClazz`, what a chosen class loads.
class ClazzDropDownOwner {
 public:
  virtual ~ClazzDropDownOwner() = default;

  void showMoreClazz();
  void moreContentAnimate(CGFloat height);
  void loadTable();
  // A row of the class list chosen (the list hands its rows here).
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath);

  const std::shared_ptr<Clazz>& clazz() const { return clazz_; }
  const std::string& curSelectedClazzID() const { return curSelectedClazzID_; }
  UIControl* clazzNameBtn() const { return dropDown_ ? &dropDown_->bar() : nullptr; }
  UIControl* bottomView() const { return dropDown_ ? &dropDown_->dimLayer() : nullptr; }
  UITableView* moreTable() const { return dropDown_ ? &dropDown_->table() : nullptr; }

 protected:
  // Makes the class current, names it in the bar and opens or closes the list;
  // false, and nothing done, for no class.
  bool chooseClazz(const std::shared_ptr<Clazz>& clazz);
  void setCurrentClazz(std::shared_ptr<Clazz> clazz);

  std::shared_ptr<Clazz> clazz_;
  std::shared_ptr<ClazzDropDown> dropDown_;
  std::string curSelectedClazzID_;
};
