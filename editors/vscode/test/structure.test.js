// The extension's idea of structure must be the library's: the grammar's
// structure keywords are the re-indentation engine's keyword table, and the
// indentation rules move a line as `vork indent` (the library itself) does.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const words = require('../grammar/words');

const root = path.join(__dirname, '..', '..', '..');

// Keyword -> rule, from the engine's own table.
function engineKeywords() {
  const source = fs.readFileSync(path.join(root, 'src', 'indent', 'keyword_table.cc'), 'utf8');
  const rows = [...source.matchAll(/\{"([A-Z]+)", 0x[0-9A-F]+, (Rule\w+)\}/g)];
  assert.ok(rows.length > 10, 'the keyword table was not found');
  return new Map(rows.map(([, word, rule]) => [word, rule]));
}

test('the structure keywords are the engine\'s', () => {
  const byKind = { RulePlain: [], RuleProcedure: [], RuleFunction: [], RuleReturn: [], structure: [] };
  for (const [word, rule] of engineKeywords()) (byKind[rule] || byKind.structure).push(word);
  assert.deepStrictEqual([...words.structure].sort(), byKind.structure.sort());
  assert.deepStrictEqual([...words.definitions].sort(), [...byKind.RuleProcedure, ...byKind.RuleFunction].sort());
  for (const word of [...byKind.RuleReturn, ...byKind.RulePlain]) {
    assert.ok(words.flow.includes(word) || words.commands.includes(word), word);
  }
});

// Every structure form, as the engine's defaults indent it.
const sample = [
  'PROCEDURE Post', 'x = 1', 'IF a', 'y = 1', 'ELSE', 'DO CASE', 'CASE b', 'z = 1', 'CASE c',
  'OTHERWISE', 'z = 2', 'ENDCASE', 'ENDIF', 'DO WHILE .T.', 'FOR i = 1 TO 3', 'SCAN', 'ENDSCAN',
  'NEXT', 'FOR j = 1 TO 3', 'ENDFOR', 'ENDDO', 'IF x', 'END', 'IF y', 'TEXT', '  kept as it is',
  'ENDTEXT', 'ENDIF', 'RETURN',
];

function vork() {
  const candidates = [process.env.VORK, path.join(root, 'build', 'bin', 'vork')].filter(Boolean);
  return candidates.find((file) => fs.existsSync(file));
}

test('the indentation rules move lines as the library re-indents them', { skip: !vork() && 'no vork built' }, () => {
  const structureWords = new Set(sample.map((line) => line.split(' ')[0]));
  for (const word of words.structure.filter((w) => w !== 'WHILE')) assert.ok(structureWords.has(word), word);

  const output = execFileSync(vork(), ['indent', '--no-config', '--char', 'space', '--step', '1', '-'],
    { input: sample.join('\r\n') + '\r\n' }).toString().split('\r\n');
  const library = output.slice(0, sample.length).map((line) => line.length - line.trimStart().length);

  const rules = require('../language-configuration.json').indentationRules;
  const increase = new RegExp(rules.increaseIndentPattern.pattern, rules.increaseIndentPattern.flags);
  const decrease = new RegExp(rules.decreaseIndentPattern.pattern, rules.decreaseIndentPattern.flags);
  // As VS Code indents a line typed below another: one more after an opener,
  // one less for a closer or middle keyword. TEXT bodies are kept as they are.
  let above = 0;
  for (let i = 1; i < sample.length; ++i) {
    if (sample[i - 1] === 'TEXT' && sample[i] !== 'ENDTEXT') continue;
    if (sample[i] === 'ENDTEXT') above = sample.indexOf('TEXT');
    const expected = library[above] + (increase.test(sample[above]) ? 1 : 0) - (decrease.test(sample[i]) ? 1 : 0);
    assert.strictEqual(expected, library[i], `line ${i + 1}: ${sample[i]}`);
    above = i;
  }
});
