'use strict';
// The HTTP service: client configuration, fish paths, exchange rules, avatar pictures,
// two pages (the fan page, the privacy policy with its picture), and the admin hooks for
// loopback callers.

const http = require('node:http');
const { RULES_TEXT } = require('./catalog');
const { createAdmin } = require('./admin');
const { FAN_PAGE, PRIVACY_PAGE, readIcon } = require('./pages');
const { sendJson, sendText, isLoopback } = require('./http_util');

function decodedName(text) {
  try {
    return decodeURIComponent(text);
  } catch {
    return null;
  }
}

function createWeb(ctx) {
  const { log } = ctx;
  const admin = createAdmin(ctx);
  const icon = readIcon(log);

  function clientConfig() {
    return {
      payment_permission: true,
      verify_appstore: false,
      server_primary_host: ctx.publicHost,
      server_primary_port: ctx.ports.gate,
      server_backup_host: ctx.publicHost,
      server_backup_port: ctx.ports.gate,
      upload_avatar: `${ctx.urls.upload}/FileUpload/ProfilePicture`,
      orbit_version: ctx.orbits.version,
      orbit_url: `${ctx.urls.http}/orbit.json`,
      fan_page: `${ctx.urls.http}/fanpage`,
      url_card_api: '',
      card_payment_webview: '',
      special_waves_version: '1',
      special_waves_url: '',
    };
  }

  async function handle(req, res) {
    const path = new URL(req.url, 'http://x').pathname;
    if (path.startsWith('/admin/')) {
      if (!isLoopback(req.socket.remoteAddress)) return sendJson(res, 403, { error: 'loopback only' });
      return admin.handle(req, res, path);
    }
    if (req.method !== 'GET') return sendText(res, 405, 'method not allowed');
    if (path === '/client_config/get') return sendJson(res, 200, clientConfig());
    if (path === '/orbit.json') return sendText(res, 200, ctx.orbits.document, 'application/json; charset=utf-8');
    if (path === '/config/rule_doithuong.txt') return sendText(res, 200, RULES_TEXT);
    if (path === '/fanpage') return sendText(res, 200, FAN_PAGE, 'text/html; charset=utf-8');
    if (path === '/privacy') return sendText(res, 200, PRIVACY_PAGE, 'text/html; charset=utf-8');
    if (path === '/icon.png' && icon) {
      res.writeHead(200, { 'Content-Type': 'image/png', 'Content-Length': icon.length });
      return res.end(icon);
    }
    if (path.startsWith('/avatars/')) {
      const picture = ctx.avatars.get(decodedName(path.slice('/avatars/'.length)));
      if (!picture) return sendText(res, 404, 'no such picture');
      res.writeHead(200, { 'Content-Type': picture.type, 'Content-Length': picture.data.length });
      return res.end(picture.data);
    }
    return sendText(res, 404, 'not found');
  }

  return http.createServer((req, res) => {
    handle(req, res).catch((error) => {
      log.error(`http ${req.url} failed: ${error.stack}`);
      if (!res.headersSent) sendText(res, 500, 'error');
    });
  });
}

module.exports = { createWeb };
