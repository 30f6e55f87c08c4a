// SPDX-License-Identifier: GPL-3.0-or-later
// The page's texts in English and Russian. The language follows the browser until the
// teacher picks one; the choice is kept in localStorage (only the language, nothing else).

const TEXTS = {
  en: {
    skip: 'Skip to the content',
    title: 'Numora for teachers',
    language: 'Language',
    signOut: 'Sign out',
    signIn: 'Sign in',
    signUp: 'Make an account',
    signInTitle: 'Sign in to your classes',
    signUpTitle: 'A new teacher account',
    toSignUp: 'No account yet? Make one',
    toSignIn: 'Have an account? Sign in',
    name: 'Name',
    email: 'E-mail (optional)',
    password: 'Password',
    passwordHint: 'At least 8 characters.',
    badSignIn: 'That name and password do not match.',
    classes: 'Your classes',
    noClasses: 'No classes yet: make the first one below.',
    newClass: 'Make a class',
    className: 'Class name',
    make: 'Make',
    pupilsCount: (n) => `${n} ${n === 1 ? 'pupil' : 'pupils'}`,
    back: 'All classes',
    joinCode: 'Join code',
    joinHint: 'Pupils type this code in the game: Records → Join a class.',
    rotate: 'New code',
    rotateConfirm: 'Make a new join code? The old one stops working at once.',
    pupils: 'Pupils',
    noPupils: 'Nobody has joined yet.',
    pupil: 'Pupil',
    joined: 'Joined',
    lastSeen: 'Last practice',
    remove: 'Remove',
    removeConfirm: (name) => `Remove ${name} from the class and delete all their answers? This cannot be undone.`,
    removed: (name) => `${name} was removed.`,
    factMap: 'Fact map',
    assignment: 'Assignment',
    noAssignment: 'No assignment is set.',
    current: 'Current assignment',
    setCode: 'Training set code',
    setCodeHint: 'A Training set code as the game writes it: m6-9 (× tables 6 to 9), d2,5,10, a20c; parts joined by /.',
    due: 'Due date (optional)',
    goal: 'Daily goal',
    goalNone: 'none',
    goalMinutes: 'minutes',
    goalAnswers: 'answers',
    goalAmount: 'Amount',
    setAssignment: 'Set assignment',
    clearAssignment: 'Clear',
    dueOn: (date) => `due ${date}`,
    goalText: (n, kind) => kind === 'minutes' ? `${n} min a day` : `${n} answers a day`,
    heatMap: 'Facts × pupils',
    heatMapHint: 'Each cell: predicted recall in percent; · never answered. Shades and patterns say the same.',
    days: 'Practice by day',
    daysHint: 'Answers given on each day of the last four weeks; ✓ the daily goal was met.',
    stuck: 'Stuck facts',
    stuckHint: 'Facts answered 4 times or more with under 60% right or a predicted recall under 50%.',
    noStuck: 'Nobody is stuck.',
    fact: 'Fact',
    answers: 'Answers',
    right: 'Right',
    medianTime: 'Median time',
    recall: 'Recall',
    exportCsv: 'Download CSV',
    legend: 'Key',
    shade0: 'not answered',
    shade1: 'below 40%',
    shade2: '40–69%',
    shade3: '70–89%',
    shade4: '90% and more',
    cellLabel: (pupil, fact, figure) => `${pupil}, ${fact}: ${figure}`,
    never: 'never answered',
    loading: 'Loading…',
    saved: 'Saved.',
    failed: (text) => `Something went wrong: ${text}`,
    offline: 'The server cannot be reached.',
    signedOut: 'You are signed out.',
    tooMany: 'Too many tries; wait a little.',
    unknownRecall: 'recall not known yet',
    noPractice: 'no practice',
    noPracticeYet: 'Nobody has practised in the last four weeks.',
    dayLabel: (answers, minutes) => `${answers} answers in ${minutes} min`,
    goalMet: 'daily goal met',
    upTo: (n) => `to ${n}`,
    acrossTen: 'across a ten',
    addPupil: 'Add a pupil',
    pupilName: 'Pupil\'s name',
    add: 'Add',
    pin: 'PIN',
    hasPin: 'set',
    noPin: 'not set yet',
    clearPin: 'Clear PIN',
    clearPinConfirm: (name) => `Clear ${name}'s PIN? They set a new one when they next join.`,
    pinCleared: (name) => `${name}'s PIN was cleared.`,
    goalDays: 'Goal days',
    settings: 'Joining',
    showNames: 'The join code shows the pupils\' names to pick from',
    typedNames: 'Pupils may type a new name and join',
    deleteClass: 'Delete the class',
    deleteClassConfirm: (name) => `Delete ${name}, its pupils and all their answers? This cannot be undone.`,
    deleted: (name) => `${name} was deleted.`,
    exportClass: 'Download everything (JSON)',
    signUpClosed: 'Accounts are made by the server\'s operator here.',
    nameTaken: 'That name is taken.',
    badField: 'Please check the fields.',
    district: 'Facts × classes',
    districtHint: 'All your classes: the mean predicted recall of the pupils who answered each fact.',
    none: '—',
  },
  ru: {
    skip: 'К содержанию',
    title: 'Numora для учителя',
    language: 'Язык',
    signOut: 'Выйти',
    signIn: 'Войти',
    signUp: 'Создать аккаунт',
    signInTitle: 'Вход к вашим классам',
    signUpTitle: 'Новый аккаунт учителя',
    toSignUp: 'Нет аккаунта? Создайте',
    toSignIn: 'Уже есть аккаунт? Войдите',
    name: 'Имя',
    email: 'E-mail (необязательно)',
    password: 'Пароль',
    passwordHint: 'Не короче 8 символов.',
    badSignIn: 'Имя и пароль не подходят.',
    classes: 'Ваши классы',
    noClasses: 'Классов пока нет: создайте первый ниже.',
    newClass: 'Создать класс',
    className: 'Название класса',
    make: 'Создать',
    pupilsCount: (n) => `${n} ${ruPlural(n, 'ученик', 'ученика', 'учеников')}`,
    back: 'Все классы',
    joinCode: 'Код класса',
    joinHint: 'Ученики вводят этот код в игре: Рекорды → Войти в класс.',
    rotate: 'Новый код',
    rotateConfirm: 'Создать новый код? Старый сразу перестанет работать.',
    pupils: 'Ученики',
    noPupils: 'Пока никто не присоединился.',
    pupil: 'Ученик',
    joined: 'В классе с',
    lastSeen: 'Последнее занятие',
    remove: 'Удалить',
    removeConfirm: (name) => `Удалить ${name} из класса вместе со всеми ответами? Это нельзя отменить.`,
    removed: (name) => `${name}: удалён(а).`,
    factMap: 'Карта примеров',
    assignment: 'Задание',
    noAssignment: 'Задание не задано.',
    current: 'Текущее задание',
    setCode: 'Код набора тренировки',
    setCodeHint: 'Код набора тренировки, как его пишет игра: m6-9 (умножение на 6–9), d2,5,10, a20c; части через /.',
    due: 'Срок (необязательно)',
    goal: 'Цель на день',
    goalNone: 'нет',
    goalMinutes: 'минут',
    goalAnswers: 'ответов',
    goalAmount: 'Сколько',
    setAssignment: 'Задать',
    clearAssignment: 'Снять',
    dueOn: (date) => `срок ${date}`,
    goalText: (n, kind) => kind === 'minutes' ? `${n} мин в день` : `${n} ${ruPlural(n, 'ответ', 'ответа', 'ответов')} в день`,
    heatMap: 'Примеры × ученики',
    heatMapHint: 'В клетке — вероятность вспомнить, в процентах; · — ещё не отвечал(а). Оттенок и узор говорят то же.',
    days: 'Занятия по дням',
    daysHint: 'Сколько ответов дано в каждый день за последние четыре недели; ✓ — цель дня выполнена.',
    stuck: 'Трудные примеры',
    stuckHint: 'Примеры, на которые ответили 4 раза и больше, и верных меньше 60% или вспомнит с вероятностью меньше 50%.',
    noStuck: 'Трудных примеров нет.',
    fact: 'Пример',
    answers: 'Ответов',
    right: 'Верно',
    medianTime: 'Медиана времени',
    recall: 'Вспомнит',
    exportCsv: 'Скачать CSV',
    legend: 'Обозначения',
    shade0: 'нет ответов',
    shade1: 'меньше 40%',
    shade2: '40–69%',
    shade3: '70–89%',
    shade4: '90% и больше',
    cellLabel: (pupil, fact, figure) => `${pupil}, ${fact}: ${figure}`,
    never: 'ещё не отвечал(а)',
    loading: 'Загрузка…',
    saved: 'Сохранено.',
    failed: (text) => `Не получилось: ${text}`,
    offline: 'Сервер недоступен.',
    signedOut: 'Вы вышли.',
    tooMany: 'Слишком много попыток; подождите немного.',
    unknownRecall: 'пока неизвестно',
    noPractice: 'не занимался(ась)',
    noPracticeYet: 'За последние четыре недели занятий не было.',
    dayLabel: (answers, minutes) => `${answers} ${ruPlural(answers, 'ответ', 'ответа', 'ответов')} за ${minutes} мин`,
    goalMet: 'цель дня выполнена',
    upTo: (n) => `до ${n}`,
    acrossTen: 'с переходом через десяток',
    addPupil: 'Добавить ученика',
    pupilName: 'Имя ученика',
    add: 'Добавить',
    pin: 'ПИН',
    hasPin: 'задан',
    noPin: 'ещё не задан',
    clearPin: 'Сбросить ПИН',
    clearPinConfirm: (name) => `Сбросить ПИН ученика ${name}? Новый задаётся при следующем входе.`,
    pinCleared: (name) => `ПИН ученика ${name} сброшен.`,
    goalDays: 'Дней с целью',
    settings: 'Вход в класс',
    showNames: 'По коду видны имена учеников, из них выбирают своё',
    typedNames: 'Ученик может ввести новое имя и войти',
    deleteClass: 'Удалить класс',
    deleteClassConfirm: (name) => `Удалить ${name}, его учеников и все их ответы? Это нельзя отменить.`,
    deleted: (name) => `${name}: удалён.`,
    exportClass: 'Скачать всё (JSON)',
    signUpClosed: 'Здесь аккаунты создаёт администратор сервера.',
    nameTaken: 'Это имя занято.',
    badField: 'Проверьте поля.',
    district: 'Примеры × классы',
    districtHint: 'Все ваши классы: средняя вероятность вспомнить у учеников, отвечавших на пример.',
    none: '—',
  },
};

