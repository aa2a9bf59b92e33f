// Windows' C library has no fnmatch; this matches as glibc's does with
// FNM_CASEFOLD (and FNM_PATHNAME for GlobSlash::Literal): '*', '?', '[...]'
// with ranges and '!' or '^', a backslash quoting the next character.
#include "os/glob.h"

#include <cctype>
#include <string_view>

namespace os {
namespace {

char Folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// At a '[': whether c is in the set, and where the set ends (past its ']');
// npos when the '[' opens no set and stands for itself.
size_t SetEnd(std::string_view p, size_t at, char c, bool &in) {
  size_t i = at + 1;
  const bool negated = i < p.size() && (p[i] == '!' || p[i] == '^');
  if (negated) ++i;
  bool found = false;
  for (bool first = true; i < p.size(); first = false) {
    if (p[i] == ']' && !first) {
      in = found != negated;
      return i + 1;
    }
    char low = p[i] == '\\' && i + 1 < p.size() ? p[++i] : p[i];
    ++i;
    char high = low;
    if (i + 1 < p.size() && p[i] == '-' && p[i + 1] != ']') {
      high = p[i + 1] == '\\' && i + 2 < p.size() ? p[i + 2] : p[i + 1];
      i += p[i + 1] == '\\' ? 3 : 2;
    }
    const char f = Folded(c);
    if ((c >= low && c <= high) || (f >= Folded(low) && f <= Folded(high))) found = true;
  }
  return std::string_view::npos;
}

// Iterative, with one star remembered: linear in most cases, never recursive.
bool Match(std::string_view p, std::string_view t, bool literalSlash) {
  size_t pi = 0, ti = 0, starP = std::string_view::npos, starT = 0;
  while (ti < t.size()) {
    if (pi < p.size()) {
      const char pc = p[pi];
      if (pc == '*') {
        starP = ++pi;
        starT = ti;
        continue;
      }
      if (!(literalSlash && t[ti] == '/')) {
        if (pc == '?') {
          ++pi;
          ++ti;
          continue;
        }
        if (pc == '[') {
          bool in = false;
          const size_t end = SetEnd(p, pi, t[ti], in);
          if (end != std::string_view::npos) {
            if (in) {
              pi = end;
              ++ti;
              continue;
            }
          } else if (t[ti] == '[') {
            ++pi;
            ++ti;
            continue;
          }
        } else {
          const char literal = pc == '\\' && pi + 1 < p.size() ? p[pi + 1] : pc;
          if (Folded(literal) == Folded(t[ti])) {
            pi += pc == '\\' && pi + 1 < p.size() ? 2 : 1;
            ++ti;
            continue;
          }
        }
      } else if (pc == '/') {
        ++pi;
        ++ti;
        continue;
      }
    }
    // A star takes one more character, never a '/' where slashes are literal.
    if (starP == std::string_view::npos || (literalSlash && t[starT] == '/')) return false;
    pi = starP;
    ti = ++starT;
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

}  // namespace

bool GlobMatches(const std::string &pattern, const std::string &text, GlobSlash slash) {
  return Match(pattern, text, slash == GlobSlash::Literal);
}

}  // namespace os
