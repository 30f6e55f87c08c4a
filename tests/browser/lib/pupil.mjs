// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil in the real game through its driver: joins a class with the code, picks their
// name and sets a PIN, then trains the class's assignment from the menu's card, answering
// right except the facts the test means to miss. What it played is kept, to compare with
// what the teacher's page shows.

import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Drive } from './processes.mjs';

const SESSION_TASKS = 20;

// "7 × 8", "56 ÷ 7", "13 - 6": a Training task is one fact.
export function factValue(text) {
  const found = /^(\d+)\s*([+\-−×÷])\s*(\d+)$/.exec(text.trim());
  if (!found) throw new Error(`not a fact: ${text}`);
  const [left, sign, right] = [Number(found[1]), found[2], Number(found[3])];
  return { '+': left + right, '-': left - right, '−': left - right, '×': left * right, '÷': left / right }[sign];
}

// The fact as the server writes it: the game's signs, spaced.
const normalFact = (text) => text.trim().replace('−', '-').replace(/\s*([+\-×÷])\s*/, ' $1 ');

export class Pupil {
  constructor(gameBinary, serverUrl, name, pin, seed) {
    this.name = name;
    this.pin = pin;
    this.dataDir = mkdtempSync(join(tmpdir(), 'numora-pupil-'));
    this.drive = new Drive(gameBinary, ['--server', serverUrl, '--data-dir', this.dataDir, '--seed', String(seed),
      '--lang', 'en']);
    // fact → { answers, right } as played.
    this.played = new Map();
  }

  async join(code) {
    const drive = this.drive;
    await drive.advance(3);
    await drive.tap('MainMenuUIC.OnLeaderboardsPressed');
    await drive.frames(2);
    // The records screen asks for a leaderboard name first: not needed for a class.
    if ((await drive.find({ name: 'NameEntryPopup' })).length) {
      await drive.key('back');
      await drive.frames(2);
    }
    await drive.tap('ClassroomUIC.Show');
    await drive.frames(2);
    await drive.text(code);
    await drive.tap('ClassroomUIC.OnOkPressed');
    await drive.frames(3);
    const names = (await drive.find({ text: this.name })).map((node) => /\/Name_(\d+)\/Text$/.exec(node.path)).filter(Boolean);
    if (!names.length) throw new Error(`the class list has no ${this.name}: ${await this.prompt()}`);
    await drive.tap(`ClassroomUIC.OnNamePressed_${names[0][1]}`);
    await drive.frames(3);
    await drive.text(this.pin);
    await drive.tap('ClassroomUIC.OnOkPressed');
    await drive.frames(3);
    const prompt = await this.prompt();
    if (!prompt.startsWith('You are in the class')) throw new Error(`the pupil did not join: ${prompt}`);
    await drive.tap('ClassroomUIC.OnOkPressed');
    await drive.frames(3);
    await drive.key('back');
    await drive.advance(1);
  }

  async prompt() {
    const [prompt] = await this.drive.find({ name: 'promptText' });
    const [note] = await this.drive.find({ name: 'noteText' });
    return `${prompt?.text ?? ''}${note?.text ? ` (${note.text})` : ''}`;
  }

  // Trains the assignment from the menu's card: SESSION_TASKS facts, each answered at once,
  // wrong when isWrong(fact) says so; back in the menu the session's batch is sent.
  async train(isWrong) {
    const drive = this.drive;
    await drive.tap('AssignmentLineUIE.OnPressed');
    await drive.advance(1);
    for (let task = 0; task < SESSION_TASKS; ++task) {
      const [card] = await drive.find({ name: 'taskText' });
      if (!card) throw new Error(`no task on the screen at task ${task + 1}`);
      const fact = normalFact(card.text);
      const value = factValue(card.text);
      const buttons = (await drive.find({ name: 'btnText' })).filter((node) => /\/buttons\/\d\/btnText$/.test(node.path));
      const right = buttons.find((node) => Number(node.text.replace('−', '-')) === value);
      if (!right) throw new Error(`no button shows ${value} for ${fact}`);
      const wrong = isWrong(fact);
      const pick = wrong ? buttons.find((node) => node !== right) : right;
      await drive.tapPath(pick.path.replace(/\/btnText$/, ''));
      const counts = this.played.get(fact) ?? { answers: 0, right: 0 };
      counts.answers += 1;
      counts.right += wrong ? 0 : 1;
      this.played.set(fact, counts);
      await drive.advance(0.5);
      if (wrong && (await drive.find({ handler: 'NextUIE.OnBtnPressed' })).length) {
        await drive.tap('NextUIE.OnBtnPressed');
        await drive.advance(0.5);
      }
    }
    await drive.tap('TrainingEndPopup.OnEndPressed');
    await drive.advance(1);
    const state = await drive.send({ cmd: 'classroom' });
    if (state.delivered < 1 || state.queued !== 0) throw new Error(`the session's batch was not sent: ${JSON.stringify(state)}`);
  }

  quit() { return this.drive.quit(); }
}
