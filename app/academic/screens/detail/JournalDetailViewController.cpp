/*
 * Shows one journal article and lets the reader open it, order its delivery or mark it as a
 * favourite. fromRequest fills the page, viewDidLoad lays out the particulars, and
 * CreateJournalBtnViews makes the buttons, either at once or after CreateButtonContent has fetched
 * the detail reply and run it through fillFromReply. A read tap goes through articleRead to a web
 * page, or to a PDF that is kept in the article's folder and reopened from there. Background
 * replies hold the page weakly and check userInterrupt_, so nothing opens on a page that was left.
 */
#include "app/academic/screens/detail/JournalDetailViewController.h"

#include <filesystem>

#include "app/shell/data/records/VCMyWebBrowserRequest.h"
#include "app/academic/screens/detail/AcademicDetailBar.h"
#include "app/academic/screens/detail/AcademicQuickDelivery.h"
#include "app/academic/data/AcademicDetailRequests.h"
#include "app/academic/data/AcademicHitLinks.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/AppHome.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/kits/document/CGPDFDocument.h"
#include "platform/net/HttpDownload.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITextView.h"

namespace {

// Timeout of the PDF request; when it runs out the reader sees kTimeoutText instead of the general
// network error.
constexpr double kJournalPdfTimeout = 20;
constexpr int32_t kJournalPdfBookType = 10;

// The order of the arguments is the order of preference; the result is an empty string when all of
// them are empty.
std::string journalFirstNonEmpty(std::initializer_list<std::string> texts) {
  for (const std::string& text : texts)
    if (!text.empty()) return text;
  return {};
}

}  // namespace

JournalDetailViewController::JournalDetailViewController() = default;

JournalDetailViewController::~JournalDetailViewController() {
  // A download may still be running when the page goes. Its callback holds the page weakly, and
  // the lock fails once destruction has begun, so it cannot reach a half-destroyed page.
  download_.cancel();
  if (delivery_) delivery_->drop();
}

// Callbacks that outlive a tap or sit in the page's own views capture this weak pointer; a strong
// one stored in a view the page owns would keep the page alive for good.
std::weak_ptr<JournalDetailViewController> JournalDetailViewController::weakSelf() {
  return std::static_pointer_cast<JournalDetailViewController>(sharedController());
}

std::shared_ptr<JournalDetailViewController> JournalDetailViewController::fromArguments(const Json& arguments) {
  return fromRequest(JournalDetailRequest::fromJson(arguments));
}

// A request read with faults opens on an empty article, with nothing to load.
std::shared_ptr<JournalDetailViewController> JournalDetailViewController::fromRequest(const JournalDetailRequest& request) {
  auto page = std::make_shared<JournalDetailViewController>();
  if (request.faulty) {
    page->needToGetJournalInfor_ = false;
    return page;
  }
  if (request.journal) page->journalInfor_ = *request.journal;
  // The address falls back to the one in the record: an empty remoteUrl with m_datail_url "u"
  // gives "u". It serves as the detail request's address, as the source of the PDF's id, and as
  // the key handed to favourites and delivery.
  page->remoteUrl_ = request.remoteUrl.empty() ? page->journalInfor_.m_datail_url : request.remoteUrl;
  page->languageType_ = request.languageType;
  page->needToGetJournalInfor_ = request.needToGetJournalInfor;
  return page;
}

// Until this has run, ScreenMakers has no maker from here for a JournalDetailRequest.
void JournalDetailViewController::install() {
  ScreenMakers::registerRequest<JournalDetailRequest>([](const JournalDetailRequest& request) { return fromRequest(request); });
}

