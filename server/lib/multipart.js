'use strict';
// A multipart/form-data reader for the client's avatar upload. The client writes part
// headers as "Content-Disposition : form-data; ..." (a space before the colon), so
// header names are trimmed before they are compared.

function boundaryOf(contentType) {
  const match = /boundary=(?:"([^"]+)"|([^;\s]+))/i.exec(contentType || '');
  return match ? match[1] || match[2] : null;
}

function parseHeaders(text) {
  const headers = {};
  for (const line of text.split('\r\n')) {
    const colon = line.indexOf(':');
    if (colon > 0) headers[line.slice(0, colon).trim().toLowerCase()] = line.slice(colon + 1).trim();
  }
  return headers;
}

function dispositionValue(disposition, key) {
  const match = new RegExp(`(?:^|;)\\s*${key}="([^"]*)"`, 'i').exec(disposition);
  return match ? match[1] : undefined;
}

// Returns {fields: {name: text}, files: [{field, filename, data}]}; throws when the
// body is not multipart with the given boundary.
function parseMultipart(body, boundary) {
  const delimiter = Buffer.from(`--${boundary}`);
  const starts = [];
  for (let at = body.indexOf(delimiter); at >= 0; at = body.indexOf(delimiter, at + delimiter.length)) starts.push(at);
  if (starts.length === 0) throw new Error('no boundary in body');
  const fields = {};
  const files = [];
  for (let i = 0; i < starts.length - 1; i += 1) {
    let from = starts[i] + delimiter.length;
    if (body.subarray(from, from + 2).toString() === '--') break;
    if (body.subarray(from, from + 2).toString() === '\r\n') from += 2;
    let to = starts[i + 1];
    if (body.subarray(to - 2, to).toString() === '\r\n') to -= 2;
    const part = body.subarray(from, Math.max(from, to));
    const split = part.indexOf('\r\n\r\n');
    if (split < 0) continue;
    const headers = parseHeaders(part.subarray(0, split).toString('utf8'));
    const disposition = headers['content-disposition'] || '';
    const field = dispositionValue(disposition, 'name');
    if (field === undefined) continue;
    const data = part.subarray(split + 4);
    const filename = dispositionValue(disposition, 'filename');
    if (filename === undefined) fields[field] = data.toString('utf8');
    else files.push({ field, filename, data });
  }
  return { fields, files };
}

module.exports = { boundaryOf, parseMultipart };
