#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/chat/view/EMChatViewCell.h"
#include "platform/core/Json.h"

class ChatCourse;
class UIViewController;

// What a tap on a card of the chat opens: the forwarded item's own page (a topic,
// note, notice, notebook, shared folder, subject or region) or its source's (the
// group's topics, the author, the subject's or region's page), and a course card's
// page or its course menu item. Pages open on the host's stack.
class ChatCardTaps : public EMChatViewCellDelegate {
 public:
  static constexpr int64_t kCourseSheetTag = 160306;
  static constexpr int64_t kCourseLinkTag = 160305;
  static constexpr size_t kNotebookTitleLimit = 20;
  static constexpr const char* kHomeworkTitle = "作业通知";

  struct Host {
    // Pushes a page made for the chat onto its stack.
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
    // The chat's course (a homework notice names its class).
    std::function<std::shared_ptr<ChatCourse>()> course;
    // A course card without a page of its own: the course menu's item of the tag.
    std::function<void(int64_t tag, const std::shared_ptr<ChatCourse>& course)> switchTag;
  };

  explicit ChatCardTaps(Host host) : host_(std::move(host)) {}

  // A forwarded card's tap (the message's extension): the page of the record's type,
  // a type in numeric text too; an unknown type is a subject's.
  void tapForwardedCard(const Json& ext);
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quoteInfo, int64_t attachmentType) override;
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quoteInfo, int64_t attachmentType) override;
  void containControlActionWithAttachment(const Json& attachment) override;
  // The toolbar type a course card asks for: 0, 1 or 2; absent or other 1.
  static int64_t courseCardToolbarType(const Json& payload);

  // Web pages opened from the chat: never the page of a web app, so a page's
  // bridge commands run only on the service's own hosts.
  void toggleWebBrowserWithLinkUrl(const std::string& link, const std::string& title, bool hideTabbarFlag);
  // The same with a toolbar type (a link of a message opens with no title).
  void toggleWebBrowserWithToolbarType(const std::string& link, const std::optional<std::string>& title,
                                       int64_t toolbarType = 1);
  void toggleTopicListWithGroupID(const std::string& groupId);

 private:
  // The page with the tab bar hidden or not.
  void open(const std::shared_ptr<UIViewController>& page, bool hideTabBar = true) const;

  Host host_;
};
