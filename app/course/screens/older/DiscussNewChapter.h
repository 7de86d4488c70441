#pragma once

#include <memory>

#include "platform/ui/UIControl.h"

class Chapter;
class UIImageView;
class UILabel;

// The chip of one chosen chapter: its number and title, with a delete mark when
// it can be taken away. It holds its label and mark without owning them.
class DiscussNewChapter : public UIControl {
 public:
  explicit DiscussNewChapter(CGRect frame);

  void setChapter(std::shared_ptr<Chapter> chapter, bool isDelete);
  const std::shared_ptr<Chapter>& getChapter() const { return chapter_; }
  UILabel* titleLabel() const { return titleLabel_.lock().get(); }
  UIImageView* deleteView() const { return deleteView_.lock().get(); }

 private:
  std::weak_ptr<UILabel> titleLabel_;
  std::weak_ptr<UIImageView> deleteView_;
  std::shared_ptr<Chapter> chapter_;
};
