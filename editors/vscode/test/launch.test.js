// The extension's launch logic, without VS Code: the command it starts and
// the settings it hands the server.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const launch = require('../launch');

const settings = (values) => (key) => values[key];

test('the server is vork on the PATH unless vork.path names it', () => {
  assert.deepStrictEqual(launch.serverCommand(settings({}), {}), { command: 'vork', args: ['lsp'] });
  assert.deepStrictEqual(launch.serverCommand(settings({ path: '~/bin/vork' }), { HOME: '/home/ann' }),
    { command: '/home/ann/bin/vork', args: ['lsp'] });
  assert.deepStrictEqual(launch.serverCommand(settings({ path: '/opt/vork/vork', build: 'win' }), {}),
    { command: '/opt/vork/vork', args: ['lsp', '--win'] });
  assert.deepStrictEqual(launch.serverCommand(settings({ build: 'os2' }), {}), { command: 'vork', args: ['lsp'] });
});

test('only the settings the user set reach the server', () => {
  const options = launch.initializationOptions(settings({
    indentStep: 3, indentChar: 'space', caseLines: false, keepText: null, abbreviationFile: '', path: 'x',
  }));
  assert.deepStrictEqual(options, { vork: { indentStep: 3, indentChar: 'space', caseLines: false } });
});

test('the manifest declares every setting the server reads', () => {
  const declared = Object.keys(require('../package.json').contributes.configuration.properties);
  for (const key of launch.SERVER_SETTINGS) assert.ok(declared.includes('vork.' + key), key);
});
