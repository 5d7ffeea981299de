// The HTTP client against a loopback server started by each test: answers,
// failures, time-outs, the bounded queue, delivery frames and shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/http_client.h"
#include "engine/log.h"
#include "loopback_http_server.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::Ref;
using testing_support::LoopbackHttpServer;

// Drives HttpClient from the test thread, which plays the part of the frame loop, while a loopback
// server answers, stays silent or is absent. A request goes out through send, its transfer
// finishes in the background, and dispatchResponses later runs its callback on the test thread.
// That callback copies the response into deliveries_, while the trace sink collects the start and
// end events in trace_. Targets are bare counted objects whose reference counts show when a
// request lets go of them. The fixture compares the number of live counted objects before and
// after, so a test must release what it creates.
struct Target : Ref {};

// Holds copies of the response's fields, so a test can check them after the callback has returned
// without keeping the response alive.
struct Delivery {
    // Starts at -1 because 0 has a meaning here: it is the status of a transfer that got no
    // answer.
    int status = -1;
    bool succeeded = false;
    std::string body;
    std::string error;
    std::string tag;
    unsigned targetCountDuringCallback = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loopback must not go through a proxy configured for the machine.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            ::unsetenv(name);
        }
        // The leak check compares against this count rather than zero, so counted objects that
        // live elsewhere in the process do not disturb it.
        baseline_ = Ref::liveCount();
        engine::setTraceSink([this](std::string_view kind, std::string_view details) {
            if (kind == "http" || kind == "http-done") trace_.push_back(std::string(kind) + " " + std::string(details));
        });
    }
    void TearDown() override {
        client_.reset();  // shuts down and releases whatever is left
        engine::setTraceSink({});
        // Has to follow the reset: requests still held by the client, and the targets they keep,
        // count as live until it lets go of them.
        EXPECT_EQ(Ref::liveCount(), baseline_) << "requests, responses or targets leaked";
    }

    // A GET whose callback records into deliveries_; the target is kept alive by the request.
    HttpRequest* makeRequest(const std::string& url, Target* target = nullptr, std::string tag = "POST test1") {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setTag(std::move(tag));
        request->setKeepAlive(target);
        // The lambda holds the target as a plain pointer. It stays valid in the callback because
        // the request that carries the lambda also holds a reference to the target.
        request->setResponseCallback([this, target](HttpClient* client, HttpResponse* response) {
            EXPECT_EQ(client, client_.get());
            Delivery d;
            d.status = response->responseCode();
            d.succeeded = response->succeeded();
            // Built from a range rather than a C string, so a zero byte inside the body does not
            // cut it short.
            d.body.assign(response->responseData().begin(), response->responseData().end());
            d.error = response->errorBuffer();
            d.tag = response->request()->tag();
            // Read while the callback runs, to show that the request still holds its reference
            // then. With the test's own reference that makes 2.
            d.targetCountDuringCallback = target ? target->referenceCount() : 0;
            deliveries_.push_back(d);
        });
        return request;
    }
    // Sends and drops the caller's reference, as the game does.
    bool sendAndRelease(HttpRequest* request) {
        bool queued = client_->send(request);
        // A false result does not mean the client has let go. A request refused by a full queue is
        // still held until its failure is delivered, while one refused after shutdown is not held
        // and is freed here.
        request->release();
        return queued;
    }
    // Runs frames until n callbacks arrived; false when the guard runs out
    // (a hang guard only, generous for a loaded machine).
    bool pumpUntilDelivered(std::size_t n) {
        const auto guard = std::chrono::steady_clock::now() + kHangGuard;
        while (deliveries_.size() < n && std::chrono::steady_clock::now() < guard) {
            // One pass stands for one frame. The callbacks run inside this call on the test's own
            // thread, so deliveries_ needs no lock.
            client_->dispatchResponses();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // True for more than n as well, so a test that cares about extra deliveries has to check
        // the exact size itself.
        return deliveries_.size() >= n;
    }
    // Waits for finished transfers without dispatching, so their answers stay undelivered. Tests
    // use it to separate the moment an answer is in from the moment its callback runs.
    bool waitUntilReady(std::size_t n) {
        const auto guard = std::chrono::steady_clock::now() + kHangGuard;
        while (client_->readyCount() < n && std::chrono::steady_clock::now() < guard) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return client_->readyCount() >= n;
    }
    static constexpr std::chrono::seconds kHangGuard{120};

    std::unique_ptr<HttpClient> client_ = std::make_unique<HttpClient>();
    std::vector<Delivery> deliveries_;
    std::vector<std::string> trace_;
    std::size_t baseline_ = 0;
};

