// SPDX-License-Identifier: GPL-3.0-or-later
// The page's only way to the server: JSON over fetch with the session cookie, and the CSRF
// token (from the sign-in answer, held in memory only) on every request that changes
// something. The password goes in a POST body and nowhere else.

export class ApiError extends Error {
  constructor(status, message, retryAfter = 0) {
    super(message);
    this.status = status;
    this.retryAfter = retryAfter;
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
  if (!response.ok) {
    throw new ApiError(response.status, (data && data.error) || response.statusText,
      Number(response.headers.get('Retry-After')) || 0);
  }
  return data;
}

const base = '/v1/teach';
const classPath = (id) => `${base}/classes/${encodeURIComponent(id)}`;

export const api = {
  session: () => call('GET', `${base}/session`),
  signIn: (name, password) => call('POST', `${base}/session`, { name, password }),
  signUp: (name, email, password) => call('POST', `${base}/teachers`, { name, email, password }),
  signOut: () => call('DELETE', `${base}/session`),
  classes: () => call('GET', `${base}/classes`),
  makeClass: (name) => call('POST', `${base}/classes`, { name }),
  classInfo: (id) => call('GET', classPath(id)),
  rotateCode: (id) => call('POST', `${classPath(id)}/code`),
  pupils: (id) => call('GET', `${classPath(id)}/pupils`),
  removePupil: (id, pupil) => call('DELETE', `${classPath(id)}/pupils/${encodeURIComponent(pupil)}`),
  setAssignment: (id, assignment) => call('PUT', `${classPath(id)}/assignment`, assignment),
  clearAssignment: (id) => call('DELETE', `${classPath(id)}/assignment`),
  facts: (id) => call('GET', `${classPath(id)}/facts`),
  days: (id) => call('GET', `${classPath(id)}/days`),
  pupilFacts: (id, pupil) => call('GET', `${classPath(id)}/pupils/${encodeURIComponent(pupil)}/facts`),
};
