'use strict';
// The avatar upload service: a multipart POST with the picture and the fields "game",
// "username" and "access_key" = md5(shared key + "game=<game>&username=<username>").

const http = require('node:http');
const { md5 } = require('./md5');
const { boundaryOf, parseMultipart } = require('./multipart');
const { sendJson, readBody } = require('./http_util');

const PATH = '/FileUpload/ProfilePicture';
const MAX_UPLOAD_BYTES = 4 * 1024 * 1024;

function pictureType(data) {
  if (data[0] === 0xff && data[1] === 0xd8) return 'image/jpeg';
  if (data.subarray(0, 4).toString('latin1') === '\x89PNG') return 'image/png';
  return 'application/octet-stream';
}

function createUpload(ctx) {
  const { log } = ctx;
  let serial = 0;

  async function handle(req, res) {
    if (req.method !== 'POST' || new URL(req.url, 'http://x').pathname !== PATH) {
      sendJson(res, 404, { result: '0', message: 'not found' });
      return;
    }
    const boundary = boundaryOf(req.headers['content-type']);
    const body = await readBody(req, MAX_UPLOAD_BYTES);
    if (body === null) {
      log.warn('upload: body too large');
      sendJson(res, 413, { result: '0', message: 'too large' });
      return;
    }
    let form;
    try {
      if (!boundary) throw new Error('no boundary');
      form = parseMultipart(body, boundary);
    } catch (error) {
      log.warn(`upload: unreadable form (${error.message})`);
      sendJson(res, 400, { result: '0', message: 'bad form' });
      return;
    }
    const { game = '', username = '', access_key: accessKey = '' } = form.fields;
    if (accessKey !== md5(`${ctx.secretKey}game=${game}&username=${username}`)) {
      log.warn(`upload: bad access_key for ${JSON.stringify(username)}`);
      sendJson(res, 403, { result: '0', message: 'bad access_key' });
      return;
    }
    const file = form.files[0];
    if (!file || file.data.length === 0 || !ctx.store.find(username)) {
      sendJson(res, 400, { result: '0', message: 'no picture or unknown user' });
      return;
    }
    serial += 1;
    const name = `${serial}_${file.filename.replace(/[^A-Za-z0-9_.-]/g, '_').slice(-80)}`;
    ctx.avatars.set(name, { type: pictureType(file.data), data: Buffer.from(file.data) });
    log.info(`upload: ${username} stored ${name} (${file.data.length} bytes)`);
    sendJson(res, 200, { result: '1', url: `${ctx.urls.http}/avatars/${name}` });
  }

  return http.createServer((req, res) => {
    handle(req, res).catch((error) => {
      log.error(`upload failed: ${error.stack}`);
      if (!res.headersSent) sendJson(res, 500, { result: '0', message: 'error' });
    });
  });
}

module.exports = { createUpload };