function ruPlural(n, one, few, many) {
  const tens = n % 100;
  const units = n % 10;
  if (tens >= 11 && tens <= 14) return many;
  if (units === 1) return one;
  if (units >= 2 && units <= 4) return few;
  return many;
}

const STORE_KEY = 'numora-teach-language';

export function pickLanguage(stored, browserLanguages) {
  if (stored in TEXTS) return stored;
  for (const tag of browserLanguages) {
    const base = String(tag).toLowerCase().split('-')[0];
    if (base in TEXTS) return base;
  }
  return 'en';
}

let language = 'en';

export function initLanguage() {
  let stored = null;
  try { stored = localStorage.getItem(STORE_KEY); } catch { /* storage off: follow the browser */ }
  language = pickLanguage(stored, navigator.languages || [navigator.language || 'en']);
  document.documentElement.lang = language;
  return language;
}

export function setLanguage(code) {
  if (!(code in TEXTS)) return;
  language = code;
  document.documentElement.lang = code;
  try { localStorage.setItem(STORE_KEY, code); } catch { /* kept for this page only */ }
}

export function currentLanguage() { return language; }

// t('key') or t('key', args...) for the texts that take figures.
export function t(key, ...args) {
  const text = TEXTS[language][key] ?? TEXTS.en[key] ?? key;
  return typeof text === 'function' ? text(...args) : text;
}

// The fixed texts of index.html carry data-t="key".
export function translateStatic(root) {
  for (const node of root.querySelectorAll('[data-t]')) node.textContent = t(node.dataset.t);
  document.title = `Numora · ${t('title')}`;
}

// A day ("2026-12-31") or a time; short leaves the year out (the days table's columns).
export function formatDate(iso, short = false) {
  if (!iso) return t('none');
  const date = new Date(iso.length === 10 ? `${iso}T00:00:00Z` : iso);
  if (Number.isNaN(date.getTime())) return iso;
  const parts = short ? { day: 'numeric', month: 'short' } : { day: 'numeric', month: 'short', year: 'numeric' };
  return date.toLocaleDateString(language === 'ru' ? 'ru-RU' : 'en-GB', { ...parts, timeZone: 'UTC' });
}
