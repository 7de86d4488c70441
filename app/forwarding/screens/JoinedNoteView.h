#pragma once

#include <memory>

#include "app/forwarding/screens/TransmitRowContentView.h"

class NoteFileInfo;
class UIImageView;
class UILabel;

// A notebook row's content: its sharing icon and its name. The root entry (no
// client id) shows no icon.
class JoinedNoteView : public TransmitRowContentView {
 public:
  static constexpr const char* kClassName = "JoinedNoteView";
  static constexpr const char* kPrivateIcon = "note_private.png";
  static constexpr const char* kSharedIcon = "note_share.png";

  explicit JoinedNoteView(CGRect frame);
  static double getContainViewHeight(const TransmitDestination&) { return 50; }

  void reSetContents(const TransmitDestination& destination) override;
  void cleanContents() override;
  void reSetSubviewsFrame() override;

  UIImageView& iconView() const { return *icon_; }
  UILabel& titleLabel() const { return *title_; }
  const std::string& iconName() const { return iconName_; }

 private:
  void setIcon(const std::string& name);

  std::shared_ptr<UIImageView> icon_;
  std::shared_ptr<UILabel> title_;
  std::shared_ptr<NoteFileInfo> notebook_;
  std::string iconName_;
  CGSize iconSize_{};
};
