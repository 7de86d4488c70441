/*
 * Shows an editor with the user's usable share accounts and posts the text to those switched on.
 * Each appearance refills validKinds_ from the shared clients, and the table's rows are read from
 * that list. sentWeibo checks the input, locks the controls and calls postTo for each enabled
 * kind; the clients answer through the delegate methods, which all end in reportFinished. That one
 * waits, by means of sending_ and done_, for the last open post, then shows a result and leaves
 * the screen.
 */
#include "app/forwarding/screens/share/SentWeiboViewController.h"

#include "app/forwarding/data/records/SentWeiboRequest.h"
#include "app/forwarding/screens/share/ShareEnableStates.h"
#include "app/forwarding/screens/share/ShareListViewController.h"
#include "app/forwarding/screens/share/ShareViewController.h"
#include "app/forwarding/screens/share/weiboCommom.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/CustomCellBackgroundView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UINavigationViewController.h"
#include <algorithm>

#include "platform/core/DeviceProfile.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

namespace {

constexpr const char* kSentWeiboBackImage = "goback_button_background.png";
constexpr const char* kSentWeiboCellId = "SentWeiboTableViewCell";
constexpr double kSentWeiboHintSeconds = 2.0;
// Used both for how long the result text shows and for the delay before the screen closes, so the
// two end together.
constexpr double kSentWeiboLeaveSeconds = 1.0;

// From iOS 7 on, content runs under the status bar. The layout below therefore places things 20
// points lower there: buttons at 29 instead of 9, the editor at 74 instead of 54.
bool sentWeiboOldSystem() { return DeviceProfile::current().systemMajorVersion() < 7; }

const char* sentWeiboName(int weiboType) {
  switch (weiboType) {
    case weiboCommom::kSina: return ShareViewController::kSinaName;
    case weiboCommom::kTencent: return ShareViewController::kTencentName;
    case weiboCommom::kRenRen: return ShareViewController::kRenRenName;
    default: return "";
  }
}

}  // namespace

// Ties the screen to SentWeiboRequest, so it can be opened by passing a request instead of calling
// create(). The fields are filled before the view loads, because viewDidLoad copies postText into
// the editor. Only the picture's address is taken over, not picture data.
void SentWeiboViewController::install() {
  ScreenMakers::registerRequest<SentWeiboRequest>([](const SentWeiboRequest& request) {
    auto screen = create();
    screen->postText = request.postText;
    screen->postImageURL = request.postImageURL;
    screen->postTitle = request.postTitle;
    screen->postDescription = request.postDescription;
    screen->targetURL = request.targetURL;
    screen->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(screen);
  });
}

std::shared_ptr<SentWeiboViewController> SentWeiboViewController::create() {
  return std::make_shared<SentWeiboViewController>();
}

SentWeiboViewController::SentWeiboViewController() = default;

// The clients hold the screen weakly: their link to it lapses with it.
SentWeiboViewController::~SentWeiboViewController() { leaving_.cancel(); }

// The cast holds because the shared controller is this very object. It relies on shared ownership,
// so it is of no use inside the constructor.
std::shared_ptr<SentWeiboViewController> SentWeiboViewController::self() {
  return std::static_pointer_cast<SentWeiboViewController>(sharedController());
}

// This and the next few methods pass straight through to ShareEnableStates, which keeps the rules
// for the switches and texts in one place.
std::string SentWeiboViewController::shareStateKey(int weiboType) { return ShareEnableStates::shareStateKey(weiboType); }

bool SentWeiboViewController::enableShareStateForWeibo(int weiboType) {
  return ShareEnableStates::enableShareStateForWeibo(weiboType);
}

void SentWeiboViewController::saveEnableShareState(bool on, int weiboType) {
  ShareEnableStates::saveEnableShareState(on, weiboType);
}

std::string SentWeiboViewController::tencentTextWithAddress(const std::string& text, const std::string& address) {
  return ShareEnableStates::tencentTextWithAddress(text, address);
}

