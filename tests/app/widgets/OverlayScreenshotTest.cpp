// Pictures of the overlay widgets over screens as the client shows them, each
// tapped through headless with the UI drivers. With QM_SCREENSHOT_DIR set they are
// written there (docs/screenshots/ is made that way); otherwise into a temporary
// folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/CustomAlertView.h"
#include "app/widgets/CustomTextField.h"
#include "app/widgets/PopoverController.h"
#include "app/widgets/QMDatePickerView.h"
#include "app/widgets/RadarView.h"
#include "app/widgets/RecordVoiceVC.h"
#include "app/widgets/TextView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UINavigationViewController.h"
#include "app/widgets/VoiceRecognizerPopView.h"
#include "platform/core/DateFormatter.h"
#include "platform/kits/speech/IFlySpeechRecognizer.h"
#include "platform/kits/speech/IFlySpeechUtility.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDatePicker.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/AudioTest.h"
#include "tests/support/UIDriver.h"

namespace overlay_shots {

// Gives the same path for the same name, which lets PopoverPaper open its picture a second time to
// read pixels. Creating the folder does nothing when it already exists.
std::string shotPath(const std::string& name) {
  const char* dir = std::getenv("QM_SCREENSHOT_DIR");
  std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path() / "qm-widget-shots";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

UIColor blue() { return UIColor::colorWithRGB255(38, 140, 230); }

// A screen of the client: white, a title bar with a back arrow, content below.
std::shared_ptr<UIView> addScreen(UIDriver& ui, const std::string& title) {
  auto screen = std::make_shared<UIView>(ui.window().bounds());
  screen->setBackgroundColor(UIColor::whiteColor());
  ui.window().addSubview(screen);
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, 320, 64));
  bar->setTitle(title);
  // Scenery for the picture: the arrow has no target, so a tap on it leads nowhere.
  auto back = std::make_shared<UIButton>(CGRectMake(5, 29, 36, 30));
  back->setTitle("〈", UIControlStateNormal);
  back->setTitleColor(blue(), UIControlStateNormal);
  back->titleLabel()->setFont(getDefaultFontWithSize(20));
  bar->addSubview(back);
  screen->addSubview(bar);
  return screen;
}

// A fixed list of title and value pairs; the row number is used as an index unchecked and relies
// on the table asking no further than numberOfRowsInSection.
class Rows : public UITableViewDataSource, public UITableViewDelegate {
 public:
  explicit Rows(std::vector<std::pair<std::string, std::string>> rows) : rows_(std::move(rows)) {}
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(rows_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleValue1, "row");
    cell->textLabel()->setText(rows_[static_cast<size_t>(p.row)].first);
    cell->textLabel()->setFont(getDefaultFontWithSize(16));
    cell->detailTextLabel()->setText(rows_[static_cast<size_t>(p.row)].second);
    cell->detailTextLabel()->setFont(getDefaultFontWithSize(14));
    cell->detailTextLabel()->setTextColor(UIColor::colorWithRGB255(150, 150, 150));
    cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    return cell;
  }
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 50; }

 private:
  std::vector<std::pair<std::string, std::string>> rows_;
};

std::shared_ptr<UITableView> addList(UIView& screen, const std::shared_ptr<Rows>& rows) {
  auto list = std::make_shared<UITableView>(CGRectMake(0, 64, 320, 504), UITableViewStylePlain);
  list->setDataSource(rows);
  list->setDelegate(rows);
  // Goes in at the back, because addScreen has already put the title bar on the screen and it must
  // stay in front.
  screen.insertSubview(list, 0);
  list->reloadData();
  return list;
}

// A page of a text book.
std::shared_ptr<UILabel> addPage(UIView& screen) {
  auto page = std::make_shared<UILabel>(CGRectMake(20, 84, 280, 330));
  // Zero means no limit on lines, so the text wraps through the whole label. PopoverBorderless
  // marks the sixth line, so a change to the font, the width or the text can move its mark.
  page->setNumberOfLines(0);
  page->setFont(getDefaultFontWithSize(17));
  page->setTextColor(UIColor::colorWithRGB255(60, 50, 40));
  page->setText("第三章　图书馆的历史\n\n"
                "最早的图书馆出现在古代两河流域，泥板文书被分门别类地存放在神庙与宫殿之中。"
                "此后，亚历山大图书馆汇集了地中海世界的学问，成为学者们往来研读的中心。"
                "在中国，藏书楼的传统延续千年，天一阁至今仍保存着珍贵的明代刻本。"
                "近代公共图书馆的兴起，使普通读者也能自由地借阅书籍，知识由此走出了少数人的书房。");
  screen.addSubview(page);
  return page;
}

