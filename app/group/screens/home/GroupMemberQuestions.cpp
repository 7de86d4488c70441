#include "app/group/screens/home/GroupMemberQuestions.h"

#include "app/contacts/data/TongInfoHelper.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/widgets/QMEventAlertView.h"
#include "platform/core/Format.h"
#include "platform/ui/UIViewController.h"

void GroupMemberQuestions::ask(const std::weak_ptr<UIAlertViewDelegate>& asker, std::any info,
                               const std::string& message) {
  auto alert = QMEventAlertView::create("", message, asker, std::string("取消"), {"确定"});
  alert->setEventInfo(std::move(info));
  alert->show();
}

void GroupMemberQuestions::askRemoval(const std::weak_ptr<UIAlertViewDelegate>& asker,
                                      const std::shared_ptr<MemberInfo>& member) {
  if (!member) return;
  ask(asker, MemberEvent{kRemoveEvent, member}, stringWithFormat(kRemoveQuestion, member->realName));
}

void GroupMemberQuestions::askManagerChange(const std::weak_ptr<UIAlertViewDelegate>& asker,
                                            const std::shared_ptr<MemberInfo>& member) {
  if (!member) return;
  member->newManageType = member->memberManageType == 0 ? 1 : 0;
  ask(asker, MemberEvent{kManagerEvent, member},
      stringWithFormat(member->newManageType == 1 ? kMakeManagerQuestion : kUnmakeManagerQuestion, member->realName));
}

void GroupMemberQuestions::askFriendRemoval(const std::weak_ptr<UIAlertViewDelegate>& asker,
                                            const std::shared_ptr<MemberInfo>& member) {
  if (member) ask(asker, member, kRemoveFriendQuestion);
}

void GroupMemberQuestions::answered(const std::any& info, long buttonIndex, const Answers& answers) {
  if (buttonIndex != 1) {
    if (answers.declined) answers.declined();
    return;
  }
  if (const auto* event = std::any_cast<MemberEvent>(&info)) {
    if (event->eventType == kRemoveEvent && answers.remove) answers.remove(event->dataInfo);
    if (event->eventType == kManagerEvent && answers.changeManager) answers.changeManager(event->dataInfo);
  } else if (const auto* member = std::any_cast<std::shared_ptr<MemberInfo>>(&info)) {
    if (answers.cancelFriend) answers.cancelFriend(*member);
  }
}

void GroupMemberQuestions::showPetal(UIViewController& screen, const std::shared_ptr<MemberInfo>& member) {
  if (!member) return;
  PetalButtonHelper::showPetalResultView(TongInfoHelper::convertPersonTongInfo2PetalInfo(member->tongInfo),
                                         member->dictionary(), screen.view(), screen.sharedController());
}
