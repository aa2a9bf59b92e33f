-- What this folder's Lua scripts share: the environment run_nvim gives them,
-- a failure that ends Neovim with status 1, and vork lsp started and asked.
local session = {
  vork = os.getenv('VORK'),
  ws = os.getenv('WORKSPACE'),
  out = os.getenv('OUT'),
  timeout = 20000,
}

function session.fail(message)
  io.stderr:write('FAIL: ' .. message .. '\n')
  vim.cmd('cquit 1')
end

-- The server on the workspace, once it has answered initialize: client, id.
function session.start(init_options)
  local id = vim.lsp.start_client({
    name = 'vork',
    cmd = { session.vork, 'lsp' },
    root_dir = session.ws,
    init_options = init_options,
  })
  local client = vim.lsp.get_client_by_id(id)
  if not vim.wait(session.timeout, function() return client.initialized end, 10) then
    session.fail('no initialize reply')
  end
  return client, id
end

-- A request's result; no reply or an error reply fails the script.
function session.request(client, method, params, buffer)
  local reply, err = client.request_sync(method, params, session.timeout, buffer)
  if not reply then session.fail(method .. ': ' .. tostring(err)) end
  if reply.err then session.fail(method .. ': ' .. vim.inspect(reply.err)) end
  return reply.result
end

return session