// A content screen for a popover.
class Bubble : public UIViewController {
 public:
  // The size is kept until loadView, which builds the view when it is first asked for.
  explicit Bubble(CGSize size) : size_(size) {}
  void loadView() override {
    auto v = std::make_shared<UIView>(CGRectMake(0, 0, size_.width, size_.height));
    // Clear, so the popover's own background shows behind the content; PopoverPaper checks its
    // colour by pixel.
    v->setBackgroundColor(UIColor::clearColor());
    setView(v);
  }

 private:
  CGSize size_;
};

// Plays the screen that opened the voice popup: it gathers the recognised texts and takes the
// popup down when told to.
class Owner : public VoiceRecognizerPopViewDelegate {
 public:
  void recognizeResult(const std::string& text) override { results.push_back(text); }
  void quitPopViewWithResult(bool) override {
    ++quits;
    // The popup leaves the screen by the owner's hand. The pointer is set after the popup is made,
    // so it may still be null here.
    if (popup) popup->removeFromSuperview();
  }
  std::vector<std::string> results;
  int quits = 0;
  std::shared_ptr<VoiceRecognizerPopView> popup;
};

// Keeps just the length text of a finished recording, which is what the test compares with the
// clock.
class Host : public RecordVoiceVCDelegate {
 public:
  void andVoiceType(RecordVoiceVC&, const std::string&, const std::string&, const std::vector<uint8_t>&,
                    const std::string& time, int64_t) override {
    times.push_back(time);
  }
  std::vector<std::string> times;
};

class Chooser : public QMDatePickerViewDelegate {
 public:
  void pickerDate(QMDatePickerView&, double, const std::string& text) override { picked = text; }
  std::string picked;
};

class Presses : public CustomAlertViewDelegate {
 public:
  // Closes the alert itself after noting the index; the test then expects it to have left its
  // superview.
  void clickedButtonAtIndex(CustomAlertView& alert, long index) override {
    pressed.push_back(index);
    alert.close();
  }
  std::vector<long> pressed;
};

}  // namespace overlay_shots

// On the audio test's file devices, so the recorder records silence.
class ScreenshotsOfOverlays : public AudioTest {
 protected:
  void SetUp() override {
    // The audio devices are set up first and the driver is made on top of them. TearDown goes the
    // other way: the recogniser and the speech service are dropped while the driver still exists,
    // and the base class comes last.
    AudioTest::SetUp();
    ui.emplace();
    IFlySpeechRecognizer::sharedInstance()->reset();
  }
  void TearDown() override {
    IFlySpeechRecognizer::sharedInstance()->reset();
    IFlySpeechUtility::destroy();
    ui.reset();
    AudioTest::TearDown();
  }
  // Reads the file back, so the size checked is that of the stored picture: 320 by 568 points at
  // two pixels a point.
  void expectShot(const std::string& name) {
    const std::string path = overlay_shots::shotPath(name);
    ASSERT_TRUE(ui->screenshot(path));
    auto image = UIImage::imageWithContentsOfFile(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), 640);
    EXPECT_EQ(image->pixelHeight(), 1136);
  }
  // An optional, because a plain member would be built with the fixture, before AudioTest::SetUp
  // has run.
  std::optional<UIDriver> ui;
};

