#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"

class FunctionDispatcher;
class MessageView;
class MyResEditViewController;
class MySubscribedResChanges;
class PopMenuView;
class ScreenDispatchHost;
class UIAlertView;
class UIButton;
class UIViewController;

// Where the "我的" tab's taps lead: a resource through the gate and the dispatcher
// (a folder record to its folder screen, the recent-use row to its list), the
// folder picker for a row, the publishing of a folder, and the add button's menu
// with the pages it opens and the batch editor. The folder screens and the editor
// it opens report to the tab's changes. The tab screen owns it, made with its view.
class MySubscribedOpening : public MoveToFolderViewDelegate, public std::enable_shared_from_this<MySubscribedOpening> {
 public:
  static constexpr const char* kRecentScreen = "MyResRecentlyViewController";
  static constexpr const char* kPublishScreen = "CreateResAreaViewController";
  static constexpr const char* kCreateFolderScreen = "CreateFolderViewController";
  static constexpr const char* kPublishRefusedText = "发布功能仅支持专题、期刊，\n请再次确认文件夹内资源类型。";
  static constexpr const char* kNewTopicTitle = "新建专题";
  static constexpr const char* kNewCourseTitle = "新建课程";
  static constexpr const char* kCourseFactorsPath = "/phone/coursecontroller/factors";
  static constexpr const char* kCourseApiHostKey = "courseHost";

  struct Host {
    // The tab screen the pages go over, and its hint layer.
    std::weak_ptr<UIViewController> screen;
    std::weak_ptr<MessageView> hints;
    // What the opened folder screens, the editor and the picker change.
    std::weak_ptr<MySubscribedResChanges> changes;
    // The editor's title.
    std::string title;
    // Closes every open row.
    std::function<void()> closeOpenRows;
    // The add button the menu hangs from.
    std::function<UIButton*()> menuAnchor;
  };

  static std::shared_ptr<MySubscribedOpening> create(Host host);
  explicit MySubscribedOpening(Host host);
  ~MySubscribedOpening() override;

  // A resource through the gate and the dispatcher; a folder record opens its
  // folder screen; the recent-use row its list.
  void didSelectedResInfo(const SubscribedItem& item);
  FunctionDispatcher* dispatcher() const { return dispatcher_.get(); }
  // Whether the sign-in scanner ("签到", opened through the dispatcher) is up and has
  // given no result yet.
  bool isCanSign() const;

  // Closes any open row and opens the folder picker for the resource.
  bool didTriggerMoveToFolderEventInCellWithInfo(const SubscribedItem& item);
  // The picker's folder for the resource it was opened with (-1: the root).
  void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController& picker, int64_t fid) override;
  // A folder holding only special topics and journals (or nothing) is published.
  bool didTriggerPublicAreaEventInCellWithInfo(const SubscribedItem& item);

  // --- the add button ---
  static const std::vector<std::string>& addMenuTitles();
  void showAddMenu();
  void didChooseAddMenuItem(int64_t index);
  void showCustomCreateFolderController();
  void creatSubjectView();
  void creatCourseView();
  void showResEditViewController();
  // The batch editor last opened, while it lives.
  std::shared_ptr<MyResEditViewController> editViewController() const { return editViewController_.lock(); }
  PopMenuView* popMenuView() const { return popMenuView_.get(); }
  UIAlertView* alert() const { return alert_.get(); }

 private:
  Host host_;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  std::unique_ptr<FunctionDispatcher> dispatcher_;
  std::shared_ptr<PopMenuView> popMenuView_;
  std::shared_ptr<UIAlertView> alert_;
  std::shared_ptr<QMResInfo> movingRes_;  // the row the folder picker files
  std::weak_ptr<MyResEditViewController> editViewController_;
};
