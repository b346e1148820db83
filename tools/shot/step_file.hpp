#pragma once
// Step files: one step a line, "#" starts a comment, texts in double quotes. Every step is
// checked when the file is read, so a typo fails before the app starts.
#include <optional>
#include <string>
#include <vector>

namespace zem::tools::shot {

struct Step {
  int line = 0;
  std::string source;             // the line as written
  std::string verb;               // "tap", "sign-in", ...
  std::vector<std::string> args;  // words and quoted texts; `tap image "X"` gives {"image", "X"}
  bool quoted = false;            // the step's text argument was quoted (tap "X" against tap X Y)
};

struct StepFile {
  std::vector<Step> steps;
  std::optional<std::string> date;  // YYYY-MM-DD of a first `date` step
};

// Throws std::runtime_error("line N: ...") for a step it does not know or a wrong argument.
StepFile parseSteps(const std::string& text);
StepFile readStepFile(const std::string& path);

}  // namespace zem::tools::shot
