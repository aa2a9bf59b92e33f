#include "host/window_env.h"

#include "host/host.h"
#include "library_state.h"

namespace vorkdemo {

bool ReadWindowEnv(WindowHandle w) {
  EditorEnv &env = gLibrary.host.env;
  env.fileName[0] = 0;
  env.kind = 0;
  env.optionB0 = 0;
  HostEditorEnv(w, &env, kEnvDirectionRead);
  return env.fileName[0] != 0;
}

}  // namespace vorkdemo
