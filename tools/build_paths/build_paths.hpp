#pragma once
// The folders of this checkout and of its build that the tests and the development tools read
// files from. They live in one generated source rather than on every file's command line, so the
// other files compile alike in any checkout and the compiler cache serves one checkout's build to
// a clone in another folder.
namespace zem::build_paths {

// The repository's root.
const char* sourceDir();
// The build's copy of the apps/, assets/ and i18n/ data, as the app finds it next to its binary.
const char* resourceDir();
// Where the painting tests leave the pictures they draw.
const char* pictureDir();

}  // namespace zem::build_paths
