#pragma once

#include <string>
#include <vector>

namespace engine {

// Other programs of the desktop (the browser opener, a file dialog). A program is named by
// argv[0] and looked up in PATH; every argument reaches it exactly as given, as one argument,
// never through a shell, so no text in it can start another command. The child's standard
// input is /dev/null, and it inherits standard output and error and no other descriptor.
class Process {
public:
    struct Result {
        bool started = false; // false: the program could not be started (not found, not runnable)
        int exitCode = -1;    // the child's exit status; -1 when a signal ended it
        std::string output;   // what it wrote to its standard output
    };

    // Starts `argv` and returns at once; the child is reaped when it ends. False (logged) when
    // it could not be started. Any thread.
    static bool start(const std::vector<std::string>& argv);
    // Runs `argv` to its end and returns what it printed. Blocks until the child exits: call it
    // from a worker thread when the child waits for the player.
    static Result run(const std::vector<std::string>& argv);
    // True when `program` is found in PATH as a runnable file.
    static bool isInPath(const std::string& program);
};

} // namespace engine
