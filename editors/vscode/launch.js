// How the extension starts `vork lsp` and what it hands it: kept apart from
// the VS Code API so that it can be tested without VS Code.
'use strict';

const path = require('path');

// The server's settings under "vork.", as the server reads them.
const SERVER_SETTINGS = [
  'indentStep', 'indentChar', 'caseLines', 'procBodies', 'funcBodies', 'dropBlank', 'keepText',
  'abbreviationFile', 'codePage', 'build', 'headerVersion', 'headerAuthor', 'headerCopyright',
];

// The command that starts the server: the "vork.path" setting (a leading ~
// is the home folder), else `vork` found on the PATH.
function serverCommand(get, env) {
  let command = get('path') || 'vork';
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

// FoxPro program files, on disk or not yet saved.
const documentSelector = [
  { scheme: 'file', language: 'foxpro' },
  { scheme: 'untitled', language: 'foxpro' },
];

module.exports = { SERVER_SETTINGS, serverCommand, initializationOptions, documentSelector };
