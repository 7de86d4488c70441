#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/account/data/service/UserApi.h"

class PetalInfo;
struct PersonPetalAnswer;

// The personal page's loads, off the main thread with the answers on it: the
// person's profile, then (once known) whether they are a friend and starred; and
// another person's petal record among those the petal service lists. Nothing here
// draws: each answer is what the page shows.
class PersonalProfileLoad {
 public:
  static constexpr const char* kNotFoundText = "啊哦，网络堵车了，请等等";
  static constexpr const char* kLoadFailedText = "数据获取失败啦O__O，稍后再试试吧";

  // What a profile request brought: the person, or the text that says why not.
  struct Person {
    std::shared_ptr<User_Infor> info;
    std::string failure;
  };
  // The reading of the user service's reply: the person of an accepted 200; a
  // refusal's "errorMsg"; 404 "not found"; anything else "load failed".
  static Person readPerson(const std::optional<UserApi::ProfileReply>& reply);
  // The record of the person (by uid, else by passport uid) among those answered,
  // each named `userName`; nullptr when none.
  static std::shared_ptr<PetalInfo> petalOf(const std::optional<PersonPetalAnswer>& answer, const std::string& uid,
                                            const std::string& passport, const std::string& userName);

  // The profile of `uid` / `passport` as seen by `current`; then the friend state
  // when a person came.
  static void load(const std::string& uid, const std::string& passport, const std::string& current,
                   std::function<void(const Person&)> person,
                   std::function<void(bool isFriend, bool isStarred)> friends);
  // The petal record of `uid` / `passport`; nothing answered when there is none.
  static void petal(const std::string& current, const std::string& uid, const std::string& passport,
                    const std::string& userName, std::function<void(std::shared_ptr<PetalInfo>)> found);
};
