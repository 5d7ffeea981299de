// One request's passage through HttpClient, shared by both transports.
//
// send() copies everything the transfer needs from the request on the game
// thread, so a transport reads only plain data and never touches a reference
// count; the transport writes the answer fields, the game thread delivers them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/http_client.h"

namespace engine {

struct HttpClient::Job {
    // Game thread only.
    HttpRequest* request = nullptr;  // retained by the client
    std::uint64_t frame = 0;         // dispatch count at send time
    bool accepted = false;           // queued for a transfer (not refused)
    // Read by the transport.
    HttpRequest::Type type = HttpRequest::Type::Get;
    std::string url;
    std::string body;
    std::vector<std::string> headers;
    long connectTimeoutMs = 0;  // 0: none
    long totalTimeoutMs = 0;    // 0: none
    std::size_t maxBodyBytes = 0;
    double startedMs = 0;  // when the transfer began, milliseconds (the browser tells a time-out by it)
    // Written by the transport.
    int status = 0;
    std::vector<char> data;
    bool bodyTooLarge = false;
    bool succeeded = false;
    std::string error;

    // The answer would pass maxBodyBytes: a failure without a body.
    void failForBodySize() {
        bodyTooLarge = true;
        succeeded = false;
        status = 0;
        data.clear();
        error = "response body larger than " + std::to_string(maxBodyBytes) + " bytes";
    }
};

}  // namespace engine
