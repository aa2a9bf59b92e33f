-- Neovim's built-in LSP client driving `vork lsp` on the files of a scratch
-- workspace. Each step writes what the editor ends up with into OUT, for
-- run.sh to compare with `vork indent` and `vork procs` on the same files.
local session = dofile(os.getenv('NVIM_TESTS') .. '/session.lua')
local ws, out, timeout, fail = session.ws, session.out, session.timeout, session.fail

local function write(name, text)
  local f = assert(io.open(out .. '/' .. name, 'wb'))
  f:write(text)
  f:close()
end

local client, id = session.start({ vork = { indentChar = 'tab', indentStep = 1 } })

-- Opens a workspace file as it is on disk, in a fresh buffer the client serves.
local function open(name)
  vim.cmd('silent! %bwipeout!')
  vim.cmd('edit ' .. ws .. '/' .. name)
  local buffer = vim.api.nvim_get_current_buf()
  vim.lsp.buf_attach_client(buffer, id)
  return buffer
end

local function request(method, params, buffer) return session.request(client, method, params, buffer) end

-- Whole-document formatting, as :lua vim.lsp.buf.formatting_sync() does it.
for _, name in ipairs({ 'LEDGER.PRG', 'REPORT.PRG' }) do
  open(name)
  vim.lsp.buf.formatting_sync(nil, timeout)
  vim.cmd('silent write! ' .. out .. '/formatted_' .. name)
end

-- A format of 47,000 lines, timed as the user waits for it (the figure goes to
-- the README; it is no assertion).
do
  open('BIG.PRG')
  local start = vim.loop.hrtime()
  vim.lsp.buf.formatting_sync(nil, timeout)
  write('big_seconds.txt', string.format('%.2f\n', (vim.loop.hrtime() - start) / 1e9))
  vim.cmd('silent write! ' .. out .. '/formatted_BIG.PRG')
end

-- A range: lines 5 to 10 (from 1) of LEDGER.PRG, opened again as it is on disk.
do
  local buffer = open('LEDGER.PRG')
  local params = {
    textDocument = { uri = vim.uri_from_bufnr(buffer) },
    range = { start = { line = 4, character = 0 }, ['end'] = { line = 10, character = 0 } },
    options = { tabSize = 4, insertSpaces = false },
  }
  vim.lsp.util.apply_text_edits(request('textDocument/rangeFormatting', params, buffer), buffer, 'utf-16')
  vim.cmd('silent write! ' .. out .. '/range_LEDGER.PRG')
end

-- The outline: one "LINE: name" a definition, lines from 1.
do
  local buffer = open('LEDGER.PRG')
  local lines = {}
  for _, s in ipairs(request('textDocument/documentSymbol', { textDocument = { uri = vim.uri_from_bufnr(buffer) } }, buffer)) do
    table.insert(lines, (s.selectionRange.start.line + 1) .. ': ' .. s.name)
  end
  write('symbols_LEDGER.txt', table.concat(lines, '\n') .. '\n')
end

-- Go to definition from a call in REPORT.PRG (DO PrintLine), as gd would.
do
  local buffer = open('REPORT.PRG')
  local row = vim.fn.search('DO PrintLine')
  vim.api.nvim_win_set_cursor(0, { row, vim.fn.col('.') + 5 })
  local result = request('textDocument/definition', vim.lsp.util.make_position_params(), buffer)
  if result == vim.NIL or result == nil then fail('no definition for PrintLine') end
  vim.lsp.util.jump_to_location(result[1] or result, 'utf-16')
  write('definition_PrintLine.txt', vim.fn.expand('%:t') .. ':' .. vim.api.nvim_win_get_cursor(0)[1] .. ': ' .. vim.fn.getline('.') .. '\n')
end

-- From the '=' before a function call (the peek passes over it), and from a
-- call of a procedure in a file the editor never opened.
for _, call in ipairs({ '= Rounded', 'DO Archive' }) do
  local buffer = open('LEDGER.PRG')
  vim.fn.search(call)
  local result = request('textDocument/definition', vim.lsp.util.make_position_params(), buffer)
  if result == vim.NIL or result == nil then fail('no definition from ' .. call) end
  vim.lsp.util.jump_to_location(result[1] or result, 'utf-16')
  write('definition_' .. call:match('%w+$') .. '.txt', vim.fn.expand('%:t') .. ':' .. vim.api.nvim_win_get_cursor(0)[1] .. '\n')
end

-- Files changed on disk once the workspace was scanned, which this client
-- (no file watchers) never tells the server of: ARCHIVE.PRG given 25 lines
-- more above its definition, and a file created; definitions follow both.
do
  local f = assert(io.open(ws .. '/ARCHIVE.PRG', 'rb'))
  local archive = f:read('*a')
  f:close()
  f = assert(io.open(ws .. '/ARCHIVE.PRG', 'wb'))
  f:write(string.rep('* added on disk\r\n', 25) .. archive)
  f:close()
  local buffer = open('LEDGER.PRG')
  vim.fn.search('DO Archive')
  local result = request('textDocument/definition', vim.lsp.util.make_position_params(), buffer)
  if result == vim.NIL or result == nil then fail('no definition of Archive after the change') end
  vim.lsp.util.jump_to_location(result[1] or result, 'utf-16')
  write('definition_Archive_changed.txt', vim.fn.expand('%:t') .. ':' .. vim.api.nvim_win_get_cursor(0)[1] .. '\n')
  f = assert(io.open(ws .. '/CREATED.PRG', 'wb'))
  f:write('* made after the scan\r\nPROCEDURE Created\r\nRETURN\r\n')
  f:close()
  local buffer = open('LEDGER.PRG')
  local last = vim.api.nvim_buf_line_count(buffer)
  vim.api.nvim_buf_set_lines(buffer, last, last, false, { 'DO Created' })
  local params = { textDocument = { uri = vim.uri_from_bufnr(buffer) }, position = { line = last, character = 4 } }
  local result = request('textDocument/definition', params, buffer)
  if result == vim.NIL or result == nil or #result == 0 then fail('no definition of a file created on disk') end
  vim.lsp.util.jump_to_location(result[1], 'utf-16')
  write('definition_Created.txt', vim.fn.expand('%:t') .. ':' .. vim.api.nvim_win_get_cursor(0)[1] .. '\n')
end

-- A completion: "useo" typed on a new last line of REPORT.PRG, the abbreviation
-- file's USEO entry applied with its prompts as they stand: plain text, as
-- this client announces no snippets.
do
  local buffer = open('REPORT.PRG')
  local last = vim.api.nvim_buf_line_count(buffer)
  vim.api.nvim_buf_set_lines(buffer, last, last, false, { 'useo' })
  local params = { textDocument = { uri = vim.uri_from_bufnr(buffer) }, position = { line = last, character = 4 } }
  local chosen
  for _, item in ipairs(request('textDocument/completion', params, buffer).items) do
    if item.filterText == 'useo' then chosen = item end
  end
  if not chosen then fail('no completion useo') end
  if chosen.insertTextFormat ~= 1 then fail('a snippet to a client without snippets') end
  local edit = chosen.textEdit
  vim.lsp.util.apply_text_edits({ edit }, buffer, 'utf-16')
  write('completion.txt', vim.api.nvim_buf_get_lines(buffer, last, last + 1, false)[1] .. '\n')
end

client.stop()
vim.wait(timeout, function() return client.is_stopped() end, 10)
vim.cmd('qall!')
