// Placeholders for commands whose subsystems have not landed yet. Whoever
// builds a command removes its line here.
#include "host/commands.h"

