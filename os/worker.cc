#include "os/worker.h"

#include <charconv>
#include <utility>

namespace os {

Worker::Worker(Worker &&other) noexcept
    : process_(std::exchange(other.process_, kNoProcess)),
      commands_(other.commands_),
      results_(other.results_),
      commandRoom_(other.commandRoom_) {}

Worker &Worker::operator=(Worker &&other) noexcept {
  if (this != &other) {
    if (running()) Stop(StopWorkerSignal());
    process_ = std::exchange(other.process_, kNoProcess);
    commands_ = other.commands_;
    results_ = other.results_;
    commandRoom_ = other.commandRoom_;
  }
  return *this;
}

Worker::~Worker() {
  if (running()) Stop(StopWorkerSignal());
}

bool WorkerPipesFrom(std::string_view commands, std::string_view results, std::string_view shared,
                     WorkerPipes &pipes) {
  const auto number = [](std::string_view text, Handle &handle) {
    Handle::Native native = Handle::kInvalid;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), native);
    handle = Handle(native);
    return error == std::errc() && end == text.data() + text.size() && handle.valid();
  };
  if (!number(shared, pipes.shared)) pipes.shared = Handle();
  return number(commands, pipes.commands) && number(results, pipes.results);
}

}  // namespace os
