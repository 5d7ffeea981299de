// The drawings folder: names, the queue and its worker, the limit.
#include "scenes/design/DrawingShelf.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/files.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

// Turns pictures into PNG files named by date and keeps their number within the limit. put()
// either writes at once or queues a job for a single worker, whose loop in work() takes the front
// job and hands it to write(); prune() then removes the oldest of the others. mutex_ guards the
// queue, the queued names, busy_ and the failure flag, and is released while files are written. A
// name counts as taken while it waits or is being written, so newName() does not give out one
// whose file is still to come.
constexpr const char* kPrefix = "drawing-";
constexpr const char* kSuffix = ".png";
constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS

bool allDigits(const std::string& text, std::size_t from, std::size_t count) {
    // A count of zero is refused, so a name that ends in a bare "-" has no valid number.
    if (from + count > text.size() || count == 0) return false;
    return std::all_of(text.begin() + from, text.begin() + from + count,
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Oldest first: the time stamp, then the number within its second (none is 1).
struct Age {
    std::string stamp;
    unsigned long number;
    bool operator<(const Age& other) const {
        // Stamps have a fixed width, so text order is time order. The numbers are compared as
        // numbers because as text "-10" would come before "-2".
        return stamp != other.stamp ? stamp < other.stamp : number < other.number;
    }
};

// The name must have passed isDrawingName(), as those from list() have: std::stoul throws when it
// finds no digits. "drawing-20240131-094500-3.png" gives the stamp "20240131-094500" and 3, the +
// 1 skipping the dash.
Age ageOf(const std::string& name) {
    const std::size_t start = std::string(kPrefix).size();
    const std::size_t end = name.size() - std::string(kSuffix).size();
    Age age{name.substr(start, kStampLength), 1};
    if (start + kStampLength < end) age.number = std::stoul(name.substr(start + kStampLength + 1));
    return age;
}

}  // namespace

DrawingShelf& DrawingShelf::shared() {
    // Never destroyed: a write still going when the process exits must not
    // find its queue gone (the exit's settle() has bounded the wait for it).
    static DrawingShelf* shelf = new DrawingShelf();
    return *shelf;
}

std::string DrawingShelf::folder() {
    return engine::FileUtils::shared().writablePath() + kFolderName + "/";
}

bool DrawingShelf::isDrawingName(const std::string& name) {
    const std::string prefix = kPrefix, suffix = kSuffix;
    // Checked first, since the fixed positions read below need at least 8 + 15 + 4 = 27
    // characters.
    if (name.size() < prefix.size() + kStampLength + suffix.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const std::size_t at = prefix.size();
    if (!allDigits(name, at, 8) || name[at + 8] != '-' || !allDigits(name, at + 9, 6)) return false;
    const std::size_t rest = at + kStampLength, end = name.size() - suffix.size();
    if (rest == end) return true;
    // "-N": a few digits, not starting with 0.
    const std::size_t digits = end - rest - 1;
    // The size check and the return above leave rest below end, so digits cannot wrap below zero.
    // At most six digits also keep std::stoul in ageOf() within range.
    return name[rest] == '-' && digits <= 6 && allDigits(name, rest + 1, digits) && name[rest + 1] != '0';
}

std::vector<std::string> DrawingShelf::list(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, and an error on the way ends the walk
    // with the names found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A link or a folder under a drawing's name is not one of ours: never counted, never removed.
        std::error_code statError;
        if (isDrawingName(name) && it->symlink_status(statError).type() == fs::file_type::regular)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return ageOf(a) < ageOf(b); });
    return names;
}

std::string DrawingShelf::newName(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string(kPrefix) + stamp, where = folder();
    auto taken = [&](const std::string& name) {
        std::error_code error;
        // symlink_status does not follow links, so even a link that points nowhere makes the name
        // taken.
        if (fs::exists(fs::symlink_status(where + name, error))) return true;
        std::lock_guard<std::mutex> lock(mutex_);
        return std::find(queuedNames_.begin(), queuedNames_.end(), where + name) != queuedNames_.end();
    };
    std::string name = base + kSuffix;
    for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n) + kSuffix;
    return name;
}

void DrawingShelf::put(engine::Image picture, const std::string& name) {
    Job job{std::move(picture), folder(), name};
    if (!offThread_) {
        write(job);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The same drawing still waiting: only its newest picture is worth writing.
        for (Job& waiting : queue_) {
            // A job the worker has already taken is no longer in queue_, so a newer picture of it
            // is queued behind and written after it.
            if (waiting.folder == job.folder && waiting.name == job.name) {
                waiting.picture = std::move(job.picture);
                return;
            }
        }
        // The name is noted before the move on the next line empties job.
        queuedNames_.push_back(job.folder + job.name);
        queue_.push_back(std::move(job));
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

std::size_t DrawingShelf::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + (busy_ ? 1 : 0);
}

std::size_t DrawingShelf::settle(double wallSeconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait_for(lock, std::chrono::duration<double>(wallSeconds), [this] { return queue_.empty() && !busy_; });
    return queue_.size() + (busy_ ? 1 : 0);
}

void DrawingShelf::resetFailureLog() {
    std::lock_guard<std::mutex> lock(mutex_);
    failureLogged_ = false;
}

void DrawingShelf::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return !queue_.empty(); });
            job = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the pop, so settle() and pending() cannot see an empty
            // queue while this job is still unwritten.
            busy_ = true;
        }
        write(job);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            busy_ = false;
            // Removes one entry only: if the same drawing was queued again during the write, its
            // second entry must stay.
            const auto at = std::find(queuedNames_.begin(), queuedNames_.end(), job.folder + job.name);
            if (at != queuedNames_.end()) queuedNames_.erase(at);
        }
        idle_.notify_all();
    }
}

void DrawingShelf::write(const Job& job) {
    std::error_code error;
    fs::create_directories(job.folder, error);
    if (error || !fs::is_directory(job.folder, error)) {
        failed(job.folder, error ? error.message() : "not a folder");
        return;
    }
    if (!engine::savePngAtomically(job.picture, job.folder + job.name, false)) {
        failed(job.folder, "the drawing could not be written (a full or read-only disk?)");
        return;
    }
    // Reached only after a successful write, so a failed one costs no older drawing.
    prune(job.folder, job.name);
}

void DrawingShelf::prune(const std::string& folder, const std::string& keep) {
    std::vector<std::string> names = list(folder);
    // The one just written stays even when the clock went back and it sorts first.
    names.erase(std::remove(names.begin(), names.end(), keep), names.end());
    const std::size_t others = kMaxDrawings - 1;
    // Written as a sum because names.size() - others would wrap when there are few drawings. With
    // 200 others left in names and 199 allowed, only index 0, the oldest, goes.
    for (std::size_t i = 0; i + others < names.size(); ++i) {
        std::error_code error;
        fs::remove(folder + names[i], error);
    }
}

void DrawingShelf::failed(const std::string& folder, const std::string& why) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (failureLogged_) return;
        failureLogged_ = true;
    }
    engine::logError("drawings: cannot keep drawings in %s: %s; the game goes on without them", folder.c_str(),
                     why.c_str());
}
