// What git leaves out below a folder of its work tree: the untracked paths its
// ignore rules match, relative to the folder, a folder's with a trailing '/'.
// Empty outside a work tree, or where git cannot be run.
#pragma once

#include <set>
#include <string>

std::set<std::string> GitIgnoredBelow(const std::string &folder);
