#include "app/foundation/InterruptibleFetch.h"

#include "app/foundation/Asyhttp_request.h"

InterruptibleFetch::InterruptibleFetch() = default;

InterruptibleFetch::~InterruptibleFetch() = default;

void InterruptibleFetch::reset() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_request.reset();
  m_interrupted = false;
}

void InterruptibleFetch::interrupt() {
  std::shared_ptr<Asyhttp_request> request;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_interrupted = true;
    request = std::move(m_request);
  }
  if (request) request->QuitNetWork();
}

std::shared_ptr<Asyhttp_request> InterruptibleFetch::fetch(const std::string& url,
                                                           double timeOutSeconds,
                                                           bool useSharedCookies) {
  auto request = std::make_shared<Asyhttp_request>();
  request->setFTimeOut(timeOutSeconds);
  request->setUsesSharedCookies(useSharedCookies);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_request = request;
  }
  request->GetDataWithUrl(url);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_request == request) m_request.reset();
  }
  return request;
}
