/*
 * Shows a panel of three rows over a dimmed background and turns taps into delegate calls. The
 * constructor lays out the views, and `create` then connects their actions, which need a weak
 * pointer to the finished view. The delegate is looked up at each event, and the switch takes its
 * position from the delegate's disk when the menu enters a window.
 */
#include "app/cloud/screens/CloudStorgeMoreView.h"

#include "app/cloud/data/records/CloudStorgeInfor.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

std::shared_ptr<CloudStorgeMoreView> CloudStorgeMoreView::create(CGRect frame) {
  auto view = std::make_shared<CloudStorgeMoreView>(Passkey{}, frame);
  // The view owns the controls and they own their actions, so a shared pointer captured there
  // would keep the menu alive for good.
  std::weak_ptr<CloudStorgeMoreView> weak = view;
  // Looks the delegate up at the time of the event, so one set after `create` is found. It gives
  // null when the menu or the delegate is gone.
  auto delegateOf = [weak]() -> std::shared_ptr<CloudStorgeMoreViewDelegate> {
    auto self = weak.lock();
    return self ? self->delegate_.lock() : nullptr;
  };
  view->switch_->addTarget(
      [weak, delegateOf](UIControl&, UIEvent*) {
        // This action also reads the switch, so it needs the menu itself. The local pointer keeps
        // the menu alive during the call, even if the delegate removes it.
        auto self = weak.lock();
        if (auto delegate = delegateOf(); self && delegate)
          delegate->didSelectedSwichCellInCSMoreViewWithStatus(self->switch_->isOn());
      },
      UIControlEventValueChanged);
  view->uploadRow_->addTarget(
      [delegateOf](UIControl&, UIEvent*) {
        if (auto delegate = delegateOf()) delegate->didSelectedUploadCellInCSMoreView();
      },
      UIControlEventTouchUpInside);
  view->uploadListRow_->addTarget(
      [delegateOf](UIControl&, UIEvent*) {
        if (auto delegate = delegateOf()) delegate->didSelectedUploadListCellInCSMoreView();
      },
      UIControlEventTouchUpInside);
  auto tap = std::make_shared<UITapGestureRecognizer>([delegateOf](UIGestureRecognizer&) {
    if (auto delegate = delegateOf()) delegate->dismissCSMoreView();
  });
  // Makes the recognizer ask `shouldReceiveTouch`; without it, a tap inside the panel would count
  // as one to close the menu.
  tap->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(view));
  view->addGestureRecognizer(tap);
  return view;
}

CloudStorgeMoreView::CloudStorgeMoreView(Passkey, CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  panel_ = std::make_shared<UIView>(CGRectMake(0, 0, frame.size.width, kPanelHeight));
  panel_->setBackgroundColor(UIColor::colorWithRGB255(240, 241, 247));
  addSubview(panel_);
  // The rows start 55 points apart and are 50 high, which leaves 5 points between them. `addRow`
  // puts them into `panel_`, so the panel has to exist first.
  auto openRow = addRow(5, "cs_more_open.png", kOpenTitle);
  switch_ = std::make_shared<UISwitch>();
  // The switch brings its own size, which the placing below works from: at 51 by 31 in a row 320
  // wide, it lands at x 259 and y 9.5, 10 points from the right edge and centred in the row's
  // height.
  const CGSize size = switch_->frame().size;
  switch_->setFrame(CGRectMake(frame.size.width - 10 - size.width, (50 - size.height) / 2, size.width, size.height));
  switch_->setOnTintColor(UIColor::colorWithRGB255(0, 156, 249));
  openRow->addSubview(switch_);
  uploadRow_ = addRow(60, "cs_more_upload.png", kUploadTitle);
  uploadListRow_ = addRow(115, "cs_more_list.png", kUploadListTitle);
}

std::shared_ptr<UIButton> CloudStorgeMoreView::addRow(CGFloat y, const char* picture, const char* title) {
  auto row = UIButton::buttonWithType(UIButtonTypeCustom);
  row->setFrame(CGRectMake(0, y, frame().size.width, 50));
  row->setBackgroundColor(UIColor::whiteColor());
  // One device pixel: 0.5 points on a screen of scale 2.
  row->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
  row->layer().setBorderColor(UIColor::colorWithWhite(0.8, 1));
  auto icon = std::make_shared<UIImageView>(CGRectMake(10, 12, 26, 26));
  icon->setImage(UIImage::imageNamed(picture));
  row->addSubview(icon);
  auto label = std::make_shared<UILabel>(CGRectMake(50, 10, 120, 30));
  label->setFont(getDefaultFontWithSize(16));
  label->setTextColor(UIColor::colorWithWhite(0.2, 1));
  label->setBackgroundColor(UIColor::clearColor());
  label->setText(title);
  row->addSubview(label);
  panel_->addSubview(row);
  return row;
}

void CloudStorgeMoreView::didMoveToWindow() {
  // Also called with no window when the menu goes away. Reading the disk on each entry makes a
  // reopened menu show the present state, not the switch's last position.
  if (window()) resetSwitchView();
}

void CloudStorgeMoreView::resetSwitchView() {
  auto delegate = delegate_.lock();
  const auto disk = delegate ? delegate->myCloudStorgeInfo() : nullptr;
  // No delegate, no disk and a disk that is not open all show as off.
  switch_->setOn(disk && disk->csOpenStatus, false);
}

bool CloudStorgeMoreView::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  // The point and the bounds are both in the panel's coordinates. The lower edge counts as
  // outside: a touch at y 169 is left to the rows, while one at y 170 goes to the closing tap.
  return !CGRectContainsPoint(panel_->bounds(), touch.locationInView(panel_.get()));
}
