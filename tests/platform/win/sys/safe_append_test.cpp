/*
 * Tests appending to a file that a document holds open. The body and a provisional tail are
 * written after the old bytes, and the provisional tail is then replaced by the final one as the
 * commit. The fixture opens the file read-only and passes that descriptor and its version as the
 * guard the append builds on. Faults injected at each step must cut the file back to its old bytes
 * with the same version, and a file that changed, is locked or is read-only is refused and left
 * untouched.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "win/sys/safe_save.h"

using namespace win::sys;

namespace {

// A file opened for an append as a document holds it: a descriptor of the file that was read and
// the version it was read in.
class SafeAppendTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.file("doc.pdf");
        // The file is written before the descriptor is opened, so the held version is that of
        // these bytes.
        testsupport::writeFileBytes(path_, original_);
        held_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held_, 0);
    }
    void TearDown() override {
        setSaveFaultHook({});
        ::close(held_);
    }
    SaveOptions options() const {
        SaveOptions options;
        // Taken from the held descriptor each time options() is called.
        options.expectedVersion = fileVersionOf(held_);
        options.guardFd = held_;
        return options;
    }
    std::string bytes() const { return testsupport::readFileBytes(path_); }

    testsupport::TempDir dir_;
    std::string path_;
    const std::string original_ = std::string(70000, 'o') + "old tail\n";  // more than one buffer
    // A body longer than one buffer, so writes happen mid-way.
    const AppendedUpdate update_{std::string(150000, 'b'), "provisional\n", "final-tail!\n"};
    int held_ = -1;
};

TEST_F(SafeAppendTest, AppendsTheBodyAndTheFinalTailAfterTheOldBytes) {
    // EXPECT_TRUE on a comparison keeps the long strings out of failure messages.
    ASSERT_TRUE(appendToFile(path_, update_, options()).ok());
    EXPECT_TRUE(bytes() == original_ + update_.body + update_.finalTail);
}

TEST_F(SafeAppendTest, BeforeTheCommitTheFileEndsInTheProvisionalTail) {
    std::string beforeCommit;
    SaveOptions withHook = options();
    // beforeRename runs just before the commit, so the file read there shows the provisional tail
    // where the final one will go.
    withHook.beforeRename = [&](const std::string&, const std::string&) {
        beforeCommit = bytes();
        // Returning 0 lets the commit go ahead.
        return 0;
    };
    ASSERT_TRUE(appendToFile(path_, update_, withHook).ok());
    EXPECT_TRUE(beforeCommit == original_ + update_.body + update_.provisionalTail);
}

TEST_F(SafeAppendTest, AFailureAtAnyStepCutsTheFileBackToItsOldBytes) {
    struct Fault {
        SaveStep step;
        int error;
        SaveFailure expected;
        int failingCall;    // which call of that step fails, from 1
        SaveStep reported;  // the step the result names
    };
    // Writes: the provisional tail, the body, the final tail (which the result names the commit).
    const Fault faults[] = {
        {SaveStep::Verify, EIO, SaveFailure::Failed, 1, SaveStep::Verify},
        {SaveStep::Write, ENOSPC, SaveFailure::DiskFull, 1, SaveStep::Write},
        {SaveStep::Write, ENOSPC, SaveFailure::DiskFull, 2, SaveStep::Write},
        {SaveStep::Sync, EIO, SaveFailure::Failed, 1, SaveStep::Sync},
        {SaveStep::Commit, ENOSPC, SaveFailure::DiskFull, 1, SaveStep::Commit},
        {SaveStep::Write, EIO, SaveFailure::Failed, 3, SaveStep::Commit},
        {SaveStep::Sync, EIO, SaveFailure::Failed, 2, SaveStep::Sync},
    };
    // The version before any attempt; every failed append must leave the length and time equal to
    // it.
    const std::optional<FileVersion> version = fileVersionOf(path_);
    for (const Fault& fault : faults) {
        // Labels each case as the step's value times ten plus the number of the failing call.
        SCOPED_TRACE(static_cast<int>(fault.step) * 10 + fault.failingCall);
        int calls = 0;
        setSaveFaultHook([&](SaveStep step, const std::string&) {
            // Counts only calls of the faulting step, so exactly the failingCall-th one fails and
            // later calls of that step pass.
            return step == fault.step && ++calls == fault.failingCall ? fault.error : 0;
        });
        // options() reads the held version again each round, which matches only because every
        // failure restores the file.
        const SaveResult result = appendToFile(path_, update_, options());
        EXPECT_EQ(result.failure, fault.expected);
        EXPECT_EQ(result.step, fault.reported);
        EXPECT_TRUE(fileVersionOf(path_) == version) << "the same length and time: a later save is not refused";
        EXPECT_TRUE(bytes() == original_);
    }
    setSaveFaultHook({});
    EXPECT_TRUE(appendToFile(path_, update_, options()).ok()) << "the file takes the update afterwards";
}

TEST_F(SafeAppendTest, RefusesAFileThatChangedIsLockedOrReadOnly) {
    const SaveOptions asRead = options();
    {
        // A second descriptor takes an exclusive flock, and the append reports InUse instead of
        // waiting for it.
        const int other = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(other, LOCK_EX), 0);
        EXPECT_EQ(appendToFile(path_, update_, asRead).failure, SaveFailure::InUse);
        ::close(other);
    }
    EXPECT_TRUE(bytes() == original_);

    // The rewrite changes the file's length, so the version taken in asRead no longer matches.
    testsupport::writeFileBytes(path_, original_ + "changed by another program");
    EXPECT_EQ(appendToFile(path_, update_, asRead).failure, SaveFailure::ChangedOnDisk);
    EXPECT_TRUE(bytes() == original_ + "changed by another program");

    testsupport::writeFileBytes(path_, original_);
    // A fresh version is passed so the version check passes and only the missing write permission
    // refuses the append.
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    EXPECT_EQ(appendToFile(path_, update_, options()).failure, SaveFailure::ReadOnlyFile);
    EXPECT_TRUE(bytes() == original_);

    // Options with neither an expected version nor a guard descriptor are refused.
    SaveOptions unguarded;
    EXPECT_FALSE(appendToFile(path_, update_, unguarded).ok()) << "an append needs the version it builds on";
}

}  // namespace
