#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct GroupAPIResult;
class GroupInfo;
class UserAuthority;

// The way into a topic's page before its replies: the group (when the opener gave
// none), the floor of the reply the page opens at (looked up for "-100"), the
// user's rights in the topic when asked for, then the topic itself. Each step runs
// on a worker and answers on the main queue while the loading lives; what it learns
// and what the user is to see go to the host. No window.
class TopicPageLoading : public std::enable_shared_from_this<TopicPageLoading> {
 public:
  static constexpr const char* kLookupFloor = "-100";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kFailedText = "数据获取失败啦O__O，稍后再试试吧";

  // The opening values the chain reads and fills in.
  struct Opening {
    std::string topicId, groupID, groupBBSID, orderReplyId, orderReplyFloor;
    bool needGetUserAuthority = false;
    std::shared_ptr<GroupInfo> groupInfo;
    std::shared_ptr<UserAuthority> userAuth;
    // The width the topic's pictures are asked in, in pixels.
    int64_t imageWidth = 0;
    // The replies open on their first page.
    bool isFirstPage = false;
  };
  struct Host {
    // The spinner over the page, on and off.
    std::function<void(bool on)> waiting;
    // A line at the bottom of the page's hint layer (the loading text, a failure).
    std::function<void(const std::string& text)> message;
    // A hint in the page's hint box.
    std::function<void(const std::string& text)> hint;
    // The opening values after a step changed them.
    std::function<void(const Opening& opening)> learned;
    // The topic's answer (none: no answer).
    std::function<void(const std::optional<GroupAPIResult>& result)> topic;
  };

  TopicPageLoading(Opening opening, Host host) : opening_(std::move(opening)), host_(std::move(host)) {}

  // From the group when the opening has none, else from the floor or the topic.
  void start();
  void getGroupInfoWithGroupID(const std::string& groupId, const std::string& bbsid);
  void getTopicAndOtherInfo();
  void getReplyFloorFromServer();
  void getUserAuthority();
  void getTopicDetailInfor();

  const Opening& opening() const { return opening_; }
  // A step before the topic is out.
  bool isLoadAuthority() const { return isLoadAuthority_; }

 private:
  void learned(bool firstPage);
  void askTopic(std::function<void(TopicPageLoading&, const std::optional<GroupAPIResult>&)> answer);

  Opening opening_;
  Host host_;
  bool isLoadAuthority_ = false;
};