bool JournalDetailViewController::fillFromReply(journal_info& journal, const Json& reply, int64_t languageType) {
  if (!reply.is_object() || reply.empty()) return false;
  const std::string picture = DictionaryValues::text(reply, "pictureurl"), pdf = DictionaryValues::text(reply, "pdfurl"),
                    text = DictionaryValues::text(reply, "txturl");
  // Language 1 prefers the PDF and any other value prefers the picture. With pictureurl empty,
  // pdfurl "b" and txturl "c", both orders give "b". If all three are empty the old link is
  // cleared too, and no read button will be made.
  journal.m_read_url =
      languageType == 1 ? journalFirstNonEmpty({pdf, picture, text}) : journalFirstNonEmpty({picture, pdf, text});
  // Just the first maginfo entry counts. Without a non-empty array the record keeps the delivery
  // flag it came with; with one, a missing hasfirst turns the flag off.
  if (const Json* info = DictionaryValues::member(reply, "maginfo"); info && info->is_array() && !info->empty()) {
    const Json* hasFirst = DictionaryValues::member((*info)[0], "hasfirst");
    journal.m_hasDeliverurl = hasFirst && JsonValues::flag(*hasFirst);
  }
  journal.m_firsturl = DictionaryValues::text(reply, "firsturl");
  return true;
}

bool JournalDetailViewController::isPdfReaderLink(const std::string& link) {
  // Both markers must be present, and they are sought in a lowercase copy, so
  // "QkPdf.jsp?Action=Read&ReadUrl=x" matches. The ampersand must already be unescaped, which
  // articleRead sees to.
  const std::string lower = Strings::asciiLowercase(link);
  return lower.find("action=read&readurl=") != std::string::npos && lower.find("qkpdf.jsp") != std::string::npos;
}

std::optional<std::string> JournalDetailViewController::pdfFolderName(const std::string& articleId) {
  // The bare id is checked before the prefix is added, because the PDF file is named after the id
  // itself and the prefix could hide an unusable one. The prefixed name is then checked in its own
  // right: "123" becomes "qk_123".
  const auto id = SafePath::component(articleId);
  if (!id) return std::nullopt;
  return SafePath::component("qk_" + *id);
}

void JournalDetailViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  userInterrupt_ = false;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, bar = ScreenParts::barHeight();
  auto title = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, bar));
  title->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  title->setTitle(journalInfor_.m_journal_name);
  root.addSubview(title);
  // The scrolling area fills what is left between the title bar and the bottom bar, and stretches
  // with the page.
  content_ = std::make_shared<UIScrollView>(CGRectMake(0, bar, w, h - bar - AcademicDetailBar::kHeight));
  content_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root.addSubview(content_);
  // These labels are set once from the record the request brought. The detail reply changes only
  // the read link, the delivery flag and m_firsturl, so they need no refresh when it arrives.
  const journal_info& j = journalInfor_;
  auto titleLabel = std::make_shared<UILabel>(CGRectMake(20, 10, w - 40, 40));
  titleLabel->setFont(UIFont::systemFontOfSize(14));
  titleLabel->setNumberOfLines(2);
  titleLabel->setText(j.m_title_name);
  content_->addSubview(titleLabel);
  // y runs down the page: six lines of 20 take it from 52 to 172 for the keywords, then the button
  // row sits at 212, the heading at 266 and the abstract at 288. A further line in the array moves
  // everything below it by 20.
  CGFloat y = 52;
  const std::string lines[] = {"作　者：" + j.m_author,
                               "刊　名：" + j.m_journal_name,
                               "期　号：" + j.m_issue,
                               "页　码：" + j.m_pages,
                               "出版日期：" + j.m_year,
                               j.m_origin_name.empty() ? std::string("来源：暂无") : "来源：" + j.m_origin_name};
  for (const std::string& line : lines) {
    auto label = std::make_shared<UILabel>(CGRectMake(20, y, w - 40, 20));
    label->setFont(UIFont::systemFontOfSize(12));
    label->setText(line);
    content_->addSubview(label);
    y += 20;
  }
  auto keywords = std::make_shared<UILabel>(CGRectMake(20, y, w - 40, 34));
  keywords->setFont(UIFont::systemFontOfSize(12));
  keywords->setNumberOfLines(2);
  keywords->setText("关键词　：" + j.m_keyWords);
  content_->addSubview(keywords);
  y += 40;
  // The row is added empty and keeps its height, so the abstract does not jump when the buttons
  // come in later.
  buttonRow_ = std::make_shared<UIView>(CGRectMake(0, y, w, 44));
  content_->addSubview(buttonRow_);
  y += 54;
  auto heading = std::make_shared<UILabel>(CGRectMake(20, y, w - 40, 20));
  heading->setFont(UIFont::systemFontOfSize(14));
  heading->setText("内容提要");
  content_->addSubview(heading);
  y += 22;
  auto abstract = std::make_shared<UITextView>(CGRectMake(15, y, w - 30, 40));
  abstract->setEditable(false);
  abstract->setScrollEnabled(false);
  abstract->setFont(UIFont::systemFontOfSize(12));
  if (!j.m_introduce.empty()) abstract->setText("　　" + j.m_introduce);
  // The height of 40 above is provisional. The text is measured against a practically unlimited
  // height and the view resized to fit, since its own scrolling is off and content_ has to scroll
  // the whole abstract.
  const CGFloat textHeight = abstract->sizeThatFits(CGSizeMake(w - 30, 100000)).height;
  abstract->setFrame(CGRectMake(15, y, w - 30, textHeight));
  content_->addSubview(abstract);
  content_->setContentSize(CGSizeMake(w, y + textHeight + 20));
  infoBottom_ = y;

  auto bottom = AcademicDetailBar::make(root, [weak = weakSelf()] {
    if (auto page = weak.lock()) page->QuitJournalDetailView();
  });
  favoriteButton_ = AcademicDetailBar::addFavoriteButton(*bottom, [weak = weakSelf()] {
    if (auto page = weak.lock()) page->favoriteButtonClicked();
  });
  root.addSubview(bottom);
  // Needs favoriteButton_, so it has to follow the bar's creation.
  setFavoriteButtonState();
  // The hint box must exist before the branch below, because both paths use it: one shows the
  // loading text, the other hides the box.
  messageView_ = ScreenParts::addHintBox(root);
  auto swipe = std::make_shared<UISwipeGestureRecognizer>([weak = weakSelf()](UIGestureRecognizer& r) {
    if (r.state() != UIGestureRecognizerStateEnded) return;
    if (auto page = weak.lock()) page->QuitJournalDetailView();
  });
  root.addGestureRecognizer(swipe);
  if (needToGetJournalInfor_) {
    messageView_->updateMessage(kLoadingText);
    messageView_->setAlpha(1);
    CreateButtonContent();
  } else {
    CreateJournalBtnViews();
  }
}

