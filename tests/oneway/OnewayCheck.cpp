// One way per need: forms that have a home in the tree are refused outside it.
//
//   oneway_check <source root>
//
// Each rule names a form (a pattern of one source line), the folders it looks in and
// the files that are the form's home. Each use outside the home is printed as one line
// naming the file, the line and the way to use instead; the exit status is 1 when there
// is any. Comments are not code: a line's text after "//" is not looked at. Lines that
// go on with a "." (a chained call) are read as part of the line above.
//
// The global queue held in a variable ("DispatchQueue& queue = DispatchQueue::global();") is
// followed: an async call through that name is the raw form too.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rule {
  std::string hint;  // a text every line of the form holds, looked for before the pattern
  std::regex form;
  std::vector<std::string> scope;  // folders (relative to the root) the rule looks in
  std::vector<std::string> home;   // files or folders where the form belongs
  std::string instead;
  std::string files = {};  // when set, only files whose name matches this pattern
  std::optional<std::regex> except = {};  // lines of the form that are no use of it
};

// The main queue's own forms: performOnMain is defined beside it and used nowhere else.
const std::vector<std::string> kMainQueueHome = {"platform/core/DispatchQueue.h", "platform/core/DispatchQueue.cpp"};
const std::vector<std::string> kSqliteHome = {"platform/sqlite"};
// The service clients that measure text widths for their callers; they forward to TextMetrics.
const std::vector<std::string> kWidthForwards = {"app/foundation/BaseApi.cpp", "app/group/data/GroupAPI.cpp",
                                                 "app/contacts/data/ContactsAPI.cpp", "app/notices/data/NotificationAPI.cpp",
                                                 "app/course/data/service/CourseApi.cpp"};
const std::vector<std::string> kSigningHome = {"app/foundation/ServiceCall.cpp", "service/SignedQuery.cpp"};
// A digest made with a secret (a key, a salt, a signing text) is made where the secret is
// kept: the signed query's in ServiceCall, the login digests in LoginSecrets, the passport's
// in BaseAppConfigInfo, the protected addresses' in CDEURL, the page server's in PageSignature.
const std::vector<std::string> kKeyedDigestHome = {
    "app/foundation/ServiceCall.cpp", "app/foundation/LoginSecrets.cpp", "app/foundation/state/BaseAppConfigInfo.cpp",
    "app/foundation/CDEURL.cpp", "app/pagebook/data/PageSignature.cpp"};
// A store's file is opened and closed by SqliteSession; the stores' base, its batch and the
// session itself call the two by hand.
const std::vector<std::string> kStoreSessionHome = {"app/foundation/sqliteObject.h", "app/foundation/sqliteObject.cpp",
                                                    "app/foundation/SqliteSession.h",
                                                    "app/foundation/SqliteTableBatch.cpp"};

