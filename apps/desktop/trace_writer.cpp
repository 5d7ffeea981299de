// The trace file.
#include "trace_writer.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

std::unique_ptr<TraceWriter> TraceWriter::open(const std::string& target, std::string* error) {
    if (target == "-") {
        // The trace keeps the real standard output; the process's own stdout
        // (the game prints answers of its HTTP requests there) moves to stderr.
        std::fflush(stdout);
        // The copy must be made before dup2() below points the standard descriptor at stderr; it
        // goes on leading to the real output.
        const int fd = ::dup(STDOUT_FILENO);
        std::FILE* file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
        if (!file || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
            // errno is read before the clean-up, which could change it.
            if (error) *error = std::string("cannot keep standard output for the trace: ") + std::strerror(errno);
            // fclose() also closes fd, so close() is left for the case where fdopen() failed.
            if (file) std::fclose(file);
            else if (fd >= 0) ::close(fd);
            return nullptr;
        }
        return std::unique_ptr<TraceWriter>(new TraceWriter(file, "standard output"));
    }
    std::FILE* file = std::fopen(target.c_str(), "w");
    if (!file) {
        if (error) *error = "cannot create the trace file " + target + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<TraceWriter>(new TraceWriter(file, target));
}

TraceWriter::TraceWriter(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}

// file_ is not null here, because open() builds a writer only around an opened file.
TraceWriter::~TraceWriter() { std::fclose(file_); }

std::string TraceWriter::formatLine(double seconds, std::string_view kind, std::string_view details) {
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "t=%.3f ", seconds);
    std::string line = stamp;
    line += kind;
    // Empty details add no blank after the kind: at 1.5 s the kind "back" gives "t=1.500 back" and
    // the line break.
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
    // Formatted outside the lock to keep it short. Two threads can therefore write in another
    // order than they read the time.
    const std::string line = formatLine(time(), kind, details);
    std::lock_guard lock(mutex_);
    // After the first failure nothing more is written, so failure_ keeps the first reason.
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