TEST_F(HttpClientTest, AnswersAreDeliveredWithStatusAndBody) {
    struct Case {
        int status;
        std::string body;
    };
    // The first body needs its explicit length: 9 characters, a zero byte, 6 characters and a last
    // byte make 17. Without it the string would end at the zero byte, and the test would not show
    // that binary bodies survive.
    const Case cases[] = {
        {200, std::string("Thank you\0binary\xff", 17)},
        {404, "<html>Not Found</html>"},
        {200, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer, c.status, c.body);
        // pumpUntilDelivered counts from the start of the vector, so an entry left from the
        // previous case would end the wait before this answer came.
        deliveries_.clear();
        trace_.clear();
        auto* target = new Target();
        const std::string url = server.url("/collect?v=1&cd=Main_View");
        ASSERT_TRUE(sendAndRelease(makeRequest(url, target)));
        EXPECT_EQ(target->referenceCount(), 2u);  // the request keeps it
        // Holds however fast the server is, because a finished answer stays pending until a
        // dispatch hands it over.
        EXPECT_EQ(client_->pendingCount(), 1u);

        ASSERT_TRUE(pumpUntilDelivered(1));
        ASSERT_EQ(deliveries_.size(), 1u);
        const Delivery& d = deliveries_[0];
        EXPECT_EQ(d.status, c.status);
        EXPECT_TRUE(d.succeeded);  // a 404 is an answer, not a failure
        EXPECT_EQ(d.body, c.body);
        EXPECT_EQ(d.error, "");
        EXPECT_EQ(d.tag, "POST test1");
        EXPECT_EQ(d.targetCountDuringCallback, 2u);
        EXPECT_EQ(target->referenceCount(), 1u);  // released after the callback
        EXPECT_EQ(client_->pendingCount(), 0u);
        EXPECT_EQ(trace_, (std::vector<std::string>{"http GET " + url, "http-done " + std::to_string(c.status)}));

        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test.
        EXPECT_EQ(requests[0].rfind("GET /collect?v=1&cd=Main_View HTTP/1.1\r\n", 0), 0u) << requests[0];
        target->release();
    }
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer, 200, "ok");
    auto* request = makeRequest(server.url("/hit"));
    request->setRequestType(HttpRequest::Type::Post);
    request->setRequestData("v=1&t=appview");
    request->setHeaders({"X-Grubbins: yes", "Content-Type: application/x-www-form-urlencoded"});
    ASSERT_TRUE(sendAndRelease(request));
    ASSERT_TRUE(pumpUntilDelivered(1));
    EXPECT_EQ(deliveries_[0].body, "ok");
    EXPECT_EQ(trace_.front(), "http POST " + server.url("/hit"));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& raw = requests[0];
    EXPECT_EQ(raw.rfind("POST /hit HTTP/1.1\r\n", 0), 0u) << raw;
    EXPECT_NE(raw.find("\r\nX-Grubbins: yes\r\n"), std::string::npos) << raw;
    // The length of the body: 3 for "v=1", 1 for "&" and 9 for "t=appview" make 13. The next check
    // takes the same 13 bytes off the end, so nothing may follow the body.
    EXPECT_NE(raw.find("\r\nContent-Length: 13\r\n"), std::string::npos) << raw;
    EXPECT_EQ(raw.substr(raw.size() - 13), "v=1&t=appview");
}

TEST_F(HttpClientTest, ClosedPortFailsWithAnErrorResponse) {
    const std::string url = "http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/collect";
    auto* target = new Target();
    // The send still succeeds. That the port is closed comes out during the transfer, so the
    // failure arrives through the callback like an answer does.
    ASSERT_TRUE(sendAndRelease(makeRequest(url, target)));
    ASSERT_TRUE(pumpUntilDelivered(1));
    // Status 0 together with an error text marks a transfer without an answer, unlike a 404, which
    // counts as succeeded.
    EXPECT_EQ(deliveries_[0].status, 0);
    EXPECT_FALSE(deliveries_[0].succeeded);
    EXPECT_FALSE(deliveries_[0].error.empty());
    EXPECT_EQ(trace_.back(), "http-done 0");
    EXPECT_EQ(target->referenceCount(), 1u);
    target->release();
}

