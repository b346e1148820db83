// zem-e2e-walk: one end-to-end walk. Starts the stand-in on a free port with a fresh seeded
// database in the walk's own folder, runs the step file against it with fresh documents,
// caches, temporary and runtime folders of its own (so walks side by side share no file),
// stops the server (also when the walk fails or this runner is killed) and, when
// NAME.check.sql stands beside NAME.steps, asks the database each of its queries: every one
// must answer exactly one row holding 1. NAME.stand_in.args beside them turns on the stand-in's
// test switches for the walk.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/shot/step_file.hpp"
#include "tools/stand_in/database.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int listenTimeoutMs = 10000;
constexpr auto stopTimeout = std::chrono::seconds(5);

struct Child {
  pid_t pid = -1;
  int output = -1;  // the read end of its stdout, when captured
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs the program in `dir` with these variables set; it dies with this runner, whatever ends it.
Child spawn(const std::vector<std::string>& args, const fs::path& dir, bool captureOutput,
            const Environment& environment = {}) {
  int pipeEnds[2] = {-1, -1};
  if (captureOutput && pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    if (captureOutput) {
      dup2(pipeEnds[1], STDOUT_FILENO);
      close(pipeEnds[0]);
      close(pipeEnds[1]);
    }
    if (chdir(dir.c_str()) != 0) _exit(127);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (captureOutput) close(pipeEnds[1]);
  return {pid, captureOutput ? pipeEnds[0] : -1};
}

// The first line the child prints, within the time-out.
std::optional<std::string> firstLine(const Child& child) {
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(listenTimeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd wait{child.output, POLLIN, 0};
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    if (poll(&wait, 1, std::max(left, 1)) <= 0) continue;
    char c;
    if (read(child.output, &c, 1) != 1) return std::nullopt;
    if (c == '\n') return line;
    line += c;
  }
  return std::nullopt;
}

int waitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void stop(const Child& child) {
  if (child.pid <= 0) return;
  kill(child.pid, SIGTERM);
  auto deadline = std::chrono::steady_clock::now() + stopTimeout;
  int status = 0;
  while (waitpid(child.pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child.pid, SIGKILL);
      waitpid(child.pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (child.output >= 0) close(child.output);
}

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every query of the check file must answer one row whose only value is 1.
bool checkDatabase(const fs::path& checkFile, const fs::path& database) {
  zem::stand_in::Database db(database.string());
  bool passed = true;
  for (const auto& [sql, rows] : db.queryScript(readText(checkFile))) {
    bool one = rows.size() == 1 && rows[0].size() == 1 && rows[0].begin().value() == 1;
    if (one) continue;
    passed = false;
    std::cerr << checkFile.string() << ": this query did not answer one row holding 1:\n  " << sql << "\n  answer:";
    for (const auto& row : rows) std::cerr << ' ' << row.dump();
    std::cerr << (rows.empty() ? " no rows" : "") << '\n';
  }
  return passed;
}

int walk(const std::string& standIn, const std::string& shot, const fs::path& steps, const fs::path& work) {
  auto file = zem::tools::shot::readStepFile(steps.string());
  fs::remove_all(work);
  // Where the app keeps files besides its documents: the user's caches (downloaded pictures),
  // temporary files and the runtime folder.
  const Environment appFolders = {{"XDG_CACHE_HOME", (work / "cache").string()},
                                  {"XDG_CONFIG_HOME", (work / "config").string()},
                                  {"XDG_DATA_HOME", (work / "data").string()},
                                  {"XDG_RUNTIME_DIR", (work / "runtime").string()},
                                  {"TMPDIR", (work / "tmp").string()}};
  fs::create_directories(work / "documents");
  for (const auto& [name, folder] : appFolders) fs::create_directories(folder);
  fs::permissions(work / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  fs::path database = work / "service.db";
  fs::path base = steps.parent_path() / steps.stem();

  std::vector<std::string> serverArgs = {standIn, "--port", "0", "--seed", "--db", database.string()};
  if (file.date) serverArgs.insert(serverArgs.end(), {"--today", *file.date});
  // The stand-in's test switches for this walk, as words of NAME.stand_in.args.
  std::ifstream switches(base.string() + ".stand_in.args");
  for (std::string word; switches >> word;) serverArgs.push_back(word);
  Child server = spawn(serverArgs, work, true);
  auto listening = firstLine(server);
  const std::string prefix = "listening on ";
  if (!listening || listening->rfind(prefix, 0) != 0) {
    std::cerr << "the stand-in did not start: " << listening.value_or("no answer within 10 s") << '\n';
    stop(server);
    return 1;
  }
  std::vector<std::string> shotArgs = {shot, "--steps", fs::absolute(steps).string(), "--documents",
                                       (work / "documents").string(), "--service", listening->substr(prefix.size())};
  fs::path config = base.string() + ".config.json";
  if (fs::exists(config)) shotArgs.insert(shotArgs.end(), {"--config", fs::absolute(config).string()});
  Child driver = spawn(shotArgs, work, false, appFolders);
  int walked = waitFor(driver.pid);
  stop(server);
  if (walked != 0) return 1;

  fs::path checks = base.string() + ".check.sql";
  if (fs::exists(checks) && !checkDatabase(checks, database)) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: zem-e2e-walk STAND_IN SHOT FILE.steps WORK_DIR\n";
    return 2;
  }
  try {
    return walk(argv[1], argv[2], argv[3], argv[4]);
  } catch (const std::exception& error) {
    std::cerr << argv[3] << ": " << error.what() << '\n';
    return 1;
  }
}
