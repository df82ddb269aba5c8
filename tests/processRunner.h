#pragma once
// Runs a program as a child process: the given text on its standard input, its standard output and
// error collected byte for byte, with a time limit. For process-level tests of the built tarn.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

struct ProcessResult {
    std::string out;                    // standard output as written
    std::string err;                    // standard error (sanitizer reports land here)
    int         exitCode;               // the exit status, 128 + signal when a signal ended it, -1 on failure
    bool        timedOut;               // killed at the time limit
    std::chrono::milliseconds elapsed;  // start to exit
};

// argv[0] is the program's path. With closeInput the input ends after `input`; without it standard
// input stays open until the process exits, so only the input's own commands can end it.
inline ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input,
                                std::chrono::milliseconds timeout, bool closeInput = true) {
    using Clock = std::chrono::steady_clock;
    ProcessResult result{"", "", -1, false, std::chrono::milliseconds(0)};
    int           toChild[2], fromChild[2], errFromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) return result;
    if (pipe2(fromChild, O_CLOEXEC) != 0 || pipe2(errFromChild, O_CLOEXEC) != 0) return result;
    signal(SIGPIPE, SIG_IGN);  // a child that exits before reading its input must not end the test

    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const auto  start = Clock::now();
    const pid_t pid   = fork();
    if (pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        dup2(errFromChild[1], STDERR_FILENO);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1], errFromChild[0], errFromChild[1]})
            close(fd);
        execv(args[0], args.data());
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    close(errFromChild[1]);
    if (pid < 0) {
        close(toChild[1]);
        close(fromChild[0]);
        close(errFromChild[0]);
        return result;
    }

    int    inFd = toChild[1];
    size_t sent = 0;
    if (input.empty() && closeInput) {
        close(inFd);
        inFd = -1;
    }
    fcntl(toChild[1], F_SETFL, O_NONBLOCK);
    int  outFd = fromChild[0], errFd = errFromChild[0];
    char buffer[4096];
    while (outFd >= 0 || errFd >= 0) {
        const auto left =
            timeout - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            result.timedOut = true;
            break;
        }
        pollfd fds[3];
        nfds_t count = 0;
        if (outFd >= 0) fds[count++] = {outFd, POLLIN, 0};
        if (errFd >= 0) fds[count++] = {errFd, POLLIN, 0};
        const bool writing = inFd >= 0 && sent < input.size();
        if (writing) fds[count++] = {inFd, POLLOUT, 0};
        const int ready = poll(fds, count, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) break;
        for (nfds_t i = 0; i < count && ready > 0; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == inFd) {
                const ssize_t n = write(inFd, input.data() + sent, input.size() - sent);
                if (n > 0) sent += static_cast<size_t>(n);
                if (n < 0 && errno != EAGAIN && errno != EINTR)
                    sent = input.size();  // the child closed its input
                if (sent == input.size() && closeInput) {
                    close(inFd);
                    inFd = -1;
                }
                continue;
            }
            const ssize_t n      = read(fds[i].fd, buffer, sizeof buffer);
            std::string&  target = fds[i].fd == outFd ? result.out : result.err;
            if (n > 0) {
                target.append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                (fds[i].fd == outFd ? outFd : errFd) = -1;
                close(fds[i].fd);
            }
        }
    }
    if (inFd >= 0) close(inFd);
    if (outFd >= 0) close(outFd);
    if (errFd >= 0) close(errFd);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
    return result;
}

#ifdef TARN_BINARY
// The built tarn with the given arguments.
inline ProcessResult runTarn(const std::vector<std::string>& args, const std::string& input,
                             std::chrono::milliseconds timeout, bool closeInput = true) {
    std::vector<std::string> argv{TARN_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProcess(argv, input, timeout, closeInput);
}
#endif
