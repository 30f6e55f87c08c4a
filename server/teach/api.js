// SPDX-License-Identifier: GPL-3.0-or-later
// The page's only way to the server: JSON over fetch with the session cookie, and the CSRF
// token (from the sign-in answer, held in memory only) on every request that changes
// something. The password goes in a POST body and nowhere else.

export class ApiError extends Error {
  constructor(status, message, retryAfter = 0, data = null) {
    super(message);
    this.status = status;
    this.retryAfter = retryAfter;
    this.data = data;
  }
}

let csrf = '';

export function setCsrf(token) { csrf = token || ''; }

async function call(method, path, body) {
  const headers = { Accept: 'application/json' };
  if (body !== undefined) headers['Content-Type'] = 'application/json';
  if (method !== 'GET') headers['X-CSRF-Token'] = csrf;
  let response;
  try {
    response = await fetch(path, {
      method,
      headers,
      body: body === undefined ? undefined : JSON.stringify(body),
      credentials: 'same-origin',
      cache: 'no-store',
    });
  } catch {
    throw new ApiError(0, 'offline');
  }
  const text = await response.text();
  let data = null;
  try { data = text ? JSON.parse(text) : null; } catch { data = null; }
  if (response.status === 204) return {};
  if (!response.ok) {
    throw new ApiError(response.status, (data && data.error) || response.statusText,
      Number(response.headers.get('Retry-After')) || 0, data);
  }
  return data;
}

const base = '/v1/teach';
const classPath = (id) => `${base}/classes/${encodeURIComponent(id)}`;
const pupilPath = (id, pupil) => `${classPath(id)}/pupils/${encodeURIComponent(pupil)}`;

export const api = {
  session: () => call('GET', `${base}/session`),
  signIn: (name, password) => call('POST', `${base}/session`, { name, password }),
  signUp: (name, email, password) => call('POST', `${base}/signup`, email ? { name, password, email } : { name, password }),
  signOut: () => call('DELETE', `${base}/session`),
  classes: () => call('GET', `${base}/classes`),
  makeClass: (name) => call('POST', `${base}/classes`, { name }),
  classInfo: (id) => call('GET', classPath(id)),
  changeClass: (id, fields) => call('PATCH', classPath(id), fields),
  deleteClass: (id) => call('DELETE', classPath(id)),
  rotateCode: (id) => call('POST', `${classPath(id)}/code`),
  addPupil: (id, name) => call('POST', `${classPath(id)}/pupils`, { name }),
  removePupil: (id, pupil) => call('DELETE', pupilPath(id, pupil)),
  clearPin: (id, pupil) => call('POST', `${pupilPath(id, pupil)}/pin`),
  setAssignment: (id, assignment) => call('PUT', `${classPath(id)}/assignment`, assignment),
  clearAssignment: (id) => call('DELETE', `${classPath(id)}/assignment`),
  heatMap: (id) => call('GET', `${classPath(id)}/heatmap`),
  days: (id) => call('GET', `${classPath(id)}/days`),
  stuck: (id) => call('GET', `${classPath(id)}/stuck`),
  pupilFacts: (id, pupil) => call('GET', `${pupilPath(id, pupil)}/facts`),
  district: () => call('GET', `${base}/district`),
};

// The API's own CSV of a table (long form, one row per cell), fetched by a plain link
// with the session cookie: what a download holds is the server's figures.
export const csvUrl = {
  heatMap: (id) => `${classPath(id)}/heatmap?format=csv`,
  days: (id) => `${classPath(id)}/days?format=csv`,
  stuck: (id) => `${classPath(id)}/stuck?format=csv`,
  pupilFacts: (id, pupil) => `${pupilPath(id, pupil)}/facts?format=csv`,
  exportClass: (id) => `${classPath(id)}/export`,
  district: () => `${base}/district?format=csv`,
};
