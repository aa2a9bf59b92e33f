// ReindentDriver: re-indents program texts through the library itself, as the
// batch tools and the language server need it. It loads a deliverable into a
// Host of its own, switches it on, sets the indentation options through
// VORKCALL, opens a window on each text and presses Ctrl+I; the window's text
// is the result.
//
// It owns a Host, and one Host exists at a time: one driver per process, and
// no other Host beside it. Run several processes to re-indent in parallel.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drive/library_start.h"
#include "sim/text_buffer.h"

namespace sim {
class Host;
}  // namespace sim

namespace drive {


// The options a re-indentation runs with; an unset fill or step keeps the
// library's default.
struct ReindentOptions {
  Deliverable deliverable = Deliverable::Dos;
  std::optional<int> fill;  // IndentChar
  std::optional<int> step;  // IndentStep
  bool caseLines = false;
  bool procBodies = false;
  bool funcBodies = false;
  bool dropBlank = false;
  // TEXT ... ENDTEXT bodies left exactly as they are; off, they are
  // re-indented as Ctrl+I does.
  bool keepTextBodies = false;
};

// Lines counted from 1, both ends included.
struct LineRange {
  size_t first = 0;
  size_t last = 0;
};

// Why the ranges cannot select lines of a text of lineCount lines (reversed,
// overlapping, out of the text); empty when they can.
std::string LineRangeProblem(std::span<const LineRange> ranges, size_t lineCount);

class ReindentDriver {
 public:
  // Told between chunks how far through the text the run is (0 to 1).
  using ProgressObserver = std::function<void(double fraction)>;

  ReindentDriver();
  ~ReindentDriver();
  ReindentDriver(const ReindentDriver &) = delete;
  ReindentDriver &operator=(const ReindentDriver &) = delete;

  // Loads the deliverable and sets the options; false with the reason when
  // the library cannot be loaded or refuses a setting.
  bool Start(const ReindentOptions &options, std::string &error);
  // Sets every option anew (unset ones to the library's defaults) for the
  // texts that follow; the deliverable stays the one started.
  bool Configure(const ReindentOptions &options, std::string &error);
  void SetProgressObserver(ProgressObserver observer) { progress_ = std::move(observer); }
  // The driver's Host, for a front end that keeps windows of its own beside the
  // runs (the language server's documents); its key source is the driver's.
  sim::Host &host() { return *host_; }

  // The whole text re-indented. Line ends are kept as they are, a last line
  // without a line end included. windowName is the name the library sees.
  std::string ReindentText(const std::string &windowName, std::string_view text);

  // The same, with the result put over the text, in its memory where it fits
  // (a batch tool holds one copy of a large file); true when that changed it.
  bool ReindentInPlace(const std::string &windowName, std::string &text);
  // The same with the window's chunks made in the text's own memory, so a large
  // text is held once and not copied (give it the capacity
  // sim::TextBuffer::RoomOver asks). The text as it was is not kept to compare:
  // true when the library changed the window's text at all. False means the
  // result is the text as it was; true most often that it differs, though
  // chunks replaced one by one may still add up to the same bytes.
  bool ReindentOver(const std::string &windowName, std::string &text);
  // Only the lines of the ranges change, and only in their leading blanks (or
  // they go, when blank lines are dropped): each gets the indentation the
  // whole text's re-indentation gives it. None with the reason for ranges
  // LineRangeProblem refuses, or a result that is no re-indentation.
  std::optional<std::string> ReindentLines(const std::string &windowName, std::string_view text,
                                           std::span<const LineRange> ranges, std::string &error);

 private:
  // Opens a window on the text, re-indents it with a missing last line end
  // added for the run and lets take have its text (the line end taken off
  // again where it does not go with a dropped line) before the window is
  // closed. Whether the library changed the text.
  bool ReindentWindow(const std::string &windowName, sim::TextBuffer text,
                      const std::function<void(sim::TextBuffer &, std::string_view addedToTakeOff)> &take);
  // Whether the line end added for the run is taken off the result again.
  bool AddedComesOff(const sim::TextBuffer &text, std::string_view added) const;

  std::unique_ptr<sim::Host> host_;
  ReindentOptions options_;
  ProgressObserver progress_;
};

}  // namespace drive
