/*
 * Shows one topic as row 0 of a table and its replies from row 1 on, with a reply bar that rides
 * on the keyboard. viewDidLoad builds the views and starts loadData, whose answer goes into
 * discussReply_, while the topic row keeps drawing discuss_. A tapped reply icon stores
 * currReplyIndex_ and opens the keyboard; sendAction later reads that index to pick its target.
 * Loading, replying and praising each hand a service call to MainQueueReply::run and sort out
 * captcha demand, result or failure in its callback. Loading and praising share the guard
 * isLoadingData_; hud_ guards replying.
 */
#include "app/course/screens/older/DiscussDetailViewController.h"

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/screens/pages/CourseScreenRoot.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/Discuss.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CourseDiscussions.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Strings.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

constexpr const char* kDiscussTopicCellId = "discussCell";
constexpr const char* kDiscussReplyCellId = "discussDetailCell";
// The bar's frame and both keyboard handlers use this one height, so the table's bottom and the
// bar's top stay joined.
constexpr CGFloat kDiscussReplyBarHeight = 44;

}  // namespace

std::shared_ptr<DiscussDetailViewController> DiscussDetailViewController::initWithCourse(
    std::shared_ptr<Course> course, std::shared_ptr<Clazz> clazz, std::shared_ptr<Discuss> discuss) {
  auto screen = std::make_shared<DiscussDetailViewController>();
  screen->course_ = std::move(course);
  screen->clazz_ = std::move(clazz);
  // A null topic becomes an empty record, so the rest of the class can dereference discuss_
  // without testing it.
  screen->discuss_ = discuss ? std::move(discuss) : std::make_shared<Discuss>();
  screen->setTitle(kTitle);
  screen->setHidesBottomBarWhenPushed(true);
  return screen;
}

DiscussDetailViewController::~DiscussDetailViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
}

void DiscussDetailViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  auto [root, W, H, T] = CourseScreenRoot::of(*this, ScreenParts::barHeight());
  auto self = std::static_pointer_cast<DiscussDetailViewController>(sharedController());
  // The closures below are stored in views that the screen itself holds. A strong pointer in them
  // would form a cycle and the screen would never be destroyed.
  const std::weak_ptr<DiscussDetailViewController> weak = self;

  tableView_ = DiscussScreenParts::addTable(root, CGRectMake(0, T, W, H - T), self, self);

  // The bar starts at y = H, just below the visible area, so it stays out of sight until
  // keyboardWillShow moves it up.
  contentView_ = std::make_shared<UIView>(CGRectMake(0, H, W, kDiscussReplyBarHeight));
  contentView_->setBackgroundColor(UIColor::colorWithRGB255(243, 245, 247));
  contentView_->layer().setBorderWidth(0.5);
  contentView_->layer().setBorderColor(UIColor::lightGrayColor());
  contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  contentField_ = std::make_shared<UITextField>(CGRectMake(10, 7, W - 80, 30));
  contentField_->setBorderStyle(UITextBorderStyleRoundedRect);
  contentField_->setPlaceholder("回复内容");
  contentField_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  contentField_->setDelegate(self);
  contentView_->addSubview(contentField_);
  replyButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  replyButton_->setFrame(CGRectMake(W - 65, 2, 60, 40));
  replyButton_->setTitle("发送", UIControlStateNormal);
  replyButton_->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
  replyButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  replyButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->sendAction();
  }, UIControlEventTouchUpInside);
  contentView_->addSubview(replyButton_);
  root.addSubview(contentView_);

  toolbar_ = DiscussScreenParts::addTitleBar(root, title(), [weak] {
    if (auto screen = weak.lock()) screen->backAction();
  });

  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    auto screen = weak.lock();
    if (screen && screen->contentField_->isEditing()) screen->contentField_->resignFirstResponder();
  });
  // The recognizer covers the whole table. Without this, a recognized tap would be cancelled for
  // the cells, and their reply and praise buttons could miss it.
  tap->setCancelsTouchesInView(false);
  tableView_->addGestureRecognizer(tap);

  messageView_ = MessageView::create(CGRectMake(0, H - 100, W, 60));
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  messageView_->setDelegate(self);
  // Starts transparent; the view is there from the beginning, but a text is asked for only through
  // showToast.
  messageView_->setAlpha(0);
  root.addSubview(messageView_);

  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self, &DiscussDetailViewController::keyboardWillShow, UIKeyboard::kWillShowNotification);
  center.addObserver(self, &DiscussDetailViewController::keyboardWillHide, UIKeyboard::kWillHideNotification);
  // Comes last because the callback reloads tableView_, which has to exist by then.
  loadData();
}

