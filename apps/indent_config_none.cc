// The indentation configuration where the EditorConfig library is not built
// (Windows): no .editorconfig is read, every file gets the defaults and the
// command line's settings.
#include "indent_config.h"
#include "worker_roles.h"

ConfigOutcome ReadIndentConfig(const std::string &) { return {}; }

std::vector<ConfigOutcome> ReadIndentConfigs(const std::vector<std::string> &paths, unsigned) {
  return std::vector<ConfigOutcome>(paths.size());
}

// Never started: there are no configurations to read in parallel.
int IndentConfigWorker(os::WorkerPipes, int, char **) { return 0; }
