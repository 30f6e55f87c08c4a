// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page: sign-in, classes, and per class its pupils, assignment and tables.
// Screens follow the address's fragment (#/classes, #/class/ID/facts, #/class/ID/pupil/P),
// so the browser's back button and a reload keep the place.

import { api, ApiError, setCsrf } from './api.js';
import { currentLanguage, formatDate, initLanguage, setLanguage, t, translateStatic } from './i18n.js';
import { daysModel, factMapModel, heatModel, stuckModel } from './models.js';
import { csvButton, drawTable, el, legend } from './tables.js';

const view = document.getElementById('view');
const status = document.getElementById('status');
const session = { teacher: null, signUp: false };

function say(text, isError = false) {
  status.textContent = text;
  status.classList.toggle('error', isError);
}

function explain(error) {
  if (!(error instanceof ApiError)) return t('failed', String(error));
  if (error.status === 0) return t('offline');
  if (error.status === 429) return t('tooMany');
  return t('failed', error.message);
}

// Runs a request; a lost session goes back to the sign-in.
async function attempt(work) {
  try {
    return await work();
  } catch (error) {
    if (error instanceof ApiError && error.status === 401) {
      session.teacher = null;
      showChrome();
      location.hash = '#/signin';
      say(t('signedOut'), true);
    } else {
      say(explain(error), true);
    }
    return undefined;
  }
}

function show(...nodes) {
  view.replaceChildren(...nodes);
  const heading = view.querySelector('h1');
  if (heading) {
    heading.tabIndex = -1;
    heading.focus({ preventScroll: true });
  }
}

function field(id, labelKey, attributes = {}, hintKey = null) {
  const hint = hintKey ? el('span', { id: `${id}-hint`, className: 'hint', text: t(hintKey) }) : null;
  return el('div', { className: 'field' },
    el('label', { for: id, text: t(labelKey) }),
    el('input', { id, name: id, 'aria-describedby': hint ? `${id}-hint` : null, ...attributes }),
    hint);
}

function showChrome() {
  document.getElementById('sign-out').hidden = !session.teacher;
  document.getElementById('who').textContent = session.teacher ? session.teacher.name : '';
}

// Sign-in and sign-up -------------------------------------------------------------------

function signInView(signUp) {
  const form = el('form', { className: 'card narrow', id: signUp ? 'sign-up' : 'sign-in', novalidate: true },
    el('h1', { text: t(signUp ? 'signUpTitle' : 'signInTitle') }),
    field('name', 'name', { autocomplete: 'username', required: true, maxlength: '64' }),
    signUp ? field('email', 'email', { type: 'email', autocomplete: 'email', maxlength: '254' }) : null,
    field('password', 'password', {
      type: 'password', required: true, autocomplete: signUp ? 'new-password' : 'current-password',
      minlength: signUp ? '10' : null,
    }, signUp ? 'passwordHint' : null),
    el('button', { type: 'submit', text: t(signUp ? 'signUp' : 'signIn') }),
    session.signUp || signUp
      ? el('p', {}, el('a', { href: signUp ? '#/signin' : '#/signup', text: t(signUp ? 'toSignIn' : 'toSignUp') }))
      : null);
  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    const data = new FormData(form);
    const button = form.querySelector('button[type=submit]');
    button.disabled = true;
    try {
      const answer = signUp
        ? await api.signUp(data.get('name'), data.get('email') || '', data.get('password'))
        : await api.signIn(data.get('name'), data.get('password'));
      form.reset();
      await adopt(answer);
      say('');
      location.hash = '#/classes';
    } catch (error) {
      say(error instanceof ApiError && error.status === 401 ? t('badSignIn') : explain(error), true);
      form.querySelector('#password').value = '';
    } finally {
      button.disabled = false;
    }
  });
  show(form);
}

async function adopt(answer) {
  setCsrf(answer.csrf);
  session.teacher = answer.teacher;
  showChrome();
}

// Classes ----------------------------------------------------------------------------------

async function classesView() {
  const list = await attempt(() => api.classes());
  if (!list) return;
  const form = el('form', { className: 'card', id: 'new-class' },
    el('h2', { text: t('newClass') }),
    el('div', { className: 'row' },
      field('class-name', 'className', { required: true, maxlength: '64' }),
      el('div', { className: 'field' }, el('button', { type: 'submit', text: t('make') }))));
  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    const name = form.querySelector('#class-name').value.trim();
    if (!name) return;
    const made = await attempt(() => api.makeClass(name));
    if (made) location.hash = `#/class/${made.id}`;
  });
  const classes = list.classes;
  show(el('h1', { text: t('classes') }),
    classes.length
      ? el('ul', { className: 'class-list' }, classes.map((item) => el('li', {},
        el('a', { href: `#/class/${item.id}`, text: item.name }),
        el('div', { className: 'hint', text: t('pupilsCount', item.pupils ?? 0) }),
        el('div', { className: 'hint', text: `${t('joinCode')}: ${item.code}` }))))
      : el('p', { text: t('noClasses') }),
    form);
}

