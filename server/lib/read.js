'use strict';
// Typed reads of request members: a member of the wrong kind reads as undefined.

const MAX_TEXT = 512;

function text(body, key, max = MAX_TEXT) {
  const v = body[key];
  return typeof v === 'string' && v.length <= max ? v : undefined;
}

function int(body, key) {
  const v = body[key];
  return Number.isSafeInteger(v) ? v : undefined;
}

function number(body, key) {
  const v = body[key];
  return typeof v === 'number' && Number.isFinite(v) ? v : undefined;
}

function object(body, key) {
  const v = body[key];
  return v !== null && typeof v === 'object' && !Array.isArray(v) ? v : undefined;
}

function textList(body, key, maxItems) {
  const v = body[key];
  if (!Array.isArray(v) || v.length > maxItems) return undefined;
  return v.every((item) => typeof item === 'string' && item.length <= MAX_TEXT) ? v : undefined;
}

module.exports = { text, int, number, object, textList };