TEST_F(ScreenshotsOfOverlays, VoicePopupListening) {
  auto screen = overlay_shots::addScreen(*ui, "馆藏检索");
  auto field = std::make_shared<CustomTextField>(CGRectMake(10, 72, 300, 34));
  field->setPlaceholder("搜索书名、作者或ISBN");
  field->setBackgroundColor(UIColor::colorWithRGB255(240, 241, 243));
  field->layer().setCornerRadius(17);
  screen->addSubview(field);
  auto owner = std::make_shared<overlay_shots::Owner>();
  auto popup = VoiceRecognizerPopView::create(ui->window().bounds());
  popup->setDelegate(owner);
  // Must be set before the popup asks to quit; without it the owner would count the call and leave
  // the popup on screen.
  owner->popup = popup;
  ui->window().addSubview(popup);
  ui->advance(0.75);
  // The recogniser's callbacks are called by hand, from here to the final error, so no speech is
  // needed and the texts are known beforehand.
  popup->onBeginOfSpeech();
  ui->advance(1.2);  // the title revealed, the first ring on its way
  popup->onVolumeChanged(9);
  ui->advance(0.3);
  EXPECT_EQ(popup->titleLable().text(), "正在接收...");
  EXPECT_TRUE(popup->isStart());
  ASSERT_NE(popup->waveLayer(), nullptr);
  expectShot("voice-popup.png");

  // The words come back and the owner puts them in its field.
  popup->onEndOfSpeech();
  popup->onResults({Json{{"中国古代藏书楼", 100}}}, true);
  // A default error, arriving after the result, ends the session without adding a second text, as
  // the size check below shows.
  popup->onError(IFlySpeechError());
  ASSERT_EQ(owner->results.size(), 1u);
  field->setText(owner->results[0]);
  // Quitting is not immediate, so the clock is moved on. The owner must be told once, and only
  // then is the popup off the window.
  ui->advance(3);
  EXPECT_EQ(owner->quits, 1);
  EXPECT_EQ(popup->superview(), nullptr);
}

TEST_F(ScreenshotsOfOverlays, VoiceRecorderClockRunning) {
  useMicrophone(audio_test::tone(11025, 2, 1, 0));
  // A root below the recorder, so that the recorder has a screen to go back to when it is done.
  auto home = std::make_shared<UIViewController>();
  auto navigation = UINavigationViewController::withRootViewController(home);
  ui->window().setRootViewController(navigation);
  auto host = std::make_shared<overlay_shots::Host>();
  auto recorder = std::make_shared<RecordVoiceVC>();
  recorder->setDelegate(host);
  navigation->pushViewController(recorder, false);
  ui->advance(0.1);
  auto& fingers = UITouchInjector::shared();
  const CGPoint centre = UIDriver::screenCenterOf(recorder->radarView()->thumbnailLayer());
  // The finger stays down while the clock runs, as recording lasts for as long as the press is
  // held; touchUp needs the id returned here.
  const int finger = fingers.touchDown(centre);
  // 12.6 seconds must read 0:12 and later be reported as "12": part seconds are cut off, since
  // rounding would give 13.
  ui->advance(12.6);
  EXPECT_EQ(recorder->totalTimerLabel().text(), "0:12");
  EXPECT_EQ(recorder->textView()->placeHolder(), "录音中...");
  expectShot("voice-recorder.png");
  fingers.touchUp(finger, centre);
  ui->advance(0.1);
  EXPECT_EQ(host->times, std::vector<std::string>{"12"});
  ui->advance(1.5);
  // Nothing in the test pops the recorder. It leaves by itself within the 1.5 seconds after the
  // finger is lifted.
  EXPECT_EQ(navigation->topViewController(), home.get());
}

