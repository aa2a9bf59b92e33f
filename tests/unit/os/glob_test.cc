// One table of wildcard cases for both systems: on Linux it holds for glibc's
// fnmatch, so under Wine the Windows side is held to the same answers.
#include "os/glob.h"

#include <gtest/gtest.h>

namespace {

TEST(Glob, MatchesAsFnmatchDoesWithLetterCaseIgnored) {
  using os::GlobSlash;
  const struct {
    const char *pattern, *text;
    GlobSlash slash;
    bool matches;
  } cases[] = {
      {"*.prg", "ORDERS.PRG", GlobSlash::Any, true},
      {"*.prg", "ORDERS.PRGX", GlobSlash::Any, false},
      {"*.prg", "a/b.prg", GlobSlash::Any, true},
      {"*.prg", "a/b.prg", GlobSlash::Literal, false},
      {"*/*.prg", "a/b.prg", GlobSlash::Literal, true},
      {"a?c", "abc", GlobSlash::Any, true},
      {"a?c", "a/c", GlobSlash::Literal, false},
      {"a?c", "ac", GlobSlash::Any, false},
      {"[a-c]x", "Bx", GlobSlash::Any, true},
      {"[!a-c]x", "bx", GlobSlash::Any, false},
      {"[!a-c]x", "dx", GlobSlash::Any, true},
      {"[]]x", "]x", GlobSlash::Any, true},
      {"[x", "[x", GlobSlash::Any, true},
      {"\\*x", "*x", GlobSlash::Any, true},
      {"\\*x", "ax", GlobSlash::Any, false},
      {"**", "", GlobSlash::Any, true},
      {"*a*b*c*", "xaybzc", GlobSlash::Any, true},
      {"*a*b*c*", "xaycb", GlobSlash::Any, false},
      {"report*.p?g", "REPORT-2.PRG", GlobSlash::Any, true},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(os::GlobMatches(c.pattern, c.text, c.slash), c.matches)
        << c.pattern << " on " << c.text << (c.slash == GlobSlash::Literal ? " (slashes literal)" : "");
  }
}

}  // namespace
