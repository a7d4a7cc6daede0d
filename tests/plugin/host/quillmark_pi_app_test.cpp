/*
 * Tests the plug-in's application object. theApp hands back one shared object. A newly made object
 * starts with an empty file list, an empty name-replacement table that needs rebuilding in
 * file-name mode, and empty path strings. InitInstance clears the list, the table's rows and the
 * two folder strings, but leaves the table's mode and the settings file name as they were.
 */
#include "host/quillmark_pi_app.h"

#include <gtest/gtest.h>

#include <vector>
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

TEST(QuillmarkPIApp, OneApplicationObjectStartsWithEmptyState) {
    host::CQuillmarkPIApp& app = host::theApp();
    // A second call yields the same address, so every caller shares one object.
    EXPECT_EQ(&app, &host::theApp());
    const host::CQuillmarkPIApp fresh;
    EXPECT_EQ(fresh.fileList.fileCount, 0);
    EXPECT_EQ(fresh.nameReplacementTable.count, 0);
    EXPECT_TRUE(fresh.nameReplacementTable.needsRebuild);
    EXPECT_EQ(fresh.nameReplacementTable.mode, compose::ReplacementMode::FileName);
    EXPECT_TRUE(fresh.settingsFileName.empty());
    EXPECT_TRUE(fresh.settingsFileLocation.empty());
    EXPECT_TRUE(fresh.lastAddFolder.empty());
    EXPECT_TRUE(fresh.currentDocumentPath.empty());
}

TEST(QuillmarkPIApp, StartUpResetClearsListTableAndFoldersOnly) {
    host::CQuillmarkPIApp app;
    settings::replaceEntries(app.fileList, std::vector<settings::FileListEntry>{{"/a.pdf", "1", "1"}});
    compose::confirmRows(app.nameReplacementTable, std::vector<compose::NameRow>{{"a", "b", false}});
    compose::changeMode(app.nameReplacementTable, compose::ReplacementMode::Path);
    // Rows are confirmed again after the mode change, so the table holds rows in Path mode when
    // InitInstance runs.
    confirmRows(app.nameReplacementTable, std::vector<compose::NameRow>{{"a", "b", false}});
    app.settingsFileName = "mine";
    app.settingsFileLocation = "/docs";
    app.lastAddFolder = "/pdfs";

    // The start-up reset reports success.
    EXPECT_TRUE(app.InitInstance());
    EXPECT_EQ(app.fileList.fileCount, 0);
    EXPECT_EQ(app.nameReplacementTable.count, 0);
    EXPECT_TRUE(app.nameReplacementTable.needsRebuild);
    EXPECT_TRUE(app.settingsFileLocation.empty());
    EXPECT_TRUE(app.lastAddFolder.empty());
    // Set when the object is made, not by the start-up reset.
    EXPECT_EQ(app.nameReplacementTable.mode, compose::ReplacementMode::Path);
    EXPECT_EQ(app.settingsFileName, "mine");
}

}  // namespace
}  // namespace quillmark
