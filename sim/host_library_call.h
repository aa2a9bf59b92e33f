// Host::LibraryCall: brackets every call into the library with the nesting
// depth and the frame that results of a function call go to.
#pragma once

#include "host.h"

namespace sim {

class Host::LibraryCall {
 public:
  LibraryCall(Host &host, CallResult *frame) : host_(host) {
    ++host_.depth_;
    host_.resultFrames_.push_back(frame);
  }
  ~LibraryCall() {
    host_.resultFrames_.pop_back();
    --host_.depth_;
  }
  LibraryCall(const LibraryCall &) = delete;
  LibraryCall &operator=(const LibraryCall &) = delete;

 private:
  Host &host_;
};

}  // namespace sim