void JournalDetailViewController::CreateButtonContent() {
  loading_ = true;
  const std::string url = remoteUrl_;
  const int64_t language = languageType_;
  // The background work fills its own copy of the record along with copies of the address and
  // language, so it never reads or writes the page's members from another thread.
  auto record = std::make_shared<journal_info>(journalInfor_);
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [url, language, record] {
        // Without a usable reply the copy stays as it was, and the buttons are then made from what
        // the request brought.
        if (const auto reply = AcademicDetailRequests::journalDetail(url)) fillFromReply(*record, *reply, language);
      },
      [weak = weakSelf(), record] {
        auto page = weak.lock();
        if (!page) return;
        // loading_ is cleared even if the reader has left; only the record and the buttons are
        // skipped in that case.
        page->loading_ = false;
        if (page->userInterrupt_) return;
        // The whole record is replaced, so anything written to journalInfor_ since the request
        // started is lost here.
        page->journalInfor_ = *record;
        page->CreateJournalBtnViews();
      });
}

// Adds buttons without removing earlier ones, so it is meant to run once per page: viewDidLoad
// calls it directly or leaves it to the detail reply, never both.
void JournalDetailViewController::CreateJournalBtnViews() {
  if (userInterrupt_) return;
  messageView_->setAlpha(0);
  // Two buttons share the width with margins of 20 and a gap of 10. At a width of 320 each is 135
  // wide, the first at 20 and the second at 165, ending at 300.
  const CGFloat w = view()->bounds().size.width, buttonWidth = (w - 50) / 2;
  auto make = [&](CGFloat x, const char* title, const char* image, std::function<void()> action) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(x, 0, buttonWidth, 44));
    button->setBackgroundColor(UIColor::colorWithRGB255(0, 160, 222));
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    button->setTitleEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 0));
    button->addTarget([action](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside);
    buttonRow_->addSubview(button);
    return button;
  };
  // x moves on only when the read button is made, so a delivery button on its own takes the left
  // place. A button that is not made leaves its pointer null.
  CGFloat x = 20;
  if (!journalInfor_.m_read_url.empty()) {
    readButton_ = make(x, kReadTitle, "academic_read_button.png", [weak = weakSelf()] {
      if (auto page = weak.lock()) page->articleRead();
    });
    x += buttonWidth + 10;
  }
  if (!journalInfor_.m_firsturl.empty() || journalInfor_.m_hasDeliverurl) {
    deliverButton_ = make(x, kDeliverTitle, "academic_deliver_button.png", [weak = weakSelf()] {
      if (auto page = weak.lock()) page->docDeliver();
    });
  }
}

