// ResultArea: where a worker puts the output of its results for the process
// that started it to write out, so those bytes pass through no pipe (a pipe
// copies them twice, and the one process that takes every result in turn
// would spend its time reading). A ring over memory shared with one worker:
// the worker places each output after the one before, wrapping to the start,
// when there is room (otherwise the output goes over the pipe with its
// result); the parent gives room back as it takes results, in whatever order
// it takes them. A worker killed while placing has sent no result naming
// those bytes, so nothing of them is taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

#include "os/shared_memory.h"

class ResultArea {
 public:
  // Room for many small outputs and a few large ones; larger go over the pipe.
  static constexpr size_t kSize = 8 << 20;

  // The parent's side, before the worker starts.
  bool Create() { return memory_.Create(kSize); }
  // A worker started afresh: the area its parent made.
  bool Open(os::Handle handle) { return memory_.Open(handle, kSize); }
  os::Handle handle() const { return memory_.handle(); }

  // In the worker: copies bytes in; false when there is no room for them now.
  // Where they are (offset) and the mark to give back once they are taken.
  bool Place(std::string_view bytes, uint64_t &offset, uint64_t &mark);

  // In the parent: the bytes a result names, in the order the results come.
  std::string_view Take(uint64_t offset, uint64_t size, uint64_t mark);
  // The bytes up to mark are written out and may be used again (when those
  // placed before them are too).
  void GiveBack(uint64_t mark);

 private:
  char *ring() const;
  uint64_t ringSize() const;

  os::SharedMemory memory_;
  uint64_t used_ = 0;  // worker: ring bytes used so far, the ends skipped in wrapping included
  struct Placed {
    uint64_t mark;
    bool given = false;
  };
  std::deque<Placed> placed_;  // parent: in the order placed
};
