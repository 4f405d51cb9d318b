// Starting a program of ours as a person's shell would: the arguments, this process's environment
// with some variables set over it, and its standard output and error together into one file.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// args[0] is the program's path. `extra` holds NAME=value entries that replace any of this
// process's variables of the same name. Output goes to `output` ("/dev/null" for none). The
// child's pid, or -1 when it could not be started.
inline pid_t spawnProcess(const std::vector<std::string>& args, const std::vector<std::string>& extra,
                          const std::string& output) {
    std::vector<std::string> argv(args);
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    std::vector<std::string> env(extra);
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& set : extra) replaced = replaced || set.rfind(name + "=", 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t child = -1;
    if (posix_spawn(&child, cargv[0], &files, nullptr, cargv.data(), cenv.data()) != 0) child = -1;
    posix_spawn_file_actions_destroy(&files);
    return child;
}

struct Finished {
    int status = -1;     // the exit status, 128 + the signal that ended it, or -1: it never started
    std::string output;  // standard output and error together
};

// spawnProcess, then waits for the program to end and reads back what it wrote to `output`.
inline Finished runProcess(const std::vector<std::string>& args, const std::vector<std::string>& extra,
                           const std::string& output) {
    Finished finished;
    const pid_t child = spawnProcess(args, extra, output);
    if (child > 0) {
        int wstatus = 0;
        waitpid(child, &wstatus, 0);
        finished.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    }
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    finished.output = text.str();
    return finished;
}

}  // namespace testsupport