// One class --------------------------------------------------------------------------------

const TABS = ['facts', 'days', 'stuck', 'pupils', 'assignment'];
const TAB_TEXT = { facts: 'heatMap', days: 'days', stuck: 'stuck', pupils: 'pupils', assignment: 'assignment' };

async function classView(id, tab, pupilId) {
  const info = await attempt(() => api.classInfo(id));
  if (!info) return;
  const current = TABS.includes(tab) ? tab : 'facts';
  const tabs = el('div', { className: 'tabs', role: 'tablist', 'aria-label': info.name },
    TABS.map((name) => el('button', {
      type: 'button', role: 'tab', id: `tab-${name}`, 'aria-selected': String(name === current && !pupilId),
      'aria-controls': 'panel', onclick: () => { location.hash = `#/class/${id}/${name}`; },
    }, t(TAB_TEXT[name]))));
  const panel = el('section', { id: 'panel', role: 'tabpanel', 'aria-labelledby': `tab-${current}` },
    el('p', { className: 'hint', text: t('loading') }));
  show(el('p', {}, el('a', { href: '#/classes', text: `← ${t('back')}` })),
    el('h1', { text: info.name }),
    joinCard(id, info),
    assignmentSummary(info.assignment),
    tabs, panel);
  const body = pupilId ? await pupilPanel(id, pupilId) : await PANELS[current](id, info);
  if (body) panel.replaceChildren(...body);
}

function joinCard(id, info) {
  const code = el('span', { className: 'code', id: 'join-code', text: info.code });
  const rotate = el('button', {
    type: 'button', className: 'secondary', id: 'rotate-code',
    onclick: async () => {
      if (!window.confirm(t('rotateConfirm'))) return;
      const answer = await attempt(() => api.rotateCode(id));
      if (answer) code.textContent = answer.code;
    },
  }, t('rotate'));
  return el('div', { className: 'card' },
    el('h2', { text: t('joinCode') }),
    el('div', { className: 'join' }, code, rotate),
    el('p', { className: 'hint', text: t('joinHint') }));
}

function assignmentText(assignment) {
  if (!assignment) return t('noAssignment');
  const parts = [assignment.set];
  if (assignment.due) parts.push(t('dueOn', formatDate(assignment.due)));
  if (assignment.goal && assignment.goal.amount) parts.push(t('goalText', assignment.goal.amount, assignment.goal.kind));
  return parts.join(' · ');
}

function assignmentSummary(assignment) {
  return el('p', { className: 'card', id: 'assignment-now' },
    el('strong', { text: `${t('current')}: ` }), assignmentText(assignment));
}

const csvName = (info, what) => `${info.name.replace(/[^\p{L}\p{N}]+/gu, '-')}-${what}.csv`;

