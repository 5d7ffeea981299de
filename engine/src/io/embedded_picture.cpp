// base64 and inflate for embedded pictures. zlib's window bits 15 + 32 make
// inflate accept either a gzip or a zlib header.
#include "io/embedded_picture.h"

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Turns base64 text into a picture: the decoded bytes go straight to the PNG loader when they
// begin with the PNG signature, and are otherwise inflated and checked again. Each stage passes
// its whole result on as a vector, with nullopt for failure, and no state outlives a call.
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// A corrupt stream must not make us inflate without end: no texture of the
// game comes near this.
constexpr std::size_t kMaxInflated = 64u << 20;

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Whitespace (editors wrap long lines) is skipped; '=' ends the data.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '=') break;
        const int digit = base64Digit(c);
        if (digit < 0) return std::nullopt;
        // Older bits fall off the top; only the lowest count bits still matter. For "TW", 19 and
        // 22 give 1238 with 12 bits, so 1238 >> 4 yields byte 77 and 4 bits wait.
        bits = (bits << 6) | static_cast<std::uint32_t>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFF));
        }
    }
    // Fewer than 8 leftover bits are padding and are dropped.
    return out;
}

std::optional<std::vector<std::uint8_t>> inflateAny(const std::vector<std::uint8_t>& data) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16384];
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        // Checked after appending, so out can pass the limit by at most one chunk before the error
        // code ends the loop.
        if (out.size() > kMaxInflated) rc = Z_MEM_ERROR;
        else if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) rc = Z_BUF_ERROR;  // truncated
    }
    inflateEnd(&z);
    // Only a stream that reached its proper end counts; partial output is discarded.
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

bool isPng(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < sizeof kPngSignature) return false;
    for (std::size_t i = 0; i < sizeof kPngSignature; ++i) {
        if (bytes[i] != kPngSignature[i]) return false;
    }
    return true;
}

}  // namespace

bool decodeEmbeddedPicture(std::string_view text, Image& out) {
    // Cleared first, so an early failure cannot leave the caller's old picture in place.
    out = Image();
    std::optional<std::vector<std::uint8_t>> bytes = base64Decode(text);
    if (!bytes || bytes->empty()) return false;
    if (!isPng(*bytes)) {
        bytes = inflateAny(*bytes);
        if (!bytes || !isPng(*bytes)) return false;
    }
    return out.loadPngFromMemory(bytes->data(), bytes->size());
}

}  // namespace engine
