'use strict';
// Login (account, quick play, Facebook) and registration. Each returns the reply body;
// the client reads "code" (200 = accepted) and, on refusal, "message".

const read = require('./read');

const ACCOUNT = 0;
const FACEBOOK = 1;
const QUICK_PLAY = 2;
const MIN_BYTES = 6; // the client refuses names and passwords of 5 bytes or fewer
const MAX_NAME_BYTES = 32;
const MODES_OFFERED = [0, 1, 2];

const bytes = (text) => Buffer.byteLength(text, 'utf8');

function refusal(code, message) {
  return { code, message };
}

function createLogin(ctx) {
  const { store, sessions, random, log } = ctx;

  function accept(session, account, extra = {}) {
    const previous = sessions.find(account.name);
    if (previous && previous !== session) ctx.dropSession(previous, 'đăng nhập từ nơi khác');
    session.secretKey = random.hex(32);
    sessions.attach(session, account);
    log.info(`login ${account.name}`);
    return { code: 200, ...extra, mode_play: MODES_OFFERED, show_user_money_info: true };
  }

  function login(session, body) {
    if (session.account) return refusal(409, 'Bạn đã đăng nhập rồi');
    const type = read.int(body, 'login_type');
    const name = read.text(body, 'name', 64);
    const password = read.text(body, 'password', 64);
    if (name === undefined || password === undefined) return refusal(400, 'Yêu cầu không hợp lệ');
    if (type === QUICK_PLAY) {
      const account = store.guestFor(read.text(body, 'device_id', 128) || '');
      return accept(session, account, { name: account.name });
    }
    if (type === FACEBOOK) {
      if (name === '') return refusal(401, 'Đăng nhập Facebook thất bại');
      const account = store.find(name) || store.create({
        name, title: read.text(body, 'title', 64) || name, avatar: read.text(body, 'avatar') || '', loginType: FACEBOOK,
      });
      if (account.loginType !== FACEBOOK) return refusal(403, 'Tài khoản này không phải tài khoản Facebook');
      return accept(session, account);
    }
    if (type !== ACCOUNT) return refusal(400, 'Kiểu đăng nhập không hợp lệ');
    const account = store.find(name);
    if (!account || account.loginType !== ACCOUNT || !store.checkPassword(account, password)) {
      return refusal(401, 'Sai tên đăng nhập hoặc mật khẩu');
    }
    return accept(session, account);
  }

  function register(session, body) {
    const name = read.text(body, 'name', 64);
    const password = read.text(body, 'password', 64);
    if (name === undefined || password === undefined) return refusal(400, 'Yêu cầu không hợp lệ');
    if (bytes(name) < MIN_BYTES || bytes(name) > MAX_NAME_BYTES) return refusal(400, 'Tên đăng nhập phải dài từ 6 đến 32 ký tự');
    if (!/^[\p{L}\p{N}_.]+$/u.test(name)) return refusal(400, 'Tên đăng nhập chỉ gồm chữ, số, "_" và "."');
    if (bytes(password) < MIN_BYTES) return refusal(400, 'Mật khẩu phải dài ít nhất 6 ký tự');
    if (store.find(name)) return refusal(409, 'Tên đăng nhập đã tồn tại');
    store.create({ name, password });
    log.info(`registered ${name}`);
    return { code: 200, message: 'Đăng ký thành công' };
  }

  return { login, register };
}

module.exports = { createLogin };
