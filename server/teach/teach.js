// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page: sign-in, classes, and per class its pupils, assignment and tables.
// Screens follow the address's fragment (#/classes, #/class/ID/facts, #/class/ID/pupil/P),
// so the browser's back button and a reload keep the place.

import { api, ApiError, csvUrl, setCsrf } from './api.js';
import { currentLanguage, formatDate, initLanguage, setLanguage, t, translateStatic } from './i18n.js';
import { daysModel, describeSet, districtModel, factMapModel, heatModel, stuckModel } from './models.js';
import { csvButton, drawTable, el, legend } from './tables.js';

const view = document.getElementById('view');
const status = document.getElementById('status');
// signUp: whether to offer the sign-up form; the server refuses it (403) when its operator
// has not switched it on, and then the page stops offering it.
const session = { teacher: null, signUp: true };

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
  view.replaceChildren(...nodes.filter(Boolean));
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
  // POST, never the default GET: even a form sent without this script (a failed load)
  // would put no password in an address.
  const form = el('form', { className: 'card narrow', id: signUp ? 'sign-up' : 'sign-in', method: 'post', novalidate: true },
    el('h1', { text: t(signUp ? 'signUpTitle' : 'signInTitle') }),
    field('name', 'name', { autocomplete: 'username', required: true, maxlength: '24' }),
    signUp ? field('email', 'email', { type: 'email', autocomplete: 'email', maxlength: '254' }) : null,
    field('password', 'password', {
      type: 'password', required: true, autocomplete: signUp ? 'new-password' : 'current-password',
      minlength: signUp ? '8' : null, maxlength: '256',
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
      const status = error instanceof ApiError ? error.status : -1;
      if (signUp && status === 403) {
        // Back to the sign-in without the link, keeping the message (a hash change clears it).
        session.signUp = false;
        history.replaceState(null, '', '#/signin');
        signInView(false);
      } else {
        form.querySelector('#password').value = '';
      }
      say(status === 401 ? t('badSignIn') : signUp && status === 403 ? t('signUpClosed')
        : status === 409 ? t('nameTaken') : status === 400 ? t('badField') : explain(error), true);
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

// "K7QX2MPW" shown as "K7QX-2MPW", the way pupils read it out.
const showCode = (code) => (code && code.length === 8 ? `${code.slice(0, 4)}-${code.slice(4)}` : code ?? '');

async function classesView() {
  const list = await attempt(() => api.classes());
  if (!list) return;
  const form = el('form', { className: 'card', id: 'new-class' },
    el('h2', { text: t('newClass') }),
    el('div', { className: 'row' },
      field('class-name', 'className', { required: true, maxlength: '24' }),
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
        el('div', { className: 'hint', text: t('pupilsCount', item.pupilCount ?? 0) }),
        el('div', { className: 'hint', text: `${t('joinCode')}: ${showCode(item.joinCode)}` }),
        item.assignment ? el('div', { className: 'hint', text: describeSet(item.assignment.set) }) : null)))
      : el('p', { text: t('noClasses') }),
    form,
    await districtSection());
}

// Every class side by side, once some pupil has answered.
async function districtSection() {
  const data = await attempt(() => api.district());
  if (!data || !data.facts.length || !data.classes.length) return null;
  return el('section', { className: 'block', 'aria-labelledby': 'district-title' },
    el('h2', { id: 'district-title', text: t('district') }),
    el('p', { className: 'hint', text: t('districtHint') }),
    el('div', { className: 'toolbar' }, csvLink(csvUrl.district(), 'district.csv')),
    legend(), drawTable(districtModel(data), { id: 'district', shaded: true }));
}

// One class --------------------------------------------------------------------------------

const TABS = ['facts', 'days', 'stuck', 'pupils', 'assignment'];
const TAB_TEXT = { facts: 'heatMap', days: 'days', stuck: 'stuck', pupils: 'pupils', assignment: 'assignment' };

async function classView(id, tab, pupilId) {
  const info = await attempt(() => api.classInfo(id));
  if (!info) return;
  const current = TABS.includes(tab) ? tab : 'facts';
  const tabs = el('div', { className: 'tabs', role: 'tablist', 'aria-label': info.name },
    TABS.map((name) => {
      const selected = name === current && !pupilId;
      return el('button', {
        type: 'button', role: 'tab', id: `tab-${name}`, 'aria-selected': String(selected), 'aria-controls': 'panel',
        tabindex: selected || (pupilId && name === 'pupils') ? '0' : '-1',
        onclick: () => { location.hash = `#/class/${id}/${name}`; },
      }, t(TAB_TEXT[name]));
    }));
  // Arrow keys move between the tabs, as a tab list does.
  tabs.addEventListener('keydown', (event) => {
    const buttons = [...tabs.querySelectorAll('[role=tab]')];
    const at = buttons.indexOf(document.activeElement);
    const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
    if (at < 0 || !step) return;
    event.preventDefault();
    buttons[(at + step + buttons.length) % buttons.length].focus();
  });
  const panel = el('section', { id: 'panel', role: 'tabpanel', 'aria-labelledby': `tab-${pupilId ? 'pupils' : current}` },
    el('p', { className: 'hint', text: t('loading') }));
  show(el('p', {}, el('a', { href: '#/classes', text: `← ${t('back')}` })),
    el('h1', { text: info.name }),
    joinCard(id, info),
    el('p', { className: 'card', id: 'assignment-now' },
      el('strong', { text: `${t('current')}: ` }), assignmentText(info.assignment)),
    tabs, panel);
  const body = pupilId ? await pupilPanel(id, info, pupilId) : await PANELS[current](id, info);
  if (body) panel.replaceChildren(...body);
}

function joinCard(id, info) {
  const code = el('span', { className: 'code', id: 'join-code', text: showCode(info.joinCode) });
  const rotate = el('button', {
    type: 'button', className: 'secondary', id: 'rotate-code',
    onclick: async () => {
      if (!window.confirm(t('rotateConfirm'))) return;
      const answer = await attempt(() => api.rotateCode(id));
      if (answer) code.textContent = showCode(answer.joinCode);
    },
  }, t('rotate'));
  return el('div', { className: 'card' },
    el('h2', { text: t('joinCode') }),
    el('div', { className: 'join' }, code, rotate),
    el('p', { className: 'hint', text: t('joinHint') }));
}

function assignmentText(assignment) {
  if (!assignment) return t('noAssignment');
  const parts = [`${describeSet(assignment.set)} (${assignment.set})`];
  if (assignment.due) parts.push(t('dueOn', formatDate(assignment.due)));
  if (assignment.goal && assignment.goal.amount) parts.push(t('goalText', assignment.goal.amount, assignment.goal.kind));
  return parts.join(' · ');
}

// A file name from the class's name: letters and digits, the rest as '-'.
const fileName = (name, what) => `${String(name).replace(/[^\p{L}\p{N}]+/gu, '-')}-${what}`;

function csvLink(url, name) {
  return el('a', { className: 'button secondary', href: url, download: name, 'data-csv': name }, t('exportCsv'));
}

function withToolbar(hintKey, ...tools) {
  return [el('p', { className: 'hint', text: t(hintKey) }), el('div', { className: 'toolbar' }, ...tools)];
}

const PANELS = {
  async facts(id, info) {
    const data = await attempt(() => api.heatMap(id));
    if (!data) return null;
    return [...withToolbar('heatMapHint', csvLink(csvUrl.heatMap(id), `${fileName(info.name, 'facts')}.csv`)), legend(),
      drawTable(heatModel(data), { id: 'heat-map', shaded: true })];
  },
  async days(id, info) {
    const data = await attempt(() => api.days(id));
    if (!data) return null;
    const model = daysModel(data);
    return [...withToolbar('daysHint', csvLink(csvUrl.days(id), `${fileName(info.name, 'days')}.csv`)),
      model.columns.length ? drawTable(model, { id: 'days', shaded: true }) : el('p', { text: t('noPracticeYet') })];
  },
  async stuck(id, info) {
    const data = await attempt(() => api.stuck(id));
    if (!data) return null;
    const model = stuckModel(data);
    return [...withToolbar('stuckHint', model.rows.length ? csvLink(csvUrl.stuck(id), `${fileName(info.name, 'stuck')}.csv`) : null),
      model.rows.length ? drawTable(model, { id: 'stuck' }) : el('p', { text: t('noStuck') })];
  },
  async pupils(id, info) {
    return [pupilTable(id, info), addPupilForm(id), classSettings(id, info)];
  },
  async assignment(id, info) {
    return [assignmentForm(id, info.assignment)];
  },
};

function pupilTable(id, info) {
  if (!info.pupils.length) return el('p', { text: t('noPupils') });
  const model = {
    caption: t('pupils'), corner: t('pupil'), columns: [t('joined'), t('lastSeen'), t('goalDays'), t('pin')],
    rows: info.pupils.map((pupil) => ({
      head: pupil.name,
      cells: [{ text: formatDate(pupil.joined) }, { text: formatDate(pupil.lastPractised) },
        { text: String(pupil.goalDays ?? 0) }, { text: t(pupil.hasPin ? 'hasPin' : 'noPin') }],
    })),
  };
  const table = drawTable(model, { id: 'pupils' });
  table.querySelector('thead tr').append(el('th', { scope: 'col', text: '' }));
  const rows = table.querySelectorAll('tbody tr');
  info.pupils.forEach((pupil, index) => {
    rows[index].append(el('td', {}, el('div', { className: 'actions' },
      el('a', { href: `#/class/${id}/pupil/${pupil.id}`, text: t('factMap') }),
      pupil.hasPin ? el('button', {
        type: 'button', className: 'secondary', 'aria-label': `${t('clearPin')}: ${pupil.name}`,
        onclick: async () => {
          if (!window.confirm(t('clearPinConfirm', pupil.name))) return;
          if (await attempt(() => api.clearPin(id, pupil.id)) !== undefined) {
            say(t('pinCleared', pupil.name));
            route();
          }
        },
      }, t('clearPin')) : null,
      el('button', {
        type: 'button', className: 'danger', 'aria-label': `${t('remove')}: ${pupil.name}`,
        onclick: async () => {
          if (!window.confirm(t('removeConfirm', pupil.name))) return;
          if (await attempt(() => api.removePupil(id, pupil.id)) !== undefined) {
            say(t('removed', pupil.name));
            route();
          }
        },
      }, t('remove')))));
  });
  return el('div', { className: 'block' }, el('div', { className: 'toolbar' }, csvButton(model, `${fileName(info.name, 'pupils')}.csv`)), table);
}

function addPupilForm(id) {
  const form = el('form', { className: 'card', id: 'add-pupil' },
    el('h2', { text: t('addPupil') }),
    el('div', { className: 'row' },
      field('pupil-name', 'pupilName', { required: true, maxlength: '24', autocomplete: 'off' }),
      el('div', { className: 'field' }, el('button', { type: 'submit', text: t('add') }))));
  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    const name = form.querySelector('#pupil-name').value.trim();
    if (!name) return;
    try {
      await api.addPupil(id, name);
      say(t('saved'));
      route();
    } catch (error) {
      say(error instanceof ApiError && error.status === 409 ? t('nameTaken') : explain(error), true);
    }
  });
  return form;
}

