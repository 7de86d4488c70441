#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/me/data/records/QMMessageChannel.h"
#include "app/me/data/records/QMMessageInfor.h"
#include "app/me/screens/views/sideCellDefaultView.h"
#include "app/widgets/PagedList.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"

class MessageView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UIScrollView;

// The message centre: the unit's channels as a bar of buttons under the title bar
// (none with one channel), one paged list per channel below, the channels and every
// channel's first page kept in "webApp.sqlite3" for offline use. A tapped message is
// fetched once for its body and handed to the shell's message opener, whose screen
// is pushed. What it shows comes from `MessageCentreFeed`. Main thread.
class QMMessageCenterViewController : public QMViewController,
                                      public UIMyTableViewDataSource,
                                      public UIMyTableViewDelegate,
                                      public sideCellDefaultViewDelegate {
 public:
  static constexpr const char* kScreenName = "QMMessageCenterViewController";
  static constexpr const char* kTitle = "消息中心";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kReadFailedText = "读取信息失败";
  static constexpr const char* kUserMessageReaded = "UserMessageReaded";
  static constexpr double kBarHeight = 45;
  static constexpr double kWideButtonWidth = 90;
  static constexpr double kMarkerHeight = 3;

  // What a tapped message opens is the shell's to decide: the opener gets the body
  // and the message and answers through exactly one of the two callbacks, later or
  // at once. What it returns is kept while the answer is awaited.
  using OpenedScreen = std::function<void(const std::shared_ptr<UIViewController>&)>;
  using Opener = std::function<std::shared_ptr<void>(const std::string& body, const QMMessageInfor& message,
                                                     OpenedScreen finished, std::function<void()> failed)>;
  static void setMessageOpener(Opener opener);

  QMMessageCenterViewController();
  ~QMMessageCenterViewController() override;

  void viewDidLoad() override;

  void getChannelInfor();
  void setCurrentSegmentWithIndex(int64_t index);
  void goBackToContentView();
  void userLoginSucced();
  void PressdBtnInDefaultView() override;

  // UIMyTableView's questions, per channel list (the table's tag is the channel).
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  // State, for the screen's owner and its tests.
  const std::vector<std::shared_ptr<QMMessageChannel>>& channels() const { return arrChannelInfor_; }
  const std::vector<std::shared_ptr<QMMessageInfor>>& messagesOf(size_t channel) const {
    return channelLists_[channel].pages.items();
  }
  int64_t currentPageOf(size_t channel) const { return channelLists_[channel].pages.nextPage(); }
  int64_t totalOf(size_t channel) const { return channelLists_[channel].totalRecords; }
  UIMyTableView& listOf(size_t channel) const { return *arrChannelTable_[channel]; }
  UIActivityIndicatorView& spinnerOf(size_t channel) const { return *arrNetIndicator_[channel]; }
  UIButton& buttonOf(size_t channel) const { return *arrButton_[channel]; }
  int64_t currSelectedIndex() const { return currSelectedIndex_; }
  bool isLoadingChannels() const { return loadingChannels_; }
  UIScrollView* channelBar() const { return segmentBar_.get(); }
  UIScrollView* pageScroller() const { return pageScroller_.get(); }
  UIImageView* selectionMarker() const { return marker_.get(); }
  sideCellDefaultView* loginPlaceholder() const { return defaultView_.get(); }
  MessageView& hintLayer() const { return *hintLayer_; }
  double segmentWidth() const { return segmentWidth_; }
  double segmentHeight() const { return segmentHeight_; }

 private:
  std::shared_ptr<QMMessageCenterViewController> self();
  void didFinishGetChannelInfor(const std::vector<std::shared_ptr<QMMessageChannel>>& channels);
  void InitDataVars();
  void buildChannels();
  void InitViewVars();
  void CreateSegmentControl();
  void CreateScorllView();
  void InitScrollView();
  // A channel's messages: the pages loaded, and the message count its first page
  // announced; the list is whole when it holds that many.
  using ChannelPages = PagedList<std::shared_ptr<QMMessageInfor>>;
  struct ChannelList {
    ChannelPages pages;
    int64_t totalRecords = 0;
  };

  void GetDatalistWithChannelNumber(size_t channel);
  void GetDatalistSucced(size_t channel, int64_t page, int64_t total,
                         std::vector<std::shared_ptr<QMMessageInfor>> messages);
  void GetDatalistFaild(size_t channel, int64_t page);
  // The message of a channel list's row; none past its end.
  std::shared_ptr<QMMessageInfor> messageAt(const UITableView& table, int64_t row) const;
  void getMessageDetailWithInfor(const std::shared_ptr<QMMessageInfor>& message, size_t channel, int64_t row);
  void didFinishGetMessageDetail(const std::shared_ptr<QMMessageInfor>& message, size_t channel, int64_t row,
                                 const std::string& body);
  void openMessage(const std::shared_ptr<QMMessageInfor>& message);
  void MessageAdapterDidFinished(const std::shared_ptr<UIViewController>& screen);
  void MessageAdapterDidFailed();
  void showLoadingHint();
  void hideHint();
  void toast(const std::string& text);
  bool needsLoginPlaceholder(size_t channel) const;
  static bool channelNeedsLogin(const QMMessageChannel& channel);

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<MessageView> hintLayer_;
  std::shared_ptr<UIScrollView> segmentBar_;
  std::shared_ptr<UIImageView> marker_;
  std::shared_ptr<UIScrollView> pageScroller_;
  std::shared_ptr<sideCellDefaultView> defaultView_;
  std::vector<std::shared_ptr<QMMessageChannel>> arrChannelInfor_;
  std::vector<ChannelList> channelLists_;
  std::vector<std::shared_ptr<UIMyTableView>> arrChannelTable_;
  std::vector<std::shared_ptr<UIActivityIndicatorView>> arrNetIndicator_;
  std::vector<std::shared_ptr<UIButton>> arrButton_;
  int64_t currSelectedIndex_ = -1;
  int64_t defaultSelectedIndex_ = 0;
  bool hasExitView_ = false;
  bool needRefreshIndicator_ = false;
  bool loadingChannels_ = false;
  double segmentWidth_ = 0;
  double segmentHeight_ = 0;
  double sectionWidth_ = 0;
  double sectionHeight_ = 0;
  std::shared_ptr<void> opening_;  // the opener's answer awaited
};
