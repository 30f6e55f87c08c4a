// SPDX-License-Identifier: GPL-3.0-or-later
// The page's tables built from the API's answers (see tables.js for their shape).

import { formatDate, t } from './i18n.js';
import { percentOf, shadeOf } from './tables.js';

// "7 × 8" → [sign, 7, 8], for the fact map's rows and columns.
export function factParts(text) {
  const match = /^(\d+)\s*(\S)\s*(\d+)$/.exec(String(text).trim());
  return match ? [match[2], Number(match[1]), Number(match[3])] : null;
}

// A cell's figure: the predicted recall in percent, rounded down (so 90 shows only at the
// pass mark), "·" for a fact not answered, "?" while the recall is not known yet.
export function recallCell(cell, who, fact) {
  if (!cell || !cell.answers) return { text: '·', shade: 0, label: t('cellLabel', who, fact, t('never')) };
  const counts = `${t('answers')} ${cell.answers}, ${t('right')} ${cell.right}`;
  if (cell.recall === null || cell.recall === undefined) {
    return { text: '?', shade: 0, label: `${t('cellLabel', who, fact, t('unknownRecall'))}; ${counts}` };
  }
  const percent = percentOf(cell.recall);
  return { text: String(percent), shade: shadeOf(percent), label: `${t('cellLabel', who, fact, `${percent}%`)}; ${counts}` };
}

// Facts down, pupils across, in the API's order of facts.
export function heatModel(data) {
  return {
    caption: t('heatMap'),
    corner: t('fact'),
    columns: data.pupils.map((pupil) => pupil.name),
    rows: data.facts.map((fact, index) => ({
      head: fact,
      cells: data.pupils.map((pupil) => recallCell(pupil.cells[index], pupil.name, fact)),
    })),
  };
}

// Facts down, the teacher's classes across: the mean recall of the pupils who answered.
export function districtModel(data) {
  return {
    caption: t('district'),
    corner: t('fact'),
    columns: data.classes.map((item) => item.name),
    rows: data.facts.map((fact, index) => ({
      head: fact,
      cells: data.classes.map((item) => {
        const cell = recallCell(item.cells[index], item.name, fact);
        const counted = item.cells[index];
        if (counted && counted.answers) cell.label += `; ${t('pupilsCount', counted.pupils)}`;
        return cell;
      }),
    })),
  };
}

// Pupils down, the days anyone practised across: the answers given that day, and a tick
// when the day's goal was met.
export function daysModel(data) {
  const dates = [...new Set(data.pupils.flatMap((pupil) => pupil.days.map((day) => day.day)))].sort();
  return {
    caption: t('days'),
    corner: t('pupil'),
    columns: dates.map((date) => formatDate(date, true)),
    rows: data.pupils.map((pupil) => {
      const byDay = new Map(pupil.days.map((day) => [day.day, day]));
      return {
        head: pupil.name,
        cells: dates.map((date) => {
          const day = byDay.get(date);
          if (!day || !day.answers) {
            return { text: '·', shade: 0, label: `${pupil.name}, ${formatDate(date)}: ${t('noPractice')}` };
          }
          const minutes = Math.round(day.seconds / 60);
          return {
            text: `${day.answers}${day.goalMet ? ' ✓' : ''}`,
            shade: day.goalMet ? 4 : day.answers >= 20 ? 3 : 2,
            label: `${pupil.name}, ${formatDate(date)}: ${t('dayLabel', day.answers, minutes)}${day.goalMet ? `, ${t('goalMet')}` : ''}`,
          };
        }),
      };
    }),
  };
}

// One row per pupil and stuck fact, worst first as the API sends them.
export function stuckModel(data) {
  return {
    caption: t('stuck'),
    corner: t('pupil'),
    columns: [t('fact'), t('answers'), t('right'), t('recall')],
    rows: data.pupils.flatMap((pupil) => pupil.facts.map((fact) => ({
      head: pupil.name,
      cells: [
        { text: fact.fact },
        { text: String(fact.answers) },
        { text: String(fact.right) },
        { text: fact.recall === null || fact.recall === undefined ? '?' : String(percentOf(fact.recall)) },
      ],
    }))),
  };
}

// One pupil's facts as the game's fact map draws them: a grid of left × right operands
// when they are one table of at most 12 × 12, else one row per fact.
export function factMapModel(pupilName, facts) {
  const parts = facts.map((row) => factParts(row.fact));
  const grid = parts.every(Boolean) && new Set(parts.map((p) => p[0])).size === 1;
  const lefts = grid ? [...new Set(parts.map((p) => p[1]))].sort((a, b) => a - b) : [];
  const rights = grid ? [...new Set(parts.map((p) => p[2]))].sort((a, b) => a - b) : [];
  const caption = `${t('factMap')}: ${pupilName}`;
  if (grid && facts.length && lefts.length <= 12 && rights.length <= 12) {
    const byKey = new Map(facts.map((row, index) => [`${parts[index][1]} ${parts[index][2]}`, row]));
    return {
      caption,
      corner: parts[0][0],
      columns: rights.map(String),
      rows: lefts.map((left) => ({
        head: String(left),
        cells: rights.map((right) => {
          const row = byKey.get(`${left} ${right}`);
          return row ? recallCell(row, pupilName, row.fact) : { text: '', shade: 0, label: '' };
        }),
      })),
    };
  }
  return {
    caption,
    corner: t('fact'),
    columns: [t('recall'), t('answers'), t('right'), t('medianTime'), t('lastSeen')],
    rows: facts.map((row) => ({
      head: row.fact,
      cells: [
        recallCell(row, pupilName, row.fact),
        { text: String(row.answers) },
        { text: String(row.right) },
        { text: row.medianMs === null || row.medianMs === undefined ? t('none') : `${(row.medianMs / 1000).toFixed(1)} s` },
        { text: formatDate(row.lastSeen) },
      ],
    })),
  };
}

// "m6-9/a20c" → "× 6–9, + to 20 across a ten": the set code the way a teacher reads it.
export function describeSet(code) {
  const signs = { a: '+', s: '−', m: '×', d: '÷' };
  return String(code).split('/').map((part) => {
    const match = /^([asmd])(.+?)(c?)$/.exec(part);
    if (!match) return part;
    const [, kind, rest, carry] = match;
    if (kind === 'a' || kind === 's') return `${signs[kind]} ${t('upTo', rest)}${carry ? ` ${t('acrossTen')}` : ''}`;
    return `${signs[kind]} ${rest.replaceAll('-', '–').replaceAll(',', ', ')}`;
  }).join('; ');
}