void JournalDetailViewController::articleRead() {
  // The link may carry HTML-escaped ampersands. They are undone first, since
  // "action=read&amp;readurl=" would not match the PDF marker.
  const std::string link = Strings::replaceAll(journalInfor_.m_read_url, "&amp;", "&");
  if (isPdfReaderLink(link)) {
    protocol_read_journal_pdf(link);
  } else if (link.rfind("http://", 0) == 0) {
    pushViewController(ScreenMakers::make(VCMyWebBrowserRequest::forLink(link).scaledToFit()));
  } else {
    showAlertViewWithMessage(kBadAddressText);
  }
}

void JournalDetailViewController::protocol_read_journal_pdf(const std::string& readLink) {
  // Expects a link that passed isPdfReaderLink, so the marker is there. It is found in a lowercase
  // copy, whose positions are the same, but the address is cut from the original to keep its
  // letter case. The 8 is the length of "readurl=": "readurl=X.pdf" yields "X.pdf", and whatever
  // follows in the link is kept as well.
  const size_t at = Strings::asciiLowercase(readLink).find("readurl=");
  const std::string pdfUrl = readLink.substr(at + 8);
  const std::string articleId = AcademicHitLinks::parse_url(remoteUrl_, "rzNumber").value_or("");
  // The article's id names its folder and file; one that cannot name a file is
  // not read online.
  const auto folderName = pdfFolderName(articleId);
  if (!folderName) {
    showAlertViewWithMessage(kNotReadableText);
    return;
  }
  const std::string folder = AppHome::libraryPath() + "/private_document/" + *folderName;
  // The error_code overloads report file system trouble without throwing.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    std::filesystem::create_directories(folder, error);
    // The backup mark is set when the folder is created, not on later visits.
    BackupExclusion::setExcluded(folder);
  }
  const std::string savePath = folder + "/" + articleId + ".pdf";
  // A file already in place is opened without the network. openPdfReadViewControllerWithUserInfor
  // deletes one that will not open, so it does not block a new download at the next tap.
  if (std::filesystem::exists(savePath, error)) {
    openPdfReadViewControllerWithUserInfor(articleId, *folderName, savePath);
    return;
  }
  // A second tap replaces the running download instead of letting two write to the same file.
  download_.cancel();
  messageView_->updateMessage(kLoadingText);
  messageView_->setAlpha(1);
  HttpRequest request(pdfUrl);
  request.setTimeout(kJournalPdfTimeout);
  HttpDownload download(request, savePath);
  download.setAllowsResume(false);
  downloading_ = true;
  download_ = download.startAsync([weak = weakSelf(), articleId, folderName = *folderName, savePath](HttpResponse response) {
    auto page = weak.lock();
    // A cancelled download leaves the flag and the hint alone, because they may by now belong to
    // the download that replaced it.
    if (!page || page->userInterrupt_ || response.errorCode == NetError::kCancelled) return;
    page->downloading_ = false;
    page->messageView_->setAlpha(0);
    // Tested before the general failure so that a timeout gets its own message.
    if (response.errorCode == NetError::kTimedOut) return page->showAlertViewWithMessage(kTimeoutText);
    if (response.failed() || response.statusCode != 200) return page->showAlertViewWithMessage(kNetworkErrorText);
    page->openPdfReadViewControllerWithUserInfor(articleId, folderName, savePath);
  });
}