// Fetches the topic's replies, at first display and again after each reply that was sent. A call
// made while a load or a praise is pending returns at once and isn't queued.
void DiscussDetailViewController::loadData() {
  if (isLoadingData_) return;
  isLoadingData_ = true;
  // The id is copied so that the work on the global queue doesn't touch the screen's records.
  const std::string id = discuss_->ID;
  // The callback holds this strong pointer, so the screen lives until the answer arrives, even if
  // it has been popped meanwhile.
  auto self = std::static_pointer_cast<DiscussDetailViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), [id] { return CourseDiscussions::discussDetail(id); },
      [self](CourseAnswer<std::shared_ptr<Discuss>> answer) {
        // Cleared before the answer is looked at, so that every outcome, failure included, lets
        // the next load or praise start.
        self->isLoadingData_ = false;
        ++self->loadsAnswered_;
        // get_if gives null for another alternative, and the second test rules out an empty
        // pointer inside the right one. An answer that passes neither branch leaves the earlier
        // replies on screen.
        if (auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          DiscussScreenParts::presentCaptcha(*self, **demand);
        } else if (auto* replies = std::get_if<std::shared_ptr<Discuss>>(&answer); replies && *replies) {
          self->discussReply_ = *replies;
          self->tableView_->reloadData();
        }
      });
}

int64_t DiscussDetailViewController::numberOfRowsInSection(UITableView&, int64_t) {
  // The topic's row is there even before the replies arrive: no answer yet gives 1 row, three
  // replies give 4.
  return 1 + (discussReply_ ? static_cast<int64_t>(discussReply_->replyList.size()) : 0);
}

std::shared_ptr<UITableViewCell> DiscussDetailViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& indexPath) {
  const CGFloat width = table.bounds().size.width;
  auto self = std::static_pointer_cast<DiscussDetailViewController>(sharedController());
  if (indexPath.row == 0) {
    // The cast gives null both when the table has no cell to reuse and when the cell has another
    // type; either way a new one is made.
    auto cell = std::dynamic_pointer_cast<DiscussCell>(table.dequeueReusableCellWithIdentifier(kDiscussTopicCellId));
    if (!cell) {
      cell = DiscussCell::create(UITableViewCellStyleDefault, width, kDiscussTopicCellId);
      cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
      cell->setDelegate(self);
    }
    // The topic passes index 0 and a reply its row number. sendAction relies on this numbering to
    // tell them apart.
    cell->setData(discuss_, 0);
    return cell;
  }
  auto cell =
      std::dynamic_pointer_cast<DiscussDetailCell>(table.dequeueReusableCellWithIdentifier(kDiscussReplyCellId));
  if (!cell) {
    cell = DiscussDetailCell::create(UITableViewCellStyleDefault, width, kDiscussReplyCellId);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    cell->setDelegate(self);
  }
  // A reused cell may still carry the labels of the reply it showed before, so they go before new
  // ones are set.
  cell->clearReplyContentLabs();
  // Row 1 shows replyList[0]. The bound check below leaves the cell cleared when the list has no
  // such entry.
  const size_t at = static_cast<size_t>(indexPath.row - 1);
  if (discussReply_ && at < discussReply_->replyList.size())
    cell->setDiscuss(discussReply_->replyList[at], indexPath.row);
  return cell;
}

std::optional<CGFloat> DiscussDetailViewController::heightForRowAtIndexPath(UITableView& table,
                                                                           const NSIndexPath& indexPath) {
  const CGFloat width = table.bounds().size.width;
  if (indexPath.row == 0) return DiscussCell::rowHeight(*discuss_, width);
  const size_t at = static_cast<size_t>(indexPath.row - 1);
  // Uses the same row-to-reply shift as cellForRowAtIndexPath. A missing or null reply gets height
  // 0 and so takes no space.
  if (!discussReply_ || at >= discussReply_->replyList.size() || !discussReply_->replyList[at]) return 0.0;
  return DiscussDetailCell::getDiscussDetailCellHeight(*discussReply_->replyList[at], width);
}

