// A code page's table for tests, failing the test (and lending 437's table)
// when the stand-in was built without it.
#pragma once

#include <gtest/gtest.h>

#include "sim/code_page.h"

namespace vork_test {

inline const sim::CodePage &Page(int number) {
  const sim::CodePage *page = sim::CodePage::Find(number);
  if (!page) ADD_FAILURE() << "no table for code page " << number;
  static const sim::CodePage *const fallback = sim::CodePage::Find(437);
  return page ? *page : *fallback;
}

}  // namespace vork_test
