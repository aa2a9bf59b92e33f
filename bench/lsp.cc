// The language server end to end: a client writes framed requests into the
// server's input pipe and reads its replies, the server running on a thread
// of its own with the library loaded from the built deliverable. The document
// is a generated program of 1.6 MB. Formatting is measured beside a whole
// `vork indent` process on the same text, its output read through a pipe as
// the server's reply is. Memory is the resident size of a real `vork lsp`
// process holding ten such documents.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "program_text.h"
#include "lsp/message_stream.h"
#include "lsp/server.h"
#include "os/folder.h"
#include "os/process.h"

namespace {

using nlohmann::json;

constexpr size_t kDocumentBytes = size_t{1600} * 1024;
constexpr int kChangesPerRound = 1000;
constexpr int kDocumentsHeld = 10;
constexpr double kKilobytesPerMegabyte = 1024;
constexpr int kPipeBytes = 1 << 20;
constexpr const char *kUri = "file:///bench/BIG.PRG";
// Of the already formatted document, every this many lines loses its
// indentation: a format that changes a few lines far apart.
constexpr int kSparseEvery = 50;
// On-type formatting: Enter this many lines before the end.
constexpr int kLinesBeforeEnd = 40;

const std::string &Document() {
  static const std::string text = [] {
    std::string program;
    for (uint32_t seed = 1; program.size() < kDocumentBytes; ++seed) program += bench_text::ProgramWriter(seed).Write(20000);
    return program.substr(0, program.rfind('\n', kDocumentBytes) + 1);
  }();
  return text;
}

std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

// The file and `vork indent` of it, once.
class IndentedOnDisk {
 public:
  IndentedOnDisk() : folder_(os::MakeTemporaryFolder("vork-bench-")), path_(folder_ + "/BIG.PRG") {
    std::ofstream(path_, std::ios::binary) << Document();
    if (!Run(indented_)) std::abort();
  }
  ~IndentedOnDisk() {
    std::remove(path_.c_str());
    std::remove(folder_.c_str());
  }
  bool Run(std::string &output) const { return os::RunForOutput({VORK_BIN_DIR "/vork", "indent", path_}, output); }
  const std::string &indented() const { return indented_; }

