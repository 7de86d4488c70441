/*
 * Loads the list of awards once, when the view loads, and shows it as a grouped table. A worker
 * fetches the reply and readAwards turns it into names and winners; loaded then stores them and
 * uncovers the table, whose callbacks read only those two members. Leaving the screen sets a quit
 * flag shared with the worker, so a late reply changes nothing on the page. A failed request, an
 * unpublished list and a list without winners all come back as empty Awards and look the same to
 * the user.
 */
#include "app/contest/screens/awardsBeautifulCapusViewController.h"

#include "app/contest/data/ContestRequests.h"
#include "app/contest/screens/awardsBeautifulCapusCell.h"
#include "app/foundation/Asyhttp_request.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

awardsBeautifulCapusViewController::awardsBeautifulCapusViewController() = default;
// Covers a screen that goes away without GoBack. The worker lambda holds its own references to the
// flag and the request, so both outlive this object and can still be used there.
awardsBeautifulCapusViewController::~awardsBeautifulCapusViewController() {
  quit_->store(true);
  if (request_) request_->QuitNetWork();
}

unsigned awardsBeautifulCapusViewController::supportedInterfaceOrientations() const {
  return UIInterfaceOrientationMaskPortrait;
}

// Touches no member, so the worker can run it even after the screen is gone. Each failed check
// returns the still empty Awards, which loaded takes as nothing to show.
awardsBeautifulCapusViewController::Awards awardsBeautifulCapusViewController::readAwards(
    const std::vector<uint8_t>& body) {
  Awards awards;
  const auto json = parseJsonLenient(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  // The object test has to come before the value() calls, which need an object. A missing key then
  // yields a null Json, and the type checks below turn it down.
  if (!json || !json->is_object() || json->empty()) return awards;
  const Json result = json->value("result", Json());
  const Json msg = json->value("msg", Json());
  // The type is tested before get<double>(), so a reply with the string "1" is rejected instead of
  // converted. Comparing as double accepts both 1 and 1.0.
  if (!result.is_number() || result.get<double>() != 1 || !msg.is_object()) return awards;
  const Json status = msg.value("status", Json());
  if (!status.is_number() || status.get<double>() != 2) return awards;
  const Json rewards = msg.value("rewards", Json());
  if (!rewards.is_array()) return awards;
  for (const Json& award : rewards) {
    if (!award.is_object()) continue;
    const Json users = award.value("users", Json());
    // Awards without users are left out, so no section is ever empty. For example, A with no users
    // followed by B with two gives the single name B and one section of two rows. If every award
    // is dropped, the waiting picture stays.
    if (!users.is_array() || users.empty()) continue;
    const Json name = award.value("name", Json());
    // A missing or non-string name becomes an empty text; the award keeps its section, with a
    // blank header.
    const std::string text = name.is_string() ? name.get<std::string>() : "";
    awards.names.push_back(text);
    awards.winners[text] = users;  // a later award of the same name wins
  }
  return awards;
}

void awardsBeautifulCapusViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  const CGSize size = view()->bounds().size;
  const CGFloat top = AccountTitleBar::height();
  view()->setBackgroundColor(UIColor::colorWithRGB255(230, 233, 238));
  auto self = std::static_pointer_cast<awardsBeautifulCapusViewController>(sharedController());
  // The closures below capture this weak pointer. The screen owns the button that holds the tap
  // handler, so a strong capture would form a cycle and keep the screen alive.
  std::weak_ptr<awardsBeautifulCapusViewController> weak = self;

  table_ = std::make_shared<UITableView>(CGRectMake(0, top, size.width, size.height - top), UITableViewStyleGrouped);
  table_->setBackgroundColor(UIColor::whiteColor());
  table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  auto header = std::make_shared<UIImageView>(CGRectMake(0, 0, size.width, 160));
  header->setImage(UIImage::imageNamed(kHeaderImageName));
  table_->setTableHeaderView(header);
  auto footer = std::make_shared<UIView>(CGRectMake(0, 0, size.width, 50));
  auto footerText = std::make_shared<UILabel>(CGRectMake(20, 0, size.width - 40, 50));
  footerText->setBackgroundColor(UIColor::clearColor());
  footerText->setTextColor(UIColor::colorWithWhite(178.0 / 255, 1));
  footerText->setFont(getDefaultFontWithSize(14));
  footerText->setNumberOfLines(2);
  footerText->setText(kFooterText);
  footer->addSubview(footerText);
  table_->setTableFooterView(footer);
  table_->setDataSource(self);
  table_->setDelegate(self);
  view()->addSubview(table_);

  // Same frame as the table, opaque and added after it, so it hides the empty table until loaded
  // removes it.
  waiting_ = std::make_shared<UIView>(CGRectMake(0, top, size.width, size.height - top));
  waiting_->setBackgroundColor(UIColor::whiteColor());
  auto picture = std::make_shared<UIImageView>(CGRectMake(0, 0, size.width, 400));
  picture->setImage(UIImage::imageNamed(kWaitingImageName));
  waiting_->addSubview(picture);
  view()->addSubview(waiting_);

  std::shared_ptr<UIButton> back;
  titleBar_ = AccountTitleBar::make(size.width, kTitle, nullptr, &back);
  if (back) back->setHidden(true);  // the done button leaves this screen
  titleBar_->setBackgroundColor(UIColor::clearColor());
  done_ = UIButton::buttonWithType(UIButtonTypeCustom);
  done_->setFrame(CGRectMake(size.width - 40, top - 40, 40, 40));
  done_->setImage(UIImage::imageNamed(kDoneImageName), UIControlStateNormal);
  // Towards the edge, as far as the tick stays whole.
  done_->setImageEdgeInsets(UIEdgeInsetsMake(0, 10, 0, -10));
  done_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->GoBack();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(done_);
  view()->addSubview(titleBar_);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setCenter(CGPointMake(size.width / 2, size.height / 2));
  spinner_->setHidesWhenStopped(true);
  view()->addSubview(spinner_);
  spinner_->startAnimating();

  // Set before the work is queued, and cleared again at the top of loaded whatever the outcome.
  loading_ = true;
  request_ = std::make_shared<Asyhttp_request>();
  request_->setFTimeOut(20);
  const std::string url = ContestRequests::address("rewards.jspx");
  // The first lambda waits for the reply and parses it, the second passes the result to loaded if
  // the screen still exists. The first holds the request and the flag by shared pointer and never
  // touches the screen itself.
  MainQueueReply::run(
      DispatchQueue::global(), weak,
      [request = request_, quit = quit_, url]() -> Awards {
        const bool ok = request->GetDataWithUrl(url);
        // The flag is read after the call returns, so a screen left during the transfer also skips
        // the parsing.
        if (quit->load() || !ok || request->revData().empty()) return {};
        return readAwards(request->revData());
      },
      [weak](Awards awards) {
        if (auto screen = weak.lock()) screen->loaded(std::move(awards));
      });
}

