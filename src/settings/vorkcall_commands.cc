#include "settings/vorkcall.h"

void VORKCALL(ParameterBlock *) {}
