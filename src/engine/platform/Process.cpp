#include "engine/platform/Process.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {

namespace {

// The child's standard input reads /dev/null; with `outputFd` >= 0 its standard output goes
// there. It gets no other descriptor of ours: a browser that outlives the game must not hold
// its trace file, its sockets or its pipes. Returns the child's id, or -1 (logged).
pid_t spawn(const std::vector<std::string>& argv, int outputFd)
{
    if (argv.empty() || argv[0].empty()) {
        logError("cannot start a program without a name");
        return -1;
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (outputFd >= 0) posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        logWarning("cannot start " + argv[0] + ": " + std::strerror(error));
        return -1;
    }
    return pid;
}

int waitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

bool Process::start(const std::vector<std::string>& argv)
{
    const pid_t pid = spawn(argv, -1);
    if (pid < 0) return false;
    // Programs like the browser opener may live long; nobody waits for them but the reaper.
    std::thread([pid] { waitFor(pid); }).detach();
    return true;
}

Process::Result Process::run(const std::vector<std::string>& argv)
{
    Result result;
    // Both ends close on exec: the child keeps only the copy on its standard output.
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        logError(std::string("cannot make a pipe: ") + std::strerror(errno));
        return result;
    }
    const pid_t pid = spawn(argv, pipeFds[1]);
    // Our write end must go before reading starts: while it is open, read would never report end
    // of file.
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return result;
    }
    result.started = true;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got > 0) result.output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR) break;
    }
    close(pipeFds[0]);
    // Waiting comes after the output is drained, since a child blocked on a full pipe would never
    // exit.
    result.exitCode = waitFor(pid);
    return result;
}

bool Process::isInPath(const std::string& program)
{
    // A name with a slash is a path, for which PATH does not count.
    if (program.empty() || program.find('/') != std::string::npos) return false;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) continue;
        if (access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

} // namespace engine
