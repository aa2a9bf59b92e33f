#include "library_state.h"

LibraryState gLibrary;

void ResetLibraryState() { gLibrary = LibraryState{}; }
