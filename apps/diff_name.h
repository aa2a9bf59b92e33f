// The name a diff gives a file so that `patch -p1` finds it: the path below
// the current folder, without "./", "//" or "..". A file outside the current
// folder is named as git diff names it, below the top of its git work tree
// (apply it there); one outside both keeps the name it was given.
#pragma once

#include <string>

std::string DiffName(const std::string &path);