TEST_F(HttpClientTest, AnAnswerLargerThanTheCeilingFailsWithoutItsBody) {
    struct Case {
        std::size_t ceiling;
        // The ceiling is inclusive: a body of 4096 bytes passes at 4096 and fails at 4095.
        bool delivered;
    } cases[] = {{4096, true}, {4095, false}, {100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ceiling);
        deliveries_.clear();
        LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer, 200, std::string(4096, 'x'));
        client_->setMaxBodyBytes(c.ceiling);
        ASSERT_TRUE(sendAndRelease(makeRequest(server.url())));
        ASSERT_TRUE(pumpUntilDelivered(1));
        EXPECT_EQ(deliveries_[0].succeeded, c.delivered);
        // An oversized body is dropped whole. It is not cut to the ceiling, which would leave 4095
        // or 100 bytes here.
        EXPECT_EQ(deliveries_[0].body.size(), c.delivered ? 4096u : 0u);
        if (!c.delivered) {
            EXPECT_NE(deliveries_[0].error.find("larger than"), std::string::npos) << deliveries_[0].error;
        }
    }
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Silent);
    // The second number limits the whole transfer, in seconds. It is short because the test has to
    // sit it out.
    client_->setTimeouts(2.0, 0.3);
    ASSERT_TRUE(sendAndRelease(makeRequest(server.url())));
    ASSERT_TRUE(pumpUntilDelivered(1));
    EXPECT_EQ(deliveries_[0].status, 0);
    EXPECT_FALSE(deliveries_[0].succeeded);
    EXPECT_NE(deliveries_[0].error.find("timed out"), std::string::npos) << deliveries_[0].error;
    EXPECT_TRUE(server.waitForClientClose());  // the client hung up on it
}

TEST_F(HttpClientTest, FullQueueRefusesAtOnceAndAnswersAtTheNextFrame) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Silent);
    // The first request must fill the single place even if its transfer has already begun, so a
    // transfer in flight has to count against the capacity. Otherwise the second send would be
    // refused or accepted by chance.
    client_->setQueueCapacity(1);
    client_->setTimeouts(2.0, 0);  // the first request waits until shutdown
    ASSERT_TRUE(sendAndRelease(makeRequest(server.url(), nullptr, "first")));
    auto* target = new Target();
    EXPECT_FALSE(sendAndRelease(makeRequest(server.url(), target, "second")));
    // The refused request is pending too, since its failure has yet to be delivered.
    EXPECT_EQ(client_->pendingCount(), 2u);

    client_->dispatchResponses();  // the frame of the send: nothing yet
    EXPECT_TRUE(deliveries_.empty());
    client_->dispatchResponses();
    ASSERT_EQ(deliveries_.size(), 1u);
    EXPECT_EQ(deliveries_[0].tag, "second");
    EXPECT_EQ(deliveries_[0].status, 0);
    EXPECT_FALSE(deliveries_[0].succeeded);
    EXPECT_EQ(deliveries_[0].error, "request queue full");
    EXPECT_EQ(target->referenceCount(), 1u);
    // Both sends are traced, the refused one included, and the single end event belongs to the
    // refusal. The order shows that the refusal ends at the later dispatch and not inside send.
    EXPECT_EQ(trace_, (std::vector<std::string>{"http GET " + server.url(), "http GET " + server.url(), "http-done 0"}));
    target->release();
    EXPECT_EQ(client_->pendingCount(), 1u);  // the first is still waiting on the server
}

// The first dispatch after a send counts as the frame of that send, so even a finished answer is
// held back until the second. Waiting for the answer beforehand matters: without it, an empty
// first dispatch might just mean that the server was slow.
TEST_F(HttpClientTest, AnswerIsNeverDeliveredInTheFrameOfItsSend) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer, 200, "fast");
    ASSERT_TRUE(sendAndRelease(makeRequest(server.url())));
    ASSERT_TRUE(waitUntilReady(1));  // finished before the frame's dispatch runs
    client_->dispatchResponses();
    EXPECT_TRUE(deliveries_.empty());
    client_->dispatchResponses();
    EXPECT_EQ(deliveries_.size(), 1u);
}

TEST_F(HttpClientTest, ShutdownAbortsTheTransferInFlightWithoutCallingBack) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Silent);
    client_->setTimeouts(2.0, 0);  // no total limit: only shutdown can end this transfer
    auto* inFlight = new Target();
    auto* queued = new Target();
    ASSERT_TRUE(sendAndRelease(makeRequest(server.url(), inFlight)));
    ASSERT_TRUE(sendAndRelease(makeRequest(server.url(), queued)));
    // Makes sure that the first request has reached the server. Without this wait the shutdown
    // could come before anything was sent, and the test would not cover a transfer in flight.
    ASSERT_TRUE(server.waitForRequests(1));

    client_->shutdown();
    EXPECT_TRUE(server.waitForClientClose());
    EXPECT_EQ(inFlight->referenceCount(), 1u);
    EXPECT_EQ(queued->referenceCount(), 1u);
    EXPECT_EQ(client_->pendingCount(), 0u);
    // Two dispatches, because one alone could be empty merely by being the frame of the send.
    client_->dispatchResponses();
    client_->dispatchResponses();
    EXPECT_TRUE(deliveries_.empty());
    EXPECT_EQ(server.requests().size(), 1u);  // the queued one never went out

    auto* late = makeRequest(server.url());
    // Sent directly rather than through sendAndRelease, so the test still owns a reference and can
    // look at the count after the refusal.
    EXPECT_FALSE(client_->send(late));
    EXPECT_EQ(late->referenceCount(), 1u);  // refused requests are not kept
    late->release();
    inFlight->release();
    queued->release();
}

