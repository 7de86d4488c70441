#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/notices/screens/page/PageDetailCell.h"
#include "app/group/screens/widgets/ReplyContentLabel.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableViewCell.h"

class NoticeInfo;
class UIButton;
class UILabel;
class User_Infor;
class UserAuthority;

// What the notice row of the notice page reports; every message is optional.
class NoticeDetailTableViewCellNewDelegate {
 public:
  virtual ~NoticeDetailTableViewCellNewDelegate() = default;
  virtual void replyTopicDetailInTopicDetailViewCell() {}
  virtual void topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                                     bool showSubViews) {
    (void)index;
    (void)images;
    (void)showSubViews;
  }
  virtual void praiseViewTapActionWithIndex(int64_t index) { (void)index; }
  virtual void didTopicDetailViewCellSelectLinkWithURL(const std::string& url, int64_t index) {
    (void)url;
    (void)index;
  }
  virtual void showReadCountView() {}
  virtual void showUserInfoView() {}
  virtual void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) {
    (void)quote;
    (void)type;
  }
  virtual void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) {
    (void)quote;
    (void)type;
  }
  // The order switch, with its state before the tap.
  virtual void orderbyBtnPressedInTopicDetailViewCell(bool wasSelected) { (void)wasSelected; }
};

// The first row of the notice page: title, sender and time, "已读：%ld/%ld", the
// receivers after "发送：", a line, the text with its links, the pictures one under
// another, the forwarded items (one card, or in a homework notice a list of cards
// with arrows), and the praise row with the first praisers, the count and the
// reply order switch. Its height is a class computation, which also writes the
// pictures' display sizes into the notice. Sizes are large/small by phone class.
class NoticeDetailTableViewCellNew : public PageDetailCell<NoticeDetailTableViewCellNewDelegate> {
 public:
  static constexpr const char* kReuseIdentifier = "TopicCell";
  static constexpr const char* kReadFormat = "已读：%ld/%ld";
  static constexpr const char* kSendTip = "发送：";
  static constexpr const char* kPraiseFewFormat = " %ld人赞过";
  static constexpr const char* kPraiseManyFormat = " 等%ld人赞过";
  static constexpr const char* kOrderAscImage = "group_topic_reply_asce_Btn.png";
  static constexpr const char* kOrderDescImage = "group_topic_reply_desc_Btn.png";
  static constexpr const char* kArrowImage = "res_hw_right.png";
  static constexpr long kTitleTag = 133, kSenderTag = 134, kReadTag = 135, kReceiversTag = 136, kReadButtonTag = 137,
                        kSenderButtonTag = 138, kLineTag = 139, kTextTag = 105, kImagesTag = 106, kPraiseRowTag = 112,
                        kPraiseNamesTag = 107, kPraiseCountTag = 108, kPraiseButtonTag = 116, kOrderTag = 119,
                        kBottomLineTag = 110, kCardLineTag = 166666, kCardTag = 100000;

  static std::shared_ptr<NoticeDetailTableViewCellNew> create(double cellWidth,
                                                              const std::string& reuseIdentifier = kReuseIdentifier);
  NoticeDetailTableViewCellNew(double cellWidth, const std::string& reuseIdentifier);

  // --- measuring, without a cell ---
  static double getTopicCellHeightWithTopicInfo(NoticeInfo& notice, double cellWidth, bool withImageHeight,
                                                bool orderBtnEnabled, bool isHomeWorkNotice);
  // The first three praisers' names joined by "、".
  static std::string getPraiseUserNameStr(const std::vector<std::shared_ptr<User_Infor>>& users);
  // " %ld人赞过" from 1 to 3, " 等%ld人赞过" from 4, "" below 1.
  static std::string praiseCountText(int64_t praiseCount);
  static double getContentLabelHeight(const std::string& title, const std::string& text, double width);
  // The forwarded items of the text: an object as one item, a non-empty array as it is.
  static std::vector<Json> quoteItems(const std::string& attachmentJson);
  static double transmitViewsHeight(const std::string& attachmentJson, double width);

  bool isHomeWorkNotice = false, orderbyEnabled = false, isTopTopic = false, canOperateTopicTopState = false;
  int32_t sortOrderType = 0;
  std::shared_ptr<UserAuthority> userAuth;

  void setNoticeInfo(const std::shared_ptr<NoticeInfo>& notice, double cellWidth);
  void claicktransmitBut(long index);

  UILabel& titleLabel() const { return *title_; }
  UILabel& senderLabel() const { return *sender_; }
  UILabel& readLabel() const { return *read_; }
  UIButton& readButton() const { return *readButton_; }
  UIButton& senderButton() const { return *senderButton_; }
  UILabel& receiversLabel() const { return *receivers_; }
  ReplyContentLabel& textLabel() const { return *text_; }
  UIView& imageBox() const { return *imageBox_; }
  UIView& praiseRow() const { return *praiseRow_; }
  UILabel& praiseNamesLabel() const { return *praiseNames_; }
  UILabel& praiseCountLabel() const { return *praiseCount_; }
  UIButton& praiseButton() const { return *praiseButton_; }
  UIButton& orderButton() const { return *orderButton_; }
  TransmitInfoView& transmitView() const { return *transmitView_; }
  UIView& transmitViews() const { return *transmitViews_; }
  const std::vector<std::string>& imageUrls() const { return pictures_.addresses(); }

  // --- the forwarded items' cards ---
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) override;
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) override;

 private:
  void setup();
  void relayoutImageViews(const Json* entries, CGRect frame);
  double createTransmitViews(const std::string& attachmentJson, double width);

  std::shared_ptr<NoticeInfo> notice_;
  std::shared_ptr<UILabel> title_, sender_, read_, receivers_, praiseNames_, praiseCount_;
  std::shared_ptr<UIButton> readButton_, senderButton_, praiseButton_, orderButton_;
  std::shared_ptr<UIView> line_, imageBox_, praiseRow_, bottomLine_, transmitViews_, cardLine_;
  std::shared_ptr<ReplyContentLabel> text_;
  std::shared_ptr<TransmitInfoView> transmitView_;
  std::vector<std::shared_ptr<TransmitInfoView>> cards_;
  std::string jsonString_;
};
