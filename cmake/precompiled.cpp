// The one source of the target that builds the test programs' precompiled header (see
// zem_precompiled_tests in zem.cmake): a target needs a file to compile; the headers come in
// through the compiler's -include.
