// The VS Code extension: starts `vork lsp` for FoxPro program files, passes it
// the "vork" settings and keeps VS Code's encoding of the files in step with
// the server's code page; everything else is the server's.
'use strict';

const fs = require('fs');
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');
const launch = require('./launch');

let client;

function settings() {
  const config = vscode.workspace.getConfiguration('vork');
  return (key) => config.get(key);
}

// A package unpacked without file modes leaves its vork unrunnable.
function makeRunnable(command) {
  try {
    if (process.platform !== 'win32' && fs.existsSync(command)) fs.chmodSync(command, 0o755);
  } catch (_) {
    // The start's own error tells the user.
  }
}

function createClient(context) {
  const get = settings();
  const { command, args } = launch.serverCommand(get, process.env, { extensionPath: context.extensionPath });
  if (command.startsWith(context.extensionPath)) makeRunnable(command);
  const created = new LanguageClient(
    'vork',
    'vork lsp',
    { command, args },
    {
      documentSelector: launch.documentSelector,
      initializationOptions: launch.initializationOptions(get),
      synchronize: {
        configurationSection: 'vork',
        fileEvents: vscode.workspace.createFileSystemWatcher('**/*.{prg,PRG,Prg,spr,SPR,mpr,MPR,qpr,QPR}'),
      },
    },
  );
  return { created, command };
}

async function start(context) {
  const { created, command } = createClient(context);
  client = created;
  try {
    await client.start();
  } catch (error) {
    vscode.window.showErrorMessage(launch.startFailure(command, error), 'Open Settings').then((choice) => {
      if (choice) vscode.commands.executeCommand('workbench.action.openSettings', 'vork.path');
    });
  }
}

async function checkEncoding() {
  const filesEncoding = vscode.workspace.getConfiguration('files', { languageId: 'foxpro' }).get('encoding');
  const mismatch = launch.encodingMismatch(settings(), filesEncoding);
  if (!mismatch) return;
  const useCodePage = `Read files as ${mismatch.setEncoding}`;
  const useEncoding = mismatch.setCodePage ? `Set vork.codePage to ${mismatch.setCodePage}` : null;
  const choice = await vscode.window.showWarningMessage(mismatch.message, ...[useCodePage, useEncoding].filter(Boolean));
  const target = vscode.ConfigurationTarget.Global;
  if (choice === useCodePage) {
    await vscode.workspace.getConfiguration('files', { languageId: 'foxpro' }).update('encoding', mismatch.setEncoding, target, true);
  } else if (choice === useEncoding) {
    await vscode.workspace.getConfiguration('vork').update('codePage', mismatch.setCodePage, target);
  }
}

async function activate(context) {
  context.subscriptions.push(
    vscode.commands.registerCommand('vork.restartServer', async () => {
      if (client) await client.stop().catch(() => {});
      await start(context);
    }),
    vscode.commands.registerCommand('vork.showOutput', () => client && client.outputChannel.show()),
    vscode.workspace.onDidChangeConfiguration((change) => {
      if (change.affectsConfiguration('files.encoding') || change.affectsConfiguration('vork.codePage') ||
          change.affectsConfiguration('vork.build')) checkEncoding();
      if (change.affectsConfiguration('vork.path')) vscode.commands.executeCommand('vork.restartServer');
    }),
    { dispose: () => client && client.stop() },
  );
  checkEncoding();
  await start(context);
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
