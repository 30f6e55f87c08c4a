// SPDX-License-Identifier: GPL-3.0-or-later
// The page's tables built from the API's figures (see tables.js for their shape).

import { t, formatDate } from './i18n.js';
import { percentOf, shadeOf } from './tables.js';

// "7 × 8" → [sign, 7, 8], so facts sort as a table reads: by sign, left, right.
function factKey(text) {
  const match = /^(-?\d+)\s*(\S+)\s*(-?\d+)$/.exec(text.trim());
  return match ? [match[2], Number(match[1]), Number(match[3])] : [text, 0, 0];
}

export function compareFacts(a, b) {
  const [signA, leftA, rightA] = factKey(a);
  const [signB, leftB, rightB] = factKey(b);
  if (signA !== signB) return signA < signB ? -1 : 1;
  return leftA - leftB || rightA - rightB;
}

function recallCell(row, pupilName) {
  if (!row || !row.answers) {
    return { text: '·', shade: 0, label: t('cellLabel', pupilName, row ? row.fact : '', t('never')) };
  }
  const percent = percentOf(row.recall);
  const label = `${t('cellLabel', pupilName, row.fact, `${percent}%`)}; ${t('answers')} ${row.answers}, ${t('right')} ${row.right}`;
  return { text: String(percent), shade: shadeOf(percent), label };
}

// Facts down, pupils across: a figure per pupil and fact, · for a fact not yet answered.
export function heatModel(pupils, rows) {
  const byKey = new Map(rows.map((row) => [`${row.pupil}\u0000${row.fact}`, row]));
  const facts = [...new Set(rows.map((row) => row.fact))].sort(compareFacts);
  return {
    caption: t('heatMap'),
    corner: t('fact'),
    columns: pupils.map((pupil) => pupil.name),
    rows: facts.map((fact) => ({
      head: fact,
      cells: pupils.map((pupil) => {
        const row = byKey.get(`${pupil.id}\u0000${fact}`);
        return recallCell(row ?? { fact, answers: 0 }, pupil.name);
      }),
    })),
  };
}

// Pupils down, days across: the answers given that day.
export function daysModel(pupils, days) {
  const dates = [...new Set(days.map((day) => day.day))].sort();
  const byKey = new Map(days.map((day) => [`${day.pupil}\u0000${day.day}`, day]));
  return {
    caption: t('days'),
    corner: t('pupil'),
    columns: dates.map((date) => formatDate(date)),
    rows: pupils.map((pupil) => ({
      head: pupil.name,
      cells: dates.map((date) => {
        const day = byKey.get(`${pupil.id}\u0000${date}`);
        const answers = day ? day.answers : 0;
        return {
          text: answers ? String(answers) : '·',
          shade: answers ? Math.min(4, 1 + Math.floor(answers / 20)) : 0,
          label: `${pupil.name}, ${formatDate(date)}: ${answers} ${t('answers').toLowerCase()}`,
        };
      }),
    })),
  };
}

// A pupil is stuck on a fact answered a few times whose recall is still low.
export const STUCK_ANSWERS = 3;
export const STUCK_RECALL = 0.4;
export function isStuck(row) { return row.answers >= STUCK_ANSWERS && row.recall < STUCK_RECALL; }

export function stuckModel(pupils, rows) {
  const names = new Map(pupils.map((pupil) => [pupil.id, pupil.name]));
  const stuck = rows.filter((row) => isStuck(row) && names.has(row.pupil));
  const facts = [...new Set(stuck.map((row) => row.fact))].sort(compareFacts);
  return {
    caption: t('stuck'),
    corner: t('fact'),
    columns: [t('pupilsStuck'), t('recall'), t('answers'), t('right')],
    rows: facts.flatMap((fact) => stuck.filter((row) => row.fact === fact)
      .sort((a, b) => a.recall - b.recall)
      .map((row) => ({
        head: fact,
        cells: [
          { text: names.get(row.pupil) },
          { text: String(percentOf(row.recall)) },
          { text: String(row.answers) },
          { text: String(row.right) },
        ],
      }))),
  };
}

// One pupil's facts as the game's fact map draws them: a grid of left × right operands
// when the facts are one table, else one row per fact.
export function factMapModel(pupilName, rows) {
  const parsed = rows.map((row) => ({ row, key: factKey(row.fact) }));
  const signs = new Set(parsed.map((item) => item.key[0]));
  const lefts = [...new Set(parsed.map((item) => item.key[1]))].sort((a, b) => a - b);
  const rights = [...new Set(parsed.map((item) => item.key[2]))].sort((a, b) => a - b);
  if (signs.size === 1 && lefts.length <= 12 && rights.length <= 12) {
    const byKey = new Map(parsed.map((item) => [`${item.key[1]} ${item.key[2]}`, item.row]));
    return {
      caption: `${t('factMap')}: ${pupilName}`,
      corner: [...signs][0],
      columns: rights.map(String),
      rows: lefts.map((left) => ({
        head: String(left),
        cells: rights.map((right) => {
          const row = byKey.get(`${left} ${right}`);
          return row ? recallCell(row, pupilName) : { text: '', shade: 0, label: '' };
        }),
      })),
    };
  }
  return {
    caption: `${t('factMap')}: ${pupilName}`,
    corner: t('fact'),
    columns: [t('recall'), t('answers'), t('right'), t('medianTime'), t('lastSeen')],
    rows: [...rows].sort((a, b) => compareFacts(a.fact, b.fact)).map((row) => ({
      head: row.fact,
      cells: [
        recallCell(row, pupilName),
        { text: String(row.answers) },
        { text: String(row.right) },
        { text: row.medianMs ? `${(row.medianMs / 1000).toFixed(1)} s` : t('none') },
        { text: formatDate(row.lastSeen) },
      ],
    })),
  };
}
