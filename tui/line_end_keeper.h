// LineEndKeeper: remembers the line-end style of each file the host loads and
// gives the Host the codec that edits LF-only files as CR LF and saves them
// back LF-only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "line_ends.h"
#include "sim/host.h"

namespace tui {

class LineEndKeeper {
 public:
  // The codec refers to this keeper, which must outlive its use.
  sim::Host::FileCodec Codec();
  // CrLf for a file never loaded. Allocates nothing (the crash copy asks it).
  LineEndStyle StyleOf(std::string_view fileName) const;

 private:
  std::map<std::string, LineEndStyle, std::less<>> styles_;
};

}  // namespace tui
