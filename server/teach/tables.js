// SPDX-License-Identifier: GPL-3.0-or-later
// One shape for every table of the page: the same rows draw the HTML table and make its
// CSV, so a download says exactly what the screen shows.
//   { caption, corner, columns: [text], rows: [{ head, cells: [{ text, shade?, label? }] }] }
// A cell's shade (0-4) picks a colour and a pattern; its text is always drawn too.

import { t } from './i18n.js';

export function el(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (value === false || value === null || value === undefined) continue;
    if (name === 'text') node.textContent = value;
    else if (name === 'className') node.className = value;
    else if (name.startsWith('on')) node.addEventListener(name.slice(2), value);
    else node.setAttribute(name, value === true ? '' : value);
  }
  for (const child of children.flat()) {
    if (child !== null && child !== undefined && child !== false) node.append(child);
  }
  return node;
}

// The shade of a recall figure, as the game's fact map has it.
export function shadeOf(percent) {
  if (percent === null || percent === undefined) return 0;
  return percent >= 90 ? 4 : percent >= 70 ? 3 : percent >= 40 ? 2 : 1;
}

// Rounded down, so 90 shows only at the pass mark.
export function percentOf(recall) {
  return Math.max(0, Math.min(100, Math.floor(recall * 100)));
}

export function drawTable(model, { id, shaded = false } = {}) {
  const head = el('tr', {}, el('th', { scope: 'col', text: model.corner ?? '' }),
    model.columns.map((column) => el('th', { scope: 'col', text: column })));
  const body = model.rows.map((row) => el('tr', {}, el('th', { scope: 'row', text: row.head }),
    row.cells.map((cell) => el('td', {
      className: shaded ? `cell shade-${cell.shade ?? 0}` : null,
      title: cell.label,
      'aria-label': cell.label,
      text: cell.text,
    }))));
  return el('div', { className: 'table-scroll', tabindex: '0', role: 'region', 'aria-label': model.caption },
    el('table', { id, className: shaded ? 'grid' : 'plain' },
      el('caption', { text: model.caption }), el('thead', {}, head), el('tbody', {}, body)));
}

export function legend() {
  return el('ul', { className: 'legend', 'aria-label': t('legend') },
    [4, 3, 2, 1, 0].map((shade) => el('li', {},
      el('span', { className: `swatch cell shade-${shade}`, 'aria-hidden': 'true', text: shade === 0 ? '·' : '' }),
      ` ${t(`shade${shade}`)}`)));
}

// A spreadsheet would run a cell that starts like a formula: such a text gets a quote first.
function csvField(text) {
  let value = String(text ?? '');
  if (/^[=+\-@\t\r]/.test(value)) value = `'${value}`;
  return /[",\r\n]/.test(value) ? `"${value.replaceAll('"', '""')}"` : value;
}

export function toCsv(model) {
  const lines = [[model.corner ?? '', ...model.columns], ...model.rows.map((row) => [row.head, ...row.cells.map((c) => c.text)])];
  return `${lines.map((line) => line.map(csvField).join(',')).join('\r\n')}\r\n`;
}

export function csvButton(model, fileName) {
  return el('button', {
    type: 'button',
    className: 'secondary',
    'data-csv': fileName,
    onclick: () => {
      // A byte-order mark, so a spreadsheet reads the names' letters as UTF-8.
      const blob = new Blob(['\ufeff', toCsv(model)], { type: 'text/csv;charset=utf-8' });
      const link = el('a', { href: URL.createObjectURL(blob), download: fileName });
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    },
  }, t('exportCsv'));
}
