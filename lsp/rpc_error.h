// The JSON-RPC error codes the server answers with, and the exception a
// handler throws to answer a request with one.
#pragma once

#include <stdexcept>
#include <string>

namespace lsp {

enum RpcCode : int {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kInternalError = -32603,
  kServerNotInitialized = -32002,
  kRequestCancelled = -32800,
  kRequestFailed = -32803,  // a valid request the server declines (a rename of a keyword)
};

class RpcError : public std::runtime_error {
 public:
  RpcError(int code, const std::string &message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace lsp