void DiscussDetailViewController::discussCellDidClickReplyButton(DiscussCell&, const std::shared_ptr<Discuss>&,
                                                                 int64_t index) {
  // The choice stays in force after the keyboard closes and after a reply is sent, until another
  // reply icon is tapped. It starts at 0, the topic.
  currReplyIndex_ = index;
  if (contentField_->canBecomeFirstResponder()) contentField_->becomeFirstResponder();
}

void DiscussDetailViewController::discussDetailCellDidClickReplyButton(DiscussDetailCell&,
                                                                       const std::shared_ptr<DiscussReply>&,
                                                                       int64_t index) {
  currReplyIndex_ = index;
  if (contentField_->canBecomeFirstResponder()) contentField_->becomeFirstResponder();
}

void DiscussDetailViewController::discussCellDidClickPraiseButton(DiscussCell&,
                                                                  const std::shared_ptr<Discuss>& discuss) {
  view()->endEditing(true);
  // Falls back to the screen's own topic when the cell hands over no record.
  praise(discuss ? discuss : discuss_);
}

bool DiscussDetailViewController::textFieldShouldReturn(UITextField& field) {
  // Return only closes the keyboard; sending is left to the button in the reply bar.
  field.resignFirstResponder();
  return true;
}

// Shrinks the table and lifts the bar in one animation. With H = 568, T = 64 and K = 216 the table
// gets height 568 - 64 - 216 - 44 = 244 and ends at 308, which is also the bar's new top, 568 -
// 216 - 44.
void DiscussDetailViewController::keyboardWillShow(const NSNotification& notification) {
  const CGFloat K = UIKeyboardFrameFromUserInfo(notification.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height;
  const CGFloat W = view()->bounds().size.width;
  const CGFloat H = view()->bounds().size.height;
  const CGFloat T = ScreenParts::barHeight();
  UIView::animateWithDuration(UIKeyboard::kAnimationDuration, [this, W, H, T, K] {
    tableView_->setFrame(CGRectMake(0, T, W, H - T - K - kDiscussReplyBarHeight));
    contentView_->setFrame(CGRectMake(0, H - K - kDiscussReplyBarHeight, W, kDiscussReplyBarHeight));
  });
}

// Restores the frames set in viewDidLoad: the table down to the bottom edge, the bar just below
// it.
void DiscussDetailViewController::keyboardWillHide(const NSNotification&) {
  const CGFloat W = view()->bounds().size.width;
  const CGFloat H = view()->bounds().size.height;
  const CGFloat T = ScreenParts::barHeight();
  UIView::animateWithDuration(UIKeyboard::kAnimationDuration, [this, W, H, T] {
    tableView_->setFrame(CGRectMake(0, T, W, H - T));
    contentView_->setFrame(CGRectMake(0, H, W, kDiscussReplyBarHeight));
  });
}

// Sends the typed text to the topic or to the chosen first-level reply. The text is cleared only
// after success, so after a captcha demand or an error the user can send it again.
void DiscussDetailViewController::sendAction() {
  if (contentField_->isEditing()) contentField_->resignFirstResponder();
  const std::string text = Strings::trimWhitespaceAndNewlines(contentField_->text());
  // hud_ is set from the start of a send until its answer, so a second tap in between doesn't post
  // the text twice.
  if (text.empty() || hud_) return;
  std::string rootId;
  // Index 3 means replyList[2], whose ID becomes rootId; index 0 leaves rootId empty, for the
  // topic. If the chosen reply isn't in the list, nothing is sent, and this is settled before the
  // overlay goes up.
  if (currReplyIndex_ > 0) {
    const size_t at = static_cast<size_t>(currReplyIndex_ - 1);
    if (!discussReply_ || at >= discussReply_->replyList.size() || !discussReply_->replyList[at]) return;
    rootId = discussReply_->replyList[at]->ID;
  }
  hud_ = ProgressHUD::showHUDAddedTo(*view(), true);
  hud_->setLabelText(DiscussScreenParts::kWaitText);
  hud_->setBackgroundColor(UIColor::colorWithWhite(0, 0.3));
  const std::string id = discuss_->ID;
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  const std::string clazzId = clazz_ ? clazz_->ID : "";
  // Fixed now, because the user may tap another reply icon before the answer comes and change
  // currReplyIndex_.
  const bool toTopic = currReplyIndex_ == 0;
  auto self = std::static_pointer_cast<DiscussDetailViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [=] { return CourseDiscussions::discussReply(id, text, userId, clazzId, rootId); },
      [self, toTopic](CourseAnswer<bool> answer) {
        // backAction may already have dropped hud_ while the answer was on its way.
        if (self->hud_) {
          // Has to be set before hide, which then also takes the overlay out of the view tree.
          self->hud_->setRemoveFromSuperViewOnHide(true);
          self->hud_->hide(false);
          self->hud_.reset();
        }
        ++self->repliesAnswered_;
        if (auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          DiscussScreenParts::presentCaptcha(*self, **demand);
          return;
        }
        const bool* sent = std::get_if<bool>(&answer);
        // A null pointer means that the answer holds no bool at all; it is reported just like an
        // explicit false.
        if (!sent || !*sent) {
          DiscussScreenParts::alert(DiscussScreenParts::kServerError);
          return;
        }
        self->contentField_->setText("");
        if (toTopic) {
          // loadData stores its result in discussReply_ and leaves discuss_ alone, so the topic's
          // count has to be raised here. A reply to a reply doesn't change it.
          ++self->discuss_->replyCount;
          self->tableView_->reloadData();
        }
        self->loadData();
      });
}

