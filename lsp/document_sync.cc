// The editor's documents: opened, changed in place, saved and closed.
#include "handlers.h"
#include "rpc_error.h"
#include "uri.h"

namespace lsp {

using nlohmann::json;

namespace {

// Checks the type first, so a field that is no string is answered as invalid parameters and not as
// an error of the JSON library.
std::string TextField(const json &object, const char *name) {
  const json &value = Field(object, name);
  if (!value.is_string()) throw RpcError(kInvalidParams, std::string("\"") + name + "\" is not a string");
  return value.get<std::string>();
}

int VersionField(const json &textDocument) {
  const json &version = Field(textDocument, "version");
  if (!version.is_number_integer()) throw RpcError(kInvalidParams, "\"version\" is not an integer");
  return version.get<int>();
}

// The editor's text as the document's bytes; characters the code page lacks
// are counted in *unmapped and shown to the user, once a document.
std::string Encoded(Session &session, const CodePage &page, const std::string &uri, const std::string &text,
                    size_t *unmapped) {
  std::string bytes = page.Encode(text, unmapped);
  if (*unmapped > 0) {
    const std::string number = std::to_string(page.number());
    session.TellOnce(LogType::Warning, uri + " holds characters that code page " + number +
                                           " lacks: the server holds each as '?' and never sends it back");
    session.ShowOnce(LogType::Warning,
                     BaseName(uri) + " holds characters that code page " + number +
                         " lacks: the editor reads it in another encoding. Set it to cp" + number +
                         " (Neovim: :e ++enc=cp" + number + "; Vim: set encoding=cp" + number +
                         " fileencodings= in the vimrc; Emacs: C-x RET r cp" + number +
                         "; VS Code: files.encoding); the server never writes those characters back.");
  }
  return bytes;
}

// The name the library sees: the URI's last part, UTF-8, in the code page.
// Characters the code page cannot spell are left out of it, told, so no
// header template writes a '?' for them.
constexpr unsigned char kUtf8TailMask = 0xC0;
// A UTF-8 tail byte has 10 as its top bits, so masking with 0xC0 gives 0x80: 0xA9 passes, the lead
// byte 0xC3 does not.
constexpr unsigned char kUtf8Tail = 0x80;

// Encodes the whole name first and returns it when nothing is lost. Otherwise it goes character by
// character and keeps those that encode without loss: a€b, on a page without the euro sign,
// becomes ab and not a?b.
std::string WindowName(Session &session, const CodePage &page, const std::string &uri) {
  const std::string utf8 = BaseName(uri);
  size_t unmapped = 0;
  std::string name = page.Encode(utf8, &unmapped);
  if (unmapped == 0) return name;
  name.clear();
  // next starts one past at and then skips the tail bytes, so the loop moves on even when it meets
  // a stray tail byte.
  for (size_t at = 0; at < utf8.size();) {
    size_t next = at + 1;
    while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & kUtf8TailMask) == kUtf8Tail) ++next;
    size_t lost = 0;
    const std::string one = page.Encode(std::string_view(utf8).substr(at, next - at), &lost);
    if (lost == 0) name += one;
    at = next;
  }
  session.TellOnce(LogType::Info, "the name of " + uri + " has characters that code page " +
                                      std::to_string(page.number()) + " lacks: header templates write it as '" +
                                      page.Decode(name) + "'");
  return name;
}

}  // namespace

