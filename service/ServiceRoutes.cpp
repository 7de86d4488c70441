#include "service/ServiceRoutes.h"

#include <algorithm>

#include "service/ServiceDatabase.h"
#include "service/ServiceSettings.h"

std::string ServiceContext::sessionUser(const ServiceRequest& request) const {
  return database.sessionUser(request.cookie(settings.sessionCookie), now()).value_or("");
}

void ServiceRoutes::add(const std::string& role, const std::string& path, Signing signing, Handler handler,
                        size_t maxBodyBytes) {
  routes_[{role, path}] = Route{signing, std::move(handler), maxBodyBytes};
}

std::vector<std::pair<std::string, std::string>> ServiceRoutes::paths() const {
  std::vector<std::pair<std::string, std::string>> paths;
  for (const auto& [key, route] : routes_) paths.push_back(key);
  return paths;
}

size_t ServiceRoutes::largestBodyCap() const {
  size_t largest = 0;
  for (const auto& [key, route] : routes_) largest = std::max(largest, route.maxBodyBytes);
  return largest;
}

const ServiceRoutes::Route* ServiceRoutes::find(const std::string& role, const std::string& path) const {
  if (const auto it = routes_.find({role, path}); it != routes_.end()) return &it->second;
  // A route whose path ends in "/" answers every path below it.
  for (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0; slash = path.rfind('/', slash - 1)) {
    if (const auto it = routes_.find({role, path.substr(0, slash + 1)}); it != routes_.end()) return &it->second;
  }
  return nullptr;
}

ServiceRoutes ServiceRoutes::standard() {
  ServiceRoutes routes;
  addPassportRoutes(routes);
  addLoginRoutes(routes);
  addAppsRoutes(routes);
  addDownloadPageRoutes(routes);
  addWebAppRoutes(routes);
  addWebPageRoutes(routes);
  addProjectorRoutes(routes);
  addUserRoutes(routes);
  addHomeRoutes(routes);
  addPageAssetRoutes(routes);
  addBookRoutes(routes);
  addHeadPhotoRoutes(routes);
  addPageBookRoutes(routes);
  addPetalRoutes(routes);
  addInviteCodeRoutes(routes);
  addDocumentRoutes(routes);
  addAccountRoutes(routes);
  addPushRoutes(routes);
  addNoteSyncRoutes(routes);
  addCourseRoutes(routes);
  addChapterStudyRoutes(routes);
  addTeacherCourseRoutes(routes);
  addContactsRoutes(routes);
  addGroupRoutes(routes);
  addBookStoreRoutes(routes);
  addScanRoutes(routes);
  addSourceRoutes(routes);
  addCloudRoutes(routes);
  addShareAccountRoutes(routes);
  addContestRoutes(routes);
  addFocusRoutes(routes);
  addFriendRoutes(routes);
  addChatRoutes(routes);
  addCourseChatRoutes(routes);
  addMessageCentreRoutes(routes);
  addServerMessageRoutes(routes);
  addMediaRoutes(routes);
  addSubscriptionRoutes(routes);
  addFolderRoutes(routes);
  addNoteRoutes(routes);
  addNoticeRoutes(routes);
  addMeMessageRoutes(routes);
  addFeedbackRoutes(routes);
  addMePageRoutes(routes);
  addNewsRoutes(routes);
  addAcademicRoutes(routes);  // after the scanner's, whose book-site search it shares
  addAcademicBrowseRoutes(routes);  // after the catalogue's search, which it passes on
  addSamplePictureRoutes(routes);
  return routes;
}
