'use strict';
// Fixed game data: fish, guns, items, fees, cards, gifts and texts shown in the lobby.

// value: payout per unit of gun cost; weight: how often the kind is spawned.
const FISH = [
  { kind: 1, name: 'Cá Nemo', value: 2, weight: 30 },
  { kind: 2, name: 'Cá Nóc', value: 3, weight: 26 },
  { kind: 3, name: 'Sứa Biển', value: 4, weight: 22 },
  { kind: 4, name: 'Cá Chuồn', value: 5, weight: 18 },
  { kind: 5, name: 'Cá Angler', value: 6, weight: 15 },
  { kind: 6, name: 'Cá Thần Tiên', value: 8, weight: 12 },
  { kind: 7, name: 'Rùa Biển', value: 10, weight: 10 },
  { kind: 8, name: 'Sao Biển', value: 12, weight: 8 },
  { kind: 9, name: 'Cá Kim', value: 15, weight: 6 },
  { kind: 10, name: 'Cá Đuối', value: 18, weight: 5 },
  { kind: 11, name: 'Tiên Cá Đỏ', value: 20, weight: 4 },
  { kind: 12, name: 'Tiên Cá Hồng', value: 25, weight: 3 },
  { kind: 13, name: 'Tiên Cá Xanh', value: 30, weight: 3 },
  { kind: 14, name: 'Cá Nhà Táng', value: 40, weight: 2 },
  { kind: 15, name: 'Tiên Cá Vàng', value: 100, weight: 1 },
  { kind: 16, name: 'Cá Thần Tài', value: 200, weight: 0.5 },
];

// The net item traps these kinds.
const MERMAID_KINDS = [11, 12, 13, 15];

// Cost of one shot for gun ids 1..6.
const GUN_COST = [2, 4, 8, 15, 30, 60];

// duration: seconds the effect lasts before the server ends it by itself.
const ITEMS = [
  { id: 1, name: 'Bom', duration: 3, des: 'Nổ tung toàn bộ cá trên màn hình' },
  { id: 2, name: 'Vàng x2', duration: 15, des: 'Nhân đôi tiền thưởng trong 15 giây' },
  { id: 3, name: 'Vàng x3', duration: 15, des: 'Nhân ba tiền thưởng trong 15 giây' },
  { id: 4, name: 'Đóng băng', duration: 5, des: 'Đóng băng mọi con cá trong 5 giây' },
  { id: 5, name: 'Lưới', duration: 4, des: 'Bắt gọn các nàng tiên cá' },
  { id: 6, name: 'Khóa mục tiêu', duration: 12, des: 'Đạn tự đuổi theo con cá lớn nhất' },
  { id: 7, name: 'Ngư lôi', duration: 15, des: 'Ngư lôi nảy quanh biển, trúng cá nào bắt cá đó' },
  { id: 8, name: 'Laser', duration: 8, des: 'Tia laser xuyên qua mọi con cá trên đường bắn' },
  { id: 9, name: 'Sấm sét', duration: 4, des: 'Sét đánh toàn bộ cá trên màn hình' },
];

// Chance that an item kills each fish it reports, by item type.
const ITEM_KILL_CHANCE = { 1: 0.7, 5: 1, 7: 0.5, 8: 0.8, 9: 0.6 };

// The most fish a client's room holds at once, and so the most one item's report may list.
const ROOM_FISH_CAP = 300;

const TABLE_FEES = [1000, 5000, 10000, 50000];
const CHALLENGE_ROOMS_PER_FEE = 3;
const SEATS = 4;

const TELCOS = ['viettel', 'vinaphone', 'mobifone', 'hpcode'];
// In-game money for each card denomination (denomination ÷ 10).
const EXCHANGE_RATES = [10000, 20000, 30000, 50000, 100000, 200000, 300000, 500000, 1000000]
  .map((denomination) => ({ denomination, money_in_game: denomination / 10 }));

// Prepaid cards that always succeed; every other card is refused.
const TEST_CARDS = [
  { type: 'viettel', pin: '111111111111', serial: '10000000001', denomination: 10000 },
  { type: 'viettel', pin: '222222222222', serial: '10000000002', denomination: 50000 },
  { type: 'vinaphone', pin: '333333333333', serial: '20000000001', denomination: 20000 },
  { type: 'mobifone', pin: '444444444444', serial: '30000000001', denomination: 100000 },
  { type: 'hpcode', pin: '555555555555', serial: '40000000001', denomination: 500000 },
];

const GIFT_PROVIDERS = ['Viettel', 'Mobifone', 'Vinaphone'];
const GIFT_DENOMINATIONS = [10000, 20000, 50000, 100000, 200000];
const GIFTS = GIFT_PROVIDERS.flatMap((provider, p) => GIFT_DENOMINATIONS.map((denomination, d) => ({
  id: p * 100 + d + 1,
  type: 1,
  fee: denomination / 10 + denomination / 50,
  code: `${provider.toLowerCase()}_${denomination}`,
  des: `Thẻ ${denomination.toLocaleString('vi-VN')} ${provider}`,
  is_active: 1,
  gift_oder: d + 1,
  money: denomination,
  provider,
})));

const NEW_ACCOUNT = { money: 10000, gold: 50000 };
const FREE_PLAY_REFILL = 10000;
const INVITE_BONUS = 2000;

const BANNER_TEXT = 'Chào mừng đến với Reefa! Bắn cá đổi thưởng, nạp thẻ nhận quà mỗi ngày.';

const SYSTEM_MESSAGES = [
  { id: 1, title: 'Chào mừng', content: 'Chào mừng bạn đến với Reefa. Chúc bạn săn được nhiều cá lớn!' },
  { id: 2, title: 'Sự kiện cuối tuần', content: 'Cuối tuần này tiền thưởng Cá Thần Tài tăng gấp đôi.' },
  { id: 3, title: 'Bảo trì', content: 'Máy chủ bảo trì lúc 2 giờ sáng thứ Hai, mong bạn thông cảm.' },
];

const RULES_TEXT = [
  'THỂ LỆ ĐỔI THƯỞNG',
  '',
  '1. Mỗi tài khoản được đổi tối đa 5 thẻ mỗi ngày.',
  '2. Số kim cương cần để đổi được ghi ở mục "Chi phí" của từng thẻ.',
  '3. Thẻ đổi thành công được gửi vào hộp thư cá nhân trong vòng 5 phút.',
  '4. Mọi hành vi gian lận sẽ bị khóa tài khoản vĩnh viễn.',
  '',
].join('\n');

function fishByKind(kind) {
  return FISH[kind - 1];
}

module.exports = {
  FISH, MERMAID_KINDS, GUN_COST, ITEMS, ITEM_KILL_CHANCE, ROOM_FISH_CAP, TABLE_FEES, CHALLENGE_ROOMS_PER_FEE,
  SEATS, TELCOS, EXCHANGE_RATES, TEST_CARDS, GIFTS, NEW_ACCOUNT, FREE_PLAY_REFILL, INVITE_BONUS,
  BANNER_TEXT, SYSTEM_MESSAGES, RULES_TEXT, fishByKind,
};
