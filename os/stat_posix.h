// The POSIX side's one reading of a struct stat.
#pragma once

#include <sys/stat.h>

#include "os/file_info.h"

namespace os {

void FillFileInfo(const struct stat &st, FileInfo &info);

}  // namespace os
