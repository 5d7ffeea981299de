// The HTTP client: a queue of jobs, one libcurl worker, delivery per frame.
//
// A job copies everything the transfer needs from the request on the game
// thread, so the worker reads only plain data and never touches a reference
// count. The worker drives each transfer through a curl multi handle so that
// shutdown() can wake it out of a wait (curl_multi_wakeup) and abort at once.
#include "engine/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine {

struct HttpClient::Job {
    // Game thread only.
    HttpRequest* request = nullptr;  // retained by the client
    std::uint64_t frame = 0;         // dispatch count at send time
    bool accepted = false;           // queued for a transfer (not refused)
    // Read by the worker.
    HttpRequest::Type type = HttpRequest::Type::Get;
    std::string url;
    std::string body;
    std::vector<std::string> headers;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    std::size_t maxBodyBytes = 0;
    // Written by the worker.
    int status = 0;
    std::vector<char> data;
    bool bodyTooLarge = false;
    bool succeeded = false;
    std::string error;
};

namespace {

void initCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!done) logError("http: libcurl could not be initialised");
}

long toMilliseconds(double seconds) {
    return std::isfinite(seconds) && seconds > 0 ? std::lround(seconds * 1000.0) : 0;
}

}  // namespace

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() { initCurlOnce(); }

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::setTimeouts(double connectSeconds, double totalSeconds) {
    connectTimeout_ = connectSeconds;
    totalTimeout_ = totalSeconds;
}

std::size_t HttpClient::readyCount() const {
    std::lock_guard lock(mutex_);
    return results_.size();
}

bool HttpClient::send(HttpRequest* request) {
    if (!request) return false;
    const bool post = request->requestType() == HttpRequest::Type::Post;
    if (shutDown_) {
        logWarning("http: %s dropped, the client is shut down", request->url().c_str());
        return false;
    }
    traceEvent("http", std::string(post ? "POST " : "GET ") + request->url());

    auto job = std::make_unique<Job>();
    request->retain();
    job->request = request;
    job->frame = frame_;
    ++pending_;
    if (accepted_ >= capacity_) {
        // Refused: answered with an error at the next frame, never transferred.
        job->error = "request queue full";
        std::lock_guard lock(mutex_);
        results_.push_back(std::move(job));
        return false;
    }
    ++accepted_;
    job->accepted = true;
    job->type = request->requestType();
    job->url = request->url();
    job->body = request->requestData();
    job->headers = request->headers();
    // At least 1 ms: curl reads 0 as "its default" for the connect time-out.
    job->connectTimeoutMs = std::max(1L, toMilliseconds(connectTimeout_));
    job->totalTimeoutMs = toMilliseconds(totalTimeout_);
    job->maxBodyBytes = maxBodyBytes_;
    startWorker();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void HttpClient::startWorker() {
    if (worker_.joinable()) return;
    multi_ = curl_multi_init();
    if (!multi_) logError("http: no curl multi handle; requests will fail");
    worker_ = std::thread([this] { workerLoop(); });
}

void HttpClient::workerLoop() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_.load() || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        perform(*job);
        // Aborted jobs go back too: only the game thread may release their requests.
        {
            std::lock_guard lock(mutex_);
            results_.push_back(std::move(job));
        }
        finished_.notify_all();
    }
}

void HttpClient::perform(Job& job) {
    auto* multi = static_cast<CURLM*>(multi_);
    CURL* easy = multi ? curl_easy_init() : nullptr;
    if (!easy) {
        job.error = "http: libcurl is not available";
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const auto& h : job.headers) headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // threads: no SIGALRM for DNS time-outs
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Stops the transfer (by taking fewer bytes than offered) once the body would
    // pass the job's ceiling, so a huge or endless answer cannot eat the memory.
    using WriteFunction = std::size_t (*)(char*, std::size_t, std::size_t, void*);
    const WriteFunction appendBody = [](char* data, std::size_t size, std::size_t count, void* user) {
        auto* out = static_cast<Job*>(user);
        const std::size_t bytes = size * count;
        if (out->data.size() + bytes > out->maxBodyBytes) {
            out->bodyTooLarge = true;
            return std::size_t{0};
        }
        out->data.insert(out->data.end(), data, data + bytes);
        return bytes;
    };
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.totalTimeoutMs);
    if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (job.type == HttpRequest::Type::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.data());
    }

    CURLcode result = CURLE_OK;
    bool finished = false;
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        finished = true;
    }
    while (!finished && !stopping_) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                result = message->data.result;
                finished = true;
            }
        }
        // Sleeps until a socket is ready, a curl timer is due or shutdown() wakes us.
        if (!finished) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    if (!finished && stopping_) {
        result = CURLE_ABORTED_BY_CALLBACK;
        std::snprintf(errorBuffer, sizeof errorBuffer, "transfer aborted by shutdown");
    }

    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    job.succeeded = result == CURLE_OK;
    job.status = job.succeeded ? static_cast<int>(status) : 0;
    if (job.bodyTooLarge) {
        job.error = "response body larger than " + std::to_string(job.maxBodyBytes) + " bytes";
        job.data.clear();
    } else if (!job.succeeded) {
        job.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
    }

    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
}

void HttpClient::dispatchResponses() {
    if (delivering_) return;  // a callback that dispatches would deliver out of order
    std::deque<std::unique_ptr<Job>> ready;
    {
        std::lock_guard lock(mutex_);
        // Only requests sent before the previous dispatch: never in the frame of their send.
        for (auto it = results_.begin(); it != results_.end();) {
            if ((*it)->frame < frame_) {
                ready.push_back(std::move(*it));
                it = results_.erase(it);
            } else {
                ++it;
            }
        }
    }
    ++frame_;
    delivering_ = true;
    for (auto& job : ready) {
        --pending_;
        if (job->accepted) --accepted_;
        HttpRequest* request = job->request;
        if (!shutDown_) {
            auto* response = new HttpResponse(request);
            response->setResponseCode(job->status);
            response->setResponseData(std::move(job->data));
            response->setSucceeded(job->succeeded);
            response->setErrorBuffer(std::move(job->error));
            traceEvent("http-done", std::to_string(job->status));
            // A copy: the callback may reset the request's callback while it runs.
            HttpRequest::Callback callback = request->responseCallback();
            if (callback) callback(this, response);
            response->release();
        }
        request->releaseKeepAlive();
        request->release();
    }
    delivering_ = false;
}

std::size_t HttpClient::settle(double wallSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wallSeconds));
    while (pending_ > 0 && !shutDown_) {
        {
            std::unique_lock lock(mutex_);
            if (results_.empty() && !finished_.wait_until(lock, deadline, [&] { return !results_.empty(); }))
                break;  // the time is up with nothing more answered
        }
        // Twice: an answer to a request sent in this very frame waits for the
        // dispatch after the next, as in play.
        dispatchResponses();
        dispatchResponses();
    }
    return pending_;
}

void HttpClient::shutdown() {
    shutDown_ = true;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;

    std::deque<std::unique_ptr<Job>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
        for (auto& job : results_) dropped.push_back(std::move(job));
        results_.clear();
    }
    for (auto& job : dropped) {
        --pending_;
        if (job->accepted) --accepted_;
        job->request->releaseKeepAlive();
        job->request->release();
    }
}

}  // namespace engine
