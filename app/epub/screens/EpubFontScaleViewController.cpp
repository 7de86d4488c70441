/*
 * Builds the reading-settings popover and hands each choice the user makes to the reader through a
 * weakly held delegate. Loading goes in a fixed order: the views are laid out, then given their
 * values, wired to their handlers and coloured. A font or page-curl change turns the controls off
 * until changeZoomButtonState turns them on again. A day or night choice is only reported; the
 * popover takes its new colours when setNightModeEnable is called on it. The last switch state is
 * shared by the whole process and decides whether a switch event is news.
 */
#include "app/epub/screens/EpubFontScaleViewController.h"

#include "app/epub/screens/EpubReaderColors.h"
#include "app/epub/screens/EpubSliderLook.h"
#include "app/epub/screens/epub_nightModeCellCell.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISwitch.h"

namespace {
// The switch's last known state, shared by every popover of the process.
bool gEpubFontScalePrevSwitchStatus = false;
}  // namespace

// The view is loaded before the caller can set anything, so the first styling uses the default
// values and, having no delegate yet, eight font steps. The lightness and flip mode setters update
// the live controls later; setZoomRatio and setNightMode only store, and need
// changeZoomButtonState and setNightModeEnable to show.
std::shared_ptr<EpubFontScaleViewController> EpubFontScaleViewController::create() {
  auto controller = std::make_shared<EpubFontScaleViewController>();
  controller->loadViewIfNeeded();
  return controller;
}

// The layout: the two font buttons, the brightness row, the page-curl row and the
// day and night list, 10 points apart.
void EpubFontScaleViewController::loadView() {
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, kWidth, kHeight));
  bg_view = std::make_shared<UIView>(root->bounds());
  bg_view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root->addSubview(bg_view);

  // With a width of 270 the rows are 250 wide. Each font button gets 120: the first spans 10 to
  // 130 and the second 140 to 260, which leaves the same 10 points at the right edge.
  const CGFloat inner = kWidth - 20;  // the rows, 10 points in from either side
  btn_scale_small_ = std::make_shared<UIButton>(CGRectMake(10, 10, (inner - 10) / 2, 40));
  btn_scale_big_ = std::make_shared<UIButton>(CGRectMake(10 + (inner + 10) / 2, 10, (inner - 10) / 2, 40));
  for (const auto& button : {btn_scale_small_, btn_scale_big_}) {
    button->setContentMode(UIViewContentModeCenter);
    root->addSubview(button);
  }

  // Both icons and the slider are centred on y = 75, though their heights are 18, 22 and 30.
  lumDarkerView = std::make_shared<UIImageView>(CGRectMake(12, 66, 18, 18));
  lumLighterView = std::make_shared<UIImageView>(CGRectMake(kWidth - 32, 64, 22, 22));
  m_lightness_ = std::make_shared<UISlider>(CGRectMake(38, 60, kWidth - 76, 30));
  // The range is set before viewDidLoad gives the slider its value, so the value is held against
  // 0.2 to 1.
  m_lightness_->setMinimumValue(kMinimumLightness);
  m_lightness_->setMaximumValue(1);
  root->addSubview(lumDarkerView);
  root->addSubview(m_lightness_);
  root->addSubview(lumLighterView);

  flipModeBackgroundView = std::make_shared<UIView>(CGRectMake(10, 100, inner, 44));
  lab_title = std::make_shared<UILabel>(CGRectMake(12, 0, 120, 44));
  lab_title->setText(kFlipModeTitle);
  lab_title->setFont(getDefaultFontWithSize(16));
  lab_title->setBackgroundColor(std::nullopt);
  flipModeBackgroundView->addSubview(lab_title);
  // The size is left at zero because a switch has a fixed size of its own; the constants place it
  // 12 points from the row's right end and centre it in the 44 points.
  flipModeSwitch_ = std::make_shared<UISwitch>(CGRectMake(inner - 12 - UISwitch::kWidth, (44 - UISwitch::kHeight) / 2, 0, 0));
  flipModeBackgroundView->addSubview(flipModeSwitch_);
  root->addSubview(flipModeBackgroundView);

  // Exactly two rows high, so nothing is left to scroll. It ends at 154 + 88 = 242, just inside
  // the popover's 248.
  tableView_ = std::make_shared<UITableView>(CGRectMake(10, 154, inner, 2 * kRowHeight));
  tableView_->setScrollEnabled(false);
  root->addSubview(tableView_);
  setView(root);
}

void EpubFontScaleViewController::viewDidLoad() {
  m_lightness_->setValue(m_lum_value_);
  view()->setBackgroundColor(std::nullopt);
  wire();
  styleViews();
}

