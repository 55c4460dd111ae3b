'use strict';
// The client's frame: 4 characters of request id, 1 character of route length,
// the route, then compact JSON. Header characters are code points 0..255.

const MAX_BODY_CHARS = 64 * 1024;
const ROUTE_PATTERN = /^[A-Za-z0-9_.]+$/;

// Returns {id, route, body} or {error} for a frame that cannot be used.
function decodeFrame(text) {
  if (typeof text !== 'string') return { error: 'frame is not text' };
  if (text.length < 5) return { error: 'frame shorter than its header' };
  const header = [];
  for (let i = 0; i < 5; i += 1) {
    const code = text.charCodeAt(i);
    if (code > 0xff) return { error: 'header character above U+00FF' };
    header.push(code);
  }
  // The id as the client's reply matching expects it: the four code points, high first.
  const id = ((header[0] << 24) | (header[1] << 16) | (header[2] << 8) | header[3]) >>> 0;
  const routeLength = header[4];
  if (routeLength === 0 || text.length < 5 + routeLength) return { error: 'bad route length' };
  const route = text.slice(5, 5 + routeLength);
  if (!ROUTE_PATTERN.test(route)) return { error: 'bad route characters' };
  const json = text.slice(5 + routeLength);
  if (json.length > MAX_BODY_CHARS) return { error: `body of ${json.length} characters is too large` };
  let body;
  try {
    body = json === '' ? {} : JSON.parse(json);
  } catch {
    return { error: 'body is not JSON' };
  }
  if (body === null || typeof body !== 'object' || Array.isArray(body)) {
    return { error: 'body is not a JSON object' };
  }
  return { id, route, body };
}

// The client writes its id high byte first and sends every zero byte as 48.
function idBytes(requestId) {
  return [24, 16, 8, 0].map((shift) => (requestId >>> shift) & 0xff).map((b) => (b === 0 ? 48 : b));
}

// Builds a frame the way the client does; used by tests and the load run.
function encodeFrame(requestId, route, body) {
  return String.fromCharCode(...idBytes(requestId), route.length & 0xff) + route + JSON.stringify(body);
}

// The reply id the client expects for a request id.
function replyIdFor(requestId) {
  const b = idBytes(requestId);
  return ((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]) >>> 0;
}

module.exports = { decodeFrame, encodeFrame, replyIdFor, MAX_BODY_CHARS };