const PANELS = {
  async facts(id, info) {
    const data = await attempt(() => api.facts(id));
    if (!data) return null;
    const model = heatModel(data.pupils, data.facts);
    return [el('p', { className: 'hint', text: t('heatMapHint') }), legend(),
      el('div', { className: 'toolbar' }, csvButton(model, csvName(info, 'facts'))),
      drawTable(model, { id: 'heat-map', shaded: true })];
  },
  async days(id, info) {
    const [data, facts] = await Promise.all([attempt(() => api.days(id)), attempt(() => api.pupils(id))]);
    if (!data || !facts) return null;
    const model = daysModel(facts.pupils, data.days);
    return [el('p', { className: 'hint', text: t('daysHint') }),
      el('div', { className: 'toolbar' }, csvButton(model, csvName(info, 'days'))),
      drawTable(model, { id: 'days', shaded: true })];
  },
  async stuck(id, info) {
    const data = await attempt(() => api.facts(id));
    if (!data) return null;
    const model = stuckModel(data.pupils, data.facts);
    return [el('p', { className: 'hint', text: t('stuckHint') }),
      model.rows.length ? el('div', { className: 'toolbar' }, csvButton(model, csvName(info, 'stuck'))) : null,
      model.rows.length ? drawTable(model, { id: 'stuck' }) : el('p', { text: t('noStuck') })];
  },
  async pupils(id, info) {
    const data = await attempt(() => api.pupils(id));
    if (!data) return null;
    if (!data.pupils.length) return [el('p', { text: t('noPupils') })];
    const model = {
      caption: t('pupils'), corner: t('pupil'), columns: [t('joined'), t('lastSeen')],
      rows: data.pupils.map((pupil) => ({
        head: pupil.name,
        cells: [{ text: formatDate(pupil.joined) }, { text: formatDate(pupil.lastSeen) }],
      })),
    };
    const table = drawTable(model, { id: 'pupils' });
    const rows = table.querySelectorAll('tbody tr');
    data.pupils.forEach((pupil, index) => {
      rows[index].append(el('td', {},
        el('a', { href: `#/class/${id}/pupil/${pupil.id}`, text: t('factMap') }), ' ',
        el('button', {
          type: 'button', className: 'danger', 'aria-label': `${t('remove')} ${pupil.name}`,
          onclick: async () => {
            if (!window.confirm(t('removeConfirm', pupil.name))) return;
            if (await attempt(() => api.removePupil(id, pupil.id)) !== undefined) {
              say(t('removed', pupil.name));
              route();
            }
          },
        }, t('remove'))));
    });
    table.querySelector('thead tr').append(el('th', { scope: 'col', text: '' }));
    return [el('div', { className: 'toolbar' }, csvButton(model, csvName(info, 'pupils'))), table];
  },
  async assignment(id, info) {
    const now = info.assignment;
    const form = el('form', { className: 'card', id: 'assignment' },
      field('set-code', 'setCode', { required: true, maxlength: '64', value: now ? now.set : '' }, 'setCodeHint'),
      field('due', 'due', { type: 'date', value: now && now.due ? now.due : '' }),
      el('fieldset', {}, el('legend', { text: t('goal') }),
        ['none', 'minutes', 'answers'].map((kind) => el('label', {},
          el('input', {
            type: 'radio', name: 'goal-kind', value: kind,
            checked: (now && now.goal ? now.goal.kind : 'none') === kind,
          }), ` ${t(`goal${kind[0].toUpperCase()}${kind.slice(1)}`)}`)),
        field('goal-amount', 'goalAmount', {
          type: 'number', min: '1', max: '1000', inputmode: 'numeric',
          value: now && now.goal ? String(now.goal.amount) : '',
        })),
      el('div', { className: 'toolbar' },
        el('button', { type: 'submit', text: t('setAssignment') }),
        now ? el('button', {
          type: 'button', className: 'secondary',
          onclick: async () => { if (await attempt(() => api.clearAssignment(id)) !== undefined) { say(t('saved')); route(); } },
        }, t('clearAssignment')) : null));
    form.addEventListener('submit', async (event) => {
      event.preventDefault();
      const data = new FormData(form);
      const kind = data.get('goal-kind');
      const amount = Number(data.get('goal-amount'));
      const assignment = {
        set: String(data.get('set-code')).trim(),
        due: data.get('due') || null,
        goal: kind !== 'none' && amount > 0 ? { kind, amount } : null,
      };
      if (await attempt(() => api.setAssignment(id, assignment)) !== undefined) {
        say(t('saved'));
        route();
      }
    });
    return [form];
  },
};

async function pupilPanel(id, pupilId) {
  const data = await attempt(() => api.pupilFacts(id, pupilId));
  if (!data) return null;
  const model = factMapModel(data.pupil.name, data.facts);
  return [el('h2', { text: `${t('factMap')}: ${data.pupil.name}` }), legend(),
    el('div', { className: 'toolbar' }, csvButton(model, `${data.pupil.name.replace(/[^\p{L}\p{N}]+/gu, '-')}-facts.csv`)),
    drawTable(model, { id: 'fact-map', shaded: true })];
}

// Routing -----------------------------------------------------------------------------------

async function route() {
  const parts = location.hash.replace(/^#\/?/, '').split('/');
  if (!session.teacher) {
    signInView(parts[0] === 'signup' && session.signUp);
    return;
  }
  if (parts[0] === 'class' && parts[1]) {
    await classView(parts[1], parts[2], parts[2] === 'pupil' ? parts[3] : null);
  } else {
    await classesView();
  }
}

async function start() {
  const select = document.getElementById('lang');
  select.value = initLanguage();
  translateStatic(document);
  select.addEventListener('change', () => {
    setLanguage(select.value);
    translateStatic(document);
    route();
  });
  document.getElementById('sign-out').addEventListener('click', async () => {
    await attempt(() => api.signOut());
    session.teacher = null;
    setCsrf('');
    showChrome();
    location.hash = '#/signin';
    say(t('signedOut'));
  });
  window.addEventListener('hashchange', () => { say(''); route(); });
  try {
    const answer = await api.session();
    session.signUp = Boolean(answer.signUp);
    if (answer.teacher) await adopt(answer);
  } catch (error) {
    if (!(error instanceof ApiError && error.status === 401)) say(explain(error), true);
  }
  document.documentElement.dataset.ready = currentLanguage();
  await route();
}

start();