// The controls hold the controller weakly, so they are wired once it is shared.
void EpubFontScaleViewController::wire() {
  auto self = std::static_pointer_cast<EpubFontScaleViewController>(sharedController());
  tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  std::weak_ptr<EpubFontScaleViewController> weak = self;
  // Wraps a call on the controller as a control handler. It holds the controller weakly, because
  // the controller owns the controls, and does nothing once the controller is gone.
  auto on = [weak](auto method) {
    return [weak, method](UIControl& sender, UIEvent*) {
      if (auto controller = weak.lock()) method(*controller, sender);
    };
  };
  btn_scale_big_->addTarget(on([](EpubFontScaleViewController& c, UIControl& b) { c.btn_clicked(b); }),
                            UIControlEventTouchUpInside, this);
  btn_scale_small_->addTarget(on([](EpubFontScaleViewController& c, UIControl& b) { c.btn_clicked(b); }),
                              UIControlEventTouchUpInside, this);
  m_lightness_->addTarget(on([](EpubFontScaleViewController& c, UIControl&) { c.lightness_value_chanhed(); }),
                          UIControlEventValueChanged, this);
  // The controls go off once the switch has changed: off at its touch-down, the
  // switch would take no touch-up and never turn.
  flipModeSwitch_->addTarget(on([](EpubFontScaleViewController& c, UIControl&) { c.flipSwitchStartMove(); }),
                             UIControlEventValueChanged, this);
  // Shares the value-changed event with the handler above and has to run after it: that one turns
  // the controls off, then this one either reports the change or turns them on again. The touch-up
  // and cancel events catch a touch that leaves the switch as it was.
  flipModeSwitch_->addTarget(on([](EpubFontScaleViewController& c, UIControl&) { c.flipSwitchChanged(); }),
                             UIControlEventValueChanged | UIControlEventTouchUpInside | UIControlEventTouchUpOutside |
                                 UIControlEventTouchCancel,
                             this);
}

void EpubFontScaleViewController::setM_lum_value(float value) {
  m_lum_value_ = value;
  // Before the view is loaded the value is only stored, and viewDidLoad passes it to the slider.
  if (m_lightness_) m_lightness_->setValue(value);
}

void EpubFontScaleViewController::setFlipMode(int mode) {
  _flipMode = mode;
  if (flipModeSwitch_) flipModeSwitch_->setOn(mode != 0);
}

int EpubFontScaleViewController::stepCount() const {
  auto d = delegate();
  // Without a delegate eight steps are assumed, which gives a range of -3 to 4.
  return d ? d->getFontSizeNum() : 8;
}

// --- styling ---

void EpubFontScaleViewController::styleBox(UIView& box) const {
  box.setBackgroundColor(EpubReaderColors::tableBackground(_nightMode));
  box.layer().setCornerRadius(3);
  box.layer().setBorderColor(EpubReaderColors::border(_nightMode));
  // Half a point is one pixel on a 2x screen, so the line stays thin there; a 1x screen needs a
  // whole point.
  box.layer().setBorderWidth(UIScreen::mainScreen().scale() > 1 ? 0.5 : 1);
}

// Colours everything from _nightMode and can be run again at any time after loading, as it only
// sets properties and adds no views.
void EpubFontScaleViewController::styleViews() {
  bg_view->setBackgroundColor(std::nullopt);
  styleBox(*flipModeBackgroundView);
  styleBox(*btn_scale_big_);
  styleBox(*btn_scale_small_);
  // Both states get the same picture, so a pressed button keeps its look.
  for (unsigned state : {UIControlStateNormal, UIControlStateHighlighted}) {
    btn_scale_big_->setImage(UIImage::imageNamed(kBiggerImage), state);
    btn_scale_small_->setImage(UIImage::imageNamed(kSmallerImage), state);
  }
  // Must come before changeZoomButtonState, which reads the _versionFlipMode set here.
  styleSwitch();
  EpubSliderLook::apply(*m_lightness_, _nightMode);
  lumDarkerView->setImage(UIImage::imageNamed(kDarkerImage));
  lumLighterView->setImage(UIImage::imageNamed(_nightMode ? kDarkerImage : kLighterImage));
  changeZoomButtonState(_zoomRatio);
  styleBox(*tableView_);
  tableView_->setSeparatorColor(EpubReaderColors::border(_nightMode));
}

void EpubFontScaleViewController::styleSwitch() {
  // Below system version 5 the tints are not set and the switch is turned off for good, since the
  // methods that enable controls leave it alone while this flag is false.
  _versionFlipMode = DeviceProfile::current().systemMajorVersion() >= 5;
  if (_versionFlipMode) {
    lab_title->setTextColor(EpubReaderColors::title(_nightMode));
    flipModeSwitch_->setOnTintColor(EpubReaderColors::switchOn(_nightMode));
    flipModeSwitch_->setOffTintColor(EpubReaderColors::switchTint(_nightMode));
    flipModeSwitch_->setThumbTintColor(EpubReaderColors::switchThumb(_nightMode));
    flipModeSwitch_->layer().setBackgroundColor(EpubReaderColors::switchTint(_nightMode));
    flipModeSwitch_->layer().setCornerRadius(15);
    flipModeSwitch_->layer().setBorderColor(EpubReaderColors::switchTint(_nightMode));
    flipModeSwitch_->layer().setBorderWidth(_nightMode ? 1 : 0);
  } else {
    flipModeSwitch_->setEnabled(false);
  }
  // The switch is put back to the stored mode at each restyle, so a flip by the user outlasts a
  // day or night change only if setFlipMode has been called with it.
  flipModeSwitch_->setOn(_flipMode == 1);
  // Records the state just shown, so that the next switch event is compared with what the user
  // sees.
  gEpubFontScalePrevSwitchStatus = _flipMode == 1;
}

