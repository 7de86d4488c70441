/*
 * Shows the PCs that a UDP listener has heard and acts on the one tapped. Each appearance starts a
 * new listener and a repeating timer; every tick runs refresh, which replaces pcs_ and turns the
 * difference from shownPcs_ into row changes, while the table callbacks read pcs_. For task 1 a
 * tap goes to the delegate. Otherwise it drives the connector shared through ProjectorMirroring:
 * this screen becomes the connector's delegate, didHandShake starts the capture, and goBack hands
 * the link back before dismissing.
 */
#include "app/projector/screens/ProjectorSelectViewController.h"

#include "app/foundation/ServiceHosts.h"
#include "app/projector/screens/ProjectorMirroring.h"
#include "app/projector/data/ProjectorPorts.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Strings.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewCell.h"

namespace {

UIColor projectorGrey(int value) { return UIColor::colorWithRGB255(value, value, value); }

// Ignores letter case, so "PC-A" equals "pc-a". Nothing is resolved: a host name and the numeric
// address of the same machine count as different.
bool projectorSameHost(const std::string& a, const std::string& b) {
  return Strings::lowercase(a) == Strings::lowercase(b);
}

}  // namespace

std::shared_ptr<ProjectorSelectViewController> ProjectorSelectViewController::create(int projectorTask) {
  return std::shared_ptr<ProjectorSelectViewController>(new ProjectorSelectViewController(projectorTask));
}

ProjectorSelectViewController::~ProjectorSelectViewController() {
  // Covers a screen that is destroyed while its timer or its delayed leave is still pending; both
  // would otherwise stay scheduled.
  if (timer_) timer_->invalidate();
  leaving_.cancel();
}

std::shared_ptr<ProjectorSelectViewController> ProjectorSelectViewController::self() {
  return std::static_pointer_cast<ProjectorSelectViewController>(sharedController());
}

std::string ProjectorSelectViewController::softwareAddress() {
  const std::string host = ServiceHosts::hostForKey(kDownloadHostKey);
  // An empty host gives an empty address instead of a bare path, and the tap handler for the
  // address relies on that to do nothing. The slash between host and path comes from
  // kSoftwarePath.
  return host.empty() ? std::string() : host + kSoftwarePath;
}

void ProjectorSelectViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  // The handlers below capture this weak pointer. The screen owns the title bar and through it the
  // button, so a strong capture would form a cycle and the screen would never be freed.
  std::weak_ptr<ProjectorSelectViewController> weak = self();

  titleBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, bounds.size.width, 64));
  titleBar_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  titleBar_->setTitle(kTitle);
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  // From iOS 7 on the view reaches under the status bar, so the button sits 20 points lower there,
  // at 29 instead of 9.
  back->setFrame(CGRectMake(0, AccountTitleBar::systemAtLeast7() ? 29 : 9, 45, 25));
  back->setImage(UIImage::imageNamed(kBackImage), UIControlStateNormal);
  back->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->backButtonTouch();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(back);
  root.addSubview(titleBar_);

  table_ = std::make_shared<UITableView>(CGRectMake(0, 64, bounds.size.width, bounds.size.height - 64),
                                         UITableViewStyleGrouped);
  table_->setBackgroundColor(UIColor::whiteColor());
  table_->setSeparatorColor(projectorGrey(193));
  table_->setSeparatorInset(UIEdgeInsetsMake(0, 15, 0, 15));
  table_->setShowsVerticalScrollIndicator(false);
  auto header = std::make_shared<UILabel>(CGRectMake(0, 0, bounds.size.width, 80));
  header->setBackgroundColor(UIColor::whiteColor());
  header->setText(kHeaderText);
  table_->setTableHeaderView(header);
  table_->setTableFooterView(makeFooter(bounds.size.width));
  table_->setDataSource(weak);
  table_->setDelegate(weak);
  root.addSubview(table_);

  const CGRect screen = UIScreen::mainScreen().bounds();
  // Centred across the screen with its lower edge 75 points above the bottom. On a 320 by 568
  // screen that gives x = (320 - 200) / 2 = 60 and y = 568 - 75 - 60 = 433.
  hint_ = std::make_shared<MessageCenterView>(
      CGRectMake((screen.size.width - 200) / 2, screen.size.height - 75 - 60, 200, 60));
  // Stays in the view tree but transparent until showHint raises the alpha.
  hint_->setAlpha(0);
  root.addSubview(hint_);
}

