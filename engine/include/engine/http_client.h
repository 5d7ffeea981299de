// HTTP transfers off the game loop, answers delivered on the game thread.
//
// send() queues a request (bounded: when full the request fails at once with
// an error response); the transfers run one after the other, under a connect
// and a total time-out; the director calls dispatchResponses() once per frame,
// which runs the callbacks of finished requests on the game thread, always at
// a later frame than their send(). shutdown() aborts a transfer in flight and
// drops every request left without calling back. Traces "http GET URL" (or
// POST) at send and "http-done STATUS" (0 for a failed transfer) at delivery.
//
// Natively a worker thread performs the transfers with libcurl; it never
// touches a Ref. In the browser they are the browser's own fetches, whose
// answers arrive between frames; there the connect time-out is the browser's
// and settle() cannot wait (see http_client_web.cpp).
// Game thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#ifndef __EMSCRIPTEN__
#include <atomic>
#include <condition_variable>
#include <thread>
#endif

#include "engine/http_request.h"
#include "engine/http_response.h"

#ifdef __EMSCRIPTEN__
struct emscripten_fetch_t;
#endif

namespace engine {

class HttpClient {
public:
    static HttpClient& shared();

    static constexpr double kDefaultConnectTimeout = 5.0;  // seconds
    static constexpr double kDefaultTotalTimeout = 10.0;   // seconds
    static constexpr std::size_t kDefaultCapacity = 32;
    static constexpr std::size_t kDefaultMaxBodyBytes = 4u << 20;

    HttpClient();
    // Shuts down (see shutdown()).
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Seconds; apply to requests sent afterwards. A total of 0 means no limit.
    void setTimeouts(double connectSeconds, double totalSeconds);
    // Requests between send() and their callback that the client transfers at most;
    // sends beyond it are refused.
    void setQueueCapacity(std::size_t capacity) { capacity_ = capacity; }
    // Bytes of response body a request may bring; a longer answer fails with an
    // error response (no body). Applies to requests sent afterwards.
    void setMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }

    // Retains the request. False when it was not queued: the queue is full (its
    // callback then gets an error response at the next frame) or the client is
    // shut down (dropped with a warning, no callback).
    bool send(HttpRequest* request);
    // Runs the callbacks of the requests that finished before this frame.
    void dispatchResponses();
    // Aborts the transfer in flight (natively: joins the worker) and releases
    // every request still held without calling back. Later sends are refused.
    void shutdown();
    // Before an exit: waits at most wallSeconds of real time for the requests
    // sent so far, delivering each answer as it comes (callbacks and traces run
    // as in a frame); each transfer keeps its own time-outs. Returns how many
    // are still unanswered when the time is up (0: none), which shutdown() then
    // drops. In the browser it delivers what has arrived and returns at once.
    std::size_t settle(double wallSeconds);

    // Requests sent and not yet called back.
    std::size_t pendingCount() const { return pending_; }
    // Finished requests waiting for dispatchResponses() (tests).
    std::size_t readyCount() const;

private:
    struct Job;
    using Jobs = std::deque<std::unique_ptr<Job>>;

    // The transport, one per platform (http_client_curl.cpp, http_client_web.cpp).
    // Takes an accepted job and hands it to finish() once it is answered.
    void startTransfer(std::unique_ptr<Job> job);
    // Ends every transfer without answers and gives back the jobs it still held.
    Jobs stopTransfers();
    // Queues a finished job for the next dispatch (any thread).
    void finish(std::unique_ptr<Job> job);

    double connectTimeout_ = kDefaultConnectTimeout;
    double totalTimeout_ = kDefaultTotalTimeout;
    std::size_t capacity_ = kDefaultCapacity;
    std::size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    std::size_t pending_ = 0;       // game thread
    std::size_t accepted_ = 0;      // pending and not refused; bounded by capacity_
    std::uint64_t frame_ = 0;       // dispatchResponses() calls so far
    bool shutDown_ = false;         // game thread
    bool delivering_ = false;       // inside dispatchResponses()

    mutable std::mutex mutex_;  // the browser has one thread: uncontended there
    Jobs queue_;    // accepted, waiting for their transfer
    Jobs results_;  // finished, waiting for dispatch

#ifdef __EMSCRIPTEN__
    void startNextFetch();
    void endFetch(emscripten_fetch_t* fetch, bool bodyTooLarge);
    emscripten_fetch_t* fetch_ = nullptr;  // the browser fetch in flight
    std::unique_ptr<Job> inFlight_;        // its job
#else
    void startWorker();
    void workerLoop();
    void perform(Job& job);

    std::condition_variable wake_;
    std::condition_variable finished_;  // a job reached results_
    std::atomic<bool> stopping_{false};
    void* multi_ = nullptr;  // the worker's curl multi handle; woken by shutdown()
    std::thread worker_;
#endif
};

}  // namespace engine