// Called to show a mode, not to choose one: it does not tell the delegate. The rows take their
// colours and tick when they are made, so the table has to be reloaded as well.
void EpubFontScaleViewController::setNightModeEnable(bool night) {
  _nightMode = night;
  styleViews();
  tableView_->reloadData();
}

// --- font buttons ---

void EpubFontScaleViewController::changeZoomButtonState(int ratio) {
  // With eight steps the range is -3 to 4: at 4 only the smaller button works, at -3 only the
  // bigger one, and between them both do. The ratio is not stored, so setZoomRatio must be given
  // it too, or the next restyle goes back to the old one.
  const int steps = stepCount();
  const int low = minimumStep(steps), high = maximumStep(steps);
  btn_scale_small_->setEnabled(ratio > low);
  btn_scale_big_->setEnabled(ratio < high);
  // Also ends the lock that a font or page-curl change put on the switch.
  if (_versionFlipMode) flipModeSwitch_->setEnabled(true);
}

// Covers the font buttons and the switch; the brightness slider and the day and night list stay
// usable during a change.
void EpubFontScaleViewController::setControlsEnabled(bool enabled) {
  btn_scale_big_->setEnabled(enabled);
  btn_scale_small_->setEnabled(enabled);
  if (_versionFlipMode) flipModeSwitch_->setEnabled(enabled);
}

void EpubFontScaleViewController::btn_clicked(UIControl& button) {
  // No second change starts while the book is laid out again; the reader enables
  // the buttons with changeZoomButtonState when the change is saved.
  setControlsEnabled(false);
  // The controls are already off at this point, so a delegate that calls changeZoomButtonState
  // straight away has the last word.
  auto d = delegate();
  if (!d) return;
  // One handler serves both buttons and tells them apart by address.
  if (&button == btn_scale_big_.get()) d->scaleFontBig();
  else d->scaleFontSmall();
}

// --- brightness and page curl ---

void EpubFontScaleViewController::lightness_value_chanhed() {
  // Stored before the delegate is told, so m_lum_value() already gives the new value during the
  // call.
  m_lum_value_ = m_lightness_->value();
  if (auto d = delegate()) d->lightness_value_chanhed(m_lum_value_);
}

void EpubFontScaleViewController::flipSwitchStartMove() { setControlsEnabled(false); }

void EpubFontScaleViewController::flipSwitchChanged() {
  const bool on = flipModeSwitch_->isOn();
  if (on == gEpubFontScalePrevSwitchStatus) {
    // A touch that changed nothing gives the controls back.
    changeZoomButtonState(_zoomRatio);
    return;
  }
  // Set before the delegate is told. One touch can send both a value change and a touch-up; the
  // second then finds the same state and is not reported again.
  gEpubFontScalePrevSwitchStatus = on;
  if (auto d = delegate()) d->flipModeChanged(on ? 1 : 0);
}

// --- the day and night list ---

std::shared_ptr<UITableViewCell> EpubFontScaleViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& path) {
  const std::string identifier = "EpubFontScaleViewControllercell";
  // The cast gives null both when no cell is waiting for reuse and when the waiting one is of
  // another type, and a new cell is made in either case.
  auto cell = std::dynamic_pointer_cast<epub_nightModeCellCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) cell = std::make_shared<epub_nightModeCellCell>(UITableViewCellStyleValue1, identifier);
  cell->setBackgroundColor(EpubReaderColors::tableBackground(_nightMode));
  // Set when the table first asks for a row; nothing here sets it back.
  isTableviewOpen_ = true;
  const bool nightRow = path.row == 1;
  cell->titleLabel().setText(nightRow ? kNightTitle : kDayTitle);
  cell->setImage(UIImage::imageNamed(nightRow ? kNightRowImage : kDayRowImage));
  cell->setSelectedImage(UIImage::imageNamed(nightRow ? kNightCheckImage : kDayCheckImage));
  // Row 0 is day and row 1 is night, so exactly one row matches the mode: by day, row 0 gives
  // false == false and gets the tick.
  const bool current = nightRow == _nightMode;
  // Set both ways on each call, since a reused cell still carries the tick of the row it showed
  // before.
  cell->setSelectedImageHidden(!current);
  if (!current) cell->setAccessoryView(nullptr);
  cell->setTextColor(EpubReaderColors::title(_nightMode));
  cell->setNightMode(_nightMode);
  return cell;
}

void EpubFontScaleViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  // The tick does not move here; it follows when setNightModeEnable is called on the popover and
  // reloads the rows. A tap on the row already ticked is reported too.
  if (auto d = delegate()) d->setNightModeEnable(path.row == 1);
}
