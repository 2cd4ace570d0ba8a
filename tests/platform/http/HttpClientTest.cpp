/*
 * Runs HttpClient against a live server on the loopback address, and HttpDate on plain strings. A
 * client test sets the server's answer first, then makes a blocking request and checks the
 * returned optional: a response on success, or nullopt with the reason in the error string. The
 * server keeps its last answer until the next one is set, so table rows that need another status
 * set it again. One test passes its own CurlLibrary to the client, which lets it choose a library
 * that cannot serve. The date tests need no server.
 */
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/http/CurlLibrary.h"
#include "platform/http/HttpDate.h"
#include "platform/http/LocalTimeServer.h"

namespace {

using http::CurlLibrary;
using http::HttpClient;
using http::HttpDate;
using testing_http::LocalTimeServer;
using namespace std::chrono_literals;

TEST(HttpClient, ReadsTheDateHeaderByNameAndTheLastOneWins) {
  LocalTimeServer server;
  // The server sends both values as two separate Date headers in this order, so the expected
  // second of January can only come from the later one.
  server.answer({"Mon, 01 Jan 2024 00:00:00 GMT", "Tue, 02 Jan 2024 00:00:00 GMT"});
  std::string error;
  const auto response = HttpClient::get(server.url(), HttpClient::kDefaultTimeout, &error);
  ASSERT_TRUE(response) << error;
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->header("Date"), "Tue, 02 Jan 2024 00:00:00 GMT");
  EXPECT_EQ(response->header("date"), "Tue, 02 Jan 2024 00:00:00 GMT")
      << "header names ignore case";
  EXPECT_EQ(response->header("Dat"), std::nullopt) << "the whole name, not a prefix";
}

TEST(HttpClient, AResponseWithoutADateHeaderHasNone) {
  LocalTimeServer server;
  server.answer({});
  const auto response = HttpClient::get(server.url());
  ASSERT_TRUE(response);
  EXPECT_EQ(response->header("Date"), std::nullopt);
}

// Whatever goes wrong, the caller sees the same thing: nullopt and a filled error. The 503 and 404
// rows do get a full reply with a Date header, and it must still be withheld.
TEST(HttpClient, NoConnectionAnErrorStatusAndATimeOutAreFailures) {
  LocalTimeServer server;
  const struct {
    const char* name;
    std::string url;
    int status;
    bool slow;
  } cases[] = {
      {"down", LocalTimeServer::downUrl(), 200, false}, {"error status", server.url(), 503, false},
      {"not found", server.url(), 404, false},          {"slow", server.url(), 200, true},
      {"not a url", "nothing://at all", 200, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer({"Mon, 01 Jan 2024 00:00:00 GMT"}, c.status);
    // Holding has to come before the request, since the handler checks the flag as it answers. The
    // release below lets the waiting handler finish before the next row.
    if (c.slow) server.hold();
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(HttpClient::get(c.url, 300ms, &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    if (c.slow) {
      // The bound is 50 ms under the 300 ms time-out, which leaves room for timer rounding but
      // still catches a request that gives up at once.
      EXPECT_GE(std::chrono::steady_clock::now() - started, 250ms) << "it waited for the time-out";
      server.release();
    }
  }
}

// A player whose system has no usable libcurl gets a failed request naming it, as for a
// time server that is down, and the game goes on with the device's clock.
TEST(HttpClient, ALibcurlThatCannotBeOpenedFailsTheRequestWithTheReason) {
  LocalTimeServer server;
  server.answer({"Mon, 01 Jan 2024 00:00:00 GMT"});
  const struct {
    const char* name;
    const char* library;
    const char* reason;
  } cases[] = {
      {"not there", "libxiantu-no-such-curl.so.4", "cannot open"},
      {"not libcurl", "libm.so.6", "curl_global_init"},
  };
  // The first name cannot be opened at all. The second is the maths library, which opens but has
  // no curl_global_init, so the error must name that function as well as the library.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CurlLibrary curl(c.library);
    EXPECT_FALSE(curl.loaded());
    std::string error;
    EXPECT_EQ(HttpClient::get(curl, server.url(), HttpClient::kDefaultTimeout, &error),
              std::nullopt);
    EXPECT_NE(error.find(c.library), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // The handler counts a request before it does anything else, so zero means that both rows failed
  // before reaching the server.
  EXPECT_EQ(server.requests(), 0) << "no request went out";
}

TEST(HttpDate, ParsesTheHeaderFormatInGmt) {
  const auto parsed = HttpDate::parse("Sun, 06 Nov 1994 08:49:37 GMT");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(std::chrono::system_clock::to_time_t(*parsed), 784111777);
  EXPECT_EQ(HttpDate::parse("06 Nov 1994 08:49:37 GMT"), parsed) << "the weekday is optional";
  // A leap day's last second: 1709251200 is midnight on 1 March 2024, and one less is expected
  // here.
  EXPECT_EQ(std::chrono::system_clock::to_time_t(*HttpDate::parse("Thu, 29 Feb 2024 23:59:59 GMT")),
            1709251199);
  // Whole seconds: a date far past the nanosecond clock's end (2262) reads without overflow;
  // whoever measures with it decides whether it can (the offline reward refuses such years).
  EXPECT_EQ(HttpDate::parse("Thu, 24 Dec 4052 22:10:32 GMT")->time_since_epoch().count(),
            65732595032);
  // Dates before 1970 are valid too and give a negative count.
  EXPECT_EQ(HttpDate::parse("Thu, 24 Dec 0001 22:10:32 GMT")->time_since_epoch().count(),
            -62104672168);
}

TEST(HttpDate, RefusesWhatIsNotAnHttpDate) {
  for (const char* text : {
           "", "yesterday",
           "Sun, 06 Nov 1994 08:49:37",        // no zone
           "Sun, 06 Nov 1994 08:49:37 PST",    // not GMT
           "Sun, 6 Nov 1994 08:49:37 GMT",     // one-digit day
           "Sun, 06 Foo 1994 08:49:37 GMT",    // no such month
           "Xyz, 06 Nov 1994 08:49:37 GMT",    // no such weekday
           "Thu, 30 Feb 2024 10:00:00 GMT",    // no such day
           "Sun, 06 Nov 1994 24:00:00 GMT",    // no such hour
           "Sun, 06 Nov 1994 08:49:37 GMT x",  // trailing text
       }) {
    // Nearly every text differs from a valid date in one place, so each row pins down one check of
    // the parser.
    EXPECT_EQ(HttpDate::parse(text), std::nullopt) << text;
  }
}

}  // namespace