TEST_F(HttpClientTest, SettleDeliversEveryAnswerThatComesInTime) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer, 200, "ok");
    // The transfers may finish at any time during the loop; settle has to deliver both the answers
    // already in and those still to come.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sendAndRelease(makeRequest(server.url())));
    // No frame has run: everything is still in flight or waiting for a dispatch.
    EXPECT_EQ(client_->settle(120.0), 0u);  // returns as soon as all are in
    ASSERT_EQ(deliveries_.size(), 3u);
    for (const Delivery& d : deliveries_) EXPECT_EQ(d.status, 200);
    EXPECT_EQ(server.requests().size(), 3u);
    EXPECT_EQ(std::count(trace_.begin(), trace_.end(), "http-done 200"), 3);
    EXPECT_EQ(client_->pendingCount(), 0u);
}

TEST_F(HttpClientTest, SettleGivesUpAtItsBoundAndLeavesTheRestToShutdown) {
    LoopbackHttpServer answering(LoopbackHttpServer::Mode::Answer, 200, "ok");
    LoopbackHttpServer silent(LoopbackHttpServer::Mode::Silent);
    client_->setTimeouts(2.0, 0);  // no total limit: only the bound can end the wait
    auto* target = new Target();
    ASSERT_TRUE(sendAndRelease(makeRequest(answering.url())));
    ASSERT_TRUE(sendAndRelease(makeRequest(silent.url(), target)));
    // The answered one is in before the bound starts, however busy the machine.
    ASSERT_TRUE(waitUntilReady(1));
    // The result is the number of requests still unanswered when the bound ran out: the one sent
    // to the silent server.
    EXPECT_EQ(client_->settle(0.3), 1u);
    ASSERT_EQ(deliveries_.size(), 1u);  // the answered one came through
    EXPECT_EQ(deliveries_[0].status, 200);
    EXPECT_EQ(target->referenceCount(), 2u);  // still held by the request in flight

    client_->shutdown();
    EXPECT_EQ(client_->pendingCount(), 0u);
    EXPECT_EQ(target->referenceCount(), 1u);
    // Still 1: the shutdown dropped the silent request without calling back.
    EXPECT_EQ(deliveries_.size(), 1u);
    target->release();
}

TEST_F(HttpClientTest, ShutdownFromACallbackStopsFurtherDeliveries) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer, 200, "x");
    auto* first = makeRequest(server.url(), nullptr, "first");
    // Replaces the recording callback, so the entry it adds keeps its default values. The test
    // counts entries and does not look inside them.
    first->setResponseCallback([this](HttpClient* client, HttpResponse*) {
        deliveries_.push_back({});
        client->shutdown();
    });
    ASSERT_TRUE(sendAndRelease(first));
    ASSERT_TRUE(sendAndRelease(makeRequest(server.url(), nullptr, "second")));
    // Both answers must be in before the dispatch, so that the second is at hand when the callback
    // of the first shuts the client down. Otherwise the test would merely show a transfer being
    // aborted.
    ASSERT_TRUE(waitUntilReady(2));
    client_->dispatchResponses();
    client_->dispatchResponses();
    EXPECT_EQ(deliveries_.size(), 1u);
    EXPECT_EQ(client_->pendingCount(), 0u);
}

TEST_F(HttpClientTest, CallbackMaySendAnotherRequest) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer, 200, "again");
    auto* first = makeRequest(server.url("/one"));
    first->setResponseCallback([this, &server](HttpClient* client, HttpResponse*) {
        deliveries_.push_back({});
        auto* next = makeRequest(server.url("/two"));
        EXPECT_TRUE(client->send(next));
        // Drops the reference from new; the client took its own in send. Without this the request
        // would show up as a leak in TearDown.
        next->release();
    });
    ASSERT_TRUE(sendAndRelease(first));
    ASSERT_TRUE(pumpUntilDelivered(2));
    // Entry 0 is the blank one pushed by the first callback. Entry 1 comes from the recording
    // callback that makeRequest gave the second request.
    EXPECT_EQ(deliveries_[1].body, "again");
    EXPECT_EQ(server.requests().size(), 2u);
}

}  // namespace