// The quit check comes before any view is touched, because GoBack may already have detached the
// table. With no names only the spinner stops and the waiting picture remains.
void awardsBeautifulCapusViewController::loaded(Awards awards) {
  loading_ = false;
  if (quit_->load()) return;
  if (!awards.names.empty()) {
    names_ = std::move(awards.names);
    winners_ = std::move(awards.winners);
    waiting_->setHidden(true);
    waiting_->removeFromSuperview();
    table_->reloadData();
  }
  spinner_->stopAnimating();
}

// Needs viewDidLoad to have run, since it uses the table. The flag goes up before the request is
// told to quit, so a worker woken by that already sees it. The table is detached from its
// callbacks before the dismissal starts.
void awardsBeautifulCapusViewController::GoBack() {
  quit_->store(true);
  if (request_) request_->QuitNetWork();
  table_->setDataSource({});
  table_->setDelegate({});
  dismissViewControllerAnimated(true);
}

int64_t awardsBeautifulCapusViewController::numberOfSectionsInTableView(UITableView&) {
  return static_cast<int64_t>(names_.size());
}

int64_t awardsBeautifulCapusViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  if (section < 0 || section >= static_cast<int64_t>(names_.size())) return 0;
  // The operator[] would insert a missing name, but readAwards stores winners for each name it
  // lists, so this is a plain lookup.
  return static_cast<int64_t>(winners_[names_[static_cast<size_t>(section)]].size());
}

std::shared_ptr<UITableViewCell> awardsBeautifulCapusViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                          const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<awardsBeautifulCapusCell>(table.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) cell = std::make_shared<awardsBeautifulCapusCell>(kReuseIdentifier);
  // The section must be a valid index into the names; only the row is checked, and one past the
  // end gives blank labels.
  const Json& users = winners_[names_[static_cast<size_t>(path.section)]];
  const Json winner = path.row < static_cast<int64_t>(users.size()) ? users[static_cast<size_t>(path.row)] : Json();
  // Numbers are accepted as well as strings, so a phone sent as 12345 shows as "12345". Anything
  // else gives an empty text, which also clears what a reused cell showed before.
  const auto text = [&](const char* key) {
    const Json value = winner.is_object() ? winner.value(key, Json()) : Json();
    return value.is_string() ? value.get<std::string>() : value.is_number() ? value.dump() : std::string();
  };
  cell->labelSchool().setText(text("schoolName"));
  cell->labelName().setText(text("displayName"));
  cell->labelPhoneNum().setText(text("phone"));
  return cell;
}

std::shared_ptr<UIView> awardsBeautifulCapusViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  // The height of 54 matches heightForHeaderInSection, and the label may wrap within it to fit a
  // long award name.
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, 54));
  auto label = std::make_shared<UILabel>(CGRectMake(10, 0, table.bounds().size.width - 20, 54));
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextColor(UIColor::redColor());
  label->setFont(getDefaultFontWithSize(14));
  label->setNumberOfLines(0);
  if (section >= 0 && section < static_cast<int64_t>(names_.size())) label->setText(names_[static_cast<size_t>(section)]);
  header->addSubview(label);
  return header;
}
