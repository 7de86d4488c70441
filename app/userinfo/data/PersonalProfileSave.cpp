/*
 * Runs the save request on a global queue, brings its reading back through MainQueueReply, and
 * writes an accepted form into the user records. start, cancel and drop share request_, saving_
 * and generation_, which the queued work never touches: it holds only the request and the address.
 * All three raise generation_, so a reply that carries an earlier number is discarded. store is
 * static and keeps no state here; it belongs after a Saved reading.
 */
#include "app/userinfo/data/PersonalProfileSave.h"

#include <tuple>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/Asyhttp_request.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

std::string PersonalProfileSave::signedAddress(const std::string& path, const Json& params) {
  return BaseAppConfigInfo::getApiURLWithBaseURLString(ServiceHosts::urlForKey(ServiceHosts::kUserHostKey, path),
                                                       params, BaseApi::requestToken(), BaseApi::requestKey(), true)
      .value_or("");
}

void PersonalProfileSave::start(const UserInforProfileCheck::Form& form, const std::string& uid,
                                const std::string& code, Answer answer) {
  const std::string address = signedAddress(kUpdateUserPath, Json{{"uid", uid},
                                                                  {"name", form.name},
                                                                  {"nick", form.nick},
                                                                  {"phone", form.phone},
                                                                  {"email", form.mail},
                                                                  {"sex", std::to_string(form.gender)},
                                                                  {"code", code}});
  auto request = std::make_shared<Asyhttp_request>();
  request->setFTimeOut(kSaveTimeoutSeconds);
  request_ = request;
  saving_ = true;
  // If this start gets 1 and a cancel then makes the counter 2, the reply still carrying 1 is
  // dropped.
  const uint64_t generation = ++generation_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [request, address] {
        request->GetDataWithUrl(address);
        const std::string body(request->revData().begin(), request->revData().end());
        const auto reading = UserInforProfileCheck::readSaveReply(static_cast<int>(request->netStatusCode()), body);
        const bool stopped = request->userInterrupt();
        return std::make_tuple(reading, stopped);
      },
      [held = shared_from_this(), generation, answer](auto values) {
        auto& [reading, stopped] = values;
        // The interrupt flag alone would miss drop and a newer start, since neither interrupts the
        // older request; the number catches both.
        if (stopped || generation != held->generation_) return;
        // Cleared before the answer runs, so that an answer which starts another save does not
        // have its request_ and saving_ wiped afterwards.
        held->request_.reset();
        held->saving_ = false;
        answer(reading);
      });
}

void PersonalProfileSave::cancel() {
  ++generation_;
  if (request_) request_->QuitNetWork();
  request_.reset();
  saving_ = false;
}

// request_ stays set, so a later cancel can still reach the running request.
void PersonalProfileSave::drop() {
  ++generation_;
  saving_ = false;
}

void PersonalProfileSave::store(const UserInforProfileCheck::Form& form, User_Infor* page) {
  VAVirOdezEd().logEventWithAppid("", "changeaccountinfo", "修改账户信息");
  const auto write = [&form](User_Infor& user) {
    user.nickName = form.nick;
    user.phoneNumber = form.phone;
    user.mailAddress = form.mail;
    user.facultyName = form.faculty;
    user.realName = form.name;
    user.sexCode = form.gender;
  };
  if (page) write(*page);
  // Must come before the database write, which takes its values from the application's user and
  // not from the form; a null page skips only the page's own record.
  AppState::shared().updateUserInfor(write);
  // One transaction: a failed write keeps the stored user as it was.
  marrowLitSqlite().replaceInforOfUser(*AppState::shared().userInfor());
}
