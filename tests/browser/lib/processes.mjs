// SPDX-License-Identifier: GPL-3.0-or-later
// The processes the browser test starts: numora-server on a port of its own, and the game's
// driver (`numora drive`), one JSON request and answer a line.

import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';

// Resolves with the child's output once it exits 0; rejects with it otherwise.
export function run(command, args, { input = '', env = process.env } = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { env, stdio: ['pipe', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    child.stdout.on('data', (chunk) => { out += chunk; });
    child.stderr.on('data', (chunk) => { err += chunk; });
    child.on('error', reject);
    child.on('close', (code) => {
      if (code === 0) resolve(out);
      else reject(new Error(`${command} ${args.join(' ')} exited ${code}: ${err || out}`));
    });
    child.stdin.end(input);
  });
}

export class Server {
  // Starts numora-server on a free loopback port with the database given.
  static async start(binary, db, extra = []) {
    const server = new Server(binary, db);
    const child = spawn(binary, ['--listen', '127.0.0.1:0', '--db', db, '--password-cost', 'minimal', '--no-access-log',
      ...extra], { stdio: ['ignore', 'pipe', 'pipe'] });
    server.child = child;
    let err = '';
    child.stderr.on('data', (chunk) => {
      err += chunk;
      server.errors += chunk;
    });
    server.port = await new Promise((resolve, reject) => {
      const lines = createInterface({ input: child.stdout });
      const timer = setTimeout(() => reject(new Error(`numora-server did not start: ${err}`)), 10000);
      lines.on('line', (line) => {
        const found = /listening on 127\.0\.0\.1:(\d+)/.exec(line);
        if (found) {
          clearTimeout(timer);
          resolve(Number(found[1]));
        }
      });
      child.on('exit', (code) => {
        clearTimeout(timer);
        reject(new Error(`numora-server exited ${code}: ${err}`));
      });
    });
    server.url = `http://127.0.0.1:${server.port}`;
    return server;
  }

  constructor(binary, db) {
    this.binary = binary;
    this.db = db;
    // What the server wrote on standard error, for a failing test's message.
    this.errors = '';
  }

  // `numora-server teacher add`, the password on standard input.
  addTeacher(name, password) {
    return run(this.binary, ['teacher', 'add', name, '--db', this.db, '--password-cost', 'minimal'], { input: `${password}\n` });
  }

  // SIGTERM; a server that stops otherwise than cleanly (exit status 0) fails the test.
  async stop() {
    const code = this.child.exitCode !== null ? this.child.exitCode
      : await new Promise((resolve) => {
        this.child.on('exit', resolve);
        this.child.kill('SIGTERM');
      });
    if (code !== 0) throw new Error(`numora-server exited ${code}: ${this.errors}`);
  }
}

export class Drive {
  constructor(binary, args) {
    this.child = spawn(binary, ['drive', ...args], { stdio: ['pipe', 'pipe', 'pipe'] });
    this.errors = '';
    this.child.stderr.on('data', (chunk) => { this.errors += chunk; });
    this.waiting = [];
    this.lines = createInterface({ input: this.child.stdout });
    this.lines.on('line', (line) => {
      const next = this.waiting.shift();
      if (next) next(line);
    });
  }

  // One request; its answer, or an error naming both when it is not ok.
  async send(request) {
    const answer = await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no answer to ${JSON.stringify(request)}: ${this.errors}`)), 20000);
      this.waiting.push((line) => {
        clearTimeout(timer);
        resolve(line);
      });
      this.child.stdin.write(`${JSON.stringify(request)}\n`);
    });
    const parsed = JSON.parse(answer);
    if (!parsed.ok) throw new Error(`${JSON.stringify(request)} → ${answer}`);
    return parsed;
  }

  advance(seconds) { return this.send({ cmd: 'advance', seconds }); }
  frames(n) { return this.send({ cmd: 'frames', n }); }
  tap(handler) { return this.send({ cmd: 'tap', handler }); }
  tapPath(path) { return this.send({ cmd: 'tap', path }); }
  text(text) { return this.send({ cmd: 'text', text }); }
  key(key) { return this.send({ cmd: 'key', key }); }
  async find(criteria) { return (await this.send({ cmd: 'find', ...criteria })).nodes; }

  async quit() {
    const exited = new Promise((resolve) => this.child.on('exit', resolve));
    this.child.stdin.end();
    const code = await exited;
    if (code !== 0) throw new Error(`the game exited ${code}: ${this.errors}`);
  }
}