TEST_F(ScreenshotsOfOverlays, PopoverPaper) {
  auto screen = overlay_shots::addScreen(*ui, "图书馆的历史");
  screen->setBackgroundColor(UIColor::colorWithRGB255(246, 241, 228));
  overlay_shots::addPage(*screen);
  auto slider = std::make_shared<UISlider>(CGRectMake(20, 510, 280, 30));
  // The maximum goes first: a slider clamps its value to its range, which by UIKit's default ends
  // at 1, so 128 would be lost.
  slider->setMaximumValue(300);
  slider->setValue(128);
  slider->setMinimumTrackTintColor(UIColor::colorWithRGB255(160, 120, 70));
  screen->addSubview(slider);

  auto content = std::make_shared<overlay_shots::Bubble>(CGSize{110, 36});
  auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 110, 36));
  label->setText("第 128 / 300 页");
  label->setFont(getDefaultFontWithSize(15));
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setTextColor(UIColor::colorWithRGB255(90, 70, 40));
  // Lets the label follow the content view if the popover gives it another size.
  label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  content->view()->addSubview(label);
  auto popover = PopoverController::create(content);
  popover->setTint(PopoverTintPaper);
  // Touches on the slider go through to it instead of closing the popover; both halves of this are
  // tried at the end of the test.
  popover->setPassthroughViews({slider});
  // Follows the value along the track's width: 20 + 280 * 128 / 300 is about 139.5. This places
  // the arrow over the thumb closely enough for the picture.
  const CGFloat thumbX = 20 + 280 * 128.0 / 300;
  // The arrow's tip is at 505, 5 points above the slider's top edge at 510, so the bubble stands
  // over the slider.
  popover->presentPopoverFromPoint({thumbX, 505}, screen, PopoverArrowDirectionDown, true);
  ui->advance(0.3);
  EXPECT_EQ(popover->contentView()->arrowDirection(), PopoverArrowDirectionDown);
  expectShot("popover-paper.png");

  // The paper body is drawn in its colour.
  UIImage shot = *UIImage::imageWithContentsOfFile(overlay_shots::shotPath("popover-paper.png"));
  const CGRect f = popover->contentView()->frame();
  // Frames are in points and the picture has two pixels to a point, hence the doubling. The screen
  // sits at the window's origin, so the popover's frame needs no other conversion. The small
  // tolerance allows for rounding in the colours.
  const auto pixel = shot.pixelAt(static_cast<int>((f.origin.x + 6) * 2), static_cast<int>((f.origin.y + 30) * 2));
  EXPECT_NEAR(pixel.r, 240, 3);
  EXPECT_NEAR(pixel.g, 237, 3);
  EXPECT_NEAR(pixel.b, 230, 3);

  // The slider under the bubble still answers; a tap on the page closes it.
  const int finger = UITouchInjector::shared().touchDown({thumbX, 525});
  UITouchInjector::shared().touchUp(finger, {thumbX, 525});
  EXPECT_TRUE(popover->isPopoverVisible());
  ui->tap({160, 200});
  ui->advance(0.3);
  EXPECT_FALSE(popover->isPopoverVisible());
  popover->removeObserverForContentViewContrller();
}

TEST_F(ScreenshotsOfOverlays, PopoverBorderless) {
  auto screen = overlay_shots::addScreen(*ui, "图书馆的历史");
  screen->setBackgroundColor(UIColor::colorWithRGB255(246, 241, 228));
  auto page = overlay_shots::addPage(*screen);
  // The chosen words: most of the sixth line of the page.
  auto layout = page->layoutForBounds(page->bounds(), 0);
  // Guards the lines()[5] below: indexing the sixth line of a shorter layout would read past the
  // end of the vector.
  ASSERT_GT(layout->lines().size(), 5u);
  const CGPoint origin = UILabel::textOriginInRect(page->bounds(), *layout);
  const CGRect line = layout->lines()[5].rect;
  // The line's rectangle is relative to the text, so the text's origin in the label is added, and
  // the sum is then converted from the label to the screen, where the mark is added. Leaving out
  // either step would shift the mark off the words.
  auto mark = std::make_shared<UIView>(page->convertRectToView(
      CGRectMake(origin.x + line.origin.x, origin.y + line.origin.y, 238, line.size.height), screen.get()));
  mark->setBackgroundColor(UIColor::colorWithRGB255(255, 214, 90, 0.45));
  screen->addSubview(mark);

  const std::vector<std::string> items = {"复制", "笔记", "高亮", "删除"};
  // Four items of 58 points make up the 232; another item needs a wider bubble.
  auto content = std::make_shared<overlay_shots::Bubble>(CGSize{232, 40});
  // Shared with the handlers by value, so a button still held somewhere keeps its target alive.
  // The title is copied as well, because a handler runs long after its turn of the loop.
  auto chosen = std::make_shared<std::string>();
  for (size_t i = 0; i < items.size(); ++i) {
    auto item = std::make_shared<UIButton>(CGRectMake(58.0 * i, 0, 58, 40));
    item->setTitle(items[i], UIControlStateNormal);
    item->setTitleColor(UIColor::colorWithRGB255(50, 50, 50), UIControlStateNormal);
    item->titleLabel()->setFont(getDefaultFontWithSize(15));
    item->addTarget([chosen, title = items[i]](UIControl&, UIEvent*) { *chosen = title; }, UIControlEventTouchUpInside);
    content->view()->addSubview(item);
    // Dividers stand between items and not before the first, at 58, 116 and 174.
    if (i > 0) {
      auto line = std::make_shared<UIView>(CGRectMake(58.0 * i, 10, 0.5, 20));
      line->setBackgroundColor(UIColor::colorWithRGB255(220, 220, 220));
      content->view()->addSubview(line);
    }
  }
  auto popover = PopoverController::create(content);
  popover->setNoBorder(true);
  popover->contentView()->setNoBorderCornerRadius(3);
  // The mark is a child of the screen, so its frame already is in the coordinates the popover is
  // given. With any direction allowed, the popover picks the side.
  popover->presentPopoverFromRect(mark->frame(), screen, PopoverArrowDirectionAny, true);
  ui->advance(0.3);
  expectShot("popover-borderless.png");

  // 58 + 29 is the middle of the second item, counted from the popover's left edge, so the tap
  // must yield 笔记.
  ui->tap({popover->contentView()->frame().origin.x + 58 + 29, CGRectGetMidY(popover->contentView()->frame())});
  EXPECT_EQ(*chosen, "笔记");
  // Choosing an item does not close the popover by itself; the code that shows it has to dismiss
  // it.
  EXPECT_TRUE(popover->isPopoverVisible());
  popover->dismissPopoverAnimated(true);
  ui->advance(0.3);
  EXPECT_FALSE(popover->isPopoverVisible());
}

