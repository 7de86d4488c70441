#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/notices/screens/page/NoticeDetailTableViewCellNew.h"
#include "platform/core/Json.h"

class NoticeInfo;
class ReplyInfo;
class UIViewController;

// The screens the notice page opens: forwarding the notice, the forwarded items it
// carries and their sources, the people in the notice and its replies, links, the
// picture viewer, the receivers, the praisers, a reply author's petals and the
// friend request to a reply author. It is the notice row's delegate; the reply rows
// reach it through their page. Main thread.
class NoticePageOpenings : public NoticeDetailTableViewCellNewDelegate,
                           public std::enable_shared_from_this<NoticePageOpenings> {
 public:
  struct Host {
    // The page: its stack and its view.
    std::weak_ptr<UIViewController> screen;
    std::function<std::shared_ptr<NoticeInfo>()> notice;
    // The class a course chat's forwarded item opens in.
    std::function<std::string()> classId;
    // A hint at the page's foot.
    std::function<void(const std::string& text)> hint;
    // The notice row's order switch, with its state before the tap.
    std::function<void(bool wasSelected)> sortChanged;
  };
  static constexpr const char* kTransmitScreen = "TransmitCenterViewController";
  static constexpr const char* kPersonScreen = "UserInforViewController";
  static constexpr const char* kCheckMessageScreen = "SendCheckMessageViewController";

  explicit NoticePageOpenings(Host host) : host_(std::move(host)) {}

  void transmitBtnAction();
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) override;
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) override;
  void toggleWebBrowserWithLinkUrl(const std::string& url, const std::string& title, bool hideTabbarFlag);
  void toggleWebBrowserWithLinkUrl(const std::string& url) { toggleWebBrowserWithLinkUrl(url, "", true); }
  void toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name, const std::string& pic);
  void showUserInfoView() override;
  void showReadCountView() override;
  void praiseViewTapActionWithIndex(int64_t index) override;
  void didTopicReplyTableViewCellSelectAddressWithComponents(const Json& components);
  void didTopicDetailViewCellSelectLinkWithURL(const std::string& url, int64_t) override {
    toggleWebBrowserWithLinkUrl(url);
  }
  void topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images, bool showSubViews);
  void topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                             bool showSubViews) override {
    topicReplyTableViewCellSendTagToView(index, images, showSubViews);
  }
  void orderbyBtnPressedInTopicDetailViewCell(bool wasSelected) override { host_.sortChanged(wasSelected); }
  // The petal popup of a reply's author and the friend request to that author.
  void showPetalOfReply(const std::shared_ptr<ReplyInfo>& reply);
  void addUserFriend(const std::string& uid);
  void needCheckInfo(const std::string& friendId);
  bool isShowSubViews = false;

 private:
  void pushScreen(const std::shared_ptr<UIViewController>& screen);

  Host host_;
};
