// A file that takes its bytes but fails to close (a full disk or a lost network share reports it
// only then) has not been written: the write says so, and a file replaced through a temporary
// keeps its previous content.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"
#include "src/core/settings_file.hpp"

namespace {

// The path whose closing fails; empty: every file closes as the C library says.
std::string failingClose;

std::string pathOf(FILE* file) {
  char target[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fileno(file));
  const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

extern "C" int fclose(FILE* file) {
  static const auto real = reinterpret_cast<int (*)(FILE*)>(dlsym(RTLD_NEXT, "fclose"));
  if (failingClose.empty() || !file || pathOf(file) != failingClose) return real(file);
  real(file);
  errno = EIO;
  return EOF;
}

namespace {

struct CloseFault {
  const char* name;
  // Writes "new" where "old" stands, with the file at `failing` failing to close; answers the
  // result and the path whose content is checked.
  std::function<engine::FileResult(engine::Files&, const std::string& path)> run;
  std::string failing;  // the suffix of the file that fails to close
};

void PrintTo(const CloseFault& row, std::ostream* os) { *os << row.name; }

class FailedClose : public ::testing::TestWithParam<CloseFault> {
 protected:
  void TearDown() override { failingClose.clear(); }
};

TEST_P(FailedClose, IsAFailureAndKeepsWhatStood) {
  engine::headless::HeadlessRuntime headless;
  auto& files = headless.runtime().files();
  const std::string path = files.directory(engine::Dir::documents) + "/local_settings.json";
  ASSERT_TRUE(files.write(path, "old").ok);
  failingClose = path + GetParam().failing;
  const auto result = GetParam().run(files, path);
  failingClose.clear();
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  if (!GetParam().failing.empty()) {
    EXPECT_EQ(files.read(path).data, "old");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FailedClose,
    ::testing::Values(
        CloseFault{"plainWrite", [](engine::Files& f, const std::string& path) { return f.write(path, "new"); }, ""},
        CloseFault{"replaceThroughTemporary",
                   [](engine::Files&, const std::string& path) { return zem::core::settings_file::replace(path, "new"); },
                   zem::core::settings_file::temporarySuffix}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
