// The VS Code extension: starts `vork lsp` for FoxPro program files and
// passes it the "vork" settings; everything else is the server's.
'use strict';

const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');
const launch = require('./launch');

let client;

function activate(context) {
  const config = vscode.workspace.getConfiguration('vork');
  const get = (key) => config.get(key);
  const { command, args } = launch.serverCommand(get, process.env);
  client = new LanguageClient(
    'vork',
    'vork lsp',
    { command, args },
    {
      documentSelector: launch.documentSelector,
      initializationOptions: launch.initializationOptions(get),
      synchronize: {
        configurationSection: 'vork',
        fileEvents: vscode.workspace.createFileSystemWatcher('**/*.{prg,PRG,Prg}'),
      },
    },
  );
  context.subscriptions.push(client);
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
