/*
 * Keeps the stored rows and derives from them the root, folder and chat-course lists, along with
 * folder sizes and unread counts. Control runs in a fixed order: setAllResList takes the rows,
 * resetTableListData rebuilds the lists and the parsed models, then updateMsgCounts reads those
 * models and the chat state that applyChatNotice has gathered. The lists share the row objects, so
 * a count written through one list shows in the others. A notice changes only the chat state; the
 * rows keep their old counts until updateMsgCounts runs again.
 */
#include "app/subscriptions/data/MySubscribedResLists.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResModel.h"
#include "app/webapp/data/records/RssAppInfo.h"

namespace {

std::shared_ptr<FolderInfor> msrFolderOf(const std::shared_ptr<QMResInfo>& res) {
  return resModelAs<FolderInfor>(QMResParser::getItemInfoInResInfo(ResModel(res)));
}

bool msrIsUserFolder(const QMResInfo& res) { return res.cateIdStr == QMResInfo::kCateUserFolder; }

// Ids may arrive as text or as whole numbers; both end as the same text, so 42 and "42" name the
// same class. A missing key or another type gives "".
std::string msrText(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end()) return "";
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number_integer()) return std::to_string(found->get<int64_t>());
  return "";
}

// A fraction is cut to its whole part. Text goes through stoll: "12" gives 12, while text that
// doesn't start with a number, or holds one too large, throws and gives 0.
int64_t msrNumber(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end()) return 0;
  if (found->is_number()) return found->get<int64_t>();
  if (found->is_string()) {
    try {
      return std::stoll(found->get<std::string>());
    } catch (...) {
      return 0;
    }
  }
  return 0;
}

}  // namespace

struct MySubscribedResLists::Models {
  std::unordered_map<std::shared_ptr<QMResInfo>, std::shared_ptr<FolderInfor>> folders;
  std::vector<ResModel> lessons;  // one for each row of msgRes_, in order
};

std::shared_ptr<FolderInfor> MySubscribedResLists::folderOf(const std::shared_ptr<QMResInfo>& res) const {
  if (models_) {
    if (const auto found = models_->folders.find(res); found != models_->folders.end()) return found->second;
  }
  return msrFolderOf(res);
}

// Replaces the rows only. The derived lists and the models still come from the previous rows until
// resetTableListData runs.
void MySubscribedResLists::setAllResList(ResList all, bool loggedIn) {
  all_ = std::move(all);
  custom_.clear();
  if (loggedIn) custom_.emplace_back(kRecentUseTitle);
}

void MySubscribedResLists::resetTableListData() {
  ResList root, folders, msg;
  auto models = std::make_shared<Models>();
  std::map<std::string, int64_t> direct;
  for (const auto& res : all_) {
    if (!res) continue;
    if (res->parentFid == -1) root.push_back(res);
    // Folders are left out of the tally, so a folder's size counts resources and not the
    // subfolders themselves.
    if (!msrIsUserFolder(*res)) ++direct[std::to_string(res->parentFid)];
    if (res->cateIdStr == QMResInfo::kCateCourse) {
      ResModel lesson = QMResParser::realLessonInfoWithInfo(res.get());
      const auto clazz = resModelAs<Clazz>(lesson);
      const auto course = resModelAs<Course>(lesson);
      if ((clazz && !clazz->chatID.empty()) || (course && !course->msgList.empty())) {
        // Both lists must grow together: updateMsgCounts and applyChatNotice pair msgRes_[i] with
        // lessons[i], so a row pushed to just one would shift all later pairs.
        msg.push_back(res);
        models->lessons.push_back(std::move(lesson));
      }
    }
    if (msrIsUserFolder(*res)) {
      const auto folder = msrFolderOf(res);
      models->folders.emplace(res, folder);
      // A folder that names itself as its parent, or whose record can't be read, stays out of
      // folders_ and gets no size.
      if (folder && folder->parentFid != folder->cfid) folders.push_back(res);
    }
  }
  // models_ and folders_ must be in place before countFolders, which walks folders_ and looks up
  // their records through folderOf.
  models_ = std::move(models);
  folders_ = std::move(folders);
  countFolders(direct);
  root_ = std::move(root);
  msgRes_ = std::move(msg);
}

// Each folder counts the resources directly in it and in every folder below it.
// The walk remembers the folders it has entered, so folders that hold each other
// (A in B in A) count each folder once and end.
void MySubscribedResLists::countFolders(const std::map<std::string, int64_t>& direct) {
  std::multimap<int64_t, int64_t> children;  // parent id -> folder id
  for (const auto& res : folders_) {
    if (const auto folder = folderOf(res)) children.emplace(folder->parentFid, folder->cfid);
  }
  for (const auto& res : folders_) {
    const auto folder = folderOf(res);
    if (!folder) continue;
    // Say folder 7 holds 2 resources and folder 8, which holds 3. The walk enters 7, adds 2,
    // queues 8, adds 3 and ends at 5; the separate walk for folder 8 gives 3.
    int64_t count = 0;
    std::set<int64_t> visited;
    std::vector<int64_t> pending{folder->cfid};
    while (!pending.empty()) {
      const int64_t id = pending.back();
      pending.pop_back();
      if (!visited.insert(id).second) continue;
      if (const auto found = direct.find(std::to_string(id)); found != direct.end()) count += found->second;
      const auto [begin, end] = children.equal_range(id);
      for (auto it = begin; it != end; ++it) pending.push_back(it->second);
    }
    res->cfSubCount = count;
  }
}

int64_t MySubscribedResLists::unreadOfClass(const std::string& classID) const {
  if (classID.empty()) return 0;
  const auto found = dictMsgInfo_.find(classID);
  return found == dictMsgInfo_.end() ? 0 : msrNumber(found->second, "unReadMsgCount");
}

