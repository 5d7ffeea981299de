// The HTTP client's browser transport: emscripten_fetch, one fetch at a time.
//
// The browser performs each fetch and reports its end from its event loop,
// between frames; the fetch callbacks only move the answer to results_, and the
// next dispatchResponses() delivers it, as natively. Fetches run one after the
// other like the native worker's transfers, so the server sees the requests,
// and the game hears the answers, in the order sent. Link with -sFETCH=1.
//
// Where the browser makes the client differ from the native one:
// - The connect time-out cannot be set. The total time-out (the fetch's
//   timeoutMSecs) bounds the whole transfer, connection included; with no total
//   limit the browser's own connection time-out applies.
// - settle() cannot wait: no answer arrives before the page hands control back
//   to the browser. It delivers what has arrived and returns the rest's count.
// - The browser keeps the body until the end; the body limit is checked while
//   it comes (progress events, which also stop the fetch) and on the answer,
//   so an oversized body never reaches the game's heap.
// - A failed fetch says little: a refused or broken connection, an answer from
//   another origin without CORS consent and a blocked request all end with
//   status 0 and one message; a time-out is told apart by the time it took.
// - The browser follows redirects, may answer a GET from its cache and drops
//   header names it reserves (Host, Content-Length, Cookie...).
#include "engine/http_client.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/log.h"
#include "io/http_client_job.h"

namespace engine {

namespace {

constexpr unsigned short kDone = 4;  // XMLHttpRequest.DONE

// emscripten_fetch_close() frees the fetch but leaves its XMLHttpRequest
// running, whose later events would write into the freed block and call back
// with it; so the request, kept in emscripten's Fetch library, is silenced and
// aborted first. A finished request is not affected.
EM_JS(void, abortFetchRequest, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];  // fetch ids count from 1
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
});