std::string SentWeiboViewController::expiredNames(const std::vector<int>& kinds) {
  return ShareEnableStates::expiredNames(kinds);
}

void SentWeiboViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  // Stays true until the end of the first viewDidAppear, and so limits the notice about expired
  // logins to that one time.
  firstAppear_ = true;
  const CGSize size = root.bounds().size;
  const bool old = sentWeiboOldSystem();
  // The buttons and recognisers belong to the view, which belongs to the screen. A strong pointer
  // in their handlers would close the circle and the screen would never be freed.
  std::weak_ptr<SentWeiboViewController> weak = self();

  titleBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, size.width, ScreenParts::barHeight()));
  titleBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleBottomMargin);
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, old ? 9 : 29, 65, 25));
  back->setImage(UIImage::imageNamed(kSentWeiboBackImage), UIControlStateNormal);
  // Leaves 65 - 37 = 28 points on the left for the arrow, while the full 65 points still take the
  // tap.
  back->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  back->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->goBack();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(back);
  shareButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  shareButton_->setFrame(CGRectMake(size.width - 60, old ? 9 : 29, 50, 25));
  shareButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  shareButton_->layer().setBorderWidth(1);
  shareButton_->layer().setBorderColor(UIColor::colorWithWhite(0.4, 1));
  shareButton_->setTitle(std::string(kShareTitle), UIControlStateNormal);
  shareButton_->setTitleColor(UIColor::colorWithWhite(0.4, 1), UIControlStateNormal);
  if (shareButton_->titleLabel()) shareButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  shareButton_->setTitleEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 10));
  shareButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->sentWeibo();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(shareButton_);
  root.addSubview(titleBar_);

  editor_ = std::make_shared<UITextView>(CGRectMake(10, old ? 54 : 74, size.width - 20, 140));
  editor_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  editor_->setBackgroundColor(UIColor::whiteColor());
  editor_->layer().setBorderWidth(1);
  editor_->layer().setBorderColor(UIColor::colorWithWhite(0.7, 1));
  editor_->setFont(getDefaultFontWithSize(14));
  editor_->setTextContainerInset(UIEdgeInsetsMake(6, 4, 6, 4));
  editor_->setTextColor(UIColor::colorWithWhite(0.2, 1));
  editor_->setText(postText);
  editor_->setDelegate(std::static_pointer_cast<UITextViewDelegate>(self()));
  root.addSubview(editor_);
  // Lies over the editor's lowest 20 points: on newer systems the editor spans 74 to 214 and the
  // label 194 to 214. It is added after the editor so that it is drawn on top.
  counter_ = std::make_shared<UILabel>(CGRectMake(size.width - 135, old ? 174 : 194, 120, 20));
  counter_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  counter_->setTextAlignment(NSTextAlignmentRight);
  counter_->setFont(getDefaultFontWithSize(12));
  counter_->setTextColor(UIColor::lightGrayColor());
  counter_->setBackgroundColor(UIColor::clearColor());
  root.addSubview(counter_);
  // Gives the count for the text the screen opens with; both editor_ and counter_ have to exist by
  // now. Later changes come through textViewDidChange.
  updateCounter();

  const CGFloat tableTop = old ? 214 : 234;
  table_ = std::make_shared<UITableView>(CGRectMake(10, tableTop, size.width - 20, size.height - tableTop),
                                         UITableViewStyleGrouped);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::clearColor());
  // A grouped table brings its own background view, which would cover the clear colour set above.
  table_->setBackgroundView(nullptr);
  table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  root.addSubview(table_);

  // A tap beside the controls and the list puts the keyboard away.
  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->editor_->resignFirstResponder();
  });
  // The tap is only watched: views under the finger still get their touches. shouldReceiveTouch
  // further narrows where it counts.
  tap->setCancelsTouchesInView(false);
  tap->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(self()));
  root.addGestureRecognizer(tap);

  hint_ = std::make_shared<MessageCenterView>(CGRectMake((size.width - 200) / 2, (size.height - 60) / 2, 200, 60));
  hint_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                             UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  // The hint is always in the view tree but invisible until flash, sentWeibo or reportFinished
  // needs it. With interaction off it doesn't catch touches meant for what lies beneath.
  hint_->setAlpha(0);
  hint_->setUserInteractionEnabled(false);
  root.addSubview(hint_);

  auto swipe = std::make_shared<UISwipeGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->goBack();
  });
  swipe->setDirection(UISwipeGestureRecognizerDirectionRight);
  root.addGestureRecognizer(swipe);
}

void SentWeiboViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // The screen draws its own title bar, so the navigation bar is hidden again at each appearance,
  // in case another screen has shown it meanwhile.
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, false);
}

void SentWeiboViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  // The order matters: the table reads validKinds_, so the list is collected before the reload,
  // and firstAppear_ is cleared only after the collection has looked at it. Since this runs at
  // every appearance, accounts bound in the meantime turn up on return.
  getAllAuthValidWeiboInstances();
  if (table_) table_->reloadData();
  firstAppear_ = false;
}

// Sorts the accounts into usable ones, which become rows in the order Sina, Tencent, RenRen, and
// logged-in ones whose login has run out, which are only named in the alert. An account without a
// login lands in neither list, and a client that is null is passed over.
void SentWeiboViewController::getAllAuthValidWeiboInstances() {
  const auto& clients = weiboCommom::getAllWeiboInstances();
  validKinds_.clear();
  std::vector<int> expired;
  const auto consider = [&](int kind, bool valid, bool loggedIn, bool expiredLogin) {
    if (valid) validKinds_.push_back(kind);
    else if (loggedIn && expiredLogin) expired.push_back(kind);
  };
  if (const auto& c = clients.sinaWeibo) consider(weiboCommom::kSina, c->isAuthValid(), c->isLoggedIn(), c->isAuthorizeExpired());
  if (const auto& c = clients.tencentWeibo) {
    consider(weiboCommom::kTencent, c->isAuthValid(), c->isLoggedIn(), c->isAuthorizeExpired());
  }
  if (const auto& c = clients.renRenWeibo) {
    consider(weiboCommom::kRenRen, c->isAuthValid(), c->isLoggedIn(), c->isAuthorizeExpired());
  }
  // The list is refreshed every time, but the alert is offered once per screen, not after each
  // return from the binding page.
  if (!firstAppear_ || expired.empty()) return;
  alert_ = UIAlertView::create(kExpiredTitle, stringWithFormat(kExpiredFormat, expiredNames(expired)),
                               std::static_pointer_cast<UIAlertViewDelegate>(self()), "稍后", {"授权"});
  alert_->show();
}

void SentWeiboViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // The identity check ties the answer to the alert about expired logins; the first other button
  // is "授权", which opens the binding page, while "稍后" does nothing further.
  if (&alert == alert_.get() && buttonIndex == alert.firstOtherButtonIndex()) showShareViewController();
}

void SentWeiboViewController::showShareViewController() {
  // The binding page gets a navigation stack of its own, with the bar hidden, and is presented
  // over this screen instead of being pushed.
  auto binding = ShareViewController::create();
  auto stack = UINavigationViewController::withRootViewController(binding);
  stack->setNavigationBarHidden(true, false);
  presentViewController(stack, true);
}

void SentWeiboViewController::goBack() {
  if (hint_) hint_->setAlpha(0);
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void SentWeiboViewController::updateCounter() {
  // Counted in UTF-16 units, so most emoji take two or more. Both sides are made signed before
  // subtracting, because a prefilled text over the limit should show a negative number and not
  // wrap round to a huge one.
  const long remaining = static_cast<long>(kMaxLength) - static_cast<long>(Strings::utf16Length(editor_->text()));
  counter_->setText(stringWithFormat(kCounterFormat, remaining));
}

bool SentWeiboViewController::shouldChangeTextInRange(UITextView& view, NSRange range, const std::string& replacement) {
  return ShareWeiboEditor::editorAcceptsChange(view.text(), range, replacement);
}

void SentWeiboViewController::textViewDidChange(UITextView&) { updateCounter(); }

bool SentWeiboViewController::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  // The touched view is often a part inside a control, such as a button's label, so the parents
  // are searched too. Finding a control or the table keeps the tap away from the keyboard
  // recogniser; reaching the root lets it through.
  for (UIView* view = touch.view(); view; view = view->superview()) {
    if (dynamic_cast<UIControl*>(view) || view == table_.get()) return false;
  }
  return true;
}

