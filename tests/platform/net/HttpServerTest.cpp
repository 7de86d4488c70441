#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/HttpServer.h"

namespace {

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

TEST(HttpServerBindTest, PortInUseIsRefused) {
  HttpServer first, second;
  ASSERT_TRUE(first.start("127.0.0.1", 0));
  EXPECT_FALSE(second.start("127.0.0.1", first.port()));
}

}  // namespace
