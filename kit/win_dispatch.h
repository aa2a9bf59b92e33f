/* The Windows call form: the host reaches the library only through the exported
   entry DISPATCHAPI, and calls WEP when it unloads the DLL. */
#ifndef VORK_KIT_WIN_DISPATCH_H
#define VORK_KIT_WIN_DISPATCH_H

#include "function_table.h"
#include "host_callbacks.h"

#define kWinModuleName "VORKDEMO"
#define kWinDispatchSymbol "DISPATCHAPI"
#define kWinExitSymbol "WEP"

enum {
  kDispatchAttach = 1,       /* a: const HostCallbacks*, b: const WinCallForms*; gives 1 */
  kDispatchFunctionTable = 2, /* gives the const FunctionTable* */
  kDispatchCall = 3          /* a: entry index (0-based, as intptr_t), b: ParameterBlock*; gives 0 */
};

typedef intptr_t (*DispatchEntry)(uint16_t operation, void *a, void *b);
typedef int16_t (*ExitEntry)(int16_t exitType);

#endif
