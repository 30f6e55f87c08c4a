// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page in a real browser (Debian's chromium, headless, driven by
// playwright-core) against a real numora-server on each back end, with a pupil playing the
// real game through its driver: a teacher signs in, makes a class, adds a pupil and sets an
// assignment; the pupil joins with the code and trains it; the heat map then shows that
// pupil's facts with the figures the server holds and the counts the pupil played, and the
// page's CSV download says the same as the API.
//
//   node teach_test.mjs --server PATH --game PATH [--shots DIR]
// PostgreSQL runs too when NUMORA_TEST_POSTGRES names a cluster (scripts/test starts one).
// --shots saves screenshots of the page with a few pupils, in English and Russian.

import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { parseArgs } from 'node:util';
import { chromium } from 'playwright-core';
import { Pupil } from './lib/pupil.mjs';
import { run, Server } from './lib/processes.mjs';

const { values: options } = parseArgs({
  options: { server: { type: 'string' }, game: { type: 'string' }, shots: { type: 'string' } },
});
if (!options.server || !options.game) throw new Error('usage: teach_test.mjs --server PATH --game PATH [--shots DIR]');

const TEACHER = 'Ms Ivanova';
const PASSWORD = 'correct horse battery';
const CHROMIUM = process.env.NUMORA_CHROMIUM || '/usr/bin/chromium';

let browser;
before(async () => {
  // No QUIC and no GPU: the machine's network is closed and headless has no display.
  browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: ['--disable-quic', '--disable-gpu'] });
});
after(async () => {
  await browser?.close();
});

// A CSV as the API writes it (RFC 4180), as rows of fields.
function parseCsv(text) {
  const rows = [];
  let row = [];
  let field = '';
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; ++i; } else if (c === '"') quoted = false; else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { row.push(field); field = ''; } else if (c === '\n' || c === '\r') {
      if (c === '\r' && text[i + 1] === '\n') ++i;
      row.push(field); rows.push(row); row = []; field = '';
    } else field += c;
  }
  if (field || row.length) { row.push(field); rows.push(row); }
  return rows;
}

// The heat map as drawn: fact → { pupil name → { text, label } }.
async function drawnHeatMap(page) {
  return page.$eval('#heat-map', (table) => {
    const names = [...table.querySelectorAll('thead th')].slice(1).map((th) => th.textContent);
    const map = {};
    for (const tr of table.querySelectorAll('tbody tr')) {
      const cells = [...tr.querySelectorAll('td')];
      map[tr.querySelector('th').textContent] = Object.fromEntries(cells.map((td, i) => [names[i],
        { text: td.textContent, label: td.getAttribute('aria-label'), shade: td.className }]));
    }
    return map;
  });
}

// Each back end: the --db of a fresh database in the folder given, and what drops it.
const backEnds = [['SQLite', async (folder) => ({ db: join(folder, 'classes.db'), drop: async () => {} })]];
if (process.env.NUMORA_TEST_POSTGRES) {
  backEnds.push(['PostgreSQL', async () => {
    // A schema of its own in the scratch cluster.
    const schema = `teach_${process.pid}_${Date.now() % 100000}`;
    const address = process.env.NUMORA_TEST_POSTGRES;
    await run('psql', [address, '-q', '-c', `CREATE SCHEMA ${schema}`]);
    return {
      db: `${address}${address.includes('?') ? '&' : '?'}options=-csearch_path%3D${schema}`,
      drop: () => run('psql', [address, '-q', '-c', `DROP SCHEMA ${schema} CASCADE`]),
    };
  }]);
}

