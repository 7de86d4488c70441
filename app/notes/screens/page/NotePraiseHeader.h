#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class NoteInfo;
class UIButton;
class UILabel;
class UIView;

// The header over the note page's replies: the names of the note's praisers and
// their count (a tap opens the praisers) and the switch between ascending and
// descending order. Main thread.
class NotePraiseHeader {
 public:
  static constexpr const char* kPraiseFewFormat = " %ld人赞过";
  static constexpr const char* kPraiseManyFormat = " 等%ld人赞过";
  // " %ld人赞过" up to 3, " 等%ld人赞过" from 4, "" for none.
  static std::string praiseCountText(int64_t praiseCount);
  static double height();

  struct Host {
    std::function<void()> praisersTapped;
    std::function<void()> sortTapped;
  };
  NotePraiseHeader(double width, Host host);

  // Shows `note`'s praisers (when it has any) and the switch (when the order can
  // change, selected for descending `sortOrderType` 1) at `width`; answers whether
  // the header shows at all.
  bool refreshOrderSectionHeader(const NoteInfo* note, bool orderbyEnabled, int32_t sortOrderType, double width);

  const std::shared_ptr<UIView>& sectionHeaderView() const { return view_; }
  UILabel& praiseNamesLabel() const { return *praiseNames_; }
  UILabel& praiseCountLabel() const { return *praiseCount_; }
  UIButton& sortButton() const { return *sortButton_; }

 private:
  std::shared_ptr<UIView> view_;
  std::shared_ptr<UILabel> praiseNames_, praiseCount_;
  std::shared_ptr<UIButton> praiseButton_, sortButton_;
};
