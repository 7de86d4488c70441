#include "app/chat/data/ChatPartners.h"

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "platform/kits/chat/EMMessage.h"

std::string ChatPartners::accountOf(const EMMessage& message) const {
  return type_ == 0 ? chatter_ : type_ == 1 ? message.groupSenderName() : std::string();
}

void ChatPartners::lookUp(const Messages& messages) {
  for (const auto& message : messages) {
    const std::string key = accountOf(*message);
    {
      std::lock_guard lock(mutex_);
      if (persons_.count(key)) continue;
    }
    ContactsSqlite cache;
    if (!cache.selectPersonInfo(key)) continue;
    const auto found = cache.arrayDataOf<PersonInfo>();
    if (!found.empty()) set(key, found.front());
  }
}

std::string ChatPartners::unknownAccounts(const Messages& messages) const {
  std::string names;
  std::lock_guard lock(mutex_);
  for (const auto& message : messages) {
    const std::string name = accountOf(*message);
    if (name.empty() || name == kHelloSender || message->from() == kHelloSender) continue;
    if (!persons_.count(name)) names += name + ",";
  }
  return names;
}

std::optional<bool> ChatPartners::ask(const std::string& accounts) {
  const size_t before = inactive().size();
  const auto reply = ContactsAPI::getMemberInfosParamsWithUUID(accounts);
  if (!reply || !reply->is_object()) return std::nullopt;
  const auto list = reply->find("msg");
  if (list == reply->end() || !list->is_array()) return std::nullopt;
  std::vector<std::shared_ptr<PersonInfo>> fetched;
  for (const Json& entry : *list) {
    auto person = PersonInfo::fromServiceJson(entry);
    if (!person || person->uid.empty()) continue;
    person->im_username = person->uid;
    set(person->uid, person);
    fetched.push_back(std::move(person));
  }
  if (!fetched.empty()) {
    ContactsSqlite cache;
    cache.insertPersonInfos_chat(fetched);
  }
  if (type_ != 0) return std::nullopt;
  const size_t now = inactive().size();
  if (now == 0 && before == 0) return std::nullopt;
  return now == 0;
}

void ChatPartners::set(const std::string& account, std::shared_ptr<PersonInfo> person) {
  std::lock_guard lock(mutex_);
  persons_[account] = std::move(person);
}

std::shared_ptr<PersonInfo> ChatPartners::person(const std::string& account) const {
  std::lock_guard lock(mutex_);
  const auto found = persons_.find(account);
  return found == persons_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<PersonInfo>> ChatPartners::inactive() const {
  std::vector<std::shared_ptr<PersonInfo>> found;
  std::lock_guard lock(mutex_);
  for (const auto& [name, person] : persons_)
    if (person && person->status == "2") found.push_back(person);
  return found;
}

Json ChatPartners::known() const {
  Json known = Json::object();
  std::lock_guard lock(mutex_);
  for (const auto& [name, person] : persons_)
    if (person) known[name] = Json{{"uid", person->uid}, {"name", person->name}, {"headUrl", person->headUrl}};
  return known;
}
