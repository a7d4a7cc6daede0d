/*
 * Looks up programs by name in a ':'-separated folder list and starts one detached by forking
 * twice. The child starts a new session, forks a grandchild that runs the program, and exits at
 * once, so the caller waits only for that child. A close-on-exec pipe brings errno back when the
 * second fork or the exec fails.
 */
#include "win/sys/program_launch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace win::sys {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    // Answers true for a regular file this process may execute; folders and missing paths answer
    // false.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Reads until end of file or `size` bytes; answers the bytes read.
ssize_t readFully(int fd, void* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, static_cast<char*>(data) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

std::string findProgram(const std::vector<std::string>& names, const std::string& searchPath) {
    for (const std::string& name : names) {
        // Names that are empty or contain a '/' are skipped rather than searched.
        if (name.empty() || name.find('/') != std::string::npos) continue;
        std::istringstream folders(searchPath);
        std::string folder;
        while (std::getline(folders, folder, ':')) {
            if (folder.empty() || folder.front() != '/') continue;  // only absolute folders are trusted
            std::string candidate = folder + "/" + name;
            if (isExecutableFile(candidate)) return candidate;
        }
    }
    return {};
}

std::string findProgramOnPath(const std::vector<std::string>& names) {
    const char* path = std::getenv("PATH");
    return findProgram(names, path ? path : "");
}

bool startDetachedProgram(const std::string& program, const std::vector<std::string>& arguments) {
    if (!isExecutableFile(program)) return false;
    // Everything the children need is prepared before fork: after it only async-signal-safe calls.
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The argv entries point into `words`, and argv[0] is the program path; `words` is not changed
    // after this, so the pointers stay valid up to the exec.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through a pipe that a successful exec closes.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild < 0) {
            int error = errno;
            (void)!::write(report[1], &error, sizeof error);
            ::_exit(1);
        }
        // The child exits at once, so the grandchild keeps running with no process here that must
        // wait for it.
        if (grandchild > 0) ::_exit(0);
        int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    // Bytes in the pipe mean the grandchild's fork or exec failed. After a successful exec every
    // write end is closed: the child's by its exit and the grandchild's by O_CLOEXEC. The read
    // then sees end of file.
    bool failed = readFully(report[0], &error, sizeof error) > 0;
    ::close(report[0]);
    // Success needs both an empty pipe and a child that exited with status 0.
    return !failed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace win::sys
