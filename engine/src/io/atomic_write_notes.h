// What atomic writes on one thread log and trace, kept instead of given out,
// so that a worker's write can be reported later on the game thread in a
// fixed place (engine/background_write.h). Any thread.
#pragma once

#include <string>
#include <vector>

#include "engine/log.h"

namespace engine {

struct AtomicWriteNote {
    bool traced = false;  // a trace event (kind, text), else a log line (level, text)
    std::string kind;
    LogLevel level = LogLevel::Info;
    std::string text;
};

// While one lives on a thread, the atomic writes of that thread keep their
// log lines and trace events in it, all but "store PATH": whoever kept the
// notes traced that when it started the write, before the disk was touched.
class KeptAtomicWriteNotes {
public:
    KeptAtomicWriteNotes();
    ~KeptAtomicWriteNotes();
    KeptAtomicWriteNotes(const KeptAtomicWriteNotes&) = delete;
    KeptAtomicWriteNotes& operator=(const KeptAtomicWriteNotes&) = delete;

    std::vector<AtomicWriteNote> take() { return std::move(notes_); }

private:
    friend void noteAtomicWrite(AtomicWriteNote note);
    std::vector<AtomicWriteNote> notes_;
    KeptAtomicWriteNotes* outer_;
};

// Logs or traces the note now, or keeps it when the thread keeps notes.
void noteAtomicWrite(AtomicWriteNote note);
// Gives out notes kept earlier, in order (game thread).
void replayAtomicWriteNotes(const std::vector<AtomicWriteNote>& notes);

}  // namespace engine
