-- Neovim's built-in client on CP437 programs read in another encoding and in
-- their own: the line commands applied as code actions and the file written
-- with :w. Each case is an encoding setting, a file and the encoding Neovim
-- must have read it in; the files written, and the messages the server
-- showed, go to codepage.sh to compare.
local session = dofile(os.getenv('NVIM_TESTS') .. '/session.lua')
local ws, out, timeout, fail = session.ws, session.out, session.timeout, session.fail

local shown = {}
vim.lsp.handlers['window/showMessage'] = function(_, result) table.insert(shown, result.message) end

local client, id = session.start()

local function request(method, params, buffer) return session.request(client, method, params, buffer) end

-- The action titled so over lines first to last (from 0, whole lines), applied
-- as vim.lsp.buf.code_action() applies the one chosen.
local function act(buffer, title, first, last)
  local params = {
    textDocument = { uri = vim.uri_from_bufnr(buffer) },
    range = { start = { line = first, character = 0 }, ['end'] = { line = last + 1, character = 0 } },
    context = { diagnostics = {} },
  }
  for _, action in ipairs(request('textDocument/codeAction', params, buffer) or {}) do
    if action.title:find(title, 1, true) == 1 then
      vim.lsp.util.apply_workspace_edit(action.edit, 'utf-16')
      return
    end
  end
  fail('no action "' .. title .. '" in ' .. vim.api.nvim_buf_get_name(buffer))
end

local cases = {
  -- Neovim's own default: UTF-8 where the bytes are UTF-8, else latin1.
  { encodings = 'ucs-bom,utf-8,default,latin1', file = 'BOXES.PRG', read = 'latin1' },
  { encodings = 'ucs-bom,utf-8,default,latin1', file = 'BORDERS.PRG', read = 'utf-8' },
  -- The README's setting, and the one file read as CP437 on request.
  { encodings = 'ucs-bom,utf-8,cp437', file = 'cp437/BOXES.PRG', read = 'cp437' },
  { encodings = 'ucs-bom,utf-8,cp437', file = 'cp437/BORDERS.PRG', read = 'cp437', edit = '++enc=cp437 ' },
}
for _, case in ipairs(cases) do
  vim.o.fileencodings = case.encodings
  vim.cmd('silent! %bwipeout!')
  vim.cmd('edit ' .. (case.edit or '') .. ws .. '/' .. case.file)
  if vim.bo.fileencoding ~= case.read then
    fail(case.file .. ' read as ' .. vim.bo.fileencoding .. ', not ' .. case.read)
  end
  local buffer = vim.api.nvim_get_current_buf()
  vim.lsp.buf_attach_client(buffer, id)
  act(buffer, 'Comment the lines', 1, 2)
  act(buffer, 'Upper case', 3, 3)
  vim.cmd('silent write')
end

local f = assert(io.open(out .. '/shown.txt', 'wb'))
f:write(table.concat(shown, '\n') .. '\n')
f:close()
client.stop()
vim.wait(timeout, function() return client.is_stopped() end, 10)
vim.cmd('qall!')