for (const [backEnd, database] of backEnds) {
  describe(`the teacher's page on ${backEnd}`, () => {
    let folder;
    let scratch;
    let server;
    let page;
    let classId;
    const pupils = [];
    // A script error on the page fails the last test.
    const pageErrors = [];

    before(async () => {
      folder = mkdtempSync(join(tmpdir(), 'numora-teach-'));
      scratch = await database(folder);
      server = await Server.start(options.server, scratch.db);
      await server.addTeacher(TEACHER, PASSWORD);
      const context = await browser.newContext({ locale: 'en-GB', acceptDownloads: true, viewport: { width: 1100, height: 900 } });
      page = await context.newPage();
      // The server answers in milliseconds: a wait of many seconds is a fault, even on a
      // busy two-core machine, and fails with what was awaited.
      page.setDefaultTimeout(15000);
      page.on('pageerror', (error) => pageErrors.push(error.message));
    });
    after(async () => {
      for (const pupil of pupils) await pupil.quit().catch(() => {});
      await page?.context().close();
      await server?.stop();
      await scratch?.drop();
      rmSync(folder, { recursive: true, force: true });
      for (const pupil of pupils) rmSync(pupil.dataDir, { recursive: true, force: true });
    });

    test('a teacher signs in with the keyboard and makes a class with a join code', async () => {
      const answer = await page.goto(`${server.url}/teach/`);
      assert.match(answer.headers()['content-security-policy'], /^default-src 'self'/);
      // This server's operator has not switched sign-up on: the page stops offering it.
      await page.getByRole('link', { name: 'No account yet? Make one' }).click();
      await page.getByLabel('E-mail (optional)').fill('t@example.org');
      await page.locator('#name').fill('Somebody');
      await page.locator('#password').fill('long enough password');
      await page.locator('#password').press('Enter');
      await page.locator('#status', { hasText: "Accounts are made by the server's operator here." }).waitFor();
      await page.locator('#sign-in').waitFor();
      assert.equal(await page.getByRole('link', { name: 'No account yet? Make one' }).count(), 0);

      await page.locator('#name').fill(TEACHER);
      await page.locator('#password').fill('wrong password');
      await page.locator('#password').press('Enter');
      await page.locator('#status', { hasText: 'do not match' }).waitFor()
        .catch(async (error) => { throw new Error(`${error.message}; the page says: ${await page.locator('#status').textContent()}; the server: ${server.errors}`); });
      assert.equal(await page.locator('#password').inputValue(), '', 'a refused password is not kept in the field');
      await page.locator('#password').fill(PASSWORD);
      await page.locator('#password').press('Enter');
      await page.locator('h1', { hasText: 'Your classes' }).waitFor();
      assert.ok(!page.url().includes('horse'), 'the password stays out of the address');

      await page.getByLabel('Class name').fill('3B');
      await page.getByLabel('Class name').press('Enter');
      await page.locator('h1', { hasText: '3B' }).waitFor();
      classId = /#\/class\/(\d+)/.exec(page.url())[1];
      assert.match(await page.locator('#join-code').textContent(), /^[A-HJKMNP-Z2-9]{4}-[A-HJKMNP-Z2-9]{4}$/);

      // A new code, after the teacher says yes.
      const before = await page.locator('#join-code').textContent();
      page.once('dialog', (dialog) => dialog.accept());
      await page.locator('#rotate-code').click();
      await page.waitForFunction((old) => document.querySelector('#join-code').textContent !== old, before);
    });

    test('the teacher adds pupils and sets an assignment', async () => {
      await page.locator('#tab-pupils').click();
      const names = options.shots ? ['Ada', 'Boris', 'Chen', 'Dasha'] : ['Ada', 'Ben'];
      for (const name of names) {
        await page.getByLabel("Pupil's name").fill(name);
        await page.getByLabel("Pupil's name").press('Enter');
        await page.locator('#pupils tbody th', { hasText: name }).waitFor();
      }
      await page.locator('#tab-assignment').click();
      await page.getByLabel('Training set code').fill('m3,4');
      await page.getByLabel('Due date (optional)').fill('2027-01-15');
      await page.getByLabel('minutes').check();
      await page.getByLabel('Amount').fill('10');
      await page.getByRole('button', { name: 'Set assignment' }).click();
      await page.locator('#assignment-now', { hasText: 'm3,4' }).waitFor();
      assert.match(await page.locator('#assignment-now').textContent(), /× 3, 4.*15 Jan 2027.*10 min a day/);
    });

    test('a pupil joins with the code in the game and trains the assignment', async () => {
      const code = (await page.locator('#join-code').textContent()).replace('-', '');
      // Ada misses the facts of 4 with an even result, so her map has right and wrong ones;
      // for the pictures Boris misses the facts of 2 and Chen those of 1.
      const ada = (fact) => fact.includes('4') && factIsEven(fact);
      const players = options.shots
        ? [['Ada', 7, ada], ['Boris', 8, (fact) => / 2$|^2 /.test(fact)], ['Chen', 9, (fact) => / 1$|^1 /.test(fact)]]
        : [['Ada', 7, ada]];
      for (const [name, seed, misses] of players) {
        const pupil = new Pupil(options.game, server.url, name, '4711', seed);
        pupils.push(pupil);
        await pupil.join(code);
        await pupil.train(misses);
      }
      assert.ok(pupils[0].played.size > 0);
    });

    test("the heat map shows the pupil's facts with the server's figures and the counts played", async () => {
      await page.locator('#tab-facts').click();
      await page.locator('#heat-map').waitFor();
      const drawn = await drawnHeatMap(page);
      const api = await page.evaluate(async (id) => (await fetch(`/v1/teach/classes/${id}/heatmap`)).json(), classId);
      const ada = api.pupils.find((pupil) => pupil.name === 'Ada');
      assert.deepEqual(Object.keys(drawn), api.facts, 'one row per fact, in the order of the API');
      for (const [fact, counts] of pupils[0].played) {
        const cell = drawn[fact]?.Ada;
        assert.ok(cell, `no cell for Ada and ${fact}`);
        const stored = ada.cells[api.facts.indexOf(fact)];
        assert.equal(stored.answers, counts.answers, `${fact}: the answers the server holds`);
        assert.equal(stored.right, counts.right, `${fact}: the right answers the server holds`);
        assert.equal(cell.text, String(Math.floor(stored.recall * 100)), `${fact}: the figure drawn`);
        assert.ok(cell.label.includes(`Answers ${counts.answers}, Right ${counts.right}`), `${fact}: ${cell.label}`);
        assert.match(cell.shade, /shade-[1-4]/);
      }
      for (const fact of api.facts.filter((f) => !pupils[0].played.has(f))) {
        assert.equal(drawn[fact].Ada.text, '·', `${fact} was not played`);
      }
      if (!options.shots) {
        assert.ok(Object.values(drawn).every((row) => row.Ben.text === '·'), 'Ben has not played');
      }
    });

    test("the page's CSV download holds the API's figures", async () => {
      const [download] = await Promise.all([page.waitForEvent('download'), page.locator('[data-csv$="facts.csv"]').click()]);
      const rows = parseCsv(readFileSync(await download.path(), 'utf8').replace(/^\ufeff/, ''));
      assert.deepEqual(rows[0], ['pupil', 'fact', 'answers', 'right', 'median_ms', 'recall', 'last_seen']);
      const api = await page.evaluate(async (id) => (await fetch(`/v1/teach/classes/${id}/heatmap`)).json(), classId);
      const expected = [];
      for (const pupil of api.pupils) {
        pupil.cells.forEach((cell, i) => { if (cell) expected.push([pupil.name, api.facts[i], cell]); });
      }
      const body = rows.slice(1).filter((row) => row.length > 1 && row[2] !== '' && row[2] !== '0');
      assert.equal(body.length, expected.length, 'one row per answered cell');
      for (const [name, fact, cell] of expected) {
        const row = body.find((r) => r[0] === name && r[1] === fact);
        assert.ok(row, `no CSV row for ${name} and ${fact}`);
        assert.equal(Number(row[2]), cell.answers);
        assert.equal(Number(row[3]), cell.right);
        assert.ok(Math.abs(Number(row[5]) - cell.recall) < 1e-6, `${fact}: recall ${row[5]} vs ${cell.recall}`);
      }
    });

    test('the days, stuck facts and a fact map follow; Russian; a pupil removed after a yes', async () => {
      // The tabs take the arrow keys and Enter.
      await page.locator('#tab-facts').focus();
      await page.keyboard.press('ArrowRight');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'tab-days');
      await page.keyboard.press('Enter');
      await page.locator('#days tbody th', { hasText: 'Ada' }).waitFor();
      const answered = [...pupils[0].played.values()].reduce((sum, c) => sum + c.answers, 0);
      assert.ok((await page.locator('#days tbody tr', { hasText: 'Ada' }).textContent()).includes(String(answered)));
      await page.locator('#tab-stuck').click();
      await page.locator('#panel .hint', { hasText: 'Facts answered 4 times' }).waitFor();
      await page.locator('#tab-pupils').click();
      await page.locator('#pupils tbody tr', { hasText: 'Ada' }).getByRole('link', { name: 'Fact map' }).click();
      await page.locator('#fact-map').waitFor();
      assert.equal(await page.locator('#fact-map thead th').first().textContent(), '×');

      // All classes side by side: with one pupil who trained, the class's figure is hers.
      await page.getByRole('link', { name: '← All classes' }).click();
      await page.locator('#district').waitFor();
      const district = await page.$eval('#district', (table) => Object.fromEntries([...table.querySelectorAll('tbody tr')]
        .map((tr) => [tr.querySelector('th').textContent, tr.querySelector('td').textContent])));
      await page.goto(`${server.url}/teach/#/class/${classId}/facts`);
      await page.locator('#heat-map').waitFor();
      const drawn = await drawnHeatMap(page);
      if (!options.shots) {
        for (const fact of pupils[0].played.keys()) assert.equal(district[fact], drawn[fact].Ada.text, fact);
      }

      if (options.shots) await shoot(page, 'en', ['classes', 'heatmap', 'pupils']);
      await page.locator('#lang').selectOption('ru');
      await page.locator('#tab-facts', { hasText: 'Примеры × ученики' }).waitFor();
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'ru');
      if (options.shots) await shoot(page, 'ru', ['heatmap', 'days']);
      await page.locator('#lang').selectOption('en');

      if (!options.shots) {
        await page.locator('#tab-pupils').click();
        page.once('dialog', (dialog) => dialog.dismiss());
        await page.getByRole('button', { name: 'Remove: Ben' }).click();
        assert.equal(await page.locator('#pupils tbody th', { hasText: 'Ben' }).count(), 1, 'a no keeps the pupil');
        page.once('dialog', (dialog) => dialog.accept());
        await page.getByRole('button', { name: 'Remove: Ben' }).click();
        await page.locator('#status', { hasText: 'Ben was removed' }).waitFor();
        // The list is drawn again from the server's answer.
        await page.locator('#pupils tbody th', { hasText: 'Ben' }).waitFor({ state: 'detached' });
        assert.equal(await page.locator('#pupils tbody th', { hasText: 'Ada' }).count(), 1);
      }
      assert.deepEqual(pageErrors, [], 'no script error on the page');
    });

    // docs/teach-NAME-LANGUAGE.png of the screens named.
    async function shoot(target, language, names) {
      const root = target.url().split('#')[0];
      const screens = { heatmap: `#/class/${classId}/facts`, days: `#/class/${classId}/days`,
        pupils: `#/class/${classId}/pupils`, classes: '#/classes' };
      for (const name of names) {
        await target.goto(`${root}${screens[name]}`);
        await target.locator(name === 'classes' ? '#district' : '#panel table').waitFor();
        await target.screenshot({ path: join(options.shots, `teach-${name}-${language}.png`), fullPage: true });
      }
    }
  });
}

function factIsEven(fact) {
  const [left, , right] = fact.split(' ');
  return (Number(left) * Number(right)) % 2 === 0;
}
