#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class Discuss;
class UIImageView;
class UILabel;

// The row of a class discussion list: the title with its best and pinned marks
// cut to two lines, the creator with the chapter, the last reply's time and the
// praise and reply counts. Rows are 81 high; the row has no taps of its own.
class MyClassDiscussCell : public UITableViewCell {
 public:
  static constexpr CGFloat kRowHeight = 81;
  static constexpr const char* kBestMark = "精华";
  static constexpr const char* kPinnedMark = " 已顶置";

  MyClassDiscussCell(UITableViewCellStyle style, CGFloat cellWidth, const std::string& reuseIdentifier);
  static std::shared_ptr<MyClassDiscussCell> create(UITableViewCellStyle style, CGFloat cellWidth,
                                                    const std::string& reuseIdentifier);

  void setData(std::shared_ptr<Discuss> discuss, const std::string& indexString);
  const std::shared_ptr<Discuss>& data() const { return data_; }

  // The display title: the full text when it takes two lines or fewer, else its
  // first characters and the ending ("......" and the marks). Cuts fall between
  // code points, so a character is kept whole or dropped whole.
  std::string getNewTitle(bool best, bool pinned, const std::string& title) const;
  // The display title's height at 15.1 in the row's width less 20; 20 for none.
  CGFloat getContentLabHeight(const Discuss& discuss) const;

  UILabel& contentLab() const { return *contentLab_; }
  UILabel& createrAndChapterLab() const { return *createrAndChapterLab_; }
  UILabel& lastReplyLab() const { return *lastReplyLab_; }
  UILabel& praiseLab() const { return *praiseLab_; }
  UILabel& replyLab() const { return *replyLab_; }

 private:
  CGFloat cellWidth_;
  mutable CGFloat twoLineHeight_ = 0;  // two lines of the mark, measured once
  std::shared_ptr<Discuss> data_;
  std::shared_ptr<UILabel> contentLab_;
  std::shared_ptr<UILabel> createrAndChapterLab_;
  std::shared_ptr<UILabel> lastReplyLab_;
  std::shared_ptr<UIImageView> praiseImageView_;
  std::shared_ptr<UILabel> praiseLab_;
  std::shared_ptr<UIImageView> replyImageView_;
  std::shared_ptr<UILabel> replyLab_;
};
