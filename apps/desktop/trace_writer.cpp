// The trace file.
#include "trace_writer.h"

#include <cerrno>
#include <cstring>

std::unique_ptr<TraceWriter> TraceWriter::open(const std::string& target, std::string* error) {
    if (target == "-") return std::unique_ptr<TraceWriter>(new TraceWriter(stdout, false, "standard output"));
    std::FILE* file = std::fopen(target.c_str(), "w");
    if (!file) {
        if (error) *error = "cannot create the trace file " + target + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<TraceWriter>(new TraceWriter(file, true, target));
}

TraceWriter::TraceWriter(std::FILE* file, bool owned, std::string name)
    : file_(file), owned_(owned), name_(std::move(name)) {}

TraceWriter::~TraceWriter() {
    if (owned_) std::fclose(file_);
    else std::fflush(file_);
}

std::string TraceWriter::formatLine(double seconds, std::string_view kind, std::string_view details) {
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "t=%.3f ", seconds);
    std::string line = stamp;
    line += kind;
    if (!details.empty()) {
        line += ' ';
        for (char c : details) {
            if (c == '\n') line += "\\n";
            else if (c == '\r') line += "\\r";
            else line += c;
        }
    }
    line += '\n';
    return line;
}

void TraceWriter::write(std::string_view kind, std::string_view details) {
    const std::string line = formatLine(time(), kind, details);
    std::lock_guard lock(mutex_);
    if (!failure_.empty()) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0)
        failure_ = "cannot write the trace to " + name_ + ": " + std::strerror(errno);
}

bool TraceWriter::ok() const {
    std::lock_guard lock(mutex_);
    return failure_.empty();
}

std::string TraceWriter::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}
