#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <fstream>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/HttpServer.h"

namespace {

// Sends `request` as it stands on a fresh loopback connection and returns the
// status of the answer (0 when none came).
int rawStatus(int port, const std::string& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char buffer[4096];
    ssize_t n;
    while (answer.find("\r\n") == std::string::npos && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
      answer.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!answer.starts_with("HTTP/1.1 ") || answer.size() < 12) return 0;
  return std::atoi(answer.substr(9, 3).c_str());
}

class HttpServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.get("/client_name", [](const HttpServer::Request& r, HttpServer::Response& out) {
      out.setText("name:" + r.param("who"));
    });
    server.post("/book_upload", [this](const HttpServer::Request& r, HttpServer::Response& out) {
      last = r;
      out.status = 201;
      out.headers.set("X-Parts", std::to_string(r.parts.size()));
    });
    server.get("/book_down", [this](const HttpServer::Request&, HttpServer::Response& out) {
      out.setFile(file, "application/octet-stream");
    });
    ASSERT_TRUE(server.start("127.0.0.1", 0));
  }
  void TearDown() override { std::remove(file.c_str()); }

  std::string url(const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(server.port()) + path;
  }

  HttpServer server;
  HttpServer::Request last;
  std::string file = ::testing::TempDir() + "served-" + std::to_string(::getpid()) + ".bin";
  HttpCookieStorage cookies;
  HttpClient client{cookies};
};

TEST_F(HttpServerTest, RoutesQueriesMultipartAndFiles) {
  EXPECT_TRUE(server.isRunning());
  EXPECT_GT(server.port(), 0);
  EXPECT_EQ(client.send(HttpRequest(url("/client_name?who=%E5%B0%8F%E6%98%8E"))).bodyText(),
            "name:小明");

  MultipartForm form;
  form.addField("folder", "books");
  form.addFile("file", "a.epub", "application/epub+zip", {'P', 'K', 3, 4});
  HttpRequest upload(url("/book_upload"), "POST");
  upload.setMultipartForm(form);
  HttpResponse answer = client.send(upload);
  EXPECT_EQ(answer.statusCode, 201);
  EXPECT_EQ(answer.headers.value("X-Parts"), "2");
  ASSERT_NE(last.part("file"), nullptr);
  EXPECT_EQ(last.part("file")->fileName, "a.epub");
  EXPECT_EQ(last.part("file")->contentType, "application/epub+zip");
  EXPECT_EQ(last.part("file")->content, std::string("PK\x03\x04"));
  EXPECT_EQ(last.part("folder")->content, "books");
  EXPECT_EQ(last.remoteAddress, "127.0.0.1");

  std::string bytes(300000, 'z');
  std::ofstream(file, std::ios::binary) << bytes;
  HttpResponse down = client.send(HttpRequest(url("/book_down")));
  EXPECT_EQ(down.bodyText(), bytes);
  std::remove(file.c_str());
  EXPECT_EQ(client.send(HttpRequest(url("/book_down"))).statusCode, 404);
  EXPECT_EQ(client.send(HttpRequest(url("/unknown"))).statusCode, 404);

  server.stop();
  EXPECT_FALSE(server.isRunning());
  EXPECT_TRUE(client.send(HttpRequest(url("/client_name"))).failed());
}

TEST_F(HttpServerTest, BodyAboveTheCapIsRefused) {
  server.setMaxBodyBytes(1000);
  MultipartForm form;
  form.addFile("file", "big.pdf", "application/pdf", std::vector<uint8_t>(5000, 'x'));
  HttpRequest upload(url("/book_upload"), "POST");
  upload.setMultipartForm(form);
  EXPECT_EQ(client.send(upload).statusCode, 413);
  EXPECT_TRUE(last.parts.empty());
}

TEST_F(HttpServerTest, PathsThatLeaveTheirFolderNeverReachAHandler) {
  HttpServer open;
  std::atomic<int> handled{0};
  open.get(".*", [&](const HttpServer::Request&, HttpServer::Response& out) {
    ++handled;
    out.setText("served");
  });
  ASSERT_TRUE(open.start("127.0.0.1", 0));
  for (const char* path : {"/%2e%2e/x", "/..%2fx", "/a%00b", "/../etc/passwd", "/a/%2E%2E", "/..",
                           "/a/..%2f..%2fb"}) {
    EXPECT_EQ(rawStatus(open.port(), std::string("GET ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                         "Connection: close\r\n\r\n"),
              400)
        << path;
  }
  EXPECT_EQ(handled, 0);
  for (const char* path : {"/a..b/c", "/...", "/.hidden/x", "/a/b.."}) {
    EXPECT_EQ(rawStatus(open.port(), std::string("GET ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                         "Connection: close\r\n\r\n"),
              200)
        << path;
  }
  EXPECT_EQ(handled, 4);
}

TEST(HttpServerBindTest, PortInUseIsRefused) {
  HttpServer first, second;
  ASSERT_TRUE(first.start("127.0.0.1", 0));
  EXPECT_FALSE(second.start("127.0.0.1", first.port()));
}

}  // namespace
