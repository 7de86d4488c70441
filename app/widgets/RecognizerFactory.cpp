/*
 * Configures the single shared recogniser in place, so a call replaces the delegate and the seven
 * parameters that an earlier caller set on the same object.
 */
#include "app/widgets/RecognizerFactory.h"

#include <utility>

#include "platform/kits/speech/IFlySpeechConstant.h"

std::shared_ptr<IFlySpeechRecognizer> RecognizerFactory::CreateRecognizer(
    std::weak_ptr<IFlySpeechRecognizerDelegate> delegate, const std::string& domain) {
  std::shared_ptr<IFlySpeechRecognizer> recognizer = IFlySpeechRecognizer::sharedInstance();
  recognizer->setDelegate(std::move(delegate));
  const std::pair<const char*, std::string> parameters[] = {
      {IFlySpeechConstant::IFLY_DOMAIN(), domain}, {IFlySpeechConstant::SAMPLE_RATE(), "16000"},
      {IFlySpeechConstant::ASR_PTT(), "0"},        {IFlySpeechConstant::VAD_BOS(), "10000"},
      {IFlySpeechConstant::VAD_EOS(), "1000"},     {IFlySpeechConstant::RESULT_TYPE(), "plain"},
      {IFlySpeechConstant::AUDIO_SOURCE(), "1"}};
  // The table lists key then value, while setParameter takes the value first, hence the swapped
  // arguments.
  for (const auto& [key, value] : parameters) recognizer->setParameter(value, key);
  return recognizer;
}