std::shared_ptr<UIView> ProjectorSelectViewController::makeFooter(CGFloat width) {
  auto footer = std::make_shared<UIView>(CGRectMake(0, 0, width, 300));
  footer->setBackgroundColor(UIColor::whiteColor());
  // Made with no height, because the height depends on the text. Text, line count and font are set
  // first, since sizeThatFits measures with them; the frame is then set again with the result.
  auto text = std::make_shared<UILabel>(CGRectMake(15, 10, width - 30, 0));
  text->setText(kFooterText);
  text->setNumberOfLines(0);
  text->setTextAlignment(NSTextAlignmentLeft);
  text->setTextColor(projectorGrey(119));
  text->setFont(UIFont::systemFontOfSize(14));
  text->setFrame(CGRectMake(15, 10, width - 30, text->sizeThatFits(CGSizeMake(width - 30, 1000)).height));
  footer->addSubview(text);
  // Placed at a fixed 95, which leaves 85 points for the text above. The measured height does not
  // move it, so a longer kFooterText or a larger font needs a new offset.
  auto address = QMCopyableLabel::create(CGRectMake(15, 10 + 85, width - 30, 30));
  address->setTag(kAddressLabelTag);
  address->setNumberOfLines(1);
  address->setTextColor(UIColor::colorWithRGB255(0, 102, 204));
  address->setText(softwareAddress());
  address->setCanTapOnlyEnabled(true);
  address->setDelegate(std::weak_ptr<QMCopyableLabelDelegate>(self()));
  footer->addSubview(address);
  return footer;
}

void ProjectorSelectViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // Stays on until the first refresh turns it off, which is one timer interval later.
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  // A new listener for each appearance, set up with ports and delegate before the scan begins.
  // pcs_ keeps the rows of the last visit until the first tick replaces them.
  listener_ = SocketConnector::create();
  const ProjectorPorts ports = ProjectorPorts::current();
  listener_->setPorts(ports.announcePort, ports.pcPort, ports.listenAddress);
  listener_->setDeleage(std::weak_ptr<SocketConnectorDelegate>(self()));
  listener_->scan();
  std::weak_ptr<ProjectorSelectViewController> weak = self();
  timer_ = NSTimer::scheduledTimerWithTimeInterval(kRefreshInterval, true, [weak](NSTimer&) {
    if (auto screen = weak.lock()) screen->refresh();
  });
}

void ProjectorSelectViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  // Invalidating comes before the reset, because dropping this pointer alone does not take a
  // repeating timer off its run loop.
  if (timer_) timer_->invalidate();
  timer_.reset();
  if (listener_) listener_->stopScan();
}

void ProjectorSelectViewController::refresh() {
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
  pcs_ = listener_ ? listener_->UDPConnectionArray() : std::vector<std::shared_ptr<UDPBroadCastInfo>>{};
  // Runs on every empty round, so the hint comes back about every two seconds while no PC is
  // heard.
  if (pcs_.empty()) showHint(kNoDeviceText);
  // The list changes in place on every round: a finger on a PC keeps its row.
  std::vector<ShownPc> shown;
  // Copies the name and the mark instead of keeping the record, so a later change inside a record,
  // or in the mirroring link, still shows up as a difference.
  for (const auto& pc : pcs_) shown.push_back({pc->ip, pc->serverName, isMirroringTo(*pc)});
  // Rows are matched by address; a row with the same address but another name or mark counts as
  // changed. This needs the old shownPcs_, so the new list is moved in afterwards.
  const TableRowChanges changes = TableRowChanges::between(
      shownPcs_, shown, [](const ShownPc& pc) { return pc.ip; },
      [](const ShownPc& a, const ShownPc& b) { return a.name == b.name && a.mirroring == b.mirroring; });
  shownPcs_ = std::move(shown);
  // pcs_ already holds the new list at this point, which matters because the table asks the
  // callbacks below for counts and cells. There is no table before viewDidLoad.
  if (table_) changes.applyTo(*table_);
}

void ProjectorSelectViewController::showHint(const std::string& text) {
  if (!hint_) return;
  if (hint_->superview()) hint_->superview()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, 2);  // cancels the fading of an earlier hint
}

// False when there is no shared mirroring, no link information or an empty link address, so a row
// without a running link carries no check mark.
bool ProjectorSelectViewController::isMirroringTo(const UDPBroadCastInfo& pc) const {
  const auto mirroring = ProjectorMirroring::shared();
  const auto link = mirroring ? mirroring->socketConnector()->TCPConnectionInfo() : nullptr;
  return link && !link->ip.empty() && projectorSameHost(link->ip, pc.ip);
}

int64_t ProjectorSelectViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(pcs_.size());
}

