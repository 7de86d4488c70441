// The academic home's hot lists: loading them, their rows and what a row opens.
#include "app/academic/data/AcademicBrowseFetch.h"
#include "app/academic/screens/browse/publication_Infor_browser.h"
#include "app/academic/screens/home/AcademicViewController.h"
#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/academic/data/records/seriesInfo.h"
#include "app/academic/data/AcademicHitLinks.h"
#include "app/academic/data/AcademicSearchRequests.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/player/data/records/MoviePlayerRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

bool& AcademicViewController::loadingFlag(int64_t channel) {
  switch (channel) {
    case 1: return isLoadingHotBooks_;
    case 2: return isLoadingHotJournals_;
    case 3: return isloadingHotNewspaper_;
    case 5: return isLoadingHotVideos_;
    default: return noLoading_;
  }
}

bool AcademicViewController::isLoadingHot(int64_t channel) const {
  // The cast only lets the non-const lookup be reused; the flag is read and not changed, so the
  // method stays const in effect.
  return const_cast<AcademicViewController*>(this)->loadingFlag(channel);
}

// Loads one channel's hot list in the background and adds it to that channel's slot. Channels
// without a list return at once, before any flag is set.
void AcademicViewController::get_hot_info(int64_t channel) {
  if (!showsCategoryEntry(channel)) return;
  // Set before the work starts, so that a reload in the meantime finds the channel loading and
  // keeps the spinner running.
  loadingFlag(channel) = true;
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [fetch = fetch_, channel, hosts = hosts_] { return AcademicHotLists::load(*fetch, channel, hosts); },
      [weak = weakSelf(), channel](std::vector<AcademicHit> hits) {
        auto screen = weak.lock();
        if (!screen) return;
        auto& list = screen->channelHotData_[static_cast<size_t>(channel - 1)];
        // Hits are added after those already in the slot, so a second call for the same channel
        // extends its list and doesn't replace it.
        for (auto& hit : hits) list.push_back(std::move(hit));
        // Cleared before the reload, because reloadTableData reads the flag to decide on the
        // spinner. An empty reply clears it too, so the spinner also stops when nothing was found.
        screen->loadingFlag(channel) = false;
        screen->reloadTableData();
      });
}

// Redraws the list and sets the spinner for the chosen channel, whichever channel's reply caused
// the call. If channel 5 arrives while channel 1 is shown and still loading, loadingFlag(1) is
// true and the spinner keeps turning.
void AcademicViewController::reloadTableData() {
  ++reloads_;
  tableView_->reloadData();
  if (showsCategoryEntry(channelType_) && loadingFlag(channelType_)) {
    // The spinner hides itself when stopped, so it is made visible again before it starts.
    spinner_->setHidden(false);
    spinner_->startAnimating();
  } else {
    spinner_->stopAnimating();
  }
}

int64_t AcademicViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(channelHotData_[static_cast<size_t>(channelType_ - 1)].size());
}

CGFloat AcademicViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return channelType_ == 5 ? kVideoRowHeight : kRowHeight;
}

std::shared_ptr<UITableViewCell> AcademicViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& path) {
  // Cells are built for a channel type, so each channel has its own reuse name, such as
  // "cellIdentifier5". A cell made for videos is thus not handed to the book list.
  const std::string identifier = "cellIdentifier" + std::to_string(channelType_);
  auto cell = std::dynamic_pointer_cast<academicHotTableCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) cell = std::make_shared<academicHotTableCell>(channelType_, UITableViewCellStyleDefault, identifier);
  const auto& list = channelHotData_[static_cast<size_t>(channelType_ - 1)];
  const size_t row = static_cast<size_t>(path.row);
  std::string cover, first, second, third;
  // A row past the end leaves all the strings empty and gives a blank cell.
  if (row < list.size()) {
    const AcademicHit& hit = list[row];
    // The kind of record decides which fields fill the row, not the channel number. The third text
    // is set for videos alone.
    if (auto* book = std::get_if<std::shared_ptr<book_info>>(&hit)) {
      cover = (*book)->m_remote_cover_url, first = (*book)->m_book_name, second = (*book)->m_author;
    } else if (auto* journal = std::get_if<std::shared_ptr<journal_info>>(&hit)) {
      cover = (*journal)->m_remote_cover_url, first = (*journal)->m_journal_name, second = (*journal)->m_period;
    } else if (auto* paper = std::get_if<std::shared_ptr<newspaper_info>>(&hit)) {
      cover = (*paper)->m_remote_cover_url, first = (*paper)->m_newspaper_name, second = (*paper)->m_period;
    } else if (auto* series = std::get_if<std::shared_ptr<seriesInfo>>(&hit)) {
      cover = (*series)->m_image_url, first = (*series)->m_video_name, second = (*series)->m_key_speaker,
      third = (*series)->m_subject;
    }
  }
  // Not every cell has every label, hence the checks. The second text goes to both the author and
  // the period label, whichever is there. Writing empty strings as well clears what a reused cell
  // showed before.
  if (cell->lableName()) cell->lableName()->setText(first);
  if (cell->lableAuthor()) cell->lableAuthor()->setText(second);
  if (cell->lablePeriod()) cell->lablePeriod()->setText(second);
  if (cell->lableCategory()) cell->lableCategory()->setText(third);
  cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
  cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
  // The cover address has to be set before the download is asked for.
  cell->setCoverUrl(cover);
  cell->downloaCoverImage();
  return cell;
}

