// The grammar is generated: the committed one must be what the generator makes.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { text, withShortForms } = require('../grammar/make-grammar');

test('syntaxes/foxpro.tmLanguage.json is what grammar/make-grammar.js writes', () => {
  const committed = fs.readFileSync(path.join(__dirname, '..', 'syntaxes', 'foxpro.tmLanguage.json'), 'utf8');
  assert.strictEqual(committed, text, 'run `node grammar/make-grammar.js`');
});

test('a word stands for its short forms of four letters or more', () => {
  const procedure = new RegExp(`^${withShortForms('PROCEDURE')}$`);
  for (const form of ['PROC', 'PROCE', 'PROCEDUR', 'PROCEDURE']) assert.match(form, procedure);
  for (const form of ['PRO', 'PROCEDURES', 'PROCX']) assert.doesNotMatch(form, procedure);
  assert.strictEqual(withShortForms('SCAN'), 'SCAN');
});