std::optional<std::string> DiscussDetailViewController::replaceUnicode(const std::string& text) {
  return CourseApi::replaceUnicode(text);
}

// Sends a praise and, on success, adds it to the topic locally without a new load. It shares
// isLoadingData_ with loadData, so the call is dropped while either is pending.
void DiscussDetailViewController::praise(const std::shared_ptr<Discuss>& discuss) {
  if (isLoadingData_ || !discuss) return;
  isLoadingData_ = true;
  const std::string id = discuss->ID;
  const std::string schoolId = CourseUserAndFacilityConfig::getSchoolID();
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  auto self = std::static_pointer_cast<DiscussDetailViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [=] { return CourseDiscussions::discussPraise(id, schoolId, userId); },
      [self](CourseAnswer<Json> answer) {
        self->isLoadingData_ = false;
        ++self->praisesAnswered_;
        if (auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          DiscussScreenParts::presentCaptcha(*self, **demand);
          return;
        }
        const Json* reply = std::get_if<Json>(&answer);
        // The object test comes before the fields are read, and an absent field falls back to an
        // empty Json. An answer of another shape thus counts as not praised.
        const bool status = reply && reply->is_object() && JsonValues::flag(reply->value("status", Json()));
        const std::string msg = reply && reply->is_object() ? JsonValues::text(reply->value("msg", Json())).value_or("") : "";
        const std::optional<std::string> shown = replaceUnicode(msg);
        if (status) {
          // Count and list are changed together, so the redrawn topic row shows a number that
          // includes the user just added.
          ++self->discuss_->praiseCount;
          auto user = std::make_shared<User>();
          user->realName = CourseUserAndFacilityConfig::getUserRealName().value_or("");
          user->userName = CourseUserAndFacilityConfig::getUserName().value_or("");
          user->userid = CourseUserAndFacilityConfig::getUserId().value_or("");
          self->discuss_->praiseList.push_back(user);
          self->tableView_->reloadData();
        }
        // A text that does not read is shown as the service sent it.
        self->showToast(shown.value_or(msg));
      });
}

void DiscussDetailViewController::showToast(const std::string& text) {
  lastToast_ = text;
  view()->bringSubviewToFront(messageView_.get());
  messageView_->displayMessage(text);
}

void DiscussDetailViewController::tapToCancel() { messageView_->dismissMessageView(); }

void DiscussDetailViewController::backAction() {
  // Lets go of the overlay first; an answer that arrives after the pop finds hud_ empty and skips
  // hiding it.
  hud_.reset();
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}
