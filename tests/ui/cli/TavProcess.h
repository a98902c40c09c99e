// Runs the built program, as a user would from a terminal, in a directory.
#pragma once

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/Files.h"

struct TavResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// The program started in dir and not yet waited for: its process and the
// files that catch its standard output and error.
struct TavProcess {
    pid_t pid = -1;
    std::filesystem::path outPath, errPath;
};

// Starts TAV_BINARY with these arguments in dir; standard output and error
// are caught in files beside it (outside the data directory's file names).
// env edits the environment it runs in: "NAME=value" sets, "NAME" removes.
inline TavProcess StartTav(const std::filesystem::path& dir, const std::vector<std::string>& args,
                           const std::vector<std::string>& env = {}) {
    TavProcess p;
    p.outPath = dir.parent_path() / (dir.filename().string() + ".stdout");
    p.errPath = dir.parent_path() / (dir.filename().string() + ".stderr");
    std::vector<std::string> argv{TAV_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    p.pid = fork();
    if (p.pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        for (const std::string& e : env) {
            const std::size_t eq = e.find('=');
            if (eq == std::string::npos) unsetenv(e.c_str());
            else setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        const int out = open(p.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(p.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        _exit(127);
    }
    return p;
}

// Waits for the program to end and collects what it said.
inline TavResult FinishTav(const TavProcess& p) {
    int wstatus = 0;
    waitpid(p.pid, &wstatus, 0);
    TavResult r;
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    r.out = ReadAll(p.outPath);
    r.err = ReadAll(p.errPath);
    std::filesystem::remove(p.outPath);
    std::filesystem::remove(p.errPath);
    return r;
}

// Runs TAV_BINARY with these arguments in dir to its end (StartTav).
inline TavResult RunTav(const std::filesystem::path& dir, const std::vector<std::string>& args,
                        const std::vector<std::string>& env = {}) {
    return FinishTav(StartTav(dir, args, env));
}