const std::vector<Rule>& rules() {
  static const std::vector<Rule> table = {
      {"thread", std::regex(R"(\bstd::(j?thread)\b)"), {"app", "service"}, {},
       "work off the main thread runs on a DispatchQueue (its answer through MainQueueReply), or on a "
       "ThreadGroup when it blocks for long (platform/core), never on a thread of its own"},
      {".detach(", std::regex(R"(\.detach\(\))"), {"app", "service"}, {},
       "no thread is let go: work runs on a DispatchQueue or a ThreadGroup, which the shutdown waits for"},
      // A thread is started in platform/ only: work runs on the shared workers, and where it
      // needs a thread of its own, on a ThreadGroup, which the shutdown joins; kept or let go.
      {"NSThread::detachNewThread", std::regex(R"(\bNSThread::detachNewThread\()"), {"app", "service"}, {},
       "work runs on DispatchQueue::global() (its answer through MainQueueReply), or on a ThreadGroup when it "
       "needs a thread of its own, which the shutdown joins; never on a thread started outside platform/"},
      {"pthread_create", std::regex(R"(\bpthread_create\()"), {"app", "service"}, {},
       "work runs on DispatchQueue::global() (its answer through MainQueueReply), or on a ThreadGroup when it "
       "needs a thread of its own, which the shutdown joins; never on a thread started outside platform/"},
      // Work off the main thread with its answer on it.
      {"DispatchQueue::global", std::regex(R"(DispatchQueue::global\([^()]*(\([^()]*\))?[^()]*\)\s*\.async\()"),
       {"app", "service"}, {},
       "work off the main thread goes through MainQueueReply (platform/core): run for one answer, runWithSteps "
       "for progress or answers in steps, runUnanswered for work nobody waits for"},
      {"performOnMain", std::regex(R"(\bperformOnMain\()"), {"app", "platform", "service"}, kMainQueueHome,
       "work for the main thread is queued on DispatchQueue::main() (async, or sync where the caller needs what it "
       "did), and the answer of work off the main thread goes through MainQueueReply::run"},
      // The digest and the key it is made with belong to the one signer (the service's checker
      // verifies on its side).
      {"inf_enc", std::regex(R"(inf_enc)"), {"app", "service"}, kSigningHome,
       "a signed query is built by ServiceCall with its service's SigningPolicy (app/foundation), never signed on "
       "its own"},
      {"DESKey", std::regex(R"(DESKey)"), {"app", "service"}, kSigningHome,
       "a signed query is built by ServiceCall with its service's SigningPolicy (app/foundation), never signed on "
       "its own"},
      {"Md5::", std::regex(R"(\bMd5::\w+\([^;]*\b\w*([sS]alt|[kK]ey|[sS]ecret|[sS]igningText)\w*\b)"), {"app"},
       kKeyedDigestHome,
       "a digest made with a secret is made where the secret is kept (ServiceCall for a signed query, "
       "LoginSecrets for a login's digest), never beside the request"},
      // SQLite is called through one connection class and one statement class; the stores'
      // wrappers (sqliteObject, ServiceDatabase, ChatStore) are built on them.
      {"sqlite3_", std::regex(R"(\bsqlite3_\w+\s*\()"), {"app", "platform", "service"}, kSqliteHome,
       "SQLite is reached through SqliteConnection and SqliteStatement (platform/sqlite), never called directly"},
      // A store's file is open for one scope through SqliteSession. A store that wraps another
      // declares its own open and close, which forward to the wrapped one: those lines are no use.
      {"SQLite()", std::regex(R"(\b(open|close)SQLite\(\))"), {"app", "platform", "service"}, kStoreSessionHome,
       "a store's file is open for one scope through SqliteSession (app/foundation), which closes it on every "
       "return, never opened and closed by hand",
       {}, std::regex(R"(^\s*(bool|void)\s+(\w+::)?(open|close)SQLite\(\))")},
      // A field of a JSON dictionary is read through DictionaryValues; the value rules beneath it
      // (JsonValues) and the category names over it live in platform/core.
      {"JsonValues::member", std::regex(R"(\bJsonValues::member\()"), {"app", "platform", "service"}, {"platform/core"},
       "a field of a JSON dictionary is read through DictionaryValues (platform/core)"},
      {"ForKey(", std::regex(R"(\b(NSStringValueForKey|NSNumberValueForKey|verifiedObjectForKey)\()"),
       {"app", "platform", "service"}, {"platform/core"},
       "a field of a JSON dictionary is read through DictionaryValues (platform/core)"},
      // A service client sends requests; what text needs on screen is measured in one place.
      {"Size", std::regex(R"(\b(boundingRectWithSize|sizeWithFont|sizeWithAttributes)\()"), {"app"}, {},
       "text is measured by TextMetrics (platform/ui), never in a service client", R"(.*(Api|API)\.(cpp|h)$)"},
      // A cell or screen measures its texts itself, not through a service client.
      {"::getStringWidth(", std::regex(R"(\b(BaseApi|GroupAPI|ContactsAPI|NotificationAPI|CourseApi)::getStringWidth\()"),
       {"app"}, kWidthForwards,
       "a text's width comes from TextMetrics::width (platform/ui) in the app font (getDefaultFontWithSize), "
       "never from a service client"},
      {"DateFormatter", std::regex(R"(\bDateFormatter::(format|parse)\()"), {"app"}, {},
       "the texts of time stamps come from TimeTexts (platform/core), never from a service client",
       R"(.*(Api|API)\.(cpp|h)$)"},
  };
  return table;
}