void JournalDetailViewController::openPdfReadViewControllerWithUserInfor(const std::string& articleId,
                                                                         const std::string& folderName,
                                                                         const std::string& savePath) {
  messageView_->setAlpha(0);
  // Opening the file here proves that it is a readable PDF and supplies the page count the
  // reader's record needs.
  const CGPDFDocumentRef document = CGPDFDocumentCreateWithURL(savePath);
  if (!document) {
    std::error_code error;
    std::filesystem::remove(savePath, error);
    showAlertViewWithMessage(kNotReadableText);
    return;
  }
  PageReaderRequest request;
  request.book = std::make_shared<book_info>();
  // The article has no book record of its own, so one is built with the id as both name and
  // m_fvid. m_file_dir takes the folder's name alone, not the full path.
  request.book->m_book_name = articleId;
  request.book->m_fvid = articleId;
  request.book->m_file_dir = folderName;
  request.book->m_n_status = 1;
  request.book->m_n_pages = static_cast<int32_t>(CGPDFDocumentGetNumberOfPages(document));
  request.book->m_n_bookType = kJournalPdfBookType;
  request.userUUID = BaseUserConfigInfo::getUserUID();
  request.loginStatus = false;
  pushViewController(ScreenMakers::make(request));
}

void JournalDetailViewController::docDeliver() {
  // Made at the first tap and reused afterwards. It is given the page's view and hint box, so
  // viewDidLoad must have run. A link it reports back is stored in m_firsturl.
  if (!delivery_) {
    delivery_ = std::make_shared<AcademicQuickDelivery>(*view(), *messageView_, [weak = weakSelf()](const std::string& link) {
      if (auto page = weak.lock()) page->journalInfor_.m_firsturl = link;
    });
  }
  // Language 0 submits as Article, 1 as ForeignArticle, and any other value, such as 2, as None.
  const auto kind = languageType_ == 0   ? AcademicQuickDelivery::Submit::Article
                    : languageType_ == 1 ? AcademicQuickDelivery::Submit::ForeignArticle
                                         : AcademicQuickDelivery::Submit::None;
  delivery_->showUserCompleteInforView(remoteUrl_, kind);
}

void JournalDetailViewController::setFavoriteButtonState() {
  FavoriteController store;
  // When the record cannot be turned into a favourites item, the article counts as not being a
  // favourite.
  const auto item = FavoriteController::covertJournalTypeToNewsInfo(&journalInfor_, remoteUrl_, languageType_);
  favorite_ = item && store.getFavoriteState(*item);
  AcademicDetailBar::showFavorite(*favoriteButton_, favorite_);
}

void JournalDetailViewController::favoriteButtonClicked() {
  FavoriteController store;
  // The store lives only for this call, and the page's delegate methods are empty; the outcome is
  // taken from the returned result.
  store.setDelegate(this);
  const int32_t result = store.addJournalToFavorite(&journalInfor_, remoteUrl_, languageType_);
  displayMessage(AcademicDetailBar::applyFavoriteAnswer(*favoriteButton_, result, favorite_));
}

void JournalDetailViewController::QuitJournalDetailView() {
  // Set before anything is cancelled, so that a callback arriving from here on returns early. As
  // the download callback then no longer clears downloading_, it is reset here.
  userInterrupt_ = true;
  download_.cancel();
  downloading_ = false;
  if (delivery_) delivery_->drop();
  if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void JournalDetailViewController::pushViewController(const std::shared_ptr<UIViewController>& screen) {
  // A null screen or a page outside a navigation stack makes this a no-op.
  if (!screen) return;
  if (auto* stack = navigationController()) stack->pushViewController(screen, true);
}

void JournalDetailViewController::showAlertViewWithMessage(const std::string& text) {
  UIAlertView::create("", text, {}, std::string("确定"))->show();
}

void JournalDetailViewController::displayMessage(const std::string& text) {
  messageView_->updateMessage(text);
  messageView_->setAlpha(1);
  // Unlike the loading text, which stays until some code hides the box, a message shown here goes
  // away by itself.
  messageView_->dismissAfterDelay(2.0);
}