// Reads and encodes everything before it looks the document up, so bad parameters throw with no
// document changed. A URI that is already open keeps its Document and window and gets the new
// text; otherwise a new Document opens a window. Both ways leave its diagnostics due.
void DidOpen(Session &session, const json &params) {
  const json &item = Field(params, "textDocument");
  const std::string uri = TextField(item, "uri");
  const std::string text = TextField(item, "text");
  const int version = VersionField(item);
  const CodePage &page = session.CodePageInUse();
  // An earlier mark must go: left in place, it would make DidClose return before it erases the
  // document opened here.
  session.tooLarge.erase(uri);
  size_t unmapped = 0;
  std::string bytes = Encoded(session, page, uri, text, &unmapped);
  if (const auto open = session.documents.find(uri); open != session.documents.end()) {
    session.log(LogType::Warning, uri + " was opened again: its text is taken anew");
    open->second->Assign(bytes);
    open->second->SetVersion(version);
    open->second->SetHeldUnmapped(unmapped > 0);
    session.diagnosticsDue.insert(uri);
    return;
  }
  auto document =
      std::make_unique<Document>(session.library.host(), uri, WindowName(session, page, uri), bytes, version, page);
  document->SetHeldUnmapped(unmapped > 0);
  session.documents[uri] = std::move(document);
  session.diagnosticsDue.insert(uri);
}

// Applies the changes in order, each range read against the text the earlier ones left. The
// version is set only after the whole list has gone in, so when a change fails, the earlier ones
// stay applied under the old version.
void DidChange(Session &session, const json &params) {
  Document &document = session.DocumentOf(params);
  // Marked before the list is checked, so diagnostics are due even when a change throws or the
  // loop returns early.
  session.diagnosticsDue.insert(document.uri());
  const json &changes = Field(params, "contentChanges");
  if (!changes.is_array()) throw RpcError(kInvalidParams, "\"contentChanges\" is not an array");
  for (const json &change : changes) {
    size_t unmapped = 0;
    const std::string bytes =
        Encoded(session, document.codePage(), document.uri(), TextField(change, "text"), &unmapped);
    // Without a range the text is the whole document, so the flag is set afresh, to true or false.
    if (!change.contains("range")) {
      document.Assign(bytes);
      document.SetHeldUnmapped(unmapped > 0);
    } else if (!document.Replace(ReadRange(change["range"]), bytes)) {
      session.log(LogType::Error, "a change of " + document.uri() +
                                      " lies past its end: the server's copy is out of step; close and open it again");
      return;
    } else if (unmapped > 0) {
      // A partial change can only raise the flag: even when this piece encodes fully, the rest of
      // the text may still hold a '?' from before.
      document.SetHeldUnmapped(true);
    }
  }
  const json &version = Field(Field(params, "textDocument"), "version");
  if (version.is_number_integer()) document.SetVersion(version.get<int>());
}

void DidClose(Session &session, const json &params) {
  const json &uri = Field(Field(params, "textDocument"), "uri");
  // erase both tests for the mark and removes it. For a marked URI the work ends here, with no
  // document looked up and no diagnostics made due.
  if (uri.is_string() && session.tooLarge.erase(uri.get<std::string>()) > 0) return;
  // A copy, because the erase below destroys the Document that owns the string, and the URI is
  // needed once more after it.
  const std::string closed = session.DocumentOf(params).uri();
  session.documents.erase(closed);
  session.diagnosticsDue.insert(closed);  // told empty: the editor drops what it showed
}

// A URI that gives no path leaves the index as it was.
void DidSave(Session &session, const json &params) {
  // The server's copy is the editor's already; the workspace index reads the file.
  if (const std::optional<std::string> path = PathOfUri(session.DocumentOf(params).uri())) {
    session.RefreshIndexedFile(*path);
  }
}

// Works on the index alone; the text of open documents stays as the editor sent it. A change other
// than a deletion, including one without a type, which reads as 0, refreshes the file's entry.
void DidChangeWatchedFiles(Session &session, const json &params) {
  constexpr int kDeleted = 3;
  const json &changes = Field(params, "changes");
  // Unlike in DidChange, a list of the wrong type is passed over without an error.
  if (!changes.is_array()) return;
  for (const json &change : changes) {
    const std::optional<std::string> path = PathOfUri(TextField(change, "uri"));
    if (!path) continue;
    if (change.value("type", 0) == kDeleted) {
      session.index.Forget(*path);
    } else {
      session.RefreshIndexedFile(*path);
    }
  }
}

}  // namespace lsp
