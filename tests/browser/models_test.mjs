// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page's tables without a browser: the shades agree with the game's fact
// map, a cell always carries its figure, CSV cells cannot run as formulas, and the Russian
// plurals and set codes read right.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { describeSet, factMapModel, heatModel, stuckModel } from '../../server/teach/models.js';
import { percentOf, shadeOf, toCsv } from '../../server/teach/tables.js';
import { pickLanguage, setLanguage, t } from '../../server/teach/i18n.js';

// setLanguage keeps the choice in localStorage and on the document: stand-ins for Node.
globalThis.document = { documentElement: {} };
globalThis.localStorage = { setItem() {}, getItem() { return null; } };

test('the shades and figures are those of the game’s fact map', () => {
  for (const [recall, percent, shade] of [[0.9, 90, 4], [0.8999, 89, 3], [0.7, 70, 3], [0.6999, 69, 2], [0.4, 40, 2],
    [0.3999, 39, 1], [0, 0, 1], [1, 100, 4], [1.2, 100, 4]]) {
    assert.equal(percentOf(recall), percent, `recall ${recall}`);
    assert.equal(shadeOf(percentOf(recall)), shade, `recall ${recall}`);
  }
  assert.equal(shadeOf(null), 0);
});

test('every heat map cell carries its figure and a label, not only a colour', () => {
  setLanguage('en');
  const model = heatModel({
    facts: ['3 × 1', '3 × 2', '3 × 3'],
    pupils: [{ id: 1, name: 'Ada', cells: [{ answers: 2, right: 1, medianMs: 900, recall: 0.456, lastSeen: null },
      null, { answers: 1, right: 1, medianMs: null, recall: null, lastSeen: null }] }],
  });
  assert.deepEqual(model.rows.map((row) => row.cells[0].text), ['45', '·', '?']);
  assert.deepEqual(model.rows.map((row) => row.cells[0].shade), [2, 0, 0]);
  assert.equal(model.rows[0].cells[0].label, 'Ada, 3 × 1: 45%; Answers 2, Right 1');
  assert.equal(model.rows[1].cells[0].label, 'Ada, 3 × 2: never answered');
});

test('a fact map of one table is a grid of its operands, of mixed facts a list', () => {
  setLanguage('en');
  const grid = factMapModel('Ada', [{ fact: '3 × 2', answers: 1, right: 1, recall: 0.95 },
    { fact: '4 × 1', answers: 3, right: 1, recall: 0.2 }]);
  assert.equal(grid.corner, '×');
  assert.deepEqual(grid.columns, ['1', '2']);
  assert.deepEqual(grid.rows.map((row) => [row.head, ...row.cells.map((cell) => cell.text)]), [['3', '', '95'], ['4', '20', '']]);
  const list = factMapModel('Ada', [{ fact: '3 × 2', answers: 1, right: 1, recall: 0.5 },
    { fact: '38 + 47', answers: 1, right: 0, recall: 0.1, medianMs: 4200 }]);
  assert.deepEqual(list.rows.map((row) => row.head), ['3 × 2', '38 + 47']);
  assert.equal(list.rows[1].cells[3].text, '4.2 s');
});

test('a CSV cell that starts like a formula is quoted first; commas and quotes are escaped', () => {
  const csv = toCsv({ corner: 'Pupil', columns: ['Joined'], rows: [
    { head: '=HYPERLINK("x")', cells: [{ text: '1 Dec 2026' }] },
    { head: '+1', cells: [{ text: '-2' }] },
    { head: 'Ann, "Jr"', cells: [{ text: '@x' }] },
  ] });
  assert.equal(csv, 'Pupil,Joined\r\n"\'=HYPERLINK(""x"")",1 Dec 2026\r\n\'+1,\'-2\r\n"Ann, ""Jr""",\'@x\r\n');
});

test('stuck facts come one row per pupil and fact, in the API’s order', () => {
  setLanguage('en');
  const model = stuckModel({ pupils: [{ id: 1, name: 'Ada', facts: [{ fact: '7 × 8', answers: 5, right: 1, recall: 0.2 },
    { fact: '6 × 9', answers: 4, right: 2, recall: null }] }] });
  assert.deepEqual(model.rows.map((row) => [row.head, ...row.cells.map((cell) => cell.text)]),
    [['Ada', '7 × 8', '5', '1', '20'], ['Ada', '6 × 9', '4', '2', '?']]);
});

test('the language follows the browser until one is picked, and Russian counts agree', () => {
  assert.equal(pickLanguage(null, ['ru-RU', 'en']), 'ru');
  assert.equal(pickLanguage(null, ['de-DE', 'en-US']), 'en');
  assert.equal(pickLanguage(null, ['fr']), 'en');
  assert.equal(pickLanguage('en', ['ru']), 'en');
  setLanguage('ru');
  assert.deepEqual([1, 2, 5, 11, 21, 22, 25, 111].map((n) => t('pupilsCount', n)),
    ['1 ученик', '2 ученика', '5 учеников', '11 учеников', '21 ученик', '22 ученика', '25 учеников', '111 учеников']);
  assert.equal(describeSet('m6-9/a20c'), '× 6–9; + до 20 с переходом через десяток');
  setLanguage('en');
  assert.equal(describeSet('m3,9/d2'), '× 3, 9; ÷ 2');
});
