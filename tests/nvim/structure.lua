-- Neovim's built-in client on the structure features of vork lsp: the
-- diagnostics it shows, a quick fix applied, folding, highlight, selection
-- ranges, references, a rename applied across files, signature help,
-- document links and semantic tokens. Each result goes into OUT as text,
-- for structure.sh to compare with what the files hold.
local session = dofile(os.getenv('NVIM_TESTS') .. '/session.lua')
local ws, out, timeout, fail = session.ws, session.out, session.timeout, session.fail

local function write(name, lines)
  local f = assert(io.open(out .. '/' .. name, 'wb'))
  f:write(table.concat(lines, '\n') .. '\n')
  f:close()
end

local client, id = session.start()

local function open(name)
  vim.cmd('edit ++enc=cp437 ' .. ws .. '/' .. name)
  local buffer = vim.api.nvim_get_current_buf()
  vim.lsp.buf_attach_client(buffer, id)
  return buffer
end

local function request(method, params, buffer) return session.request(client, method, params, buffer) end

local function at(buffer, line, character)
  return { textDocument = { uri = vim.uri_from_bufnr(buffer) }, position = { line = line, character = character } }
end

local function place(range) return (range.start.line + 1) .. ':' .. range.start.character .. '-' .. range['end'].character end

-- The diagnostics as the editor holds them, once told (lines from 1).
local function shown(buffer, count)
  if not vim.wait(timeout, function() return #vim.diagnostic.get(buffer) == count end, 10) then
    fail('expected ' .. count .. ' diagnostics, got ' .. vim.inspect(vim.diagnostic.get(buffer)))
  end
  local lines = {}
  for _, d in ipairs(vim.diagnostic.get(buffer)) do
    table.insert(lines, (d.lnum + 1) .. ':' .. d.col .. ' ' .. d.severity .. ' ' .. d.message)
  end
  table.sort(lines)
  return lines
end

local orders = open('ORDERS.PRG')
write('diagnostics.txt', shown(orders, 3))

-- The quick fix on ENDI, applied: the IF closes, so one finding is left.
do
  local params = at(orders, 12, 1)
  params.range = { start = params.position, ['end'] = params.position }
  params.position = nil
  params.context = { diagnostics = vim.lsp.diagnostic.get_line_diagnostics(orders, 12) }
  local fix
  for _, action in ipairs(request('textDocument/codeAction', params, orders)) do
    if action.kind == 'quickfix' then fix = action end
  end
  if not fix then fail('no quick fix on ENDI') end
  vim.lsp.util.apply_workspace_edit(fix.edit, 'utf-16')
  local lines = shown(orders, 1)
  table.insert(lines, 1, fix.title)
  table.insert(lines, 2, vim.fn.getline(13))
  write('quickfix.txt', lines)
end

do
  local lines = {}
  for _, r in ipairs(request('textDocument/foldingRange', { textDocument = { uri = vim.uri_from_bufnr(orders) } }, orders)) do
    table.insert(lines, (r.startLine + 1) .. '-' .. (r.endLine + 1) .. (r.kind and (' ' .. r.kind) or ''))
  end
  write('folding.txt', lines)
end

do
  local lines = {}
  for _, h in ipairs(request('textDocument/documentHighlight', at(orders, 9, 4), orders)) do table.insert(lines, place(h.range)) end
  local p = at(orders, 10, 4)
  p.positions = { p.position }
  local r = request('textDocument/selectionRange', p, orders)[1]
  while r do
    table.insert(lines, 'selection ' .. (r.range.start.line + 1) .. ':' .. r.range.start.character .. ' to ' ..
      (r.range['end'].line + 1) .. ':' .. r.range['end'].character)
    r = r.parent
  end
  write('highlight_selection.txt', lines)
end

do
  local lines = {}
  local signature = request('textDocument/signatureHelp', at(orders, 8, 20), orders)
  table.insert(lines, signature.signatures[1].label .. ' #' .. signature.activeParameter)
  local p = at(orders, 15, 11)
  p.context = { includeDeclaration = true }
  for _, l in ipairs(request('textDocument/references', p, orders)) do
    table.insert(lines, vim.fn.fnamemodify(vim.uri_to_fname(l.uri), ':t') .. ' ' .. place(l.range))
  end
  write('signature_references.txt', lines)
end

-- Semantic tokens decoded: LINE:COLUMN TYPE for the first lines.
do
  local legend = client.server_capabilities.semanticTokensProvider.legend.tokenTypes
  local data = request('textDocument/semanticTokens/full', { textDocument = { uri = vim.uri_from_bufnr(orders) } }, orders).data
  local lines, line, column = {}, 0, 0
  for i = 1, #data, 5 do
    if data[i] > 0 then column = 0 end
    line, column = line + data[i], column + data[i + 1]
    if line < 9 then table.insert(lines, (line + 1) .. ':' .. column .. ' ' .. data[i + 2] .. ' ' .. legend[data[i + 3] + 1]) end
  end
  write('tokens.txt', lines)
end

do
  local menu = open('MENU.PRG')
  local lines = {}
  for _, l in ipairs(request('textDocument/documentLink', { textDocument = { uri = vim.uri_from_bufnr(menu) } }, menu)) do
    table.insert(lines, place(l.range) .. ' ' .. vim.fn.fnamemodify(vim.uri_to_fname(l.target), ':t'))
  end
  write('links.txt', lines)
end

-- Rename Post to Book from its call, as :lua vim.lsp.buf.rename('Book') does:
-- every file it touches is loaded, changed and written.
do
  vim.cmd('buffer ' .. orders)
  vim.api.nvim_win_set_cursor(0, { 9, 7 })
  vim.lsp.buf.rename('Book')
  if not vim.wait(timeout, function() return vim.fn.getline(9):find('Book') ~= nil end, 10) then fail('the rename did not come') end
  vim.cmd('silent! wall')
end

client.stop()
vim.wait(timeout, function() return client.is_stopped() end, 10)
vim.cmd('qall!')