// XMLHttpRequest.open() throws on a URL it cannot parse, which would unwind
// through the game; curl refuses those, and every scheme but http(s), with an
// error response.
EM_JS(int, isHttpUrl, (const char* url), {
    try {
        var protocol = new URL(UTF8ToString(url)).protocol;
        return protocol == 'http:' || protocol == 'https:' ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// Closes a fetch without its callbacks: closing one still open calls its
// onerror, which finds no client.
void closeQuietly(emscripten_fetch_t* fetch) {
    fetch->userData = nullptr;
    abortFetchRequest(fetch->id);
    emscripten_fetch_close(fetch);
}

bool isTokenChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

// Splits "Name: value" as setRequestHeader() takes it, which throws on a name
// that is not a token or a value with a line break. False when malformed.
bool splitHeader(const std::string& line, std::string& name, std::string& value) {
    const std::size_t colon = line.find(':');
    if (colon == 0 || colon == std::string::npos) return false;
    name = line.substr(0, colon);
    if (!std::all_of(name.begin(), name.end(), isTokenChar)) return false;
    const std::size_t first = line.find_first_not_of(" \t", colon + 1);
    const std::size_t last = line.find_last_not_of(" \t");
    value = first == std::string::npos ? std::string() : line.substr(first, last + 1 - first);
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// Appends the header lines as emscripten_fetch reads them (it copies them):
// name, value, name, value... Returns why a line is malformed, or nothing.
std::string addHeaderFields(const std::vector<std::string>& lines, bool post, std::vector<std::string>& fields) {
    bool hasContentType = false;
    for (const std::string& line : lines) {
        std::string name, value;
        if (!splitHeader(line, name, value)) return "malformed header line: " + line;
        hasContentType = hasContentType || strcasecmp(name.c_str(), "Content-Type") == 0;
        fields.push_back(std::move(name));
        fields.push_back(std::move(value));
    }
    if (post && !hasContentType) {
        // What curl declares for a POST body; a browser would declare none.
        fields.push_back("Content-Type");
        fields.push_back("application/x-www-form-urlencoded");
    }
    return {};
}

}  // namespace

HttpClient::HttpClient() {}

void HttpClient::startTransfer(std::unique_ptr<Job> job) {
    queue_.push_back(std::move(job));
    startNextFetch();
}

void HttpClient::startNextFetch() {
    const auto ended = [](emscripten_fetch_t* fetch) {
        if (auto* client = static_cast<HttpClient*>(fetch->userData)) client->endFetch(fetch, false);
    };
    // Stops an answer as soon as it is known to be too long (loaded so far, or
    // announced); nothing is streamed, so dataOffset is the bytes loaded.
    const auto progressed = [](emscripten_fetch_t* fetch) {
        auto* client = static_cast<HttpClient*>(fetch->userData);
        if (client && std::max(fetch->dataOffset, fetch->totalBytes) > client->inFlight_->maxBodyBytes) {
            client->endFetch(fetch, true);
        }
    };

    while (!inFlight_ && !queue_.empty()) {
        std::unique_ptr<Job> job = std::move(queue_.front());
        queue_.pop_front();
        const bool post = job->type == HttpRequest::Type::Post;
        std::vector<std::string> fields;
        std::string problem = addHeaderFields(job->headers, post, fields);
        if (!isHttpUrl(job->url.c_str())) problem = "not an http(s) URL: " + job->url;
        if (!problem.empty()) {
            job->error = problem;
            finish(std::move(job));
            continue;
        }
        std::vector<const char*> headers;
        for (const std::string& field : fields) headers.push_back(field.c_str());
        headers.push_back(nullptr);

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, post ? "POST" : "GET");
        // Into memory, straight from the network (no IndexedDB cache).
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
        attr.timeoutMSecs = static_cast<unsigned long>(job->totalTimeoutMs);
        attr.requestHeaders = headers.data();
        if (post) {
            attr.requestData = job->body.data();
            attr.requestDataSize = job->body.size();
        }
        attr.userData = this;
        attr.onsuccess = ended;
        attr.onerror = ended;
        attr.onprogress = progressed;

        job->startedMs = emscripten_get_now();
        const Job* started = job.get();
        inFlight_ = std::move(job);
        emscripten_fetch_t* fetch = emscripten_fetch(&attr, started->url.c_str());
        if (inFlight_.get() != started) continue;  // it failed inside the call and is finished
        if (!fetch) {
            inFlight_->error = "the browser could not start the fetch";
            finish(std::move(inFlight_));
            continue;
        }
        fetch_ = fetch;
    }
}

void HttpClient::endFetch(emscripten_fetch_t* fetch, bool bodyTooLarge) {
    std::unique_ptr<Job> job = std::move(inFlight_);
    fetch_ = nullptr;
    const double elapsedMs = emscripten_get_now() - job->startedMs;
    if (bodyTooLarge || fetch->numBytes > job->maxBodyBytes) {
        job->failForBodySize();
    } else if (fetch->readyState == kDone && fetch->status != 0) {
        // An answer, whatever its status: a 404 succeeds as natively.
        job->succeeded = true;
        job->status = fetch->status;
        job->data.assign(fetch->data, fetch->data + fetch->numBytes);
    } else if (job->totalTimeoutMs > 0 && elapsedMs + 1 >= static_cast<double>(job->totalTimeoutMs)) {
        // The browser's own timer ended it; a millisecond of slack for its clock.
        job->error = formatString("timed out after %.0f ms", elapsedMs);
    } else {
        job->error = "no answer: the connection failed or the browser refused the request";
    }
    closeQuietly(fetch);
    finish(std::move(job));
    startNextFetch();
}

HttpClient::Jobs HttpClient::stopTransfers() {
    Jobs left;
    if (fetch_) closeQuietly(fetch_);
    fetch_ = nullptr;
    if (inFlight_) left.push_back(std::move(inFlight_));
    for (auto& job : queue_) left.push_back(std::move(job));
    queue_.clear();
    return left;
}

std::size_t HttpClient::settle(double /*wallSeconds*/) {
    // Twice, as natively: also the answers to requests of this very frame.
    if (!shutDown_) {
        dispatchResponses();
        dispatchResponses();
    }
    return pending_;
}

}  // namespace engine