function classSettings(id, info) {
  const toggle = (key) => el('label', { className: 'check' },
    el('input', {
      type: 'checkbox', id: `switch-${key}`, checked: Boolean(info[key]),
      onchange: async (event) => {
        if (await attempt(() => api.changeClass(id, { [key]: event.target.checked })) !== undefined) say(t('saved'));
      },
    }), ` ${t(key)}`);
  return el('div', { className: 'card' },
    el('h2', { text: t('settings') }),
    el('p', {}, toggle('showNames')), el('p', {}, toggle('typedNames')),
    el('div', { className: 'toolbar' },
      el('a', { className: 'button secondary', href: csvUrl.exportClass(id), download: `${fileName(info.name, 'class')}.json` },
        t('exportClass')),
      el('button', {
        type: 'button', className: 'danger', id: 'delete-class',
        onclick: async () => {
          if (!window.confirm(t('deleteClassConfirm', info.name))) return;
          if (await attempt(() => api.deleteClass(id)) !== undefined) {
            say(t('deleted', info.name));
            location.hash = '#/classes';
          }
        },
      }, t('deleteClass'))));
}

function assignmentForm(id, now) {
  const goalKind = now && now.goal ? now.goal.kind : 'none';
  const form = el('form', { className: 'card', id: 'assignment' },
    field('set-code', 'setCode', { required: true, maxlength: '200', value: now ? now.set : '', spellcheck: 'false' },
      'setCodeHint'),
    field('due', 'due', { type: 'date', value: now && now.due ? now.due : '' }),
    el('fieldset', {}, el('legend', { text: t('goal') }),
      ['none', 'minutes', 'answers'].map((kind) => el('label', { className: 'check' },
        el('input', { type: 'radio', name: 'goal-kind', value: kind, checked: goalKind === kind }),
        ` ${t(`goal${kind[0].toUpperCase()}${kind.slice(1)}`)}`)),
      field('goal-amount', 'goalAmount', {
        type: 'number', min: '1', max: '5000', inputmode: 'numeric', value: now && now.goal ? String(now.goal.amount) : '',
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
      set: String(data.get('set-code')).replace(/\s+/g, ''),
      due: data.get('due') || null,
      goal: kind !== 'none' && amount > 0 ? { kind, amount } : null,
    };
    try {
      await api.setAssignment(id, assignment);
      say(t('saved'));
      route();
    } catch (error) {
      say(error instanceof ApiError && error.status === 400 ? t('badField') : explain(error), true);
    }
  });
  return form;
}

async function pupilPanel(id, info, pupilId) {
  const data = await attempt(() => api.pupilFacts(id, pupilId));
  if (!data) return null;
  const name = data.pupil.name;
  return [el('p', {}, el('a', { href: `#/class/${id}/pupils`, text: `← ${t('pupils')}` })),
    el('div', { className: 'toolbar' }, csvLink(csvUrl.pupilFacts(id, pupilId), `${fileName(`${info.name}-${name}`, 'facts')}.csv`)),
    legend(), drawTable(factMapModel(name, data.facts), { id: 'fact-map', shaded: true })];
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
    if (answer.teacher) await adopt(answer);
  } catch (error) {
    if (!(error instanceof ApiError && error.status === 401)) say(explain(error), true);
    else if (error.data && typeof error.data.signup === 'boolean') session.signUp = error.data.signup;
  }
  document.documentElement.dataset.ready = currentLanguage();
  await route();
}

start();
