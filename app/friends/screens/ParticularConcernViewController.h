#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/friends/screens/FriendListScreen.h"

// "特别关注": the friends the user starred, loaded in one request every time the
// screen comes into view, in pinyin sections with their badges. A tap opens the
// friend's page; a swipe unstars after a question; the search header opens the
// friend search over these friends.
class ParticularConcernViewController : public FriendListScreen, public UITableViewRowEditing {
 public:
  static constexpr const char* kScreen = "ParticularConcernViewController";
  static constexpr const char* kTitle = "特别关注";
  static constexpr const char* kEmptyPrompt = "亲，还没有关注任何人哦，快去关注小伙伴吧";
  static constexpr const char* kUnstarButton = "取消特别关注";
  static constexpr const char* kUnstarQuestion = "您确定要取消特别关注？";
  static constexpr const char* kUnstarredText = "取消关注成功";
  static constexpr const char* kNoAnswerText = "网络出错，请稍后再试哦！";
  static constexpr int64_t kSearchMode = 9;
  static constexpr CGFloat kRowHeight = 60;
  static constexpr CGFloat kSearchRowHeight = FriendListParts::kSearchRowHeight;
  static constexpr CGFloat kSectionHeaderHeight = FriendListParts::kSectionHeaderHeight;

  ParticularConcernViewController();
  ~ParticularConcernViewController() override;

  void viewDidLoad() override;
  void refreshTableView() { getDataWithPage(true); }
  void getDataWithPage(bool firstPage);
  void deleteTip();
  void goSearchView();

  void selHeadPicAction(const std::shared_ptr<PersonInfo>& person) override;
  void didClickPital(const std::shared_ptr<PersonInfo>& person) override;

  int64_t numberOfSetionsInMyTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle, const NSIndexPath&) override;
  std::vector<std::string> sectionIndexTitlesForMyTableView(UITableView&) override;
  int64_t sectionForSectionIndexTitle(UITableView&, const std::string&, int64_t index) override { return index; }
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  CGFloat heightForHeaderInSection(UITableView&, int64_t) override { return kSectionHeaderHeight; }
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  void willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return kUnstarButton;
  }
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return UITableViewCellEditingStyleDelete;
  }
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;

  bool isLoading() const { return isLoading_; }
  std::shared_ptr<PersonInfo> personAt(const NSIndexPath& indexPath) const;

 private:
  void listWillAppear() override;
  std::shared_ptr<ParticularConcernViewController> self();
  void applyLoad(std::optional<Persons> starred);
  void cancelFriendFollow(const std::shared_ptr<PersonInfo>& person);
  void openPersonPage(const PersonInfo& person);

  bool isLoading_ = false;
};
