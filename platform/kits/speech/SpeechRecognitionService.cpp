/*
 * Sends one utterance to the speech service and turns every outcome into a single Answer. Settings
 * supply the endpoint, the samples become a WAV body, the caller's map becomes the query string,
 * and the reply's JSON is reduced to a code and a text. Configuration, transport and
 * malformed-reply failures take IFlySpeechError codes, so callers handle one shape only.
 */
#include "platform/kits/speech/SpeechRecognitionService.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/kits/speech/IFlySpeechError.h"
#include "platform/media/PcmAudio.h"
#include "platform/media/WavFile.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"
#include "platform/net/QueryBuilder.h"

HttpCancelToken SpeechRecognitionService::recognize(const std::vector<int16_t>& samples, int sampleRate,
                                                    const std::map<std::string, std::string>& query,
                                                    double timeoutSeconds, Completion done) {
  const std::string endpoint = VendorKitSettings::text("speech", "recognizeURL");
  if (endpoint.empty()) {
    // Nothing was sent, so the token is an empty one. The failure is posted, not called directly,
    // so `done` never runs before recognize has returned.
    HttpCancelToken none;
    RunLoop::main().post([done] { done({IFlySpeechError::kNetwork, IFlySpeechError::kNetworkText, false}); });
    return none;
  }
  PcmAudio audio;
  audio.sampleRate = sampleRate;
  audio.channels = 1;
  audio.samples = samples;
  QueryBuilder parameters;
  for (const auto& [name, value] : query) parameters.add(name, value);
  HttpRequest request(parameters.appendedTo(endpoint), "POST");
  request.setBody(WavFile::encode(audio), "audio/wav");
  request.setTimeout(timeoutSeconds);
  request.setShouldHandleCookies(false);
  return HttpClient::shared().sendAsync(request, [done](HttpResponse response) {
    if (response.failed()) {
      // Only the time-out gets its own code and flag; other transport failures count as network
      // errors.
      const bool timedOut = response.errorCode == NetError::kTimedOut;
      done({timedOut ? IFlySpeechError::kTimeout : IFlySpeechError::kNetwork,
            timedOut ? IFlySpeechError::kTimeoutText : IFlySpeechError::kNetworkText, timedOut});
      return;
    }
    std::optional<Json> answer = parseJsonLenient(response.bodyText());
    const Json* code = answer ? DictionaryValues::member(*answer, "code") : nullptr;
    // A page from a proxy, a body that is not JSON or an object without "code" all end here. Past
    // this point `code` is non-null, which also proves `answer` holds a value.
    if (response.statusCode != 200 || !code) {
      done({IFlySpeechError::kNetwork, IFlySpeechError::kNetworkText, false});
      return;
    }
    Answer result;
    result.code = static_cast<int>(JsonValues::integer(*code));
    const Json* text = DictionaryValues::member(*answer, result.code == 0 ? "text" : "desc");
    result.text = text ? JsonValues::text(*text).value_or("") : "";
    // A refusal without a usable "desc" still needs words to show. An empty text with code 0 stays
    // empty: nothing was recognised.
    if (result.code != 0 && result.text.empty()) result.text = SpeechRecognitionService::kRefusedText;
    done(result);
  });
}