TEST_F(ScreenshotsOfOverlays, CustomAlert) {
  auto screen = overlay_shots::addScreen(*ui, "我的笔记本");
  auto rows = std::make_shared<overlay_shots::Rows>(std::vector<std::pair<std::string, std::string>>{
      {"读书笔记", "36篇"}, {"课堂记录", "12篇"}, {"论文素材", "8篇"}, {"旅行随笔", "5篇"}, {"默认笔记本", "21篇"}});
  overlay_shots::addList(*screen, rows);
  auto presses = std::make_shared<overlay_shots::Presses>();
  // Takes a plain pointer to the screen, which the local above keeps alive for the length of the
  // test.
  auto alert = std::make_shared<CustomAlertView>(screen.get());
  alert->setMainTitle("新建笔记本");
  alert->setSubTitle("名称不超过20个字");
  alert->setButtonTitles({"取消", "创建"});
  alert->setDelegate(presses);
  alert->show();
  alert->textUp()->setPlaceholder("笔记本名称");
  alert->textDown()->setPlaceholder("简介（选填）");
  alert->textUp()->setText("馆藏精读");
  ui->advance(0.3);
  expectShot("custom-alert.png");

  // Found by its title and reported by its place: 创建 is the second of the two buttons, so index 1.
  ui->tap(*ui->findView("创建"));
  EXPECT_EQ(presses->pressed, std::vector<long>{1});
  ui->advance(0.3);
  EXPECT_EQ(alert->superview(), nullptr);
}

TEST_F(ScreenshotsOfOverlays, DatePickerOverADimmedList) {
  auto screen = overlay_shots::addScreen(*ui, "小组设置");
  auto rows = std::make_shared<overlay_shots::Rows>(std::vector<std::pair<std::string, std::string>>{
      {"小组名称", "数字人文读书会"}, {"小组头像", ""}, {"邀请码", "QM8K2D"}, {"邀请码有效期", "2026-03-31"},
      {"加入验证", "需要验证"}, {"消息提醒", "开启"}, {"小组成员", "28人"}});
  overlay_shots::addList(*screen, rows);
  auto chooser = std::make_shared<overlay_shots::Chooser>();
  auto panel = std::make_shared<QMDatePickerView>(screen.get());
  panel->setDelegate(chooser);
  // Both offsets are set before show(), so the panel opens with its range of days already in
  // place.
  panel->setMinOffsetDay(89);
  panel->setMaxOffsetDay(364);
  panel->show();
  ui->advance(0.4);
  expectShot("date-picker.png");

  ui->tap(panel->confirmButton());
  // Nobody turns the wheels, so confirming must hand over the earliest day allowed. The expected
  // text is made from the panel's own minimum date and pattern, so the test does not depend on the
  // day it runs.
  EXPECT_EQ(chooser->picked, DateFormatter::format(panel->minDate(), QMDatePickerView::kDatePattern));
  ui->advance(0.3);
  EXPECT_EQ(panel->superview(), nullptr);
}
