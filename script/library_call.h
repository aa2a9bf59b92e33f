// The FunctionCaller of a Host: a script's call of a library function, run by
// the Host with Value records built as FoxPro builds them.
#pragma once

#include "sim/host.h"
#include "script/expression.h"

namespace script {

// A routine that gives no result gives .T., as FoxPro's own functions do.
FunctionCaller LibraryCaller(sim::Host &host);

}  // namespace script
