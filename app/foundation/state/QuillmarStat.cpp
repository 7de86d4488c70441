#include "app/foundation/state/QuillmarStat.h"

#include "app/foundation/QMStatInfor.h"
#include "app/foundation/state/QMStatSqlite.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/QueryBuilder.h"

#include <string>
#include <vector>

namespace {

// The pieces between the separators, empty ones included ("a" gives ["a"]).
std::vector<std::string> componentsSeparatedBy(const std::string& text, char separator) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == separator) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

}  // namespace

QuillmarStat& QuillmarStat::sharedManager() {
  static const std::shared_ptr<QuillmarStat> instance(new QuillmarStat());
  return *instance;
}

QuillmarStat::QuillmarStat() : queue_(DispatchQueue::serial("statistics")) {}

void QuillmarStat::logEventWithQMStatInfor(std::shared_ptr<QMStatInfor> info) {
  bool startQueue = false;
  {
    std::lock_guard lock(mutex_);
    startQueue = !queueRunning_;
    queueRunning_ = true;
  }
  if (startQueue) {
    QMStatSqlite store;
    store.enumInforOfStatTableForCurrentUser();
    for (auto& stored : store.arrayData) addToNetWorkQueueWithQMStatInfor(stored, true);
  }
  addToNetWorkQueueWithQMStatInfor(std::move(info), false);
}

void QuillmarStat::addToNetWorkQueueWithQMStatInfor(std::shared_ptr<QMStatInfor> info, bool deleteWhenSucceeded) {
  if (!info) return;
  {
    std::lock_guard lock(mutex_);
    ++pending_;
  }
  queue_->async([weakSelf = weak_from_this(), stat = QueuedStat{std::move(info), deleteWhenSucceeded}] {
    if (const std::shared_ptr<QuillmarStat> self = weakSelf.lock()) self->send(stat);
  });
}

void QuillmarStat::send(QueuedStat stat) {
  const HttpResponse response = HttpClient::shared().send(requestForStatInfor(*stat.info));
  if (response.failed()) {
    requestDidFailed(stat);
  } else {
    requestDidFinish(stat, response);
  }
  bool queueEmpty = false;
  {
    std::lock_guard lock(mutex_);
    queueEmpty = --pending_ == 0;
  }
  if (queueEmpty) netWorkQueueDidFinish();
}

HttpRequest QuillmarStat::requestForStatInfor(const QMStatInfor& info) {
  HttpRequest request;
  if (Strings::utf16Length(info.webService) + Strings::utf16Length(info.formInfor) > kLongestGetRequest) {
    request = HttpRequest(info.webService, "POST");
    QueryBuilder form;
    for (const auto& piece : componentsSeparatedBy(info.formInfor, '&')) {
      const auto parts = componentsSeparatedBy(piece, '=');
      if (parts.size() == 2) form.add(parts[0], parts[1]);
    }
    request.setFormBody(form);
  } else {
    request = HttpRequest(info.webService + "?" + info.formInfor);
  }
  request.setTimeout(kTimeoutSeconds);
  if (info.userUUID == QMStatInfor::kGuestUser) request.setShouldHandleCookies(false);
  return request;
}

bool QuillmarStat::isSuccess(const HttpResponse& response) {
  return response.statusCode == 200 && response.bodyText().find('1') != std::string::npos;
}

void QuillmarStat::requestDidFinish(const QueuedStat& stat, const HttpResponse& response) {
  QMStatSqlite store;
  if (isSuccess(response)) {
    if (stat.deleteWhenSucceeded) store.deleteStatInfor(stat.info.get());
  } else if (!stat.deleteWhenSucceeded) {
    store.saveStatInfor(stat.info.get());
  }
}

void QuillmarStat::requestDidFailed(const QueuedStat& stat) {
  if (!stat.deleteWhenSucceeded) QMStatSqlite().saveStatInfor(stat.info.get());
}

void QuillmarStat::netWorkQueueDidFinish() {
  std::lock_guard lock(mutex_);
  if (pending_ == 0) queueRunning_ = false;
}