int64_t SentWeiboViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  // Section 0 has a row per usable account; the other holds the single row that opens the binding
  // page.
  return section == 0 ? static_cast<int64_t>(validKinds_.size()) : 1;
}

std::optional<CGFloat> SentWeiboViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  // A grouped table takes a height of 0 as a wish for its default, so an empty section asks for
  // 0.01 to get practically none.
  if (section == 0) return validKinds_.empty() ? 0.01 : 25;
  return 10;
}

std::shared_ptr<UIView> SentWeiboViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  // Matches the heights above: the title appears only when there are accounts to list under it.
  if (section != 0 || validKinds_.empty()) return nullptr;
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, 25));
  header->setBackgroundColor(UIColor::clearColor());
  auto label = std::make_shared<UILabel>(CGRectMake(10, 0, 200, 25));
  label->setText(kHeaderTitle);
  label->setFont(getDefaultFontWithSize(16));
  label->setTextColor(UIColor::colorWithWhite(0.2, 1));
  label->setBackgroundColor(UIColor::clearColor());
  header->addSubview(label);
  return header;
}

std::shared_ptr<UITableViewCell> SentWeiboViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& indexPath) {
  if (indexPath.section == 1) {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "SentWeiboBindCell");
    cell->textLabel()->setText(kBindRowTitle);
    cell->textLabel()->setTextAlignment(NSTextAlignmentCenter);
    cell->textLabel()->setFont(getDefaultFontWithSize(15));
    cell->setBackgroundColor(UIColor::whiteColor());
    cell->layer().setBorderWidth(1);
    cell->layer().setBorderColor(UIColor::colorWithWhite(0.7, 1));
    return cell;
  }
  // The result is null when nothing can be reused, and a new cell is then made. A reused cell
  // still carries its former row's state, so everything below is set again each time.
  auto cell = std::dynamic_pointer_cast<SentWeiboViewCell>(table.dequeueReusableCellWithIdentifier(kSentWeiboCellId));
  if (!cell) cell = std::make_shared<SentWeiboViewCell>(UITableViewCellStyleSubtitle, kSentWeiboCellId);
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  // The cell's switch reports with this path, and switchStateChanged uses it to find the account;
  // a stale path would save the setting for the wrong one.
  cell->setIndexPath(indexPath);
  cell->setDelegate(std::static_pointer_cast<SentWeiboViewCellDelegate>(self()));
  cell->selectedButton().setHidden(true);
  const size_t row = static_cast<size_t>(indexPath.row);
  // A row beyond the list gets a bare cell, since indexing validKinds_ there would read past its
  // end.
  if (row >= validKinds_.size()) return cell;
  const int kind = validKinds_[row];
  const auto& clients = weiboCommom::getAllWeiboInstances();
  std::string detail;
  if (kind == weiboCommom::kSina) {
    // Sina has a separate screen name, used if it isn't empty; for the other two the userID is
    // displayed.
    detail = clients.sinaWeibo->screenName.empty() ? clients.sinaWeibo->userID : clients.sinaWeibo->screenName;
  } else if (kind == weiboCommom::kTencent) {
    detail = clients.tencentWeibo->userID;
  } else {
    detail = clients.renRenWeibo->userID;
  }
  cell->textLabel()->setText(sentWeiboName(kind));
  if (cell->detailTextLabel()) cell->detailTextLabel()->setText(detail);
  cell->switcher().setOn(enableShareStateForWeibo(kind));
  const size_t count = validKinds_.size();
  // Picks the piece of the frame the row draws. With three accounts, rows 0, 1 and 2 become first,
  // middle and last. The count of one is tested first, because row 0 would otherwise be taken for
  // the top of a longer list.
  const int32_t position = count == 1                ? CustomCellBackgroundView::kAlone
                           : row == 0                ? CustomCellBackgroundView::kFirst
                           : row + 1 == count        ? CustomCellBackgroundView::kLast
                                                     : CustomCellBackgroundView::kMiddle;
  auto background = CustomCellBackgroundView::initWithCellPosition(position);
  background->setFillColor(UIColor::whiteColor());
  background->setBorderColor(UIColor::colorWithRGB255(164, 164, 164));
  cell->setBackgroundView(background);
  return cell;
}

void SentWeiboViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, false);
  if (indexPath.section == 1) showShareViewController();
}

void SentWeiboViewController::switchStateChanged(bool on, const NSIndexPath& indexPath) {
  // The path comes from a cell and the list may have been refilled since, so section and row are
  // checked before indexing.
  if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(validKinds_.size())) return;
  saveEnableShareState(on, validKinds_[static_cast<size_t>(indexPath.row)]);
}

// Shows a short notice that goes away by itself. The hint is brought to the front because other
// views may have been placed above it.
void SentWeiboViewController::flash(const std::string& text) {
  if (!hint_) return;
  hint_->setAlpha(1);
  view()->bringSubviewToFront(hint_.get());
  hint_->showWithMessage(text, kSentWeiboHintSeconds);
}

// Checks in turn for an account, a text and an enabled switch, each with its own notice. With Sina
// and RenRen usable but only RenRen switched on, Sina is skipped and one post goes out.
void SentWeiboViewController::sentWeibo() {
  editor_->resignFirstResponder();
  if (validKinds_.empty()) {
    flash(kNoAccountText);
    return;
  }
  // postTo reads the text from this field, so it has to be taken from the editor before the loop.
  postText = editor_->text();
  if (postText.empty()) {
    flash(kEmptyText);
    return;
  }
  bool any = false;
  for (const int kind : validKinds_) {
    if (!enableShareStateForWeibo(kind)) {
      done_[static_cast<size_t>(kind)] = true;
      continue;
    }
    // Runs once, ahead of the first post: the controls are locked only when something is really
    // sent, since it is reportFinished that unlocks them. If no switch is on, they stay usable and
    // only the notice appears.
    if (!any) {
      ScreenParts::showHint(*hint_, kSendingText);
      view()->bringSubviewToFront(hint_.get());
      table_->setAllowsSelection(false);
      shareButton_->setEnabled(false);
    }
    any = true;
    postTo(kind);
  }
  if (!any) flash(kNoSwitchText);
}

// Starts the post for one account and makes this screen the client's delegate, so that the outcome
// comes here. The client is dereferenced without a check; kinds come from validKinds_, which takes
// in only clients that were present.
void SentWeiboViewController::postTo(int weiboType) {
  const auto& clients = weiboCommom::getAllWeiboInstances();
  auto me = self();
  // Set before the client is called, because the expired-token callbacks ignore any kind that
  // isn't marked as being sent.
  sending_[static_cast<size_t>(weiboType)] = true;
  if (weiboType == weiboCommom::kSina) {
    SinaWeibo& client = *clients.sinaWeibo;
    client.setDelegate(std::static_pointer_cast<SinaWeiboDelegate>(me));
    // Picture data wins over a picture address, and without either the text goes alone. The
    // Tencent branch follows the same order.
    if (!postImage.empty()) client.postStatus(postText, postImage);
    else if (!postImageURL.empty()) client.postStatus(postText, postImageURL);
    else client.postStatus(postText);
  } else if (weiboType == weiboCommom::kTencent) {
    TencentWeibo& client = *clients.tencentWeibo;
    client.setDelegate(std::static_pointer_cast<TencentWeiboDelegate>(me));
    if (!postImage.empty()) client.postStatus(postText, postImage);
    else if (!postImageURL.empty()) client.postStatus(tencentTextWithAddress(postText, postImageURL));
    else client.postStatus(postText);
  } else if (weiboType == weiboCommom::kRenRen) {
    RenRenWeibo& client = *clients.renRenWeibo;
    client.setDelegate(std::static_pointer_cast<RenRenWeiboDelegate>(me));
    // An empty address is turned into nullopt, so that postStatusMessage leaves out the imageUrl
    // parameter instead of sending an empty one.
    client.postStatusMessage(postText, postTitle, postDescription, targetURL,
                             postImageURL.empty() ? std::nullopt : std::optional<std::string>(postImageURL));
  }
}

