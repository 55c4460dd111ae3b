#pragma once

// Where the room's parts stand, back to front. Children of one z draw in the order they were
// added, so the room builds its parts in one fixed order (GameScreen::init).
struct RoomZ {
    static constexpr int kSea = 0;        // the background, the bubbles, the fish layer, the seat marker
    static constexpr int kEffects = 2;    // the bomb, the thunder, the freeze and the nets
    static constexpr int kCoins = 4;      // the "+<payout>" label of a kill
    static constexpr int kTorpedoes = 10;
    static constexpr int kPickUps = 17;   // an item flying from its fish to its seat
    static constexpr int kSeats = 18;
    static constexpr int kBullets = 19;
    static constexpr int kToasts = 20;    // and the item box
    static constexpr int kCovers = 21;    // the covers; the waiting, effect and level-up panels
    static constexpr int kMenu = 22;      // the bottom menu, the chat, the winners' labels
    static constexpr int kQuestions = 23;
    static constexpr int kNotices = 24;   // notices and summaries
};