bool within(const std::string& path, const std::string& folder) {
  return path == folder || path.compare(0, folder.size() + 1, folder + "/") == 0;
}

// The names a file gives the global queue ("DispatchQueue& queue = DispatchQueue::global();",
// "auto* target = shared ? shared : &DispatchQueue::global(...)"): a call of their async is
// the raw form again.
std::vector<std::string> heldGlobalQueues(const std::vector<std::string>& lines) {
  static const std::regex held(R"((\w+)\s*=[^=;][^;]*\bDispatchQueue::global\()");
  std::vector<std::string> names;
  for (const auto& line : lines) {
    std::smatch match;
    if (line.find("DispatchQueue::global") != std::string::npos && std::regex_search(line, match, held))
      names.push_back(match[1]);
  }
  return names;
}

std::string code(const std::string& line) {
  const auto comment = line.find("//");
  return comment == std::string::npos ? line : line.substr(0, comment);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: oneway_check <source root>\n";
    return 2;
  }
  const fs::path root = argv[1];
  std::vector<std::string> files;
  for (const char* top : {"app", "platform", "service"}) {
    if (!fs::is_directory(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const auto ext = entry.path().extension();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
        files.push_back(fs::relative(entry.path(), root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  size_t problems = 0;
  for (const auto& file : files) {
    std::vector<const Rule*> apply;
    for (const auto& rule : rules()) {
      const bool inScope = std::any_of(rule.scope.begin(), rule.scope.end(),
                                       [&](const std::string& folder) { return within(file, folder); });
      const bool atHome = std::any_of(rule.home.begin(), rule.home.end(),
                                      [&](const std::string& home) { return within(file, home); });
      const bool named = rule.files.empty() || std::regex_match(file, std::regex(rule.files));
      if (inScope && !atHome && named) apply.push_back(&rule);
    }
    if (apply.empty()) continue;
    std::ifstream in(root / file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(code(line));
    const bool rawQueueRule = std::any_of(apply.begin(), apply.end(), [](const Rule* rule) {
      return rule->hint == "DispatchQueue::global";
    });
    const std::vector<std::string> held = rawQueueRule ? heldGlobalQueues(lines) : std::vector<std::string>{};
    for (size_t at = 0; at < lines.size(); ++at) {
      const int number = static_cast<int>(at) + 1;
      for (const auto& name : held) {
        std::smatch match;
        if (lines[at].find(name) == std::string::npos ||
            !std::regex_search(lines[at], match, std::regex("\\b" + name + R"(\s*(\.|->)\s*async\()")))
          continue;
        std::cout << file << ":" << number << ": " << match.str() << ": the global queue held in a variable is "
                  << "still the global queue: work off the main thread goes through MainQueueReply (platform/core)\n";
        ++problems;
      }
      // A call chained on the next lines (".async(" under "DispatchQueue::global()") is one form.
      std::string text = lines[at];
      for (size_t next = at + 1; next < lines.size(); ++next) {
        const auto start = lines[next].find_first_not_of(" \t");
        if (start == std::string::npos || lines[next][start] != '.') break;
        text += lines[next].substr(start);
      }
      for (const Rule* rule : apply) {
        if (text.find(rule->hint) == std::string::npos) continue;
        std::smatch match;
        if (!std::regex_search(text, match, rule->form)) continue;
        if (rule->except && std::regex_search(text, *rule->except)) continue;
        std::string form = match.str();
        form.erase(0, form.find_first_not_of(" \t"));
        std::cout << file << ":" << number << ": " << form << ": " << rule->instead << "\n";
        ++problems;
      }
    }
  }
  if (problems) {
    std::cout << "oneway: " << problems << " problems in " << files.size() << " files\n";
    return 1;
  }
  std::cout << "oneway: " << files.size() << " files in order\n";
  return 0;
}
