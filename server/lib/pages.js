'use strict';
// The pages the HTTP service serves: the fan page and the privacy policy the login screen
// shows. The policy is a real page (a picture, headings, a list, a link), as the real
// server's is, so the client's page view has something to lay out.

const fs = require('node:fs');
const path = require('node:path');

const ICON = path.resolve(__dirname, '..', '..', 'packaging', 'icons', 'reefa-256.png');

function document(title, body) {
  return `<!doctype html><html lang="vi"><head><meta charset="utf-8"><title>${title}</title></head>`
    + `<body>${body}</body></html>`;
}

const FAN_PAGE = document('Reefa - Trang cộng đồng', '<h1>Reefa - Trang cộng đồng</h1>');

const PRIVACY_PAGE = document('Reefa - Chính sách bảo mật', [
  '<p style="text-align: center"><img src="/icon.png" width="96" height="96" alt="Reefa"></p>',
  '<h1>Chính sách bảo mật</h1>',
  '<p>Reefa tôn trọng quyền riêng tư của bạn. Trang này cho biết trò chơi giữ những gì và vì sao.</p>',
  '<h2>Những gì chúng tôi lưu</h2>',
  '<ul>',
  '<li>Tên đăng nhập, tên hiển thị và ảnh đại diện bạn chọn.</li>',
  '<li>Mã thiết bị, để người chơi nhanh giữ được tài khoản khách.</li>',
  '<li>Lịch sử nạp thẻ, đổi thưởng và thư trong hộp thư.</li>',
  '</ul>',
  '<h2>Những gì chúng tôi không làm</h2>',
  '<p>Chúng tôi <strong>không bán</strong> và không chia sẻ thông tin của bạn với ai. Mật khẩu chỉ được lưu '
    + 'dưới dạng mã hóa.</p>',
  '<h2>Liên hệ</h2>',
  '<p>Mọi câu hỏi xin gửi qua <a href="/fanpage">trang cộng đồng Reefa</a>.</p>',
].join(''));

// The game's icon, for the policy's picture; null when the file is missing.
function readIcon(log) {
  try {
    return fs.readFileSync(ICON);
  } catch (error) {
    log.warn(`no picture for the privacy page: ${error.message}`);
    return null;
  }
}

module.exports = { FAN_PAGE, PRIVACY_PAGE, readIcon };