 private:
  std::string folder_;
  std::string path_;
  std::string indented_;
};

const IndentedOnDisk &OnDisk() {
  static const IndentedOnDisk file;
  return file;
}

// The bytes of the lines of after that differ from before's.
size_t ChangedLineBytes(std::string_view before, std::string_view after) {
  const std::vector<std::string_view> old = LinesOf(before);
  const std::vector<std::string_view> now = LinesOf(after);
  size_t bytes = 0;
  for (size_t i = 0; i < now.size(); ++i) {
    if (i >= old.size() || old[i] != now[i]) bytes += now[i].size();
  }
  return bytes;
}

// The formatted document with every kSparseEvery-th line's leading blanks taken off.
const std::string &SparselyUnformatted() {
  static const std::string text = [] {
    std::string out;
    int n = 0;
    for (std::string_view line : LinesOf(OnDisk().indented())) {
      if (++n % kSparseEvery == 0) line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
      out += line;
    }
    return out;
  }();
  return text;
}

std::string Framed(const json &message) {
  const std::string body = message.dump();
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

json Request(int id, const std::string &method, json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

json OpenDocument(const std::string &uri, const std::string &text = Document()) {
  return {{"jsonrpc", "2.0"},
          {"method", "textDocument/didOpen"},
          {"params", {{"textDocument", {{"uri", uri}, {"languageId", "foxpro"}, {"version", 1}, {"text", text}}}}}};
}

json Change(int version, json start, json end, const std::string &text) {
  return {{"jsonrpc", "2.0"},
          {"method", "textDocument/didChange"},
          {"params", {{"textDocument", {{"uri", kUri}, {"version", version}}},
                      {"contentChanges", json::array({{{"range", {{"start", start}, {"end", end}}}, {"text", text}}})}}}};
}

json At(size_t line, size_t character) { return {{"line", line}, {"character", character}}; }

// A one-character change at a line, inserting or taking it away again.
json OneCharacter(int version, int line, bool insert) {
  return Change(version, At(line, 0), At(line, insert ? 0 : 1), insert ? " " : "");
}

bool WriteAll(int fd, const std::string &bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t put = write(fd, bytes.data() + at, bytes.size() - at);
    if (put <= 0) return false;
    at += static_cast<size_t>(put);
  }
  return true;
}

// The server on a thread, behind two pipes.
class ServerOnPipes {
 public:
  ServerOnPipes() {
    setenv("VORK_BIN_DIR", VORK_BIN_DIR, 1);
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) std::abort();
    // As large as the system lets a pipe be, so the client's reads are not
    // what is measured.
    fcntl(out[1], F_SETPIPE_SZ, kPipeBytes);
    toServer_ = in[1];
    reader_ = std::make_unique<lsp::MessageReader>(os::Handle(out[0]));
    fromServer_ = out[0];
    thread_ = std::thread([in = in[0], out = out[1]] {
      lsp::Server server(os::Handle(in), os::Handle(out), {});
      server.Run();
      close(in);
      close(out);
    });
    Send(Request(0, "initialize", {{"capabilities", json::object()}}));
    Await();
  }
  ~ServerOnPipes() {
    close(toServer_);
    thread_.join();
    close(fromServer_);
  }

  void Send(const json &message) { WriteAll(toServer_, Framed(message)); }
  // In one write, so the server reads them in one go.
  void SendTogether(const json &first, const json &second) { WriteAll(toServer_, Framed(first) + Framed(second)); }
  // The body of the next reply to a request (notifications passed over).
  std::string Await() {
    for (;;) {
      while (std::optional<lsp::Frame> frame = reader_->Next()) {
        if (frame->body.find("\"id\"") != std::string::npos) return frame->body;
      }
      if (!reader_->Fill(true)) return {};
    }
  }
  // The body of the next notification of this method, replies passed over.
  std::string AwaitNotification(const std::string &method) {
    const std::string wanted = "\"method\":\"" + method + "\"";
    for (;;) {
      while (std::optional<lsp::Frame> frame = reader_->Next()) {
        if (frame->body.find(wanted) != std::string::npos) return frame->body;
      }
      if (!reader_->Fill(true)) return {};
    }
  }
  // A request of no known method, answered at once with an error: its reply
  // marks that everything before it is done.
  void Sync(int id) {
    Send(Request(id, "vork/sync", json::object()));
    Await();
  }

 private:
  int toServer_;
  int fromServer_;
  std::unique_ptr<lsp::MessageReader> reader_;
  std::thread thread_;
};

// The document as generated (nearly every line changes) or (sparse) formatted
// but for a few lines far apart; reply_KB beside changed_KB, the changed lines
// as they are after the format.
void BM_FormatDocument(benchmark::State &state) {
  const std::string &text = state.range(0) ? SparselyUnformatted() : Document();
  ServerOnPipes server;
  server.Send(OpenDocument(kUri, text));
  int id = 1;
  size_t replyBytes = 0;
  for (auto _ : state) {
    server.Send(Request(++id, "textDocument/formatting", {{"textDocument", {{"uri", kUri}}}}));
    replyBytes = server.Await().size();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
  state.counters["reply_KB"] = static_cast<double>(replyBytes) / kKilobytesPerMegabyte;
  state.counters["changed_KB"] = static_cast<double>(ChangedLineBytes(text, OnDisk().indented())) / kKilobytesPerMegabyte;
}
BENCHMARK(BM_FormatDocument)->ArgName("sparse")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same text re-indented by a whole `vork indent` process.
void BM_VorkIndentProcess(benchmark::State &state) {
  const IndentedOnDisk &file = OnDisk();
  std::string output;
  for (auto _ : state) {
    if (!file.Run(output)) state.SkipWithError("vork indent failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Document().size()));
}
BENCHMARK(BM_VorkIndentProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Enter at the end of a line near the end of the document, then the on-type
// request for the new line, as an editor sends them together. Between rounds
// (not timed) the line break is taken out again and the diagnostics each
// change leaves are awaited, so no round waits for the last one's.
void BM_OnTypeNearEnd(benchmark::State &state) {
  ServerOnPipes server;
  server.Send(OpenDocument(kUri));
  server.AwaitNotification("textDocument/publishDiagnostics");
  const std::vector<std::string_view> lines = LinesOf(Document());
  const size_t line = lines.size() - kLinesBeforeEnd;
  const size_t end = lines[line].size() - 2;  // before its CR LF
  int version = 1;
  int id = 1;
  size_t edits = 0;
  for (auto _ : state) {
    server.SendTogether(Change(++version, At(line, end), At(line, end), "\r\n"),
                        Request(++id, "textDocument/onTypeFormatting",
                        {{"textDocument", {{"uri", kUri}}}, {"position", At(line + 1, 0)}, {"ch", "\n"},
                         {"options", {{"tabSize", 4}, {"insertSpaces", false}}}}));
    edits = json::parse(server.Await())["result"].size();
    state.PauseTiming();
    server.AwaitNotification("textDocument/publishDiagnostics");
    server.Send(Change(++version, At(line, end), At(line + 1, 0), ""));
    server.AwaitNotification("textDocument/publishDiagnostics");
    state.ResumeTiming();
  }
  state.counters["line"] = static_cast<double>(line);
  state.counters["edits"] = static_cast<double>(edits);
}
BENCHMARK(BM_OnTypeNearEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DidChangeOneCharacter(benchmark::State &state) {
  ServerOnPipes server;
  server.Send(OpenDocument(kUri));
  int version = 1;
  int id = 1;
  for (auto _ : state) {
    for (int i = 0; i < kChangesPerRound; ++i) {
      server.Send(OneCharacter(++version, (i * 37) % 40000, i % 2 == 0));
    }
    server.Sync(++id);
  }
  state.counters["change"] = benchmark::Counter(static_cast<double>(state.iterations() * kChangesPerRound),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DidChangeOneCharacter)->Unit(benchmark::kMillisecond)->UseRealTime();

// A change first, so the scan runs anew each time.
void BM_DocumentSymbol(benchmark::State &state) {
  ServerOnPipes server;
  server.Send(OpenDocument(kUri));
  int version = 1;
  int id = 1;
  std::string reply;
  for (auto _ : state) {
    ++version;
    server.Send(OneCharacter(version, 1, version % 2 == 0));
    server.Send(Request(++id, "textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}}));
    reply = server.Await();
  }
  state.counters["symbols"] = static_cast<double>(json::parse(reply)["result"].size());
}
BENCHMARK(BM_DocumentSymbol)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each round changes the document, so the outline (a scratch re-indentation
// and the library's class of every line) is made anew.
void BM_Diagnostics(benchmark::State &state) {
  ServerOnPipes server;
  server.Send(OpenDocument(kUri));
  server.AwaitNotification("textDocument/publishDiagnostics");
  int version = 1;
  std::string told;
  for (auto _ : state) {
    ++version;
    server.Send(OneCharacter(version, 1, version % 2 == 0));
    told = server.AwaitNotification("textDocument/publishDiagnostics");
  }
  state.counters["diagnostics"] = static_cast<double>(json::parse(told)["params"]["diagnostics"].size());
}
BENCHMARK(BM_Diagnostics)->Unit(benchmark::kMillisecond)->UseRealTime();

// A structure request, as an editor asks once the diagnostics of its last
// change are told (the outline made), or (afterChange) right after a change,
// so the outline is made for the request.
void StructureRequest(benchmark::State &state, const char *method, bool afterChange) {
  ServerOnPipes server;
  server.Send(OpenDocument(kUri));
  int version = 1;
  int id = 1;
  size_t replyBytes = 0;
  for (auto _ : state) {
    if (afterChange) {
      ++version;
      server.Send(OneCharacter(version, 1, version % 2 == 0));
      server.Send(Request(++id, method, {{"textDocument", {{"uri", kUri}}}}));
      // The diagnostics the change leaves are told from the same outline.
      replyBytes = server.Await().size();
    } else {
      server.Send(Request(++id, method, {{"textDocument", {{"uri", kUri}}}}));
      replyBytes = server.Await().size();
    }
  }
  state.counters["reply_KB"] = static_cast<double>(replyBytes) / kKilobytesPerMegabyte;
}
void BM_FoldingRange(benchmark::State &state) { StructureRequest(state, "textDocument/foldingRange", state.range(0) != 0); }
BENCHMARK(BM_FoldingRange)->ArgName("afterChange")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_SemanticTokensFull(benchmark::State &state) {
  StructureRequest(state, "textDocument/semanticTokens/full", state.range(0) != 0);
}
BENCHMARK(BM_SemanticTokensFull)->ArgName("afterChange")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

long StatusKilobytes(pid_t pid, const std::string &field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field + ":")) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  }
  return -1;
}

void BM_TenDocumentsHeld(benchmark::State &state) {
  for (auto _ : state) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) std::abort();
    const pid_t child = fork();
    if (child == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      close(in[1]);
      close(out[0]);
      execl(VORK_BIN_DIR "/vork", "vork", "lsp", nullptr);
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    std::string input = Framed(Request(0, "initialize", {{"capabilities", json::object()}}));
    for (int d = 0; d < kDocumentsHeld; ++d) input += Framed(OpenDocument("file:///bench/BIG" + std::to_string(d) + ".PRG"));
    input += Framed(Request(1, "vork/sync", json::object()));
    std::thread writer([&] { WriteAll(in[1], input); });
    lsp::MessageReader reader{os::Handle(out[0])};
    int replies = 0;
    while (replies < 2 && reader.Fill(true)) {
      while (reader.Next()) ++replies;
    }
    writer.join();
    state.counters["rss_MB"] = static_cast<double>(StatusKilobytes(child, "VmRSS")) / kKilobytesPerMegabyte;
    state.counters["peak_MB"] = static_cast<double>(StatusKilobytes(child, "VmHWM")) / kKilobytesPerMegabyte;
    close(in[1]);
    close(out[0]);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
  }
}
BENCHMARK(BM_TenDocumentsHeld)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
