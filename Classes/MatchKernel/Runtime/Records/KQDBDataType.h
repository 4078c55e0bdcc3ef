#pragma once
// Keys of the GAMEDATA records of the local database (the value of the KEY column).

enum KQ_DBDATA_TYPE {
    KQ_DBDATA_USERDATA = 0,           // progress record of versions before user profiles
    KQ_DBDATA_SETTING = 1,            // device settings
    KQ_DBDATA_SOCIAL_USERDATA = 2,    // per-user social counters
    KQ_DBDATA_MAIL = 3,               // mail inbox
    KQ_DBDATA_SOCIAL_MANAGER = 4,     // the social network in use
    KQ_DBDATA_SOCIAL_GAMEDATA = 5,    // friends' scores
    KQ_DBDATA_HOLIDAY_SALE = 6,       // holiday sale data of the crystal store
    KQ_DBDATA_PURCHASE_RECORD = 7,    // granted purchases
    KQ_DBDATA_UNUSED = 8,             // not used
    KQ_DBDATA_SOCIAL_CACHE = 9,       // cache of the social managers
    KQ_DBDATA_SERVER_LOG = 10,        // crystal server log
    KQ_DBDATA_TABLE_ADJUST = 11,      // server table adjustments
    KQ_DBDATA_PRICING_SCRIPT_1 = 12,  // pricing scripts, first store
    KQ_DBDATA_PRICING_SCRIPT_2 = 13,  // pricing scripts, second store
    KQ_DBDATA_LEVEL_ARCHIVE = 14,     // unfinished level
    KQ_DBDATA_CLIENT_ERROR = 15,      // client error queue
    KQ_DBDATA_LOGIN_CONFIG = 16,      // login server configuration
    KQ_DBDATA_COUNT = 17
};
