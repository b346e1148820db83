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

namespace {

// A packaged file is found once and then without the disk; one that is missing is looked for
// again, so it shows once it is there.
TEST(ResourcePaths, AFoundFileIsRememberedAndAMissingOneIsLookedForAgain) {
  engine::headless::HeadlessRuntime headless;
  auto& files = headless.runtime().files();
  const std::string root = files.directory(engine::Dir::resource);
  ASSERT_TRUE(files.makeDirectories(root + "/images").ok);
  EXPECT_FALSE(files.pathFor("images/late.png", engine::Dir::resource));
  ASSERT_TRUE(files.write(root + "/images/late.png", "png").ok);
  auto found = files.pathFor("images/late.png", engine::Dir::resource);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, root + "/images/late.png");
  ASSERT_TRUE(files.remove(*found).ok);
  EXPECT_EQ(files.pathFor("images/late.png", engine::Dir::resource), found);
  // Other folders are never checked: their files come and go.
  EXPECT_EQ(files.pathFor("draft.json", engine::Dir::documents), files.directory(engine::Dir::documents) + "/draft.json");
}

}  // namespace
