/*
 * Ties loading, saving and renaming together through one map from file name to line-end style: a
 * load records the style and a save looks it up.
 */
#include "line_end_keeper.h"

namespace tui {

sim::Host::FileCodec LineEndKeeper::Codec() {
  sim::Host::FileCodec codec;
  codec.load = [this](const std::string &fileName, std::string bytes) {
    // Detected before converting, since after ToCrLf an LF-only file would count as CrLf.
    const LineEndStyle style = DetectLineEnds(bytes);
    styles_[fileName] = style;
    return style == LineEndStyle::LfOnly ? ToCrLf(bytes) : bytes;
  };
  codec.save = [this](const std::string &fileName, std::string text) {
    return StyleOf(fileName) == LineEndStyle::LfOnly ? ToLfOnly(text) : text;
  };
  // The old name keeps its entry.
  codec.rename = [this](const std::string &from, const std::string &to) { styles_[to] = StyleOf(from); };
  return codec;
}

LineEndStyle LineEndKeeper::StyleOf(std::string_view fileName) const {
  const auto it = styles_.find(fileName);
  return it == styles_.end() ? LineEndStyle::CrLf : it->second;
}

}  // namespace tui
