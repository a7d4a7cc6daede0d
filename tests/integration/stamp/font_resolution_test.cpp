/*
 * Checks stamp::createPDEFont in the real host. A font comes back only for a name that matches a
 * host font exactly. A creation the host refuses yields null with no message box and no host
 * alert, and the next creation works again. Each case releases what it got, so the held-object
 * count returns to where it started.
 */
#include "stamp/font_resolution.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "integration/support/host_rig.h"
#include "win/ui/message_box.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using testing::HostRig;

TEST(CreatePDEFont, MatchesTheHostsFontNameExactly) {
    HostRig rig;
    const std::string before = rig.heldObjects();
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"IPAexGothic", true},
        {"IPAMincho", true},
        {"ipaexgothic", false},  // letter case counts
        {"IPAexGothic ", false},
        {"IPAexゴシック", false},  // the platform name is no font name
        {"", false},
        {"NoSuchFont-Regular", false},
    };
    for (const Case& c : cases) {
        hostsdk::Font font = stamp::createPDEFont(c.name);
        EXPECT_EQ(font != nullptr, c.found) << c.name;
        // Each case releases what it got, so the final count can match the one taken before.
        rig.tables().pdfEditWrite->releaseFont(font);
    }
    EXPECT_EQ(rig.heldObjects(), before) << "callbacks destroyed, fonts released";
}

TEST(CreatePDEFont, AFontTheHostCannotCreateGivesNoneSilently) {
    hostapp::tables::HostConfig config;
    // Only the first createFontFromSysFont call fails.
    config.injectedErrors.push_back({"createFontFromSysFont", 1, std::nullopt, hostsdk::errors::kFontCreate});
    HostRig rig(config);
    int boxes = 0;
    // Counts any message box instead of showing it; the previous presenter is put back at the end.
    auto previous = win::ui::setMessageBoxPresenter([&](const win::ui::MessageBoxRequest&) {
        ++boxes;
        return win::ui::kIdOk;
    });
    const std::string before = rig.heldObjects();
    EXPECT_EQ(stamp::createPDEFont("IPAexGothic"), nullptr);
    EXPECT_EQ(rig.heldObjects(), before);
    EXPECT_EQ(boxes, 0);
    EXPECT_TRUE(rig.host().window().alerts().empty());
    // The next creation works again.
    hostsdk::Font font = stamp::createPDEFont("IPAexGothic");
    EXPECT_NE(font, nullptr);
    rig.tables().pdfEditWrite->releaseFont(font);
    win::ui::setMessageBoxPresenter(previous);
}

}  // namespace
}  // namespace quillmark