std::shared_ptr<UITableViewCell> ProjectorSelectViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier("cell");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "cell");
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  const auto& pc = pcs_.at(static_cast<size_t>(path.row));
  cell->textLabel()->setText(pc->serverName);
  cell->setAccessoryType(isMirroringTo(*pc) ? UITableViewCellAccessoryCheckmark : UITableViewCellAccessoryNone);
  return cell;
}

std::shared_ptr<UIView> ProjectorSelectViewController::viewForHeaderInSection(UITableView&, int64_t) {
  auto strip = std::make_shared<UIView>(CGRectMake(0, 0, view()->bounds().size.width, 10));
  strip->setBackgroundColor(projectorGrey(221));
  return strip;
}

std::shared_ptr<UIView> ProjectorSelectViewController::viewForFooterInSection(UITableView& table, int64_t section) {
  return viewForHeaderInSection(table, section);
}

void ProjectorSelectViewController::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  // Guards against a tap on a row that the latest list no longer has.
  if (static_cast<size_t>(path.row) >= pcs_.size()) return;
  // Copying the shared pointer keeps the record alive even if a call below leads to pcs_ being
  // replaced.
  const auto pc = pcs_[static_cast<size_t>(path.row)];
  // The list stays open here; closing it is left to the delegate.
  if (projectorTask_ == 1) {
    if (auto d = delegate_.lock()) d->selecteIP(*this, pc->ip);
    return;
  }
  const auto mirroring = ProjectorMirroring::shared();
  if (!mirroring) return;
  const auto& link = mirroring->socketConnector();
  // Claims the shared connector so that its handshake result arrives in didHandShake. This happens
  // before the early returns below, so a tap on the PC already connected claims it too; goBack
  // gives it back.
  link->setDeleage(std::weak_ptr<SocketConnectorDelegate>(self()));
  const auto current = link->TCPConnectionInfo();
  // Ignores the tap when link information exists but has no address yet, or when it already names
  // this PC.
  if (current && (current->ip.empty() || projectorSameHost(current->ip, pc->ip))) return;
  if (link->isConnected()) {
    // Another PC: this tap only ends that mirroring; a further tap connects.
    mirroring->stopCaptureService();
    // Capture is stopped before the link it feeds is closed.
    link->disconnect();
    return;
  }
  link->connectToHost(pc->ip);
}

// A failed handshake changes nothing here: the list stays and a further tap can try again.
void ProjectorSelectViewController::didHandShake(SocketConnector&, bool success) {
  if (!success) return;
  showHint(kConnectedText);
  if (const auto mirroring = ProjectorMirroring::shared()) mirroring->startCaptureService();
  std::weak_ptr<ProjectorSelectViewController> weak = self();
  // Two seconds match the time the hint is shown. The token is kept so that goBack or the
  // destructor can cancel the delayed leave.
  leaving_ = RunLoop::main().performAfter(2, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
}

void ProjectorSelectViewController::backButtonTouch() {
  if (auto d = delegate_.lock()) d->ProjectorSelectViewControllerBackButtonTouch(*this);
  goBack();
}

void ProjectorSelectViewController::goBack() {
  // Without this, leaving by the back button during the two seconds after a handshake would let
  // the delayed call dismiss a second time.
  leaving_.cancel();
  if (const auto mirroring = ProjectorMirroring::shared()) {
    const auto delegate = mirroring->socketConnector()->deleage().lock();
    // Gives the link back only if this screen is still its delegate; a list that never claimed it
    // leaves the other delegate alone. The cast matters because, with several base classes, the
    // SocketConnectorDelegate part has an address of its own.
    if (delegate.get() == static_cast<SocketConnectorDelegate*>(this)) mirroring->takeBackLink();
  }
  // Inside a navigation stack the whole stack was presented, so the stack is what has to be
  // dismissed.
  UIViewController* shown = navigationController() ? static_cast<UIViewController*>(navigationController()) : this;
  shown->dismissViewControllerAnimated(true);
}

void ProjectorSelectViewController::didQMCopyLabelClickedContentWithTag(int64_t) {
  // Finds the label by its own tag and ignores the tag passed in. An empty address or a missing
  // navigation stack ends the call quietly.
  auto* label = view()->viewWithTag(kAddressLabelTag);
  auto* address = dynamic_cast<UILabel*>(label);
  if (!address || address->text().empty() || !navigationController()) return;
  WebAppPageRequest request;
  request.link = address->text();
  request.title = address->text();
  request.toolbarType = 1;
  auto browser = ScreenMakers::make(request);
  browser->setHidesBottomBarWhenPushed(true);
  navigationController()->pushViewController(browser, true);
}
