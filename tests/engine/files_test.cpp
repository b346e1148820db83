#include <gtest/gtest.h>

#include <functional>

#include "engine/headless/headless_runtime.hpp"

namespace {

using engine::FileResult;
using engine::Files;

struct FailingOp {
  const char* name;
  // Runs the operation against the documents folder, which holds nothing.
  std::function<FileResult(Files&, const std::string& documents)> run;
  std::string error;
};

void PrintTo(const FailingOp& op, std::ostream* os) { *os << op.name; }

class FileOperationFailure : public ::testing::TestWithParam<FailingOp> {};

// A folder where a file is expected is a failure with a reason, never a crash or an empty success.
TEST_P(FileOperationFailure, AnswersFalseWithItsReason) {
  engine::headless::HeadlessRuntime headless;
  auto& files = headless.runtime().files();
  auto documents = files.directory(engine::Dir::documents);
  ASSERT_TRUE(files.makeDirectories(documents + "/folder").ok);
  auto result = GetParam().run(files, documents);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.data.empty());
  EXPECT_EQ(result.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Ops, FileOperationFailure,
    ::testing::Values(
        FailingOp{"readMissing", [](Files& f, const std::string& d) { return f.read(d + "/missing.json"); },
                  "cannot open missing.json"},
        FailingOp{"readFolder", [](Files& f, const std::string& d) { return f.read(d + "/folder"); }, "read failed"},
        FailingOp{"readPrefixFolder", [](Files& f, const std::string& d) { return f.readPrefix(d + "/folder", 16); },
                  "read failed"},
        FailingOp{"readNamelessPath",
                  [](Files& f, const std::string&) { return f.read(*f.pathFor("", engine::Dir::documents)); },
                  "read failed"},
        FailingOp{"writeIntoMissingFolder", [](Files& f, const std::string& d) { return f.write(d + "/no/x.json", "{}"); },
                  "cannot open x.json for writing"},
        FailingOp{"writeOverFolder", [](Files& f, const std::string& d) { return f.write(d + "/folder", "{}"); },
                  "cannot open folder for writing"},
        FailingOp{"removeMissing", [](Files& f, const std::string& d) { return f.remove(d + "/missing.json"); },
                  "no such file"},
        FailingOp{"renameMissing",
                  [](Files& f, const std::string& d) { return f.rename(d + "/missing.json", d + "/other.json"); },
                  "No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