// A parameter missing from the link becomes an empty value and the address is still built. A link
// with d=abc and rzNumber=12 gives an address with rzNumber=12 and d=abc. The unit id is encoded
// here because it comes from the settings as plain text, not from a link.
std::string AcademicViewController::hotBookDetailUrl(const std::string& link, const std::string& bookDomain,
                                                      const std::string& unitId) {
  // "d" and "rzNumber" go back in the query form they were read in.
  const std::string d = AcademicHitLinks::queryValueAsRead(AcademicHitLinks::parse_url(link, "d").value_or(""));
  const std::string rz = AcademicHitLinks::queryValueAsRead(AcademicHitLinks::parse_url(link, "rzNumber").value_or(""));
  return "http://" + bookDomain + "/views/specific/mobilejson/searchbookforiphone.jsp?json=mjson&rzNumber=" + rz +
         "&unitid=" + AcademicSearchRequests::EncodeUTF8Str(unitId) + "&d=" + d;
}

void AcademicViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // Done before the checks, so the highlight goes away even when the row opens nothing.
  table.deselectRowAtIndexPath(path, true);
  const auto& list = channelHotData_[static_cast<size_t>(channelType_ - 1)];
  const size_t row = static_cast<size_t>(path.row);
  auto* stack = navigationController();
  if (row >= list.size() || !stack) return;
  const AcademicHit& hit = list[row];
  if (auto* book = std::get_if<std::shared_ptr<book_info>>(&hit)) {
    // A reference to the book held in the list, so the rebuilt address is kept there. It again
    // carries "d" and "rzNumber", from which the next tap rebuilds it. A book without an address
    // is passed on unchanged.
    book_info& record = **book;
    if (!record.m_datail_url.empty())
      record.m_datail_url = hotBookDetailUrl(record.m_datail_url, OpacUserConfigInfo::getBookDomain(), hosts_.unitId);
    BookInfoDetailRequest request;
    request.bookInfo = *book;
    request.type = 1;
    stack->pushViewController(ScreenMakers::make(request), true);
  } else if (auto* journal = std::get_if<std::shared_ptr<journal_info>>(&hit)) {
    auto browser = std::make_shared<publication_Infor_browser>();
    browser->setM_journal_info(*journal);
    // Journals and newspapers open the same browser; the record set and this channel type tell it
    // which one it has.
    browser->setM_channel_type(2);
    stack->pushViewController(browser, true);
  } else if (auto* paper = std::get_if<std::shared_ptr<newspaper_info>>(&hit)) {
    auto browser = std::make_shared<publication_Infor_browser>();
    browser->setM_newspaper_info(*paper);
    browser->setM_channel_type(3);
    stack->pushViewController(browser, true);
  } else if (auto* series = std::get_if<std::shared_ptr<seriesInfo>>(&hit)) {
    // Videos are presented over the screen instead of being pushed, yet the check above still
    // requires a navigation stack.
    showVideoList(*series);
  }
}

void AcademicViewController::showVideoList(const std::shared_ptr<seriesInfo>& series) {
  MoviePlayerRequest request;
  request.seriesInfor = series;
  presentViewController(ScreenMakers::make(request), true);
}
