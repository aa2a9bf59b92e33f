// How the extension starts `vork lsp` and what it hands it: kept apart from
// the VS Code API so that it can be tested without VS Code.
'use strict';

const fs = require('fs');
const path = require('path');

// The server's settings under "vork.", as the server reads them.
const SERVER_SETTINGS = [
  'indentStep', 'indentChar', 'caseLines', 'procBodies', 'funcBodies', 'dropBlank', 'keepText',
  'abbreviationFile', 'codePage', 'build', 'headerVersion', 'headerAuthor', 'headerCopyright',
];

// The vork a platform package carries, beside its two deliverables.
function bundledServer(extensionPath, platform) {
  return path.join(extensionPath, 'bin', platform === 'win32' ? 'vork.exe' : 'vork');
}

// The command that starts the server: the "vork.path" setting (a leading ~
// is the home folder), else the extension's own vork, else `vork` on the PATH.
function serverCommand(get, env, { extensionPath = '', platform = process.platform, exists = fs.existsSync } = {}) {
  let command = get('path');
  if (!command) {
    const bundled = extensionPath ? bundledServer(extensionPath, platform) : '';
    command = bundled && exists(bundled) ? bundled : 'vork';
  }
  if (command.startsWith('~/') && env.HOME) command = path.join(env.HOME, command.slice(2));
  const args = ['lsp'];
  const build = get('build');
  if (build === 'dos' || build === 'win') args.push('--' + build);
  return { command, args };
}

// initializationOptions: the settings the user set; unset ones (null) are
// left out, so the file's .editorconfig and the server's defaults apply.
function initializationOptions(get) {
  const vork = {};
  for (const key of SERVER_SETTINGS) {
    const value = get(key);
    if (value !== undefined && value !== null && value !== '') vork[key] = value;
  }
  return { vork };
}

// The code pages the server reads files in, by VS Code's name for each.
const ENCODINGS = { 437: 'cp437', 850: 'cp850', 1252: 'windows1252' };

// The server's code page: vork.codePage, else the build's own.
function serverCodePage(get) {
  const set = get('codePage');
  if (ENCODINGS[set]) return set;
  return get('build') === 'win' ? 1252 : 437;
}

// When VS Code would decode the files otherwise than the server reads them:
// what to tell the user and the two ways to make them agree; null when they do.
function encodingMismatch(get, filesEncoding) {
  const codePage = serverCodePage(get);
  const wanted = ENCODINGS[codePage];
  if (filesEncoding === wanted) return null;
  const known = Object.keys(ENCODINGS).find((n) => ENCODINGS[n] === filesEncoding);
  return {
    message: `FoxPro files are read by VS Code as ${filesEncoding} but by the language server in code page ${codePage}; ` +
      'characters outside plain ASCII would be shown and saved wrongly.',
    setEncoding: wanted,
    setCodePage: known ? Number(known) : null,
  };
}

// What to tell the user when the server cannot be started.
function startFailure(command, error) {
  const reason = error && error.code === 'ENOENT' ? 'no such program' : String((error && error.message) || error);
  return `The FoxPro language server could not be started (${command}: ${reason}). ` +
    'Set "vork.path" to the vork command, or install the extension package for this platform, which carries its own.';
}

// FoxPro program files, on disk or not yet saved.
const documentSelector = [
  { scheme: 'file', language: 'foxpro' },
  { scheme: 'untitled', language: 'foxpro' },
];

module.exports = {
  SERVER_SETTINGS, ENCODINGS, bundledServer, serverCommand, initializationOptions, serverCodePage,
  encodingMismatch, startFailure, documentSelector,
};
