#include "platform/kits/speech/IFlySpeechUtility.h"

#include <mutex>
#include <sstream>

#include "platform/core/Strings.h"

namespace ifly_speech_utility_detail {

std::mutex gMutex;
std::shared_ptr<IFlySpeechUtility> gUtility;  // guarded
IFlySetting::Level gLevel = IFlySetting::LVL_NORMAL;
std::string gLogPath;

}  // namespace ifly_speech_utility_detail

std::shared_ptr<IFlySpeechUtility> IFlySpeechUtility::createUtility(const std::string& parameters) {
  std::string appId;
  double timeout = kDefaultTimeoutMs;
  std::stringstream pairs(parameters);
  std::string pair;
  while (std::getline(pairs, pair, ',')) {
    const size_t eq = pair.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = Strings::trimWhitespace(pair.substr(0, eq));
    const std::string value = Strings::trimWhitespace(pair.substr(eq + 1));
    if (name == "appid") appId = value;
    if (name == "timeout" && Strings::doubleValue(value) > 0) timeout = Strings::doubleValue(value);
  }
  std::lock_guard lock(ifly_speech_utility_detail::gMutex);
  ifly_speech_utility_detail::gUtility = appId.empty() ? nullptr : std::make_shared<IFlySpeechUtility>(appId, timeout);
  return ifly_speech_utility_detail::gUtility;
}

std::shared_ptr<IFlySpeechUtility> IFlySpeechUtility::getUtility() {
  std::lock_guard lock(ifly_speech_utility_detail::gMutex);
  return ifly_speech_utility_detail::gUtility;
}

bool IFlySpeechUtility::destroy() {
  std::lock_guard lock(ifly_speech_utility_detail::gMutex);
  const bool had = ifly_speech_utility_detail::gUtility != nullptr;
  ifly_speech_utility_detail::gUtility.reset();
  return had;
}

void IFlySetting::setLogFile(Level level) {
  std::lock_guard lock(ifly_speech_utility_detail::gMutex);
  ifly_speech_utility_detail::gLevel = level;
}

IFlySetting::Level IFlySetting::logLevel() {
  std::lock_guard lock(ifly_speech_utility_detail::gMutex);
  return ifly_speech_utility_detail::gLevel;
}

void IFlySetting::showLogcat(bool show) { (void)show; }

void IFlySetting::setLogFilePath(const std::string& path) {
  std::lock_guard lock(ifly_speech_utility_detail::gMutex);
  ifly_speech_utility_detail::gLogPath = path;
}

std::string IFlySetting::logFilePath() {
  std::lock_guard lock(ifly_speech_utility_detail::gMutex);
  return ifly_speech_utility_detail::gLogPath;
}
