// The extension's launch logic, without VS Code: the command it starts and
// the settings it hands the server.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const launch = require('../launch');

const settings = (values) => (key) => values[key];

test('the server is vork.path, else the extension\'s own vork, else vork on the PATH', () => {
  const none = { extensionPath: '/ext', platform: 'linux', exists: () => false };
  const bundled = { extensionPath: '/ext', platform: 'linux', exists: (p) => p === '/ext/bin/vork' };
  assert.deepStrictEqual(launch.serverCommand(settings({}), {}, none), { command: 'vork', args: ['lsp'] });
  assert.deepStrictEqual(launch.serverCommand(settings({}), {}, bundled), { command: '/ext/bin/vork', args: ['lsp'] });
  assert.deepStrictEqual(launch.serverCommand(settings({ path: '~/bin/vork' }), { HOME: '/home/ann' }, bundled),
    { command: '/home/ann/bin/vork', args: ['lsp'] });
  assert.deepStrictEqual(launch.serverCommand(settings({ path: '/opt/vork/vork', build: 'win' }), {}, bundled),
    { command: '/opt/vork/vork', args: ['lsp', '--win'] });
  assert.deepStrictEqual(launch.serverCommand(settings({ build: 'os2' }), {}, none), { command: 'vork', args: ['lsp'] });
  assert.strictEqual(launch.bundledServer('C:\\ext', 'win32').endsWith('vork.exe'), true);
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

test('VS Code\'s encoding of the files is checked against the server\'s code page', () => {
  const cases = [
    // settings, files.encoding, expected fixes (null: they agree)
    [{}, 'cp437', null],
    [{ build: 'win' }, 'windows1252', null],
    [{ codePage: 850, build: 'win' }, 'cp850', null],
    [{}, 'utf8', { setEncoding: 'cp437', setCodePage: null }],
    [{}, 'windows1252', { setEncoding: 'cp437', setCodePage: 1252 }],
    [{ codePage: 1252 }, 'cp850', { setEncoding: 'windows1252', setCodePage: 850 }],
  ];
  for (const [values, encoding, fixes] of cases) {
    const mismatch = launch.encodingMismatch(settings(values), encoding);
    if (fixes === null) {
      assert.strictEqual(mismatch, null, JSON.stringify(values));
    } else {
      assert.deepStrictEqual({ setEncoding: mismatch.setEncoding, setCodePage: mismatch.setCodePage }, fixes);
      assert.match(mismatch.message, new RegExp(encoding));
    }
  }
});

test('the default encoding is the default build\'s code page', () => {
  const defaults = require('../package.json').contributes.configurationDefaults['[foxpro]'];
  assert.strictEqual(defaults['files.encoding'], launch.ENCODINGS[launch.serverCodePage(settings({}))]);
});

test('a server that cannot start is named with the way out', () => {
  const text = launch.startFailure('/ext/bin/vork', Object.assign(new Error('spawn ENOENT'), { code: 'ENOENT' }));
  assert.match(text, /\/ext\/bin\/vork: no such program/);
  assert.match(text, /vork\.path/);
});
