#pragma once

#include <memory>

#include "platform/ui/UIView.h"

class UIImageView;
class UILabel;

// What the note and bookmark lists show when they have nothing: an image (the list
// fills it) over a short message.
class CataLogueEmptyView : public UIView {
 public:
  static constexpr int kTypeNotes = 1;
  static constexpr int kTypeBookmarks = 2;
  static constexpr const char* kNotesMessage = "暂无标注";
  static constexpr const char* kBookmarksMessage = "暂无书签";

  CataLogueEmptyView(CGRect frame, int type);

  int type() const { return type_; }
  UIImageView* imageView() const { return imageView_.get(); }
  UILabel* messageLabel() const { return messageLabel_.get(); }

 private:
  int type_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UILabel> messageLabel_;
};
