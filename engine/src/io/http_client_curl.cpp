// The HTTP client's native transport: one libcurl worker thread.
//
// The worker takes the jobs one after the other and drives each transfer
// through a curl multi handle so that shutdown() can wake it out of a wait
// (curl_multi_wakeup) and abort at once.
#include "engine/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/log.h"
#include "io/http_client_job.h"

namespace engine {

namespace {

void initCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!done) logError("http: libcurl could not be initialised");
}

}  // namespace

HttpClient::HttpClient() { initCurlOnce(); }

void HttpClient::startTransfer(std::unique_ptr<Job> job) {
    startWorker();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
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
        finish(std::move(job));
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
    // At least 1 ms: curl reads 0 as "its default" for the connect time-out.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, job.connectTimeoutMs));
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
        job.failForBodySize();
    } else if (!job.succeeded) {
        job.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
    }

    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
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

HttpClient::Jobs HttpClient::stopTransfers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;

    Jobs left;
    std::lock_guard lock(mutex_);
    left.swap(queue_);
    return left;
}

}  // namespace engine