// Marks one kind as ended and finishes the whole send once no started kind is open. With Sina and
// RenRen under way, Sina's result returns early at the loop; RenRen's then unlocks the controls,
// and its text is the one shown.
void SentWeiboViewController::reportFinished(int weiboType, const std::string& result) {
  done_[static_cast<size_t>(weiboType)] = true;
  for (size_t kind = 0; kind < sending_.size(); ++kind) {
    if (sending_[kind] && !done_[kind]) return;
  }
  shareButton_->setEnabled(true);
  table_->setAllowsSelection(true);
  hint_->setAlpha(1);
  hint_->showWithMessage(result, kSentWeiboLeaveSeconds);
  std::weak_ptr<SentWeiboViewController> weak = self();
  // leaving_ is kept so that the destructor can cancel the timer. The weak pointer means that the
  // wait doesn't keep the screen alive if it was closed by hand.
  leaving_ = RunLoop::main().performAfter(kSentWeiboLeaveSeconds, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
}

void SentWeiboViewController::sinaweiboDidFinishedPostStatus(SinaWeibo&, const std::optional<ShareError>& error) {
  // A rejected repeat of an earlier post has its own text, so the user can tell it from a general
  // failure.
  const char* result = !error ? ShareListViewController::kShareSucceededText
                       : error->code == kRepeatedPostCode ? kRepeatedText
                                                          : ShareListViewController::kShareFailedText;
  reportFinished(weiboCommom::kSina, result);
}

void SentWeiboViewController::tencentweiboDidFinishedPostStatus(TencentWeibo&, const std::optional<ShareError>& error) {
  reportFinished(weiboCommom::kTencent,
                 error ? ShareListViewController::kShareFailedText : ShareListViewController::kShareSucceededText);
}

void SentWeiboViewController::renrenweiboDidFinishedPostStatus(RenRenWeibo&, const std::optional<ShareError>& error) {
  if (error) {
    // A refused feed post brings the server's error object as user info, which is where "message"
    // is read from. Errors with empty user info give an alert with only the title.
    const Json* message = DictionaryValues::member(error->userInfo, "message");
    // Made without a delegate, so its button only closes it and doesn't reach
    // clickedButtonAtIndex.
    renrenAlert_ = UIAlertView::create(ShareViewController::kRenRenName,
                                       message ? JsonValues::text(*message).value_or("") : std::string(), {}, "确定");
    renrenAlert_->show();
  }
  reportFinished(weiboCommom::kRenRen,
                 error ? ShareListViewController::kShareFailedText : ShareListViewController::kShareSucceededText);
}

void SentWeiboViewController::sinaweiboAccessTokenInvalidOrExpired(SinaWeibo&, const ShareError&) {
  // Counts only while a post of this kind is open. An expiry reported at another time, or after
  // the post has already ended, must not set off the result text and the closing of the screen.
  if (!sending_[weiboCommom::kSina] || done_[weiboCommom::kSina]) return;
  reportFinished(weiboCommom::kSina, ShareListViewController::kShareFailedText);
}

// When the token has run out, RenRenWeibo starts no request and reports here instead of through
// renrenweiboDidFinishedPostStatus. Without this method the kind would stay open and the controls
// locked.
void SentWeiboViewController::renrenweiboAccessTokenInvalidOrExpired(RenRenWeibo&, const ShareError&) {
  if (!sending_[weiboCommom::kRenRen] || done_[weiboCommom::kRenRen]) return;
  reportFinished(weiboCommom::kRenRen, ShareListViewController::kShareFailedText);
}