// Courses come first because the folder sums below add up the counts written to the rows here. A
// class takes its own count; a course sums the counts of the classes in its msgList, so 2 and 3
// give 5.
void MySubscribedResLists::updateMsgCounts() {
  for (size_t i = 0; i < msgRes_.size(); ++i) {
    const auto& res = msgRes_[i];
    const ResModel lesson = models_ && i < models_->lessons.size() ? models_->lessons[i]
                                                                   : QMResParser::realLessonInfoWithInfo(res.get());
    if (const auto clazz = resModelAs<Clazz>(lesson)) {
      res->unReadMsgCount = unreadOfClass(clazz->ID);
    } else if (const auto course = resModelAs<Course>(lesson)) {
      int64_t sum = 0;
      for (const auto& entry : course->msgList) {
        if (entry.is_object()) sum += unreadOfClass(msrText(entry, "id"));
      }
      res->unReadMsgCount = sum;
    } else {
      res->unReadMsgCount = 0;
    }
  }
  std::unordered_map<int64_t, ResList> members;  // folder id -> its rows, in stored order
  for (const auto& res : all_) {
    if (res) members[res->parentFid].push_back(res);
  }
  for (const auto& res : all_) {
    if (!res || !msrIsUserFolder(*res)) continue;
    const auto folder = folderOf(res);
    int64_t sum = 0;
    if (folder) {
      for (const auto& member : members[folder->cfid]) {
        if (member->unReadMsgCount > 0) sum += member->unReadMsgCount;
      }
    }
    res->unReadMsgCount = sum;
  }
}

// Folders are skipped because their counts repeat those of their members; adding both would count
// a chat twice.
int64_t MySubscribedResLists::unreadSum() const {
  int64_t sum = 0;
  for (const auto& res : all_) {
    if (res && !msrIsUserFolder(*res)) sum += res->unReadMsgCount;
  }
  return sum;
}

std::optional<std::string> MySubscribedResLists::badgeTextForCount(int64_t count) {
  if (count < 1) return std::nullopt;
  if (count < 100) return std::to_string(count);
  return std::string("99+");
}

MySubscribedResLists::NoticeResult MySubscribedResLists::applyChatNotice(const Json& entries) {
  NoticeResult result;
  if (!entries.is_array()) return result;
  for (const auto& entry : entries) {
    if (!entry.is_object()) continue;
    const std::string chatID = msrText(entry, "chatID");
    const std::string classID = msrText(entry, "classid");
    const int64_t count = msrNumber(entry, "unReadMsgCount");
    if (classID.empty()) continue;
    bool matched = false;
    for (size_t i = 0; i < msgRes_.size(); ++i) {
      // An item without a "chatid" reads as "", so an empty chatID would match it; an entry with
      // no chatID therefore counts as unmatched.
      if (chatID.empty()) break;
      const ResModel lesson = models_ && i < models_->lessons.size()
                                  ? models_->lessons[i]
                                  : QMResParser::realLessonInfoWithInfo(msgRes_[i].get());
      if (const auto clazz = resModelAs<Clazz>(lesson)) {
        matched = clazz->chatID == chatID;
      } else if (const auto course = resModelAs<Course>(lesson)) {
        for (const auto& item : course->msgList) {
          if (item.is_object() && msrText(item, "chatid") == chatID) matched = true;
        }
      }
      if (matched) break;
    }
    const auto held = dictMsgInfo_.find(classID);
    if (matched) {
      // With a count already held, only a different one is a change: 3 then 3 is none, 3 then 0 is
      // one. With nothing held, only a positive count is a change.
      if (held != dictMsgInfo_.end() ? msrNumber(held->second, "unReadMsgCount") != count : count > 0) {
        result.changed = true;
      }
    } else if (count != 0) {
      result.classesToSubscribe.push_back(classID);
    }
    // The entry is kept whether or not a course matched, and only after the comparison above,
    // which needs the previous one.
    dictMsgInfo_[classID] = entry;
  }
  return result;
}

MySubscribedResLists::ResList MySubscribedResLists::getResInFolderWithFolderID(int64_t folderID) const {
  ResList members;
  for (const auto& res : all_) {
    if (res && res->parentFid == folderID) members.push_back(res);
  }
  return members;
}

bool MySubscribedResLists::isShelfApp(const QMResInfo& res) {
  if (res.cateIdStr != QMResInfo::kCateApp) return false;
  const auto app = QMResParser::realAppSiteInfoWithInfo(res);
  return app && app->siteAppID == "vesk://webapp_rodaz";
}

double MySubscribedResLists::rowHeightFor(const QMResInfo& res) {
  return res.cateIdStr == QMResInfo::kCateUserFolder || isShelfApp(res) ? 55 : 65;
}

MySubscribedResLists::ResList MySubscribedResLists::getAllResToBeSearch() const {
  ResList found;
  for (const auto& res : all_) {
    if (res && !msrIsUserFolder(*res)) found.push_back(res);
  }
  return found;
}

void MySubscribedResLists::moveInAllResList(const std::shared_ptr<QMResInfo>& item,
                                            const std::shared_ptr<QMResInfo>& target) {
  const auto from = std::find(all_.begin(), all_.end(), item);
  const auto to = std::find(all_.begin(), all_.end(), target);
  if (from == all_.end() || to == all_.end() || from == to) return;
  // The index is taken before the erase, so the item lands at the target's old position whichever
  // way it moves: in A B C D, A to C gives B C A D and D to B gives A D B C.
  const auto index = static_cast<size_t>(to - all_.begin());
  all_.erase(from);
  all_.insert(all_.begin() + static_cast<std::ptrdiff_t>(std::min(index, all_.size())), item);
}
