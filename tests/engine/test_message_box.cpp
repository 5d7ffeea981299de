// The message box: the platform's handler when set, otherwise a log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/message_box.h"

namespace {

// One test runs through the log, the handler and the log again, because the handler stays set
// between calls. The sink and handler hold references to local lists, so both must be gone before
// the test ends.
TEST(MessageBox, GoesToTheHandlerOrToTheLog) {
    std::vector<std::string> lines;
    int sink = engine::addLogSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    engine::showMessageBox("AdColony ad Available", "AdColony ad Available");
    // Stops the test here on a wrong count, as the next line reads the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "message box: AdColony ad Available: AdColony ad Available");

    std::vector<std::string> shown;
    engine::setMessageBoxHandler([&](const std::string& title, const std::string& text) {
        shown.push_back(title + "|" + text);
    });
    engine::showMessageBox("AdColony Video Compelte", "body");
    EXPECT_EQ(shown, (std::vector<std::string>{"AdColony Video Compelte|body"}));
    EXPECT_EQ(lines.size(), 1u);  // the platform handler replaces the log line

    // An empty handler brings the log line back.
    engine::setMessageBoxHandler({});
    engine::showMessageBox("t", "x");
    EXPECT_EQ(lines.back(), "message box: t: x");
    engine::removeLogSink(sink);
}

}  // namespace
