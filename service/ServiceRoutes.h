#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "service/ServiceExchange.h"

class ServiceDatabase;
struct ServiceSettings;

// What a route works with: the settings, the database, the folder of the sample
// books and the service's clock (seconds since 1970).
struct ServiceContext {
  const ServiceSettings& settings;
  ServiceDatabase& database;
  std::string booksFolder;
  std::function<double()> now;
  // Where the service keeps what it writes (the database, uploaded pictures).
  std::string stateFolder;
  // The next digit of a code image, random when empty (LocalService::Options).
  std::function<int()> codeDigit;

  // The uid of the request's session cookie, "" without a live session.
  std::string sessionUser(const ServiceRequest& request) const;
};

// The requests the service answers, by the role of the Host and the exact path (a
// path ending in "/" answers every path below it). A
// signed route is answered only after its signed query checked out (SignedQuery);
// a refused one gets 403 with {"result": 0, "errorMsg": ...}.
class ServiceRoutes {
 public:
  using Handler = std::function<ServiceAnswer(const ServiceRequest&, ServiceContext&)>;
  // Required: `_time` right after the token (SignedQuery::check). RequiredAnyOrder:
  // also the contacts request layer's form, whose `_time` stands among the
  // parameters in the client's order (SignedQuery::checkOlderForm), for a route
  // that both request layers call.
  enum class Signing { None, Required, RequiredAnyOrder };

  struct Route {
    Signing signing = Signing::None;
    Handler handler;
    size_t maxBodyBytes = 0;  // 0: the service's cap
  };

  // A route that takes larger bodies (uploads) names its own cap.
  void add(const std::string& role, const std::string& path, Signing signing, Handler handler,
           size_t maxBodyBytes = 0);
  const Route* find(const std::string& role, const std::string& path) const;
  // Every route's role and path, in order (the checks that read what the pages send).
  std::vector<std::pair<std::string, std::string>> paths() const;
  // The largest cap a route names (0 when none does).
  size_t largestBodyCap() const;

  // Every route of the main road (each group's add function below).
  static ServiceRoutes standard();

 private:
  std::map<std::pair<std::string, std::string>, Route> routes_;
};

// The groups of routes, one file each. A later screen adds its requests with a group
// of its own and names it in ServiceRoutes::standard().
void addPassportRoutes(ServiceRoutes& routes);  // area and unit lists
void addLoginRoutes(ServiceRoutes& routes);     // password login and re-validation
void addAppsRoutes(ServiceRoutes& routes);      // update check, resources, controls, book lists
void addDownloadPageRoutes(ServiceRoutes& routes);  // the download host's pages (the QR code's address)
void addUserRoutes(ServiceRoutes& routes);      // user information
void addHomeRoutes(ServiceRoutes& routes);      // the home web page
void addPageAssetRoutes(ServiceRoutes& routes); // the pages' script, style sheets and pictures
void addBookRoutes(ServiceRoutes& routes);      // book downloads with ranges
void addHeadPhotoRoutes(ServiceRoutes& routes); // head photo upload and the stored photos
void addPageBookRoutes(ServiceRoutes& routes);  // book path, download search, online pages
void addPetalRoutes(ServiceRoutes& routes);     // flower configuration, persons' counts, score flower
void addInviteCodeRoutes(ServiceRoutes& routes);  // invitation-code verification and the user's codes
void addDocumentRoutes(ServiceRoutes& routes);  // documents opened by address, and their list
void addWebAppRoutes(ServiceRoutes& routes);    // app market, bound apps, subscription folders
void addAccountRoutes(ServiceRoutes& routes);   // invitation codes, binding, password, privacy, codes
void addPushRoutes(ServiceRoutes& routes);      // message details, device binding, the push gateway
void addNoteSyncRoutes(ServiceRoutes& routes);  // the reader's note files: query, upload, download
void addCourseRoutes(ServiceRoutes& routes);    // course cookie, the captcha-locked member check
void addChapterStudyRoutes(ServiceRoutes& routes);  // cards, scripts, study reports, quizzes, subtitles, documents
void addContactsRoutes(ServiceRoutes& routes);  // departments, persons, own-made lists, friends, user search
void addGroupRoutes(ServiceRoutes& routes);     // groups, members, topics, replies, praise, joining
void addBookStoreRoutes(ServiceRoutes& routes);  // the store's book lists and details, the OPDS catalogues
void addScanRoutes(ServiceRoutes& routes);       // the scanner's ISBN search and the borrowing machines' books
void addWebPageRoutes(ServiceRoutes& routes);   // the sample web apps' pages, subscriptions from pages
void addShareAccountRoutes(ServiceRoutes& routes);  // the share platforms: login pages, tokens, posts
void addNewsRoutes(ServiceRoutes& routes);       // news item lists, details, newspaper texts, item pages
void addSourceRoutes(ServiceRoutes& routes);     // media shelf sources, app binding, web reading covers
void addContestRoutes(ServiceRoutes& routes);   // the photo contest: newest, ranking, search, votes, pictures
void addCloudRoutes(ServiceRoutes& routes);      // cloud disk: popular disks, my files, a disk's files, search, delete
void addFocusRoutes(ServiceRoutes& routes);      // the focus feeds: activity, shared resources and notes
void addFriendRoutes(ServiceRoutes& routes);    // starring, removing, adding, validation, invitations, friend groups
void addCourseChatRoutes(ServiceRoutes& routes);  // course chats' welcome messages, class streams, leaving a class
void addChatRoutes(ServiceRoutes& routes);      // group chats, their members, the group chat of a group, persons by phone or mail
void addMessageCentreRoutes(ServiceRoutes& routes);  // join checks, friend requests, message categories, persons by uid
void addServerMessageRoutes(ServiceRoutes& routes);  // a category's server messages, their deletion and pages
void addMediaRoutes(ServiceRoutes& routes);      // the sample videos (MP4, HLS) with ranges
void addSubscriptionRoutes(ServiceRoutes& routes);  // guest list, subscribing, pins, folder moves and deletes, special topics
void addFolderRoutes(ServiceRoutes& routes);        // a market folder's recommendations, a forwarded folder's items
void addProjectorRoutes(ServiceRoutes& routes);  // the projector's sample web app and presentation
void addAcademicRoutes(ServiceRoutes& routes);   // the academic search sites, the video catalogue search, the search log
void addAcademicBrowseRoutes(ServiceRoutes& routes);  // categories, journals, years and issues, newspapers and their dates
void addNoteRoutes(ServiceRoutes& routes);       // notebooks, notes, versions, members, note replies, praise, readers
void addMeMessageRoutes(ServiceRoutes& routes);   // the me page's message centre: channels, pages, bodies
void addMePageRoutes(ServiceRoutes& routes);      // the me page's borrowing links and learning record
void addFeedbackRoutes(ServiceRoutes& routes);    // the feedback desk: replies, read marks, uploads
void addTeacherCourseRoutes(ServiceRoutes& routes);  // a taught course: lesson plans, teacher pages
void addNoticeRoutes(ServiceRoutes& routes);     // notices: lists, reading, readers, replies, praise, sending; homework publication
void addSamplePictureRoutes(ServiceRoutes& routes);  // the sample people's photos
