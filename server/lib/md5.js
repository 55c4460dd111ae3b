'use strict';
const crypto = require('node:crypto');

// Lowercase hexadecimal MD5 digest of a UTF-8 text; the client signs its requests with it.
function md5(text) {
  return crypto.createHash('md5').update(text, 'utf8').digest('hex');
}

module.exports = { md5 };
