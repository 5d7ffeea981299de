// The answer to an HttpRequest, handed to its callback.
//
// succeeded() means the transfer completed and an HTTP status came back
// (a 404 succeeds); a failed transfer (no connection, time-out, queue full)
// has status 0 and the reason in errorBuffer(). Valid during the callback;
// retain it to keep it longer. Game thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/http_request.h"
#include "engine/ref.h"

namespace engine {

class HttpResponse : public Ref {
public:
    // Retains the request.
    explicit HttpResponse(HttpRequest* request) : request_(request) {}

    HttpRequest* request() const { return request_.get(); }
    int responseCode() const { return responseCode_; }
    const std::vector<char>& responseData() const { return data_; }
    bool succeeded() const { return succeeded_; }
    const std::string& errorBuffer() const { return error_; }

    void setResponseCode(int code) { responseCode_ = code; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setSucceeded(bool succeeded) { succeeded_ = succeeded; }
    void setErrorBuffer(std::string error) { error_ = std::move(error); }

private:
    RefPtr<HttpRequest> request_;
    int responseCode_ = 0;
    std::vector<char> data_;
    bool succeeded_ = false;
    std::string error_;
};

}  // namespace engine
