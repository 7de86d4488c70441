#pragma once

#include <memory>

#include "app/forwarding/screens/TransmitRowContentView.h"

class GroupHeadPicView;
class UILabel;

// A group row's content (avatar, name, member count) or a group folder's (the
// folder picture and its name; the count left as it was).
class JoinedGroupView : public TransmitRowContentView {
 public:
  static constexpr const char* kClassName = "JoinedGroupView";
  static constexpr const char* kFolderPicture = "res_folder_logo.png";
  static constexpr double kWideCountWidth = 45;

  explicit JoinedGroupView(CGRect frame);
  static double getContainViewHeight(const TransmitDestination& destination);

  void reSetContents(const TransmitDestination& destination) override;
  void cleanContents() override;
  void reSetSubviewsFrame() override;

  GroupHeadPicView& avatarView() const { return *avatar_; }
  UILabel& titleLabel() const { return *title_; }
  UILabel& countLabel() const { return *count_; }
  bool isShowFolder() const { return isShowFolder_; }

 private:
  // The count column's width: 45 on the later phones, 37 before.
  static double countColumnWidth();

  std::shared_ptr<GroupHeadPicView> avatar_;
  std::shared_ptr<UILabel> title_, count_;
  bool isShowFolder_ = false;
};
