#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ReplyContentLabel.h"
#include "platform/ui/UITableViewCell.h"

class NoticeInfo;
class UIImageView;
class UILabel;
class UserAuthority;
class WebImageOperation;

// Told of a tap on one of the notice's pictures: its index among the pictures
// shown, their addresses, and whether the viewer is to open.
class NoticeDetailTableViewCellDelegate {
 public:
  virtual ~NoticeDetailTableViewCellDelegate() = default;
  virtual void topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                                     bool showSubViews) = 0;
};

// The one row of the older notice screen: title, sender, date, text and the
// pictures one under another, each at most as wide as the row's text.
class NoticeDetailTableViewCell : public UITableViewCell, public ReplyContentLabelDelegate {
 public:
  static constexpr const char* kSenderTip = "发送人：";
  static constexpr const char* kDateTip = "时   间：";
  static constexpr const char* kPlaceholderImage = "group_topic_image_placeholder.png";
  enum Tag : long { kTitleTag = 104, kLineTag = 140, kTextTag = 105, kImagesTag = 106, kPlaceholderTag = 111 };

  static std::shared_ptr<NoticeDetailTableViewCell> create(CGFloat cellWidth, const std::string& reuseIdentifier);
  NoticeDetailTableViewCell(CGFloat cellWidth, const std::string& reuseIdentifier);  // use create
  ~NoticeDetailTableViewCell() override;

  void setNoticeInfo(const std::shared_ptr<NoticeInfo>& notice, CGFloat cellWidth);
  // The row's height; `withImages` also stores each picture's display size
  // ("pwidth", "pheight") in the notice's image entries.
  static CGFloat getNoticeCellHeightWithNoticeInfo(NoticeInfo& notice, CGFloat cellWidth, bool withImages);
  // The text's height at the text font within the width; 0 when not positive.
  static CGFloat getContentLabelHeight(const std::string& text, CGFloat viewWidth);

  void setDelegate(std::weak_ptr<NoticeDetailTableViewCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void setTopicIndex(int64_t index) { topicIndex_ = index; }
  int64_t topicIndex() const { return topicIndex_; }
  void setUserAuth(std::shared_ptr<UserAuthority> auth) { userAuth_ = std::move(auth); }
  const std::shared_ptr<UserAuthority>& userAuth() const { return userAuth_; }

  void prepareForReuse() override;
  // Cancels every picture download still running.
  void quitNetWork();

  // For tests.
  UILabel& tipName() const { return *tipName_; }
  UILabel& createrName() const { return *createrName_; }
  UILabel& tipDate() const { return *tipDate_; }
  UILabel& createDate() const { return *createDate_; }
  const std::vector<std::shared_ptr<UIImageView>>& imageViews() const { return arrImageView_; }
  const std::vector<std::string>& imageUrls() const { return arrImageUrl_; }

  // The row's margin on either side: 15 on larger phones, 10 on smaller ones.
  static CGFloat margin();

 private:
  void build();
  void relayoutImageViews(const Json& images, CGRect frame);
  void downloadPictures();
  void imageTapped(long tag);

  CGFloat cellWidth_ = 0;
  int64_t topicIndex_ = 0;
  std::shared_ptr<UserAuthority> userAuth_;
  std::weak_ptr<NoticeDetailTableViewCellDelegate> delegate_;
  std::shared_ptr<UIView> titleBox_;
  std::shared_ptr<ReplyContentLabel> titleLabel_;
  std::shared_ptr<UIView> line_;
  std::shared_ptr<ReplyContentLabel> textLabel_;
  std::shared_ptr<UIView> imageBox_;
  std::shared_ptr<UILabel> tipName_, createrName_, tipDate_, createDate_;
  std::vector<std::string> arrImageUrl_;
  std::vector<std::shared_ptr<UIImageView>> arrImageView_;
  std::vector<std::shared_ptr<WebImageOperation>> arrNetRequest_;
};
